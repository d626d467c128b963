// Serves 100 000 users over HTTPS from the tests' scripted service and prints what an administrator waits for on the
// users table: the answer fetched and read, the table's first frame, and each keystroke in the search field up to
// the frame that shows the filtered table, alternated with a floor: the frame for a one-letter change elsewhere in the
// same window. Both count up to the swap of the window's own next frame, as a user sees it.
// Usage (inside a D-Bus session with a keyring, see README): users_bench [--users N] [--runs N] [--keys N]
#include "app/client_settings.h"
#include "app/setup_di.h"
#include "base/service_registry.h"
#include "data/analytics_repo.h"
#include "support/await.h"
#include "support/fake_service.h"
#include "ui/analytics/analytics_bloc.h"
#include "ui/analytics/user_table_model.h"
#include "ui/components/tinted_svg_provider.h"

#include "frame_log.h"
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
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

using namespace Qt::StringLiterals;
using testsupport::await;

namespace {

// Users as the service lists them: most with a last log-in, some without; every fifth with coin acquisitions.
QByteArray usersJson(int count)
{
    QRandomGenerator random(17);
    const QStringList domains { u"mail.io"_s, u"почта.рф"_s, u"example.com"_s, u"school.es"_s };
    QByteArrayList users;
    users.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString logged = i % 11 == 0
            ? QString()
            : u"2024-%1-%2T%3:%4:00.000Z"_s.arg(1 + random.bounded(12), 2, 10, QChar(u'0'))
                  .arg(1 + random.bounded(28), 2, 10, QChar(u'0'))
                  .arg(random.bounded(24), 2, 10, QChar(u'0'))
                  .arg(random.bounded(60), 2, 10, QChar(u'0'));
        const QString acquisitions = i % 5 == 0
            ? u"[{\"date\":\"2024-02-02T10:00:00Z\",\"coins\":50,\"promoCode\":\"WELCOME%1\"}]"_s.arg(i)
            : u"[]"_s;
        users.append(u"{\"email\":\"learner.%1@%2\",\"lastTimeLogged\":\"%3\",\"signedIn\":\"2023-05-05T10:00:00Z\","
                     "\"coins\":%4,\"platform\":\"macos\",\"coinAqusitions\":%5}"_s.arg(i)
                         .arg(domains[i % domains.size()], logged)
                         .arg(random.bounded(500))
                         .arg(acquisitions)
                         .toUtf8());
    }
    return '[' + users.join(',') + ']';
}

double msSince(const QElapsedTimer& clock, qint64 start)
{
    return double(clock.nsecsElapsed() - start) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    bench::requireRealWindow();
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QQuickStyle::setStyle(u"Material"_s);
    QCommandLineParser parser;
    parser.addOption({ u"users"_s, u"Number of users."_s, u"N"_s, u"100000"_s });
    parser.addOption({ u"runs"_s, u"Repetitions of the fetch."_s, u"N"_s, u"5"_s });
    parser.addOption({ u"keys"_s, u"Keystrokes measured."_s, u"N"_s, u"200"_s });
    parser.process(app);
    const int count = parser.value(u"users"_s).toInt();

    testsupport::FakeService service;
    const QByteArray body = usersJson(count);
    service.answer("GET", "/api/analytics/all-users", { .status = 200, .body = body });
    QTemporaryDir directory;
    setupDi(bench::scriptedClientSettings(service.host(), service.caFile(), directory));

    QElapsedTimer clock;
    clock.start();
    QList<double> fetches;
    QList<double> tables;
    AnalyticsRepository& repository = containerDI().get<AnalyticsRepository>();
    for (int run = 0; run < parser.value(u"runs"_s).toInt(); ++run) {
        qint64 start = clock.nsecsElapsed();
        const QList<QJsonObject> users = await(repository.getAllUsers());
        fetches.append(msSince(clock, start));
        start = clock.nsecsElapsed();
        UserTableModel model;
        model.setUsers(users);
        tables.append(msSince(clock, start));
    }
    std::printf("%d users, %.1f MB of JSON:\n", count, double(body.size()) / 1e6);
    std::printf("  fetch over HTTPS and read every record: median %.0f ms\n", bench::median(fetches));
    std::printf("  table rows made (dates parsed, sorted): median %.0f ms\n", bench::median(tables));

    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    engine.addImageProvider(u"svg"_s, new TintedSvgProvider);
    QQmlComponent window(&engine);
    window.setData("import QtQuick\nimport Quillora\nWindow { width: 1200; height: 800; visible: true\n"
                   "  Text { objectName: \"floor\"; z: 1; anchors.right: parent.right; color: \"gray\" } }",
        QUrl());
    std::unique_ptr<QQuickWindow> host(qobject_cast<QQuickWindow*>(window.create()));
    QQmlComponent screen(&engine);
    screen.setData("import QtQuick\nimport Quillora\nAllUsersScreen { width: 1200; height: 800 }", QUrl());
    if (!host || screen.isError())
        qFatal("users_bench: %s", qPrintable(screen.errorString()));
    QTest::qWait(200);

    // The list is in the holder already, as on a second visit; the screen reloads it behind the first frame.
    AnalyticsBloc bloc;
    bloc.loadAllUsers();
    while (bloc.state().userCount() == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    qint64 start = clock.nsecsElapsed();
    auto* item
        = qobject_cast<QQuickItem*>(screen.createWithInitialProperties({ { u"bloc"_s, QVariant::fromValue(&bloc) } }));
    item->setParentItem(host->contentItem());
    host->grabWindow();
    std::printf("  first frame of the table: %.0f ms after the screen was created\n", msSince(clock, start));
    while (bloc.state().isLoading)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QTest::qWait(200);

    // Types a query letter by letter and takes it back, again and again; each key up to the frame that shows it, each
    // followed by the floor: a letter changed in the window's corner, up to the frame that shows that.
    auto* search = item->findChild<QQuickItem*>(u"searchField"_s);
    auto* floorText = host->findChild<QQuickItem*>(u"floor"_s);
    search->forceActiveFocus();
    bench::FrameLog frames(*host, clock);
    const auto untilShown = [&](const auto& change) {
        QTest::qWait(30); // what the previous change left to draw, as between a user's keys
        const int synced = frames.synced();
        const qint64 from = clock.nsecsElapsed();
        change();
        return double(frames.firstShownAfter(synced) - from) / 1e6;
    };
    const QString query = u"learner.12"_s;
    QList<double> keys;
    QList<double> floors;
    QList<double> ratios;
    QList<int> shown;
    for (int key = 0; keys.size() < parser.value(u"keys"_s).toInt(); ++key) {
        const int step = key % (2 * int(query.size()));
        keys.append(untilShown([&] {
            if (step < query.size())
                QTest::keyClick(host.get(), query.at(step).toLatin1());
            else
                QTest::keyClick(host.get(), Qt::Key_Backspace);
        }));
        shown.append(item->property("table").value<UserTableModel*>()->rowCount());
        floors.append(untilShown([&] { floorText->setProperty("text", QString(QChar(u'a' + key % 26))); }));
        ratios.append(keys.last() / floors.last());
    }
    std::printf("  keystroke to the frame of the filtered table: median %.1f ms, 95th percentile %.1f ms, "
                "max %.1f ms over %lld keys (rows shown %d … %d)\n",
        bench::median(keys), bench::percentile(keys, 0.95), bench::maximum(keys), qsizetype(keys.size()),
        *std::min_element(shown.begin(), shown.end()), *std::max_element(shown.begin(), shown.end()));
    std::printf("  floor, a letter changed elsewhere to its frame: median %.1f ms, 95th percentile %.1f ms\n",
        bench::median(floors), bench::percentile(floors, 0.95));
    std::printf("| %d users, keystroke to frame, p95 | one frame (16.7 ms) | %.2f × |\n", count,
        bench::percentile(keys, 0.95) / bench::frameMs);
    std::printf("| %d users, keystroke to frame, median of pairs | a letter elsewhere to frame, %.1f ms | %.2f × |\n",
        count, bench::median(floors), bench::median(ratios));
    std::printf("| %d users, keystroke to frame, p95 | a letter elsewhere to frame, p95, %.1f ms | %.2f × |\n", count,
        bench::percentile(floors, 0.95), bench::percentile(keys, 0.95) / bench::percentile(floors, 0.95));
    delete item;
    containerDI().clear();
    return 0;
}
