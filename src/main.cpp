#include "app/client_settings.h"
#include "app/service_registry.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QTextStream>

Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Quillora"));
    QGuiApplication::setApplicationName(QStringLiteral("Quillora"));

    const auto parsed
        = ClientSettings::fromArguments(QGuiApplication::arguments(), QProcessEnvironment::systemEnvironment());
    if (const auto* invalid = std::get_if<ClientSettings::Invalid>(&parsed)) {
        QTextStream(stderr) << invalid->message << '\n';
        return 2;
    }
    setupDi(std::get<ClientSettings>(parsed));

    int exitCode = 0;
    {
        QQmlApplicationEngine engine;
        QObject::connect(
            &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
            Qt::QueuedConnection);
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quillora/Main.qml")));
        exitCode = QGuiApplication::exec();
    }
    containerDI().clear();
    return exitCode;
}
