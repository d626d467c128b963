// Starts either the client's window or a bare Qt Quick window and exits right after its first frame,
// so the whole process time measures start-up. Usage: startup_probe [--bare] [client options].
#include "app/client_settings.h"
#include "app/client_window.h"
#include "app/setup_di.h"
#include "base/service_registry.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>

Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

namespace {

void quitAfterFirstFrame(QQmlApplicationEngine& engine)
{
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        qFatal("startup_probe: no window was created");
    QObject::connect(window, &QQuickWindow::frameSwapped, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    if (QGuiApplication::arguments().contains(QStringLiteral("--bare"))) {
        engine.loadData("import QtQuick\nWindow { width: 1200; height: 800; visible: true\n"
                        "  Rectangle { anchors.fill: parent; color: \"#fff9ee\" } }");
        quitAfterFirstFrame(engine);
        return QGuiApplication::exec();
    }

    QGuiApplication::setOrganizationName(QStringLiteral("Quillora"));
    QGuiApplication::setApplicationName(QStringLiteral("Quillora"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    const auto parsed
        = ClientSettings::fromArguments(QGuiApplication::arguments(), QProcessEnvironment::systemEnvironment());
    if (std::holds_alternative<ClientSettings::Invalid>(parsed))
        qFatal("startup_probe: %s", qPrintable(std::get<ClientSettings::Invalid>(parsed).message));
    setupDi(std::get<ClientSettings>(parsed));
    loadClientWindow(engine, std::get<ClientSettings>(parsed));
    quitAfterFirstFrame(engine);
    const int exitCode = QGuiApplication::exec();
    containerDI().clear();
    return exitCode;
}
