// Starts the client's window, or a bare Qt Quick window, and exits right after the frame that a user waits for,
// so the whole process time measures start-up.
// Usage: startup_probe [--bare | --covers] [--memory-after SECONDS] [client options].
//   (default)       the client window's first frame
//   --covers        the first frame of the stories screen with the covers in view drawn
//   --bare          a plain window of the same size: the cost of any window's first frame
//   --memory-after  stays until that many seconds after the start, then prints the resident and peak memory
#include "app/client_settings.h"
#include "app/client_window.h"
#include "app/setup_di.h"
#include "base/service_registry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

namespace {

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
    QObject::connect(window, &QQuickWindow::frameSwapped, qApp, [delay] {
        QTimer::singleShot(qMax<qint64>(0, qint64(*delay * 1000) - sinceStart.elapsed()), qApp, [] {
            std::printf("resident %.1f MiB, peak %.1f MiB\n", statusMib("VmRSS"), statusMib("VmHWM"));
            QCoreApplication::quit();
        });
    }, Qt::SingleShotConnection);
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
    return !covers.isEmpty()
        && std::all_of(covers.cbegin(), covers.cend(), [](QQuickItem* c) { return c->property("status").toInt() == 1; });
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
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.contains(QStringLiteral("--bare"))) {
        engine.loadData("import QtQuick\nWindow { width: 1200; height: 800; visible: true\n"
                        "  Rectangle { anchors.fill: parent; color: \"#fff9ee\" } }");
        quitAfterFirstFrame(rootWindow(engine));
        return QGuiApplication::exec();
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
    loadClientWindow(engine, std::get<ClientSettings>(parsed));
    if (arguments.contains(QStringLiteral("--covers")))
        quitOnceCoversDrawn(rootWindow(engine));
    else
        quitAfterFirstFrame(rootWindow(engine));
    const int exitCode = QGuiApplication::exec();
    containerDI().clear();
    return exitCode;
}
