/*
 * Runs the client's real window against a fake service and checks what appears in it by finding
 * items by name and sending mouse events. The window is set up once and shared by all tests, so
 * cleanup() closes popups after each one and waits until their items are gone. Tests that need
 * stories first replace the service's answer and then have the screen load again. As loads and
 * animations finish later, most checks wait for a condition instead of testing it at once.
 */
#include "app/client_settings.h"
#include "app/client_window.h"
#include "app/setup_di.h"
#include "base/service_registry.h"
#include "data/remote_data_source.h"
#include "support/fake_service.h"
#include "support/session_answer.h"
#include "support/window_items.h"
#include "ui/theme/appearance.h"
#include "ui/theme/app_theme.h"

#include <QAccessible>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <qt6keychain/keychain.h>

// A statically linked QML plugin has to be imported by name, or the linker may drop it and the
// engine would not find its types.
Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

using namespace Qt::StringLiterals;
using namespace testsupport;

// The client's own window: what spans screens (notices over sheets) checked where it is drawn.
class ClientWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void aNoticeRaisedInASheetShowsAboveIt_data();
    void aNoticeRaisedInASheetShowsAboveIt();
    void aSheetClosesWhenDraggedDown_data();
    void aSheetClosesWhenDraggedDown();
    void theStoriesAreaShowsWhatTheAnswerHolds_data();
    void theStoriesAreaShowsWhatTheAnswerHolds();
    void aSchemeChangeKeepsTheScreenAndItsPlace();

private:
    // Gives null when no such item is found, which the tests take as the sign that a sheet or a
    // notice is gone. Call it again after a wait instead of keeping the pointer of an item that
    // may have closed.
    QQuickItem* item(const QString& name) const { return findItem(m_window->contentItem(), name); }
    void openWordSheet();
    // Answers the stories with this body and has the stories screen load them again.
    void reloadStories(const QByteArray& body);

    // Members are destroyed in reverse order: the engine goes before the service it talks to and
    // the directory that holds the settings file.
    QTemporaryDir m_directory;
    FakeService m_service;
    QQmlApplicationEngine m_engine;
    QQuickWindow* m_window = nullptr;
};

void ClientWindowTest::initTestCase()
{
    // Logged in with no coins: every paid action is refused with the top-up offer.
    m_service.answer("GET", "/api/auth/session",
        testsupport::SessionAnswer().features({ u"word-lookup"_s }).cost(u"word-lookup"_s, 1).answer());
    m_service.answer("GET", "/api/auth/coins", { .body = envelope(R"({"coins":0})") });
    m_service.answer("GET", "/api/stories/en", { .body = envelope("[]") });

    // The answers above are in place before the window loads, because the started session asks for
    // them straight away.
    ClientSettings settings;
    settings.serviceHost = m_service.host();
    settings.extraCaCertificates = QSslCertificate::fromPath(m_service.caFile());
    settings.settingsFile = m_directory.filePath(u"settings.ini"_s);
    // A new name for each run keeps this run's keychain entries apart from the user's own and from
    // those of other runs.
    settings.credentialService = u"QuilloraWindow-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    setupDi(settings);
    QQuickStyle::setStyle(u"Material"_s);
    loadClientWindow(m_engine, settings);
    // value(0) gives null when the QML failed to load and there is no root object, so the check
    // below fails instead of the access.
    m_window = qobject_cast<QQuickWindow*>(m_engine.rootObjects().value(0));
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QTRY_VERIFY_WITH_TIMEOUT(item(u"authIcon"_s), 10000); // the stories screen of the started session
}

void ClientWindowTest::cleanupTestCase()
{
    // The window goes first, while the stores its screens use still exist; the container is
    // cleared last.
    delete m_window;
    // Requests the screens left running (reading the token, then waiting for the answer) end before the stores and
    // the network access go, or their handlers would never resume.
    QNetworkAccessManager& network = containerDI().get<RemoteDataSource>().network();
    QTRY_VERIFY_WITH_TIMEOUT(
        qApp->findChildren<QKeychain::Job*>().isEmpty() && network.findChildren<QNetworkReply*>().isEmpty(), 10000);
    containerDI().clear();
}

void ClientWindowTest::cleanup()
{
    // Closes the sheets and the notice a test left open.
    for (QObject* child : m_window->children()) {
        // Compared by class name because Qt has no public C++ header for the popup class.
        if (child->inherits("QQuickPopup"))
            QMetaObject::invokeMethod(child, "close");
    }
    // A closing popup may still be animating, so this waits until its items are gone. Otherwise
    // the next test could find the old sheet and take it for its own.
    QTRY_VERIFY(!item(u"wordBlock"_s) && !item(u"codeField"_s) && !item(u"noticeBar"_s));
}

void ClientWindowTest::openWordSheet()
{
    // The component is destroyed when this method returns, so the wait at the end also keeps it
    // alive until the sheet is there.
    QQmlComponent sheet(&m_engine, QUrl(u"qrc:/qt/qml/Quillora/ui/reader/WordTranslationScreen.qml"_s));
    const QVariantMap properties { { u"word"_s, u"house"_s }, { u"sentence"_s, u"The house is red."_s },
        { u"storyId"_s, u"s1"_s } };
    // Functions written in QML take their untyped parameters as QVariant, so each argument is
    // wrapped in one. A wrong name or signature makes invokeMethod return false, which fails the
    // test here.
    QVERIFY(QMetaObject::invokeMethod(m_window, "openSheet", Q_ARG(QVariant, QVariant::fromValue(&sheet)),
        Q_ARG(QVariant, properties), Q_ARG(QVariant, false)));
    QTRY_VERIFY(item(u"translateButton"_s));
}

void ClientWindowTest::aNoticeRaisedInASheetShowsAboveIt_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("longPress");
    QTest::addColumn<QString>("notice");

    // The refusal comes from the session set up at the start: a lookup costs 1 and there are 0
    // coins.
    QTest::newRow("refused paid feature")
        << u"translateButton"_s << false << u"Недостаточно звезд для использования этой функции."_s;
    QTest::newRow("copied word") << u"wordCopy"_s << true << u"Скопировано"_s;
}

void ClientWindowTest::aNoticeRaisedInASheetShowsAboveIt()
{
    QFETCH(QString, trigger);
    QFETCH(bool, longPress);
    QFETCH(QString, notice);

    openWordSheet();
    QQuickItem* control = item(trigger);
    QVERIFY(control);
    const QPoint point = settledPoint(control, { control->width() / 2, control->height() / 2 });
    if (longPress) {
        QTest::mousePress(m_window, Qt::LeftButton, {}, point);
        // Longer than Qt's default press-and-hold interval of 800 ms, so the press counts as a
        // long one before the release.
        QTest::qWait(1200);
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, point);
    } else {
        QTest::mouseClick(m_window, Qt::LeftButton, {}, point);
    }

    QTRY_VERIFY(item(u"noticeBar"_s));
    QQuickItem* bar = item(u"noticeBar"_s);
    QCOMPARE(bar->property("text").toString(), notice);
    const QPoint centre = settledPoint(bar, { bar->width() / 2, bar->height() / 2 });
    QQuickItem* onTop = topmostItemAt(m_window, centre);
    // The topmost item may be the bar itself or something inside it, such as its text. For null
    // isAncestorOf gives false, so finding nothing fails as well.
    QVERIFY2(onTop == bar || bar->isAncestorOf(onTop), qPrintable(onTop ? onTop->metaObject()->className() : "none"));
    QVERIFY(item(u"translateButton"_s)); // the sheet stays open beneath

    // A notice need not offer an action; the steps below run only if this one does.
    if (QQuickItem* action = item(u"noticeAction"_s)) {
        // "Пополнить" as written: the Material style would upper-case a button's text.
        QCOMPARE(action->property("font").value<QFont>().capitalization(), QFont::MixedCase);
        clickItem(m_window, action);
        QTRY_VERIFY(item(u"codeField"_s)); // the top-up opens
        QTRY_VERIFY(!item(u"noticeBar"_s));
    }
}

void ClientWindowTest::aSheetClosesWhenDraggedDown_data()
{
    QTest::addColumn<double>("share"); // of the sheet's height
    QTest::addColumn<bool>("closes");

    // The two shares lie on either side of the quarter named in the next row: for a sheet 600 high
    // the drags are 60 and 300 long.
    QTest::newRow("a short drag settles back") << 0.1 << false;
    QTest::newRow("past a quarter closes") << 0.5 << true;
}

void ClientWindowTest::aSheetClosesWhenDraggedDown()
{
    QFETCH(double, share);
    QFETCH(bool, closes);

    openWordSheet();
    QQuickItem* word = item(u"wordBlock"_s);
    QQuickItem* sheet = word->parentItem();
    // Climbs from the word to the popup's own item, whose height is that of the whole sheet.
    // Without such an item the loop ends at the root.
    while (sheet->parentItem() && !sheet->inherits("QQuickPopupItem"))
        sheet = sheet->parentItem();
    // Near the word block's corner, and measured before the drag so that the same point can be
    // compared afterwards.
    const QPoint start = settledPoint(word, { 8, 8 });
    const int distance = int(sheet->height() * share);
    QTest::mousePress(m_window, Qt::LeftButton, {}, start);
    // Ten small moves with pauses make a gradual drag instead of one jump. Multiplying before
    // dividing keeps the last move exact: a distance of 64 gives 6, 12, 19 and so on up to 64.
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(m_window, start + QPoint(0, distance * step / 10));
        QTest::qWait(20);
    }
    QTest::mouseRelease(m_window, Qt::LeftButton, {}, start + QPoint(0, distance));

    if (closes) {
        QTRY_VERIFY(!item(u"wordBlock"_s));
    } else {
        // Staying open has no event to wait for, so this gives the sheet time to settle and then
        // checks that it is still there, exactly where it started.
        QTest::qWait(400);
        QVERIFY(item(u"wordBlock"_s));
        QCOMPARE(settledPoint(word, { 8, 8 }), start);
    }
}

void ClientWindowTest::reloadStories(const QByteArray& body)
{
    // The new answer must be in place before the load is asked for. This method does not wait for
    // the result, so callers wait for the view they expect.
    m_service.answer("GET", "/api/stories/en", { .body = body });
    QObject* screen = item(u"storiesScreen"_s);
    QVERIFY(screen);
    QVERIFY(QMetaObject::invokeMethod(screen->property("bloc").value<QObject*>(), "loadStories", Q_ARG(bool, false)));
}

void ClientWindowTest::theStoriesAreaShowsWhatTheAnswerHolds_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("storyCount");

    // The title is inserted as raw JSON, so the caller supplies the quotes: "One" with its quotes
    // is a valid title, while a bare 123 becomes a number and makes the story malformed.
    auto story = [](const QByteArray& id, const QByteArray& title) {
        return R"({"id":")" + id + R"(","title":)" + title
            + R"(,"paragraphs":[],"level":1,"image":"","verbs":[],"adjectives":[],"isRead":false,"isPrivate":false})";
    };
    // Five stories, the third with the number as its title: four are expected to remain.
    const QByteArray fiveWithOneBroken = '[' + story("s1", R"("One")") + ',' + story("s2", R"("Two")") + ','
        + story("s3", "123") + ',' + story("s4", R"("Four")") + ',' + story("s5", R"("Five")") + ']';

    QTest::newRow("no story") << envelope("[]") << u"storiesEmpty"_s << 0;
    // Not last: the failed load leaves its in-progress question to finish during the next row, not at exit.
    QTest::newRow("a story instead of a list") << envelope(story("s1", R"("One")")) << u"storiesRetry"_s << 0;
    QTest::newRow("a malformed story among four") << envelope(fiveWithOneBroken) << u"carousel"_s << 4;
}

// The stories area never waits for ever: no story shows the empty view, a malformed story only goes missing,
// and an answer that cannot be read offers a retry.
void ClientWindowTest::theStoriesAreaShowsWhatTheAnswerHolds()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, shown);
    QFETCH(int, storyCount);

    const auto isShown = [this](const QString& name) {
        QQuickItem* found = item(name);
        // The carousel's loader stays visible while it is inactive.
        return found && (name != u"carousel" || found->property("active").toBool());
    };
    // From no story shown, so that a failure has nothing to keep.
    reloadStories(envelope("[]"));
    // Wait for the empty view before sending the row's body, or the checks could meet what an
    // earlier row left on the screen.
    QTRY_VERIFY(isShown(u"storiesEmpty"_s));

    reloadStories(body);
    QTRY_VERIFY(isShown(shown));
    // Exactly one of the four views may show, so the other three are checked by name.
    for (const QString& other : { u"shimmer"_s, u"storiesEmpty"_s, u"storiesRetry"_s, u"carousel"_s }) {
        if (other != shown)
            QVERIFY2(!isShown(other), qPrintable(other));
    }
    if (shown == u"storiesEmpty") {
        QQuickItem* text = item(u"storiesEmptyText"_s);
        QCOMPARE(text->property("text").toString(), u"Историй пока нет");
        // A screen reader must get the same text as the one drawn.
        QCOMPARE(QAccessible::queryAccessibleInterface(text)->text(QAccessible::Name), u"Историй пока нет");
    }
    if (shown == u"carousel") {
        // The named item is the loader; the list with the `count` property is the item it has
        // loaded.
        const auto* carousel = item(shown)->property("item").value<QQuickItem*>();
        QTRY_COMPARE(carousel->property("count").toInt(), storyCount);
    }
}

// The scheme changes the colours in place: the same screen, list and delegates, scrolled where they were.
void ClientWindowTest::aSchemeChangeKeepsTheScreenAndItsPlace()
{
    QByteArray stories = "[";
    // Builds a JSON array of stories s1 to s12, with a comma before each but the first.
    for (int i = 1; i <= 12; ++i) {
        stories += QByteArray(i > 1 ? "," : "") + R"({"id":"s)" + QByteArray::number(i) + R"(","title":"Story )"
            + QByteArray::number(i)
            + R"(","paragraphs":[],"level":1,"image":"","verbs":[],"adjectives":[],"isRead":false,"isPrivate":false})";
    }
    reloadStories(envelope(stories + ']'));
    QTRY_VERIFY(item(u"carousel"_s) && item(u"carousel"_s)->property("item").value<QQuickItem*>());
    auto* carousel = item(u"carousel"_s)->property("item").value<QQuickItem*>();
    QTRY_COMPARE(carousel->property("count").toInt(), 12);
    // An index in the middle, so that the pages on both sides, 5 and 7, exist and the scroll
    // position is not 0.
    carousel->setProperty("currentIndex", 6);
    QTRY_VERIFY(!carousel->property("moving").toBool() && carousel->property("contentX").toReal() > 0);
    QTest::qWait(300); // the move to the page has ended
    const qreal contentX = carousel->property("contentX").toReal();
    QQuickItem* screen = item(u"storiesScreen"_s);
    // itemAtIndex gives null for a page that has no delegate at the moment, hence the check for
    // null before the list serves as a reference.
    const auto delegatesShown = [carousel] {
        QList<QQuickItem*> delegates;
        for (int index = 5; index <= 7; ++index) {
            QQuickItem* delegate = nullptr;
            QMetaObject::invokeMethod(carousel, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, delegate), Q_ARG(int, index));
            delegates << delegate;
        }
        return delegates;
    };
    const QList<QQuickItem*> delegates = delegatesShown();
    QVERIFY(!delegates.contains(nullptr));

    Appearance& appearance = containerDI().get<Appearance>();
    // Dark and then Light makes at least one real change, whichever scheme the window started
    // with.
    for (const Appearance::Choice choice : { Appearance::Choice::Dark, Appearance::Choice::Light }) {
        appearance.setChoice(choice);
        const ColorScheme scheme = choice == Appearance::Choice::Dark ? tonalSpotDarkScheme(Theme::seed)
                                                                       : tonalSpotLightScheme(Theme::seed);
        // The colour is waited for, and the checks below then compare pointers: a screen, list or
        // delegate built anew would look the same but have another address.
        QTRY_COMPARE(m_window->color(), QColor::fromRgb(scheme.surface));
        QCOMPARE(item(u"storiesScreen"_s), screen);
        QCOMPARE(item(u"carousel"_s)->property("item").value<QQuickItem*>(), carousel);
        QCOMPARE(carousel->property("contentX").toReal(), contentX);
        QCOMPARE(delegatesShown(), delegates);
    }
    // Back to following the system, as the choice is held by the shared Appearance object and
    // would outlive this test.
    appearance.setChoice(Appearance::Choice::System);
}

QTEST_MAIN(ClientWindowTest)
#include "tst_client_window.moc"
