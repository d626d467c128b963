/*
 * Drives the dictionary and text correction pages in the client's real window, with a fake service
 * that answers and records the requests. One window and one request log serve all the tests: init
 * restores the standard answers before each, cleanup returns to the stories screen after each. The
 * tests therefore compare request counts with an earlier reading or look at the latest body. Most
 * inputs go through openPage, which waits for the page's field to have the keyboard before
 * anything is typed.
 */
#include "app/client_settings.h"
#include "app/client_window.h"
#include "app/setup_di.h"
#include "base/service_registry.h"
#include "support/fake_service.h"
#include "support/session_answer.h"
#include "support/window_items.h"
#include "ui/components/clipboard.h"

#include <QAccessible>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace testsupport;

namespace {

// The three entries share one word and differ in meaning, so a test can tell which of them was
// sent. Each is both a piece of the service's answer and a possible request body.
const QByteArray noun
    = R"({"word":"light","meaning":"what makes things visible","partOfSpeech":"noun",)"
      R"("translation":"свет","examples":[{"text":"Turn on the light.","translation":"Включи свет."}]})";
// Compared byte for byte with the body the client sends back, so the order of the keys and the
// missing spaces matter.
const QByteArray adjective
    = R"({"word":"light","meaning":"not heavy","partOfSpeech":"adjective",)"
      R"("translation":"лёгкий","examples":[{"text":"A light bag.","translation":"Лёгкая сумка."},)"
      R"({"text":"Light as a feather.","translation":"Лёгкий как пёрышко."}]})";
// An entry without any examples must get its card too.
const QByteArray verb = R"({"word":"light","meaning":"to set fire to","partOfSpeech":"verb","translation":"зажигать",)"
                        R"("examples":[]})";
const QByteArray correction
    = R"({"text":"I have an apple","tips":["«has» → «have»"],"translation":"У меня есть яблоко"})";

const QByteArray lookUpPath = "/api/translate/dictionary";
const QByteArray correctPath = "/api/translate/correct";
const QByteArray coinsPath = "/api/auth/coins";

} // namespace

// The language tools in the client's own window: reached from the stories screen, by mouse and keyboard, with their
// pages' focus, notices and the closing of a page while its request runs.
class ToolsWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void cardsOpenTheirPagesFromTheKeyboard_data();
    void cardsOpenTheirPagesFromTheKeyboard();
    void addingSendsOnlyTheChosenEntry();
    void correctedTextIsCopiedWithANotice();
    void comparisonIsOneWrappedText();
    void closingAPageWhileItsRequestRunsDropsTheResult_data();
    void closingAPageWhileItsRequestRunsDropsTheResult();

private:
    // Null when nothing of that name is in the window, which is how the tests check that a page or
    // notice is gone.
    QQuickItem* item(const QString& name) const { return findItem(m_window->contentItem(), name); }
    int requestsTo(const QByteArray& method, const QByteArray& path) const;
    // The body of the latest request of this method and path (balance refreshes may arrive after it).
    QByteArray lastBodyTo(const QByteArray& method, const QByteArray& path) const;
    // Types ASCII text into the item that has the keyboard.
    void type(const char* text);
    // Clicks a card of the tools panel and waits for its page's field to take the keyboard.
    void openPage(const QString& card, const QString& field);

    QTemporaryDir m_directory;
    FakeService m_service;
    QQmlApplicationEngine m_engine;
    // Null until initTestCase has loaded the window; cleanupTestCase deletes it.
    QQuickWindow* m_window = nullptr;
};

void ToolsWindowTest::initTestCase()
{
    // Both tools are switched on, and the 10 coins cover either price, 3 or 2.
    m_service.answer("GET", "/api/auth/session",
        testsupport::SessionAnswer()
            .coins(10)
            .features({ u"correction"_s, u"dictionary"_s })
            .cost(u"correction"_s, 3)
            .cost(u"dictionary"_s, 2)
            .answer());
    m_service.answer("GET", coinsPath, { .body = envelope(R"({"coins":10})") });
    m_service.answer("GET", "/api/stories/en", { .body = envelope("[]") });
    m_service.answer("GET", "/api/stories/en/words", { .body = envelope("[]") });
    m_service.answer("GET", "/api/stories/createPrivate/inProgress", { .body = envelope(R"({"inProgress":false})") });

    ClientSettings settings;
    settings.serviceHost = m_service.host();
    settings.extraCaCertificates = QSslCertificate::fromPath(m_service.caFile());
    settings.settingsFile = m_directory.filePath(u"settings.ini"_s);
    // A new name per run, so that no credentials stored by another run are found.
    settings.credentialService = u"QuilloraTools-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    setupDi(settings);
    // The style has to be chosen before the first controls are loaded.
    QQuickStyle::setStyle(u"Material"_s);
    loadClientWindow(m_engine, settings);
    m_window = qobject_cast<QQuickWindow*>(m_engine.rootObjects().value(0));
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Ten seconds instead of the macro's usual five, because loading the window and its first
    // answers falls into this wait.
    QTRY_VERIFY_WITH_TIMEOUT(item(u"dictionaryCard"_s), 10000);
}

void ToolsWindowTest::cleanupTestCase()
{
    // Deleted before the container is cleared, as its objects may still refer to the services.
    delete m_window;
    containerDI().clear();
}

void ToolsWindowTest::init()
{
    // Set again before each test, because some tests put a longer or a delayed answer in place of
    // these.
    m_service.answer("POST", lookUpPath, { .body = envelope('[' + noun + ',' + adjective + ',' + verb + ']') });
    m_service.answer("POST", correctPath, { .body = envelope(correction) });
    m_service.answer("POST", "/api/stories/en/words/add", {});
}

void ToolsWindowTest::cleanup()
{
    // Back to the stories screen, with no notice or sheet left over.
    for (QObject* child : m_window->children()) {
        // Popups are children of the window object, not items in its content. They are matched by
        // class name because the class is private to Qt, and inherits also finds the kinds derived
        // from it.
        if (child->inherits("QQuickPopup"))
            QMetaObject::invokeMethod(child, "close");
    }
    // A function written in QML takes its arguments as QVariant, so an empty one is passed.
    QMetaObject::invokeMethod(m_window, "closeScreen", Q_ARG(QVariant, QVariant()));
    // Closing takes time, so the next test waits until page and notice are gone and the card is
    // back.
    QTRY_VERIFY(item(u"dictionaryCard"_s) && !item(u"pageTitle"_s) && !item(u"noticeBar"_s));
}

int ToolsWindowTest::requestsTo(const QByteArray& method, const QByteArray& path) const
{
    // The log is never reset here, so a count covers all tests so far. Callers take a reading
    // first and compare the difference.
    return int(std::count_if(m_service.requests().cbegin(), m_service.requests().cend(),
        [&](const RecordedRequest& request) { return request.method == method && request.path == path; }));
}

QByteArray ToolsWindowTest::lastBodyTo(const QByteArray& method, const QByteArray& path) const
{
    const QList<RecordedRequest>& requests = m_service.requests();
    // Searched from the newest request backwards, so an equal request of an earlier test is not
    // picked.
    const auto found = std::find_if(requests.crbegin(), requests.crend(),
        [&](const RecordedRequest& request) { return request.method == method && request.path == path; });
    // Empty when no such request was made, which fails a comparison with an expected body.
    return found == requests.crend() ? QByteArray() : found->body;
}

void ToolsWindowTest::type(const char* text)
{
    // Each character is sent to the window as its own key press, and the window passes it to the
    // item with focus. Nothing is typed into a page whose field has not taken the keyboard yet.
    for (const char* key = text; *key; ++key)
        QTest::keyClick(m_window, *key);
}

void ToolsWindowTest::openPage(const QString& card, const QString& field)
{
    clickItem(m_window, item(card));
    // The field is looked up again at each try, because the page may not exist when the waiting
    // starts.
    QTRY_VERIFY(item(field) && item(field)->hasActiveFocus());
    settledPoint(item(field), {}); // the page has slid in
}

void ToolsWindowTest::cardsOpenTheirPagesFromTheKeyboard_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("title");

    QTest::newRow("correction") << u"correctionCard"_s << u"correctionField"_s << u"Проверка текста"_s;
    QTest::newRow("dictionary") << u"dictionaryCard"_s << u"searchField"_s << u"Словарь"_s;
}

void ToolsWindowTest::cardsOpenTheirPagesFromTheKeyboard()
{
    QFETCH(QString, card);
    QFETCH(QString, field);
    QFETCH(QString, title);

    // Tab reaches the card; Space presses it.
    QQuickItem* target = item(card);
    // Ten tabs are the limit, so a card outside the tab order fails the check below and does not
    // hang the test.
    for (int tabs = 0; tabs < 10 && !target->hasActiveFocus(); ++tabs)
        QTest::keyClick(m_window, Qt::Key_Tab);
    QVERIFY(target->hasActiveFocus());
    QTest::keyClick(m_window, Qt::Key_Space);

    // The page opens with its field taking the keyboard.
    QTRY_VERIFY(item(u"pageTitle"_s));
    QCOMPARE(item(u"pageTitle"_s)->property("text").toString(), title);
    // The title can be there before the field has focus; typing earlier would lose letters.
    QTRY_VERIFY(item(field) && item(field)->hasActiveFocus());
    type("light");
    QCOMPARE(item(field)->property("text").toString(), u"light"_s);

    // Escape goes back to the stories screen.
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY(!item(u"pageTitle"_s));
    QVERIFY(item(card));
}

void ToolsWindowTest::addingSendsOnlyTheChosenEntry()
{
    openPage(u"dictionaryCard"_s, u"searchField"_s);
    type("light");
    QTest::keyClick(m_window, Qt::Key_Return);
    QTRY_COMPARE(findItems(m_window->contentItem(), u"definitionCard"_s).size(), 3);
    // One word and the language of the session are sent; the language comes from the session, not
    // from the page.
    QCOMPARE(lastBodyTo("POST", "/api/translate/dictionary"), R"({"word":"light","langCode":"en"})");

    QList<QQuickItem*> cards = findItems(m_window->contentItem(), u"definitionCard"_s);
    // The search need not return the cards in the order they are seen, so they are sorted by their
    // height in the scene. Index 1 is then the second card, the adjective.
    std::sort(cards.begin(), cards.end(),
        [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({}).y() < b->mapToScene({}).y(); });
    const int before = requestsTo("POST", "/api/stories/en/words/add");
    // The button is searched inside the chosen card, since other cards have one of the same name.
    clickItem(m_window, findItem(cards[1], u"addButton"_s));
    QTRY_COMPARE(requestsTo("POST", "/api/stories/en/words/add"), before + 1);
    QCOMPARE(lastBodyTo("POST", "/api/stories/en/words/add"), adjective);
    // The cards are made anew for the marked entries: look them up again.
    for (QQuickItem* card : findItems(m_window->contentItem(), u"definitionCard"_s)) {
        // All three cards must carry the label, although just one entry was sent.
        QVERIFY(findItem(card, u"addedLabel"_s));
        QVERIFY(!findItem(card, u"addButton"_s));
    }
}

void ToolsWindowTest::correctedTextIsCopiedWithANotice()
{
    openPage(u"correctionCard"_s, u"correctionField"_s);
    type("I has a apple");
    QTest::keyClick(m_window, Qt::Key_Return);
    QTRY_VERIFY(item(u"correctedCopy"_s));
    QCOMPARE(lastBodyTo("POST", "/api/translate/correct"), R"({"text":"I has a apple","langCode":"en"})");

    // A known text goes in first, so a result left on the clipboard by something else cannot make
    // the check pass.
    Clipboard::setText(u"before"_s);
    QQuickItem* copy = item(u"correctedCopy"_s);
    // Eight pixels from the left edge and halfway down, a point that lies on the item even when
    // its text is short.
    const QPoint point = settledPoint(copy, { 8, copy->height() / 2 });
    QTest::mousePress(m_window, Qt::LeftButton, {}, point);
    // Held for 1.2 seconds, long enough to count as a long press rather than a click.
    QTest::qWait(1200);
    QTest::mouseRelease(m_window, Qt::LeftButton, {}, point);
    QCOMPARE(Clipboard::text(), u"I have an apple"_s);
    QTRY_VERIFY(item(u"noticeBar"_s));
    QQuickItem* bar = item(u"noticeBar"_s);
    QCOMPARE(bar->property("text").toString(), u"Скопировано"_s);
    // The bar must not be covered: the topmost item at its centre is the bar itself or something
    // inside it.
    QQuickItem* onTop = topmostItemAt(m_window, settledPoint(bar, { bar->width() / 2, bar->height() / 2 }));
    QVERIFY(onTop == bar || bar->isAncestorOf(onTop));
}

// One text item, inside its card however long a word, read by a screen reader as one text in reading order.
void ToolsWindowTest::comparisonIsOneWrappedText()
{
    // Without a space to break at, 400 letters fit the card only if the text may also wrap inside
    // a word.
    const QString longWord(400, u'w');
    // Replaces the answer given by init for this test alone; init puts the usual one back before
    // the next.
    m_service.answer("POST", correctPath,
        { .body = envelope(R"({"text":"I have an )" + longWord.toUtf8() + R"(","tips":[],"translation":"Я"})") });
    openPage(u"correctionCard"_s, u"correctionField"_s);
    type("I has a apple");
    QTest::keyClick(m_window, Qt::Key_Return);
    QTRY_VERIFY(item(u"markedText"_s));
    QQuickItem* marked = item(u"markedText"_s);
    QQuickItem* card = item(u"markedCard"_s);
    settledPoint(marked, {});

    // Checked by class name, as the text item's class is private to Qt.
    QVERIFY(marked->inherits("QQuickText"));
    QVERIFY(marked->childItems().isEmpty());
    // The long word alone must spread over several lines; the width checks below show that it was
    // wrapped and not cut off at one line.
    QVERIFY(marked->property("lineCount").toInt() > 2);
    QVERIFY(marked->property("contentWidth").toReal() <= marked->width());
    // Brought into the card's coordinates, where 0 and the card's width are the limits.
    const QRectF inCard = marked->mapRectToItem(card, marked->boundingRect());
    QVERIFY(inCard.left() >= 0 && inCard.right() <= card->width());

    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(marked);
    QVERIFY(text);
    QCOMPARE(text->role(), QAccessible::StaticText);
    // Unchanged words stand alone, and each change names the removed word before the inserted one:
    // "has" gives way to "have", "a" to "an" and "apple" to the long word. Colour or
    // strike-through alone would not be heard.
    QCOMPARE(text->text(QAccessible::Name),
        u"I (зачёркнуто: has) (вставлено: have) (зачёркнуто: a) (вставлено: an) (зачёркнуто: apple) (вставлено: "_s
            + longWord + u')');
    // No child nodes, or a screen reader would step through the pieces one by one.
    QCOMPARE(text->childCount(), 0);
}

void ToolsWindowTest::closingAPageWhileItsRequestRunsDropsTheResult_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("result");

    QTest::newRow("correction") << u"correctionCard"_s << u"correctionField"_s << correctPath << correction;
    // The dictionary answers with a list, so the single entry is wrapped in brackets, while a
    // correction is one object.
    QTest::newRow("dictionary") << u"dictionaryCard"_s << u"searchField"_s << lookUpPath << '[' + noun + ']';
}

void ToolsWindowTest::closingAPageWhileItsRequestRunsDropsTheResult()
{
    QFETCH(QString, card);
    QFETCH(QString, field);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, result);

    // The delay of 400 ms leaves time to close the page before the answer comes.
    m_service.answer("POST", path, { .body = envelope(result), .delay = 400ms });
    openPage(card, field);
    QTest::qWait(200); // the coin badge of the page has asked for the balance
    // Read after the page's own balance request, so that any further one must come from the
    // result.
    const int refreshes = requestsTo("GET", coinsPath);
    const int sent = requestsTo("POST", path);
    type("light");
    QTest::keyClick(m_window, Qt::Key_Return);
    // The request has to reach the service before Escape, or the test would only show that an
    // unsent request has no result.
    QTRY_COMPARE(requestsTo("POST", path), sent + 1);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY(!item(u"pageTitle"_s));
    // Twice the delay, so the answer has had time to arrive by the check below.
    QTest::qWait(800);
    // A result that was still handled would ask for the balance again; an unchanged count shows
    // that it was dropped.
    QCOMPARE(requestsTo("GET", coinsPath), refreshes);
}

QTEST_MAIN(ToolsWindowTest)
#include "tst_tools_window.moc"
