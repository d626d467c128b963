// Loads a list of stories from a scripted service, orders it and opens the stories screen with it, printing the
// time of each step, the memory the screen takes (RSS delta) and how many covers the carousel created.
// Usage (inside a D-Bus session with a keyring, see README): stories_bench [--stories N] [--runs N]
// Without --stories it runs itself once for 10 and once for 1000 stories, each in a fresh process.
#include "app/client_settings.h"
#include "app/setup_di.h"
#include "base/service_registry.h"
#include "data/settings_data_source.h"
#include "data/stories_repo.h"
#include "data/user_repo.h"
#include "support/await.h"
#include "support/fake_service.h"
#include "support/session_answer.h"
#include "ui/components/network_image_provider.h"
#include "ui/components/tinted_svg_provider.h"
#include "ui/stories/stories_screen_bloc.h"

#include "fresh_process.h"
#include "measures.h"
#include "real_window.h"
#include "scripted_client.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

// Measures the same list of stories twice over: first through the repository alone, where it is
// loaded and ordered several times, then through the real stories screen in a visible window.
// script() gives the fake service its answers, runList() builds the client's services on top of it
// and does the measuring, and main() either calls it directly or has it run in fresh processes.
// The order inside runList() is fixed: answers, services and session must be in place before the
// first load, and the window must be up before the memory baseline is taken.
Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

using namespace Qt::StringLiterals;
using testsupport::await;
using testsupport::envelope;
using testsupport::SessionAnswer;

namespace {

// Every third story read, every tenth personal, as a long-time reader's list looks.
QByteArray storiesJson(int count)
{
    QByteArrayList stories;
    for (int i = 0; i < count; ++i) {
        // The first arg() fills both places of %1, the next one %2, and the last call %3 and %4
        // together. Story 7 gets level 1, unread and personal; story 27 gets level 3, read and
        // personal.
        stories.append(u"{\"id\":\"story-%1\",\"title\":\"Historia número %1 del pueblo\",\"paragraphs\":[{\"lines\":"
                       "[\"El señor caminaba por el pueblo.\",\"Después llovió.\"]}],\"level\":%2,\"image\":\"\","
                       "\"verbs\":[\"caminar\"],\"adjectives\":[\"pequeño\"],\"isRead\":%3,\"isPrivate\":%4}"_s.arg(i)
                           .arg(i % 6)
                           .arg(i % 3 == 0 ? u"true"_s : u"false"_s, i % 10 == 7 ? u"true"_s : u"false"_s)
                           .toUtf8());
    }
    return envelope('[' + stories.join(',') + ']');
}

void script(testsupport::FakeService& service, int count)
{
    service.answer("GET", "/api/auth/session",
        SessionAnswer().userName(u"A"_s).lang(u"es"_s, u"Español"_s).coins(50).admin().answer());
    service.answer("GET", "/api/auth/coins", { .status = 200, .body = envelope(R"({"coins":50})") });
    // The es in these paths has to be the language that runList() saves and asks for, or the
    // requests find no scripted answer.
    service.answer("GET", "/api/stories/es", { .status = 200, .body = storiesJson(count) });
    service.answer("GET", "/api/stories/es/words", { .status = 200, .body = envelope("[]") });
    service.answer(
        "GET", "/api/stories/createPrivate/inProgress", { .status = 200, .body = envelope(R"({"inProgress":false})") });
}

int runList(int count, int runs)
{
    testsupport::FakeService service;
    script(service, count);
    QTemporaryDir directory;
    const ClientSettings settings = bench::scriptedClientSettings(service.host(), service.caFile(), directory);
    setupDi(settings);
    // Saved before the session and the screen start, so the screen opens with the language whose
    // stories are scripted.
    await(containerDI().get<SettingsDataSource>().saveCurrentLandCode(u"es"_s));
    if (!await(containerDI().get<UserRepository>().startSession()))
        qFatal("stories_bench: no session");

    QElapsedTimer clock;
    clock.start();
    QList<double> loads;
    QList<double> orders;
    StoriesRepository& repository = containerDI().get<StoriesRepository>();
    for (int i = 0; i < runs; ++i) {
        const qint64 start = clock.nsecsElapsed();
        // Loaded anew in each round, so that the sort gets the service's order every time and not
        // a list it has already sorted.
        QList<Story> copy = await(repository.getStories(u"es"_s, false));
        loads.append(double(clock.nsecsElapsed() - start));
        const qint64 sortStart = clock.nsecsElapsed();
        // The position itself is dropped; the call is here for its time, which is counted together
        // with the sort.
        firstUnreadIndex(copy);
        sortStories(copy);
        orders.append(double(clock.nsecsElapsed() - sortStart));
    }

    std::printf("%d stories:\n", count);
    std::printf("  load (request, read every record): median %.1f ms over %d\n", bench::median(loads) / 1e6, runs);
    std::printf("  order (opening position and sort): median %.3f ms over %d\n", bench::median(orders) / 1e6, runs);

    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    engine.addImageProvider(u"cover"_s, new NetworkImageProvider(settings.tls()));
    engine.addImageProvider(u"svg"_s, new TintedSvgProvider);
    QQmlComponent window(&engine);
    window.setData("import QtQuick\nimport Quillora\nWindow { width: 1200; height: 800; visible: true }", QUrl());
    // Created and shown ahead of the screen, so the cost of opening a window is not counted as the
    // screen's. Being declared after the engine, it is also destroyed before it.
    std::unique_ptr<QQuickWindow> host(qobject_cast<QQuickWindow*>(window.create()));
    QQmlComponent screen(&engine);
    screen.setData(
        "import QtQuick\nimport Quillora\nStoriesScreen { width: 1200; height: 800; mainBloc: MainScreenBloc {} }",
        QUrl());
    if (!host || screen.isError())
        qFatal("stories_bench: %s", qPrintable(screen.errorString()));
    // Lets the empty window settle, so that its own first frames do not end up in the memory
    // difference.
    QTest::qWait(200);

    const double before = bench::residentMb();
    // The later times all count from here, so the first frame's figure includes creating the
    // screen and waiting for its list.
    const qint64 start = clock.nsecsElapsed();
    auto* item = qobject_cast<QQuickItem*>(screen.create());
    item->setParentItem(host->contentItem());
    // Reads the screen's own bloc, to see when the list has arrived in the state rather than when
    // it is painted.
    auto* bloc = item->property("bloc").value<StoriesScreenBloc*>();
    while (bloc->state().stories.isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    std::printf(
        "  list in the state: %.1f ms after the screen was created\n", double(clock.nsecsElapsed() - start) / 1e6);
    // Renders the frame that shows the list at once, rather than waiting for the render loop.
    host->grabWindow();
    const qint64 firstFrame = clock.nsecsElapsed() - start;
    // Gives the screen time to finish what it still does after the first frame, so the memory and
    // the covers are read once it has come to rest.
    QTest::qWait(300);
    const double after = bench::residentMb();
    // Goes from the carousel by object name to the item it holds and on to that item's
    // contentItem, whose children are counted as covers. Renaming the object or these properties
    // in QML breaks the count.
    const auto* carousel = item->findChild<QQuickItem*>(u"carousel"_s);
    const auto* list = carousel->property("item").value<QQuickItem*>();
    const auto* content = list->property("contentItem").value<QQuickItem*>();

    std::printf("  first frame of the stories screen with its list: %.1f ms (loads the list once more)\n",
        double(firstFrame) / 1e6);
    std::printf("  covers created: %lld for %d stories\n", qsizetype(content->childItems().size()), count);
    std::printf("  memory: RSS %+.1f MB for the screen (%.1f → %.1f MB)\n", after - before, before, after);
    // setParentItem() gives only a visual parent and no owner, so the screen is deleted by hand,
    // and before the services are cleared.
    delete item;
    containerDI().clear();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    bench::requireRealWindow();
    // Unbuffered, so each line appears as soon as it is printed and is not lost if qFatal() aborts
    // the process.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QQuickStyle::setStyle(u"Material"_s);
    QCommandLineParser parser;
    parser.addOption({ u"stories"_s, u"Number of stories."_s, u"N"_s });
    parser.addOption({ u"runs"_s, u"Repetitions of load and order."_s, u"N"_s, u"20"_s });
    parser.process(app);
    const int runs = parser.value(u"runs"_s).toInt();
    // With a count given, this process measures it itself; otherwise each count gets its own
    // process, so memory left over from the 10 stories cannot blur the figures for the 1000.
    if (parser.isSet(u"stories"_s))
        return runList(parser.value(u"stories"_s).toInt(), runs);
    return bench::runEachInFreshProcess(u"stories"_s, { u"10"_s, u"1000"_s }, { u"--runs"_s, QString::number(runs) });
}
