#include "app/client_settings.h"
#include "app/client_window.h"
#include "app/setup_di.h"
#include "base/service_registry.h"
#include "data/settings_data_source.h"
#include "data/stories_repo.h"
#include "data/user_repo.h"
#include "support/await.h"
#include "support/null_audio_server.h"
#include "support/service_process.h"
#include "support/window_items.h"
#include "ui/components/story_value.h"
#include "ui/main/main_screen_bloc.h"
#include "ui/reader/story_text.h"
#include "ui/stories/stories_screen_bloc.h"

#include <QAccessible>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <csignal>

Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

using namespace Qt::StringLiterals;
using namespace testsupport;

namespace {

const QString email = u"reader@example.com"_s;

QAccessibleInterface* findAccessible(QAccessibleInterface* node, const QString& name, QAccessible::Role role)
{
    if (!node)
        return nullptr;
    if (node->role() == role && node->text(QAccessible::Name) == name)
        return node;
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* found = findAccessible(node->child(i), name, role))
            return found;
    }
    return nullptr;
}

} // namespace

// A reader's round through the client against the stand-in service: open a story, tap a word, translate it and hear
// it, mark the story read and find the word among the words collected from it.
class ReadingEndToEndTest : public QObject {
    Q_OBJECT

public:
    explicit ReadingEndToEndTest(NullAudioServer& sound)
        : m_sound(sound)
    {
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void readTranslateHearAndMarkRead();

private:
    QQuickItem* item(const char* name) const { return findItem(m_window->contentItem(), QLatin1String(name)); }

    NullAudioServer& m_sound;
    ServiceProcess m_service;
    QTemporaryDir m_clientDir;
    ClientSettings m_settings;
    QQuickWindow* m_window = nullptr;
};

void ReadingEndToEndTest::initTestCase()
{
    QVERIFY2(m_service.start(), m_service.log().constData());
    m_settings.serviceHost = m_service.host();
    m_settings.extraCaCertificates = QSslCertificate::fromPath(m_service.certificateFile());
    m_settings.settingsFile = m_clientDir.filePath(u"settings.ini"_s);
    m_settings.credentialService = u"QuilloraReading-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    setupDi(m_settings);

    UserRepository& user = containerDI().get<UserRepository>();
    const LogInResult request = await(user.sendVerificationCode(email));
    QVERIFY(await(user.verifyCode(m_service.mailedCode(email), request.sessionId)));
}

void ReadingEndToEndTest::cleanupTestCase()
{
    await(containerDI().get<SettingsDataSource>().saveAuthToken(QString()));
    containerDI().clear();
    QCOMPARE(m_service.stop(SIGTERM), 0);
}

void ReadingEndToEndTest::readTranslateHearAndMarkRead()
{
    QQmlApplicationEngine engine;
    loadClientWindow(engine, m_settings);
    QCOMPARE(engine.rootObjects().size(), 1);
    m_window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    auto* mainBloc = m_window->findChild<MainScreenBloc*>();
    QVERIFY(mainBloc);
    QTRY_COMPARE_WITH_TIMEOUT(mainBloc->state().kind(), MainScreenKind::LoadedState, 15000);
    QVERIFY(containerDI().get<UserRepository>().isAuthValid());

    // The stories screen opens at the first unread story; a tap on its cover opens the reader.
    QTRY_VERIFY_WITH_TIMEOUT(item("carousel") && item("carousel")->childItems().size() == 1, 15000);
    auto* carousel = item("carousel")->childItems().first();
    QTRY_VERIFY_WITH_TIMEOUT(carousel->property("currentItem").value<QQuickItem*>(), 10000);
    // The stories screen takes the keyboard: its arrows and Enter work without a click first.
    QTRY_VERIFY_WITH_TIMEOUT(carousel->hasActiveFocus(), 5000);
    clickItem(m_window, carousel->property("currentItem").value<QQuickItem*>());
    QTRY_VERIFY_WITH_TIMEOUT(item("storyText"), 10000);
    QQuickItem* reader = item("storyText");
    while (reader && !reader->property("bloc").isValid())
        reader = reader->parentItem();
    QVERIFY(reader);
    // The page has slid in: the stack takes input again.
    QTRY_VERIFY_WITH_TIMEOUT(!reader->parentItem()->property("busy").toBool(), 5000);
    const StoryValue story = reader->property("story").value<StoryValue>();
    QVERIFY(!story.id().isEmpty());
    QVERIFY(!story.isRead());
    QVERIFY(item("markButton"));
    QVERIFY(!item("signInHint"));

    // Every paragraph reaches assistive technology as one static text named by its whole text.
    const QList<QQuickItem*> paragraphs = findItems(item("storyText"), u"paragraph"_s);
    QCOMPARE(paragraphs.size(), story.story().paragraphs.size());
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(m_window);
    for (const Paragraph& paragraph : story.story().paragraphs) {
        const QString text = paragraph.lines.join(u' ');
        QVERIFY2(findAccessible(root, text, QAccessible::StaticText), qPrintable(text));
    }

    // A tap on the story's first word: the sheet shows the word, cleaned, and the whole line.
    const QString line = story.story().paragraphs.first().lines.first();
    const QString word = clearWord(line.section(u' ', 0, 0));
    QVERIFY2(!word.isEmpty(), qPrintable(line));
    QTest::mouseClick(m_window, Qt::LeftButton, {}, settledPoint(paragraphs.first(), { 4, 8 }));
    QTRY_VERIFY_WITH_TIMEOUT(item("wordText"), 5000);
    QCOMPARE(item("wordText")->property("text").toString(), word);
    QCOMPARE(item("sentenceText")->property("text").toString(), line);

    // Translated for a coin by the service.
    clickItem(m_window, item("translateButton"));
    QTRY_VERIFY_WITH_TIMEOUT(item("wordTranslations"), 15000);
    QVERIFY(!item("wordTranslations")->property("text").toString().isEmpty());
    QVERIFY(!item("retryButton"));

    // And heard: speech made by the service, played to its end on the null sink.
    QQuickItem* audio = item("audioButton");
    QVERIFY(audio);
    clickItem(m_window, findItem(audio, u"playButton"_s));
    QTRY_VERIFY_WITH_TIMEOUT(findItem(audio, u"playingIndicator"_s), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(findItem(audio, u"playButton"_s), 30000);
    QTRY_VERIFY(m_sound.streamsOpened() > 0);

    clickItem(m_window, item("closeButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!item("wordText"), 5000);

    // The mark button is below the story: End scrolls down to it, the reader having its focus back from the sheet.
    QQuickItem* page = item("page");
    QTest::keyClick(m_window, Qt::Key_End);
    QTRY_COMPARE(page->property("contentY").toReal(), page->property("contentHeight").toReal() - page->height());

    // Marked read: the closing view lists the word, with the line it was looked up in as its example.
    clickItem(m_window, findItem(item("markButton"), u"plain"_s));
    QTRY_VERIFY_WITH_TIMEOUT(item("finalView"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(findItems(m_window->contentItem(), u"wordBlock"_s).size() == 1, 10000);
    QQuickItem* block = findItems(m_window->contentItem(), u"wordBlock"_s).first();
    QVERIFY(!findItem(block, u"translations"_s)->property("text").toString().isEmpty());
    QCOMPARE(findItem(block, u"exampleText"_s)->property("text").toString(), line);
    QVERIFY(item("newWordsHeading"));
    QCOMPARE(findItem(block, u"exampleAudio"_s)->property("text").toString(),
        findItem(block, u"headword"_s)->property("text").toString() + u". "_s + line);

    // Removed after a yes in the dialog.
    clickItem(m_window, findItem(block, u"deleteButton"_s));
    QTRY_VERIFY_WITH_TIMEOUT(item("yesButton"), 5000);
    const auto left = [](QQuickItem* button) { return button->mapToScene({}).x(); };
    QCOMPARE(item("yesButton")->property("text").toString(), u"Удалить"_s);
    QCOMPARE(item("noButton")->property("text").toString(), u"Отменить"_s);
    QVERIFY2(left(item("yesButton")) < left(item("noButton")), "\"Удалить\" comes before \"Отменить\"");
    clickItem(m_window, item("yesButton"));
    QTRY_VERIFY_WITH_TIMEOUT(findItems(m_window->contentItem(), u"wordBlock"_s).isEmpty(), 10000);
    QVERIFY(!item("newWordsHeading"));
    const QString langCode = containerDI().get<UserRepository>().currentLangCode();
    QVERIFY(await(containerDI().get<StoriesRepository>().getWords(langCode, story.id())).isEmpty());

    // Once the dialog has gone, Escape closes the reader.
    QTRY_VERIFY_WITH_TIMEOUT(!item("yesButton"), 5000);
    auto* stories = m_window->findChild<StoriesScreenBloc*>();
    QVERIFY(stories);
    QSignalSpy reloaded(stories, &BlocBase::stateChanged);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!item("finalView"), 5000);
    QVERIFY(item("carousel"));
    QTRY_VERIFY_WITH_TIMEOUT(carousel->hasActiveFocus(), 5000);
    // The stories screen reloads on the way back; its requests end before the client does.
    QTRY_COMPARE_WITH_TIMEOUT(reloaded.count(), 1, 15000);
    m_window = nullptr;
}

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(u"Material"_s);
    NullAudioServer sound;
    if (!sound.start())
        qFatal("no PulseAudio server with a null sink could be started: %s", sound.log().constData());
    ReadingEndToEndTest test(sound);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reading_end_to_end.moc"
