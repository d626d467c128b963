// Starts the client's window, or a bare Qt Quick window, and exits right after the frame that a user waits for,
// so the whole process time measures start-up. Usage: startup_probe [--bare | --covers] [client options].
//   (default)  the client window's first frame
//   --covers   the first frame of the stories screen with the covers in view drawn
//   --bare     a plain window of the same size: the cost of any window's first frame
#include "app/client_settings.h"
#include "app/client_window.h"
#include "app/setup_di.h"
#include "base/service_registry.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>

#include <algorithm>

Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

namespace {

QQuickWindow* rootWindow(QQmlApplicationEngine& engine)
{
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        qFatal("startup_probe: no window was created");
    return window;
}

void quitAfterFirstFrame(QQuickWindow* window)
{
    QObject::connect(window, &QQuickWindow::frameSwapped, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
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
    QObject::connect(window, &QQuickWindow::afterAnimating, window, [window] {
        if (coversDrawn(window))
            quitAfterFirstFrame(window);
    });
}

} // namespace

int main(int argc, char* argv[])
{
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
