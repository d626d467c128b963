/*
 * Signs a new learner in without the window, then opens the client window already logged in and
 * plays one long visit: look up two words, see the summary card, refuse a removal twice, confirm
 * it, reopen the list. Items are found by name in the live window, so item, items and summaryCard
 * work only while m_window is set, and a lookup can give null until the interface has caught up.
 * What the window shows is checked against serviceWords, which asks the repository shared through
 * containerDI. Each step starts from what the last one left, so their order is fixed.
 */
#include "app/client_settings.h"
#include "app/client_window.h"
#include "app/setup_di.h"
#include "base/service_registry.h"
#include "data/settings_data_source.h"
#include "data/stories_repo.h"
#include "data/user_repo.h"
#include "support/await.h"
#include "support/service_process.h"
#include "support/window_items.h"
#include "ui/components/story_value.h"
#include "ui/main/main_screen_bloc.h"
#include "ui/reader/story_text.h"

#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <csignal>

// Registers the statically linked QML module; nothing else here refers to its plugin class, so
// without this the linker could drop it.
Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

using namespace Qt::StringLiterals;
using namespace testsupport;

// The collected words through the client window against the stand-in service: words looked up while reading reach
// the summary card and the list, and a removal there reaches the service.
class WordsEndToEndTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void collectSeeAndRemoveWords();

private:
    QQuickItem* item(const char* name) const { return findItem(m_window->contentItem(), QLatin1String(name)); }
    QList<QQuickItem*> items(const char* name) const { return findItems(m_window->contentItem(), QLatin1String(name)); }
    // Taps the first word of the paragraph in the open reader, translates it and closes the sheet.
    void translateFirstWordOf(QQuickItem* paragraph);
    QList<LookedUpWord> serviceWords() const;
    QQuickItem* summaryCard() const;

    ServiceProcess m_service;
    QTemporaryDir m_clientDir;
    ClientSettings m_settings;
    QQuickWindow* m_window = nullptr;
};

void WordsEndToEndTest::initTestCase()
{
    QVERIFY2(m_service.start(), m_service.log().constData());
    m_settings.serviceHost = m_service.host();
    m_settings.extraCaCertificates = QSslCertificate::fromPath(m_service.certificateFile());
    m_settings.settingsFile = m_clientDir.filePath(u"settings.ini"_s);
    m_settings.dataFolder = m_clientDir.filePath(u"data"_s);
    m_settings.credentialService = u"QuilloraWords-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    setupDi(m_settings);

    UserRepository& user = containerDI().get<UserRepository>();
    const QString email = u"collector@example.com"_s;
    const LogInResult request = await(user.sendVerificationCode(email));
    QVERIFY(await(user.verifyCode(m_service.mailedCode(email), request.sessionId)));
}

void WordsEndToEndTest::cleanupTestCase()
{
    // Comes before clear(), as the data source is taken from the registry that clear() empties;
    // the service is stopped after both.
    await(containerDI().get<SettingsDataSource>().saveAuthToken(QString()));
    containerDI().clear();
    QCOMPARE(m_service.stop(SIGTERM), 0);
}

QList<LookedUpWord> WordsEndToEndTest::serviceWords() const
{
    const QString langCode = containerDI().get<UserRepository>().currentLangCode();
    return await(containerDI().get<StoriesRepository>().getWords(langCode, QString()));
}

QQuickItem* WordsEndToEndTest::summaryCard() const
{
    // wordsSummary is a loader: the card itself is its item property, null until loaded. Callers
    // wait for a card before using it.
    QQuickItem* loader = item("wordsSummary");
    return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
}

void WordsEndToEndTest::translateFirstWordOf(QQuickItem* paragraph)
{
    // Scrolled into view first.
    QQuickItem* page = item("page");
    // Measured in the scrolled content, so the current scroll position doesn't matter. A paragraph
    // 900 down gives contentY 780, leaving it 120 below the top edge; one 80 down gives 0, as the
    // page can't start above its content.
    const qreal top = paragraph->mapToItem(page->property("contentItem").value<QQuickItem*>(), QPointF()).y();
    page->setProperty("contentY", std::max(0.0, top - 120));
    QTest::mouseClick(m_window, Qt::LeftButton, {}, settledPoint(paragraph, { 4, 8 }));
    QTRY_VERIFY_WITH_TIMEOUT(item("translateButton"), 5000);
    clickItem(m_window, item("translateButton"));
    // Closing waits for the translation, since it is the lookup that collects the word. The sheet
    // then has to be gone before the next tap, which it could otherwise catch.
    QTRY_VERIFY_WITH_TIMEOUT(item("wordTranslations"), 15000);
    clickItem(m_window, item("closeButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!item("wordText"), 5000);
}

void WordsEndToEndTest::collectSeeAndRemoveWords()
{
    QQmlApplicationEngine engine;
    loadClientWindow(engine, m_settings);
    m_window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    auto* mainBloc = m_window->findChild<MainScreenBloc*>();
    QTRY_COMPARE_WITH_TIMEOUT(mainBloc->state().kind(), MainScreenKind::LoadedState, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(item("carousel") && item("carousel")->childItems().size() == 1, 15000);
    QQuickItem* carousel = item("carousel")->childItems().first();
    QTRY_VERIFY_WITH_TIMEOUT(carousel->property("currentItem").value<QQuickItem*>(), 10000);

    // A new learner has collected nothing: the card takes no space.
    QTRY_VERIFY(summaryCard());
    // The words can arrive after the card does; without the pause the check could pass before a
    // wrongly shown card had appeared.
    QTest::qWait(500);
    QVERIFY(!summaryCard()->isVisible());

    // Two words looked up in a story, the first words of two paragraphs that begin differently.
    clickItem(m_window, carousel->property("currentItem").value<QQuickItem*>());
    QTRY_VERIFY_WITH_TIMEOUT(item("storyText"), 10000);
    QQuickItem* reader = item("storyText");
    // Climbs to the page that carries a bloc property; its parent is the stack, which is busy
    // while the page slides in.
    while (reader && !reader->property("bloc").isValid())
        reader = reader->parentItem();
    QTRY_VERIFY_WITH_TIMEOUT(!reader->parentItem()->property("busy").toBool(), 5000);
    const QList<Paragraph> paragraphs = reader->property("story").value<StoryValue>().story().paragraphs;
    const QList<QQuickItem*> shown = findItems(item("storyText"), u"paragraph"_s);
    QCOMPARE(shown.size(), paragraphs.size());
    const auto firstWord
        = [&](qsizetype index) { return clearWord(paragraphs[index].lines.first().section(u' ', 0, 0)).toLower(); };
    // Paragraphs beginning "The", "the", "A" give second = 2, as firstWord compares in lower case.
    // The two words have to differ for the count of two collected words to hold.
    qsizetype second = 1;
    while (second < paragraphs.size() && firstWord(second) == firstWord(0))
        ++second;
    QVERIFY2(second < paragraphs.size(), "the story has no two paragraphs that begin differently");
    translateFirstWordOf(shown.first());
    translateFirstWordOf(shown[second]);
    const QList<LookedUpWord> collected = serviceWords();
    QCOMPARE(collected.size(), 2);

    // Back on the stories screen the card names one of them.
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!item("storyText"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(summaryCard()->isVisible(), 10000);
    const QString headword = findItem(summaryCard(), u"cardHeadword"_s)->property("text").toString();
    QVERIFY2(headword == collected[0].findWord() || headword == collected[1].findWord(), qPrintable(headword));

    // Reached from the carousel with the keyboard, and opened with Enter.
    QTRY_VERIFY_WITH_TIMEOUT(carousel->hasActiveFocus(), 5000);
    // The number of stops between carousel and card isn't fixed here: up to four presses are
    // tried, ending as soon as the card has focus, and the check after the loop decides.
    for (int press = 0; press < 4 && !summaryCard()->hasActiveFocus(); ++press)
        QTest::keyClick(m_window, Qt::Key_Backtab);
    QVERIFY(summaryCard()->hasActiveFocus());
    QTest::keyClick(m_window, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(items("wordCard").size() == 2, 10000);
    QQuickItem* stack = item("wordsList");
    while (stack && !stack->property("busy").isValid())
        stack = stack->parentItem();
    QVERIFY(stack);
    QTRY_VERIFY_WITH_TIMEOUT(!stack->property("busy").toBool(), 5000); // the page has slid in: input reaches it

    // The question: cancelled, then dismissed by a tap outside, neither removes anything.
    const auto ask = [this] {
        // Asks about the first card each time, which has to be the same word in all three rounds,
        // since headwordToRemove is read once. settledPoint lets the dialog come to rest before a
        // button is clicked.
        clickItem(m_window, findItem(items("wordCard").first(), u"deleteButton"_s));
        QTRY_VERIFY_WITH_TIMEOUT(item("yesButton"), 5000);
        settledPoint(item("yesButton"), {});
    };
    ask();
    const QString headwordToRemove = findItem(items("wordCard").first(), u"headword"_s)->property("text").toString();
    const auto left = [](QQuickItem* button) { return button->mapToScene({}).x(); };
    QCOMPARE(item("noButton")->property("text").toString(), u"Отменить");
    QCOMPARE(item("yesButton")->property("text").toString(), u"Удалить");
    // The reverse of the reader's own removal dialog, where "Удалить" stands first.
    QVERIFY2(left(item("noButton")) < left(item("yesButton")), "\"Отменить\" comes before \"Удалить\"");
    QObject* dialog = nullptr;
    // A dialog is no QQuickItem, so findItem can't return it. It is picked out by class name among
    // the window's objects, and by being visible, as closed dialogs can stay in the tree.
    for (QObject* child : m_window->findChildren<QObject*>()) {
        if (child->inherits("QQuickDialog") && child->property("visible").toBool())
            dialog = child;
    }
    QVERIFY(dialog);
    QCOMPARE(dialog->property("title").toString(), u"Удаление слова");
    QCOMPARE(dialog->property("text").toString(), u"Удалить слово «"_s + headwordToRemove + u"» из списка?"_s);
    clickItem(m_window, item("noButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!item("yesButton"), 5000);
    ask();
    QTest::mouseClick(m_window, Qt::LeftButton, {}, QPoint(5, m_window->height() - 5));
    QTRY_VERIFY_WITH_TIMEOUT(!item("yesButton"), 5000);
    QCOMPARE(items("wordCard").size(), 2);
    QCOMPARE(serviceWords().size(), 2);

    // Removed after a yes, here and on the service.
    ask();
    clickItem(m_window, item("yesButton"));
    QTRY_COMPARE_WITH_TIMEOUT(items("wordCard").size(), 1, 5000);
    // The card may vanish before the service has answered, so the service side is polled on its
    // own.
    QTRY_COMPARE_WITH_TIMEOUT(serviceWords().size(), 1, 5000);
    QVERIFY(serviceWords().first().findWord() != headwordToRemove);

    // Escape closes the list; opened again, the word is gone.
    QTRY_VERIFY_WITH_TIMEOUT(!item("yesButton"), 5000);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!item("wordsList"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!stack->property("busy").toBool(), 5000);
    clickItem(m_window, summaryCard());
    QTRY_VERIFY_WITH_TIMEOUT(items("wordCard").size() == 1, 10000);
    QVERIFY(findItem(items("wordCard").first(), u"headword"_s)->property("text").toString() != headwordToRemove);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!item("wordsList"), 5000);
    // The engine, and the window with it, ends with this function; the pointer mustn't outlive
    // them.
    m_window = nullptr;
}

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    // The style has to be chosen before any QML with controls is loaded, hence a main that sets it
    // first.
    QQuickStyle::setStyle(u"Material"_s);
    WordsEndToEndTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_words_end_to_end.moc"
