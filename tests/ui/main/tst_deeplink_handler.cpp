/*
 * Drives the story-link handler against a scripted service, from the arrival of a link to the
 * signal that its story was found. A link sets the stored language and is held as pending; once
 * the main area has loaded, the handler fetches that language's stories, looks for the id and
 * announces the match. Each test scripts its answers first, then calls build() to connect the
 * objects, and starts the main area with initial(). Delayed answers fix the order in which link,
 * session and stories meet.
 */
#include "data/settings_data_source.h"
#include "data/stories_repo.h"
#include "data/user_repo.h"
#include "deeplink/deeplink_bloc.h"
#include "platform/link_reception.h"
#include "support/service_fixture.h"
#include "support/session_answer.h"
#include "support/test_runner.h"
#include "ui/main/deeplink_handler.h"
#include "ui/main/main_screen_bloc.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testsupport::await;
using testsupport::envelope;
using testsupport::ScriptedAnswer;
using testsupport::SessionAnswer;

namespace {

// A delay holds the main area in its loading state for that long, which gives a test time to act
// on a link before a story can open.
ScriptedAnswer session(std::chrono::milliseconds delay = 0ms)
{
    return SessionAnswer().loggedOut().langs({ { u"en"_s, u"EN"_s }, { u"es"_s, u"ES"_s } }).answer(delay);
}

ScriptedAnswer stories(const QStringList& ids)
{
    QByteArrayList list;
    // Every %1 in the template takes the same id, so the ids 1 and 42 give the titles T1 and T42.
    for (const QString& id : ids)
        list.append(u"{\"id\":\"%1\",\"title\":\"T%1\",\"paragraphs\":[],\"level\":1,\"image\":\"\",\"verbs\":[],"
                    "\"adjectives\":[],\"isRead\":false,\"isPrivate\":false}"_s.arg(id)
                        .toUtf8());
    return { .status = 200, .body = envelope('[' + list.join(',') + ']') };
}

QUrl link(const QString& langCode, const QString& id)
{
    return QUrl(u"quillora://promo/stories/%1/%2"_s.arg(langCode, id));
}

} // namespace

// A story link from outside: the language it switches to, when its story opens, and what keeps it waiting.
class DeeplinkHandlerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void launchLinkOpensOnceTheSessionHasStarted();
    void linkWhileTheStoriesAreShownReloadsThenOpens();
    void linkWhileTheErrorScreenIsShownWaitsForTheRetry();
    void secondLinkWhileLoadingReplacesTheFirst();
    void ignoredLinkKeepsAPendingOne();
    void storyNotFoundLeavesTheLinkPending();
    void handlerGoneMidLookUpOpensNothing();

private:
    // The main area with its link holder and handler; the session answers as the test scripted it.
    void build(std::optional<QUrl> launchLink);
    QStringList storyRequests() const;

    // Listed in the order of construction: later objects are given references or pointers to
    // earlier ones, which must outlive them.
    std::unique_ptr<ServiceFixture> m_fixture;
    std::unique_ptr<UserRepository> m_user;
    std::unique_ptr<StoriesRepository> m_stories;
    std::unique_ptr<LinkReception> m_links;
    std::unique_ptr<MainScreenBloc> m_main;
    std::unique_ptr<DeeplinkBloc> m_deeplink;
    std::unique_ptr<DeeplinkHandler> m_handler;
    std::unique_ptr<QSignalSpy> m_opened;
};

void DeeplinkHandlerTest::init()
{
    m_fixture = std::make_unique<ServiceFixture>();
    m_user = std::make_unique<UserRepository>(m_fixture->remote, m_fixture->settings);
    m_stories = std::make_unique<StoriesRepository>(m_fixture->remote, QList<Story>());
    // The stored language starts as en, so a link to es makes a change the tests can see. Waiting
    // here keeps this write from landing after a link's own.
    await(m_fixture->settings.saveCurrentLandCode(u"en"_s));
}

void DeeplinkHandlerTest::cleanup()
{
    QTest::qWait(100); // requests in flight end before the service goes
    // Backwards through the construction order, the spy before the handler it watches. Resetting a
    // pointer that is already null does nothing, so a test may drop the handler itself.
    m_opened.reset();
    m_handler.reset();
    m_deeplink.reset();
    m_main.reset();
    m_links.reset();
    m_stories.reset();
    m_user.reset();
    m_fixture.reset();
}

void DeeplinkHandlerTest::build(std::optional<QUrl> launchLink)
{
    m_links = std::make_unique<LinkReception>(std::move(launchLink));
    m_main = std::make_unique<MainScreenBloc>(*m_user);
    m_deeplink = std::make_unique<DeeplinkBloc>(*m_user, *m_links);
    m_handler = std::make_unique<DeeplinkHandler>(*m_user, *m_stories, *m_links);
    // Attached before the handler is completed, so that an opening during completion would be
    // counted too.
    m_opened = std::make_unique<QSignalSpy>(m_handler.get(), &DeeplinkHandler::storyFound);
    // No QML engine creates the handler here, so the test makes an engine's calls in their order:
    // classBegin(), the properties, componentComplete().
    static_cast<QQmlParserStatus*>(m_handler.get())->classBegin();
    m_handler->setDeeplinkBloc(m_deeplink.get());
    m_handler->setMainBloc(m_main.get());
    static_cast<QQmlParserStatus*>(m_handler.get())->componentComplete();
}

QStringList DeeplinkHandlerTest::storyRequests() const
{
    QStringList paths;
    for (const auto& request : m_fixture->service.requests()) {
        // Session calls are left out, so a test can compare exactly which story lists were fetched
        // and how often.
        if (request.path.startsWith("/api/stories/"))
            paths.append(QString::fromUtf8(request.path));
    }
    return paths;
}

void DeeplinkHandlerTest::launchLinkOpensOnceTheSessionHasStarted()
{
    // The 200 ms are the window for the checks below: the link must be stored and pending while
    // the main area still loads, and the 50 ms pause ends before the session answers.
    m_fixture->service.answer("GET", "/api/auth/session", session(200ms));
    m_fixture->service.answer("GET", "/api/stories/es", stories({ u"1"_s, u"42"_s }));
    build(link(u"es"_s, u"42"_s));
    m_main->initial();

    // Stored before the session reads it.
    QTRY_COMPARE(m_deeplink->state().kind(), DeeplinkKind::DeeplinkPending);
    QCOMPARE(await(m_fixture->settings.getCurrentLandCode()), u"es");
    QCOMPARE(m_main->state().kind(), MainScreenKind::LoadingState);
    QTest::qWait(50);
    QCOMPARE(m_opened->size(), 0);

    QTRY_COMPARE(m_opened->size(), 1);
    QCOMPARE(m_opened->first().first().value<StoryValue>().id(), u"42");
    QCOMPARE(m_user->currentLangCode(), u"es");
    // One request in all: no en list is fetched first and then thrown away.
    QCOMPARE(storyRequests(), QStringList { u"/api/stories/es"_s });
    QCOMPARE(m_deeplink->state().kind(), DeeplinkKind::DeeplinkIdle);
}

void DeeplinkHandlerTest::linkWhileTheStoriesAreShownReloadsThenOpens()
{
    m_fixture->service.answer("GET", "/api/auth/session", session());
    m_fixture->service.answer("GET", "/api/stories/es", stories({ u"42"_s }));
    build(std::nullopt);
    m_main->initial();
    QTRY_COMPARE(m_main->state().kind(), MainScreenKind::LoadedState);
    // Created only after the first load, so it counts just the states that the link causes.
    QSignalSpy mainStates(m_main.get(), &BlocBase::stateChanged);

    Q_EMIT m_links->linkReceived(link(u"es"_s, u"42"_s));
    QTRY_COMPARE(m_opened->size(), 1);
    // The reload emits LoadedState again with no LoadingState in between, so the count is 1 and
    // not 2.
    QCOMPARE(mainStates.size(), 1); // the reload
    QCOMPARE(m_main->state().kind(), MainScreenKind::LoadedState);
    QCOMPARE(m_opened->first().first().value<StoryValue>().id(), u"42");
    QCOMPARE(await(m_fixture->settings.getCurrentLandCode()), u"es");
}

void DeeplinkHandlerTest::linkWhileTheErrorScreenIsShownWaitsForTheRetry()
{
    m_fixture->service.answer("GET", "/api/auth/session", { .status = 500 });
    m_fixture->service.answer("GET", "/api/stories/en", stories({ u"42"_s }));
    build(std::nullopt);
    m_main->initial();
    QTRY_COMPARE(m_main->state().kind(), MainScreenKind::ErrorState);

    Q_EMIT m_links->linkReceived(link(u"en"_s, u"42"_s));
    QTRY_COMPARE(m_deeplink->state().kind(), DeeplinkKind::DeeplinkPending);
    // Gives a wrong opening, or a link that changes the error screen by itself, time to show.
    QTest::qWait(200);
    QCOMPARE(m_opened->size(), 0);
    QCOMPARE(m_main->state().kind(), MainScreenKind::ErrorState);

    // Replaces the scripted 500 and has to come before tryAgain(), or the retry would fail like
    // the first attempt.
    m_fixture->service.answer("GET", "/api/auth/session", session());
    m_main->tryAgain();
    QTRY_COMPARE(m_opened->size(), 1);
    QCOMPARE(m_opened->first().first().value<StoryValue>().id(), u"42");
}

void DeeplinkHandlerTest::secondLinkWhileLoadingReplacesTheFirst()
{
    // Both links have to arrive within these 300 ms, before the first could be looked up. Each
    // language has its own list, so the requests show which link was followed.
    m_fixture->service.answer("GET", "/api/auth/session", session(300ms));
    m_fixture->service.answer("GET", "/api/stories/es", stories({ u"1"_s, u"42"_s }));
    m_fixture->service.answer("GET", "/api/stories/en", stories({ u"7"_s }));
    build(link(u"en"_s, u"7"_s));
    m_main->initial();
    QTRY_COMPARE(m_deeplink->state().storyId(), u"7");
    Q_EMIT m_links->linkReceived(link(u"es"_s, u"42"_s));
    QTRY_COMPARE(m_deeplink->state().storyId(), u"42");

    QTRY_COMPARE(m_opened->size(), 1);
    // QTRY_COMPARE stops at the first match, so only this pause would reveal a second opening.
    QTest::qWait(100);
    QCOMPARE(m_opened->size(), 1);
    QCOMPARE(m_opened->first().first().value<StoryValue>().id(), u"42");
    QCOMPARE(storyRequests(), QStringList { u"/api/stories/es"_s });
}

void DeeplinkHandlerTest::ignoredLinkKeepsAPendingOne()
{
    m_fixture->service.answer("GET", "/api/auth/session", session(300ms));
    m_fixture->service.answer("GET", "/api/stories/es", stories({ u"42"_s }));
    build(link(u"es"_s, u"42"_s));
    m_main->initial();
    QTRY_COMPARE(m_deeplink->state().storyId(), u"42");
    // Starts once the link is pending, so a count of 0 means that neither link below changed it.
    QSignalSpy linkStates(m_deeplink.get(), &BlocBase::stateChanged);
    Q_EMIT m_links->linkReceived(QUrl(u"quillora://promo/stories/de/9"_s));
    Q_EMIT m_links->linkReceived(QUrl(u"https://x.example/about"_s));
    // Well inside the session's 300 ms; opening the story would itself change the link's state and
    // spoil the count.
    QTest::qWait(50);
    QCOMPARE(linkStates.size(), 0);
    QCOMPARE(await(m_fixture->settings.getCurrentLandCode()), u"es");

    QTRY_COMPARE(m_opened->size(), 1);
    QCOMPARE(m_opened->first().first().value<StoryValue>().id(), u"42");
}

void DeeplinkHandlerTest::storyNotFoundLeavesTheLinkPending()
{
    m_fixture->service.answer("GET", "/api/auth/session", session());
    m_fixture->service.answer("GET", "/api/stories/es", stories({ u"1"_s }));
    build(link(u"es"_s, u"42"_s));
    m_main->initial();
    QTRY_COMPARE(storyRequests().size(), 1);
    // The request only shows that the look-up has begun; this leaves time for its answer, which
    // holds story 1 but not 42.
    QTest::qWait(100);
    QCOMPARE(m_opened->size(), 0);
    QCOMPARE(m_deeplink->state().kind(), DeeplinkKind::DeeplinkPending);

    // Tried again when the main area loads again, now finding it.
    m_fixture->service.answer("GET", "/api/stories/es", stories({ u"1"_s, u"42"_s }));
    // The link is not sent again: restart() goes back to loading, initial() starts a new session,
    // and the load that follows sets off the second look-up.
    m_main->restart();
    m_main->initial();
    QTRY_COMPARE(m_opened->size(), 1);
}

void DeeplinkHandlerTest::handlerGoneMidLookUpOpensNothing()
{
    m_fixture->service.answer("GET", "/api/auth/session", session());
    // stories() sets no delay, so only its body is taken over into an answer that comes 200 ms
    // late.
    m_fixture->service.answer(
        "GET", "/api/stories/es", { .status = 200, .body = stories({ u"42"_s }).body, .delay = 200ms });
    build(link(u"es"_s, u"42"_s));
    m_main->initial();
    QTRY_COMPARE(storyRequests().size(), 1);
    m_opened.reset();
    m_handler.reset();
    // Outlasts the 200 ms, so the answer comes in with no handler left. With the spy gone too, the
    // link still being pending shows that the look-up was not concluded.
    QTest::qWait(400);
    QCOMPARE(m_deeplink->state().kind(), DeeplinkKind::DeeplinkPending);
}

QUILLORA_TEST_CLASS(DeeplinkHandlerTest, Gui);
#include "tst_deeplink_handler.moc"
