#include "app/client_settings.h"
#include "app/client_window.h"
#include "app/setup_di.h"
#include "base/service_registry.h"
#include "platform/link_reception.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QTextStream>

Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

int main(int argc, char* argv[])
{
    prepareClientProcess();
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Quillora"));
    QGuiApplication::setApplicationName(QStringLiteral("Quillora"));
    // The toolkit's own texts stay English; every text of the client is Russian.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    const auto parsed
        = ClientSettings::fromArguments(QGuiApplication::arguments(), QProcessEnvironment::systemEnvironment());
    if (const auto* invalid = std::get_if<ClientSettings::Invalid>(&parsed)) {
        QTextStream(stderr) << invalid->message << '\n';
        return 2;
    }
    const ClientSettings& settings = std::get<ClientSettings>(parsed);
    // One client per user: a later start hands its link to the running one and ends.
    const QString instance = LinkReception::instanceName();
    if (LinkReception::handOff(instance, settings.launchLink))
        return 0;
    setupDi(settings);
    containerDI().get<LinkReception>().listen(instance);

    int exitCode = 0;
    {
        QQmlApplicationEngine engine;
        QObject::connect(
            &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
            Qt::QueuedConnection);
        loadClientWindow(engine, settings);
        exitCode = engine.rootObjects().isEmpty() ? 1 : QGuiApplication::exec();
    }
    containerDI().clear();
    return exitCode;
}
