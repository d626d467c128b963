// Starts the client's window, or a bare Qt Quick window, and exits right after the frame that a user waits for,
// so the whole process time measures start-up.
// Usage: startup_probe [--bare | --covers] [--memory-after SECONDS] [client options].
//   (default)       the client window's first frame
//   --covers        the first frame of the stories screen with the covers in view drawn
//   --bare          a plain window of the same size: the cost of any window's first frame
//   --memory-after  stays until that many seconds after the start, then prints the resident and peak memory
// A timeline of the start: QT_LOGGING_RULES=quillora.startup=true QT_MESSAGE_PATTERN='%{time process} %{message}'
// logs the steps below (and the window's frames) with the time since the process started; what follows "event
// loop ended" to the process's end is the exit.
#include "app/client_settings.h"
#include "app/client_window.h"
#include "app/setup_di.h"
#include "base/service_registry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

namespace {

Q_LOGGING_CATEGORY(lcStartup, "quillora.startup", QtWarningMsg)

QElapsedTimer sinceStart;

QQuickWindow* rootWindow(QQmlApplicationEngine& engine)
{
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        qFatal("startup_probe: no window was created");
    return window;
}

// A line of /proc/self/status in MiB, e.g. VmRSS or VmHWM.
double statusMib(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Seconds to stay after the frame before printing the memory; none without --memory-after.
std::optional<double> memoryDelay()
{
    const QStringList arguments = QGuiApplication::arguments();
    const qsizetype at = arguments.indexOf(QStringLiteral("--memory-after"));
    if (at < 0)
        return std::nullopt;
    return arguments.value(at + 1).toDouble();
}

void quitAfterFirstFrame(QQuickWindow* window)
{
    const std::optional<double> delay = memoryDelay();
    if (!delay) {
        QObject::connect(window, &QQuickWindow::frameSwapped, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return;
    }
    // Counted from the start of main, so every run prints the same moment of its life.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, qApp,
        [delay] {
            QTimer::singleShot(qMax<qint64>(0, qint64(*delay * 1000) - sinceStart.elapsed()), qApp, [] {
                std::printf("resident %.1f MiB, peak %.1f MiB\n", statusMib("VmRSS"), statusMib("VmHWM"));
                QCoreApplication::quit();
            });
        },
        Qt::SingleShotConnection);
}

void collectCovers(QQuickItem* item, const QRectF& view, QList<QQuickItem*>& covers)
{
    if (!item->isVisible())
        return;
    if (item->objectName() == QLatin1String("coverPicture")
        && item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).intersects(view))
        covers.append(item);
    for (QQuickItem* child : item->childItems())
        collectCovers(child, view, covers);
}

// Every cover in view has its picture (Image.Ready is 1).
bool coversDrawn(QQuickWindow* window)
{
    QList<QQuickItem*> covers;
    collectCovers(window->contentItem(), QRectF(QPointF(), window->size()), covers);
    return !covers.isEmpty() && std::all_of(covers.cbegin(), covers.cend(), [](QQuickItem* c) {
        return c->property("status").toInt() == 1;
    });
}

bool holdsItem(QQuickItem* item, QLatin1StringView name)
{
    if (item->objectName() == name)
        return true;
    const QList<QQuickItem*> children = item->childItems();
    return std::any_of(children.cbegin(), children.cend(), [name](QQuickItem* c) { return holdsItem(c, name); });
}

// Logs the window's frames and the moments the stories screen and its covers first show in the scene.
void logSteps(QQuickWindow* window)
{
    if (!lcStartup().isInfoEnabled())
        return;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] { qCInfo(lcStartup, "frame swapped"); });
    auto seen = std::make_shared<QSet<QString>>();
    QObject::connect(window, &QQuickWindow::afterAnimating, window, [window, seen] {
        for (const char* name : { "storiesScreen", "carousel", "coverPicture" }) {
            if (!seen->contains(QLatin1String(name)) && holdsItem(window->contentItem(), QLatin1String(name))) {
                seen->insert(QLatin1String(name));
                qCInfo(lcStartup, "%s in the scene", name);
            }
        }
        if (!seen->contains(QStringLiteral("covers")) && coversDrawn(window)) {
            seen->insert(QStringLiteral("covers"));
            qCInfo(lcStartup, "covers in view ready");
        }
    });
}

// Quits after the first frame whose scene had every cover in view drawn.
void quitOnceCoversDrawn(QQuickWindow* window)
{
    auto watch = std::make_shared<QMetaObject::Connection>();
    *watch = QObject::connect(window, &QQuickWindow::afterAnimating, window, [window, watch] {
        if (!coversDrawn(window))
            return;
        QObject::disconnect(*watch);
        quitAfterFirstFrame(window);
    });
}

} // namespace

int main(int argc, char* argv[])
{
    sinceStart.start();
    qCInfo(lcStartup, "main entered");
    // As the client's main does; the bare window draws no picture, so the atlas's size leaves it as it is.
    prepareClientProcess();
    QGuiApplication app(argc, argv);
    qCInfo(lcStartup, "application made");
    QQmlApplicationEngine engine;
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.contains(QStringLiteral("--bare"))) {
        engine.loadData("import QtQuick\nWindow { width: 1200; height: 800; visible: true\n"
                        "  Rectangle { anchors.fill: parent; color: \"#fff9ee\" } }");
        qCInfo(lcStartup, "window loaded");
        logSteps(rootWindow(engine));
        quitAfterFirstFrame(rootWindow(engine));
        const int exitCode = QGuiApplication::exec();
        qCInfo(lcStartup, "event loop ended");
        return exitCode;
    }

    QGuiApplication::setOrganizationName(QStringLiteral("Quillora"));
    QGuiApplication::setApplicationName(QStringLiteral("Quillora"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QStringList clientArguments = arguments;
    clientArguments.removeAll(QStringLiteral("--covers"));
    if (const qsizetype at = clientArguments.indexOf(QStringLiteral("--memory-after")); at >= 0)
        clientArguments.remove(at, 2);
    const auto parsed = ClientSettings::fromArguments(clientArguments, QProcessEnvironment::systemEnvironment());
    if (std::holds_alternative<ClientSettings::Invalid>(parsed))
        qFatal("startup_probe: %s", qPrintable(std::get<ClientSettings::Invalid>(parsed).message));
    setupDi(std::get<ClientSettings>(parsed));
    qCInfo(lcStartup, "services made");
    loadClientWindow(engine, std::get<ClientSettings>(parsed));
    qCInfo(lcStartup, "window loaded");
    logSteps(rootWindow(engine));
    if (arguments.contains(QStringLiteral("--covers")))
        quitOnceCoversDrawn(rootWindow(engine));
    else
        quitAfterFirstFrame(rootWindow(engine));
    const int exitCode = QGuiApplication::exec();
    qCInfo(lcStartup, "event loop ended");
    containerDI().clear();
    return exitCode;
}
