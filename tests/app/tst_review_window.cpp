/*
 * Runs the client's real QML window against a fake service and takes three words through one day's
 * review. The setup scripts the service's answers, fills the service container, pins the clock to
 * a fixed evening and only then loads the window, so that everything the window asks for is
 * already there. The test opens the words list with a click, goes on with key presses alone and at
 * the end reads the stored schedules back from disk. Its steps build on one another: a grade given
 * on one card decides the counts, the next card and the due dates expected later.
 */
#include "app/client_settings.h"
#include "app/client_window.h"
#include "app/setup_di.h"
#include "base/clock.h"
#include "base/service_registry.h"
#include "data/review_store.h"
#include "support/fake_service.h"
#include "support/session_answer.h"
#include "support/window_items.h"

#include <QAccessible>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

// A statically linked QML plugin has to be named in the program, or its types are not registered
// when the window loads.
Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

using namespace Qt::StringLiterals;
using namespace testsupport;

namespace {

// All due dates are counted from this day: an interval of 3 days ends on 17 December.
const QDate monday(2026, 12, 14);

// The parts are pasted in unescaped, so a quote or backslash in them would break the JSON. The
// examples are a ready JSON array, empty by default: word("tree", "дерево") has "examples":[].
QByteArray word(const QByteArray& word, const QByteArray& translation, const QByteArray& examples = "[]")
{
    return R"({"word":")" + word + R"(","translations":[")" + translation + R"("],"examples":)" + examples
        + R"(,"infinitive":"","singleForm":"","isUsedInStory":false})";
}

QString accessibleName(QQuickItem* item)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item);
    // An item without an accessible node gives an empty name, so a comparison fails instead of
    // crashing.
    return node ? node->text(QAccessible::Name) : QString();
}

QString accessibleDescription(QQuickItem* item)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item);
    return node ? node->text(QAccessible::Description) : QString();
}

} // namespace

// The review in the client's own window, from the words list's button, driven by the keyboard alone.
class ReviewWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void reviewIsDrivenByTheKeyboard();

private:
    // Searched anew on each call, because cards and pages come and go. Null means that no such
    // item is there, which the test also uses to check that something is not shown.
    QQuickItem* item(const QString& name) const { return findItem(m_window->contentItem(), name); }
    // A missing item reads as empty text, so the QTRY macros can poll it while a page is still
    // being built.
    QString text(const QString& name) const { return item(name) ? item(name)->property("text").toString() : QString(); }
    // Opens the words list from the stories screen and the review from its button.
    void openReview(const QString& buttonText);

    // Declared first and so destroyed last: the settings file and data folder outlast the other
    // members.
    QTemporaryDir m_directory;
    FakeService m_service;
    QQmlApplicationEngine m_engine;
    QQuickWindow* m_window = nullptr;
};

void ReviewWindowTest::initTestCase()
{
    m_service.answer("GET", "/api/auth/session",
        SessionAnswer().lang(u"en"_s, u"English"_s).coins(10).features({ u"audio"_s }).answer());
    m_service.answer("GET", "/api/auth/coins", { .body = envelope(R"({"coins":10})") });
    m_service.answer("GET", "/api/stories/en", { .body = envelope("[]") });
    // The first example of "light" has no storyId and the second has one. The test expects the
    // second on the card, so a story's example must win over the order in the list.
    m_service.answer("GET", "/api/stories/en/words",
        { .body = envelope('['
              + word("light", "свет",
                  R"([{"text":"A light.","translation":"Свет."},)"
                  R"({"storyId":"7","text":"Turn on the light.","translation":"Включи свет."}])")
              + ',' + word("tree", "дерево") + ',' + word("stone", "камень") + ']') });
    m_service.answer("GET", "/api/stories/createPrivate/inProgress", { .body = envelope(R"({"inProgress":false})") });

    ClientSettings settings;
    settings.serviceHost = m_service.host();
    settings.extraCaCertificates = QSslCertificate::fromPath(m_service.caFile());
    settings.settingsFile = m_directory.filePath(u"settings.ini"_s);
    settings.dataFolder = m_directory.filePath(u"data"_s);
    // A fresh name for each run keeps its stored credentials apart from those of other runs.
    settings.credentialService = u"QuilloraReview-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    setupDi(settings);
    // The clock is set before the window loads, so no due date is worked out from the real day.
    containerDI().get<Clock>().set(QDateTime(monday, QTime(18, 0)));
    // Qt Quick Controls takes its style when first loaded, so this has to come before the window.
    QQuickStyle::setStyle(u"Material"_s);
    loadClientWindow(m_engine, settings);
    m_window = qobject_cast<QQuickWindow*>(m_engine.rootObjects().value(0));
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QTRY_VERIFY_WITH_TIMEOUT(item(u"cardHeadword"_s), 10000);
}

void ReviewWindowTest::cleanupTestCase()
{
    // The window goes first, while the services its objects may still use are registered.
    delete m_window;
    containerDI().clear();
}

void ReviewWindowTest::openReview(const QString& buttonText)
{
    QTRY_VERIFY(item(u"reviewButton"_s) && item(u"reviewButton"_s)->isEnabled());
    QTRY_COMPARE(text(u"reviewButton"_s), buttonText);
    // A screen reader hears the name without the count that the visible label carries.
    QCOMPARE(accessibleName(item(u"reviewButton"_s)), u"Повторение"_s);
    // Tab reaches the button, Space presses it.
    QQuickItem* button = item(u"reviewButton"_s);
    // The number of tab stops before the button is not fixed. The limit of ten makes an
    // unreachable button fail the check below instead of looping forever.
    for (int tabs = 0; tabs < 10 && !button->hasActiveFocus(); ++tabs)
        QTest::keyClick(m_window, Qt::Key_Tab);
    QVERIFY(button->hasActiveFocus());
    QTest::keyClick(m_window, Qt::Key_Space);
    QTRY_COMPARE(text(u"pageTitle"_s), u"Повторение"_s);
}

void ReviewWindowTest::reviewIsDrivenByTheKeyboard()
{
    // openReview looks for a button of the words list, so the list has to be opened first.
    clickItem(m_window, item(u"wordsSummary"_s));
    openReview(u"Повторение (3)"_s);

    // The first card, not yet turned: keys 1-4 do nothing yet.
    QTRY_COMPARE(text(u"headword"_s), u"light"_s);
    QCOMPARE(text(u"remaining"_s), u"Осталось: 3"_s);
    // The headword on the card's centre line, its pronunciation button right beside it.
    QQuickItem* card = item(u"reviewCard"_s);
    QQuickItem* headword = item(u"headword"_s);
    QQuickItem* play = findItem(card, u"playButton"_s);
    QVERIFY(play && play->isVisible());
    // Both rectangles are brought into the card's coordinates, or their edges could not be
    // compared. In a card 400 wide the word's centre may lie from 199 to 201.
    const QRectF word = headword->mapRectToItem(card, headword->boundingRect());
    const QRectF button = play->mapRectToItem(card, play->boundingRect());
    QCOMPARE_LE(qAbs(word.center().x() - card->width() / 2), 1.0);
    QCOMPARE_GE(button.left(), word.right());
    QCOMPARE_LE(button.left() - word.right(), 16.0);
    QVERIFY(item(u"showAnswerButton"_s));
    QCOMPARE(accessibleName(item(u"showAnswerButton"_s)), u"Показать ответ"_s);
    QVERIFY(!item(u"translations"_s));
    QTest::keyClick(m_window, Qt::Key_3);
    QCOMPARE(text(u"headword"_s), u"light"_s);

    // Space turns it: the translation, the story's example, and the answers with their intervals.
    QTest::keyClick(m_window, Qt::Key_Space);
    QTRY_COMPARE(text(u"translations"_s), u"свет"_s);
    QCOMPARE(text(u"example"_s), u"Turn on the light."_s);
    QCOMPARE(text(u"exampleTranslation"_s), u"Включи свет."_s);
    QVERIFY(!item(u"showAnswerButton"_s));
    const QStringList names { u"Снова"_s, u"Трудно"_s, u"Хорошо"_s, u"Легко"_s };
    // Grade 1 is at index 0. These intervals come back as due dates at the end: 1, 3 and 8 days
    // for grades 1, 3 and 4.
    const QStringList intervals { u"1 дн."_s, u"2 дн."_s, u"3 дн."_s, u"8 дн."_s };
    for (int grade = 1; grade <= 4; ++grade) {
        QQuickItem* answer = item(u"answer%1"_s.arg(grade));
        QVERIFY(answer);
        QCOMPARE(accessibleName(answer), names[grade - 1]);
        // Only the beginning is compared, so the description may go on after the interval.
        QVERIFY(accessibleDescription(answer).startsWith(intervals[grade - 1]));
    }

    // 3 answers "Хорошо": the next card.
    QTest::keyClick(m_window, Qt::Key_3);
    QTRY_COMPARE(text(u"headword"_s), u"tree"_s);
    QCOMPARE(text(u"remaining"_s), u"Осталось: 2"_s);
    QVERIFY(item(u"showAnswerButton"_s));

    // Escape leaves; the answer given is kept and the list's count follows.
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(text(u"pageTitle"_s), u"Мои слова"_s);
    openReview(u"Повторение (2)"_s);
    QTRY_COMPARE(text(u"headword"_s), u"tree"_s);
    QTest::keyClick(m_window, Qt::Key_Space);
    QTest::keyClick(m_window, Qt::Key_1);
    // A word graded 1 is due in a day, so it does not come round again in this session and "stone"
    // follows.
    QTRY_COMPARE(text(u"headword"_s), u"stone"_s);
    QTest::keyClick(m_window, Qt::Key_Space);
    QTest::keyClick(m_window, Qt::Key_4);

    // Nothing left today; "Снова" brings "tree" back tomorrow.
    QTRY_COMPARE(text(u"doneTitle"_s), u"На сегодня всё"_s);
    QCOMPARE(accessibleName(item(u"doneTitle"_s)), u"На сегодня всё"_s);
    // The earliest due date counts: "light" is due on the 17th, "tree" on the 15th and "stone" on
    // the 22nd, so the next review is tomorrow, the 15th.
    QCOMPARE(text(u"nextReview"_s), u"Следующее повторение: завтра"_s);
    QVERIFY(!item(u"remaining"_s));
    QTest::keyClick(m_window, Qt::Key_Escape);
    // With no word due the label drops its count altogether rather than showing a zero.
    QTRY_COMPARE(text(u"reviewButton"_s), u"Повторение"_s);

    // The answers are in the client's data folder.
    ReviewStore stored(m_directory.filePath(u"data"_s));
    const QHash<QString, WordSchedule> schedules = stored.schedules(u"a@b.c"_s, u"en"_s);
    QCOMPARE(schedules.keys().size(), 3);
    QCOMPARE(schedules.value(u"light"_s).due, monday.addDays(3));
    QCOMPARE(schedules.value(u"tree"_s).due, monday.addDays(1));
    QCOMPARE(schedules.value(u"stone"_s).due, monday.addDays(8));
}

QTEST_MAIN(ReviewWindowTest)
#include "tst_review_window.moc"
