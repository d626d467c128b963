#include "app/client_settings.h"
#include "app/service_registry.h"
#include "ui/components/network_image_provider.h"
#include "ui/components/tinted_svg_provider.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QStandardPaths>
#include <QTextStream>

Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

int main(int argc, char* argv[])
{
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
    setupDi(settings);

    int exitCode = 0;
    {
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        const QString coverCache
            = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/covers");
        engine.addImageProvider(QStringLiteral("cover"), new NetworkImageProvider(settings.tls(), coverCache));
        engine.addImageProvider(QStringLiteral("avatar"), new NetworkImageProvider(settings.tls()));
        engine.addImageProvider(QStringLiteral("svg"), new TintedSvgProvider);
        QObject::connect(
            &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
            Qt::QueuedConnection);
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quillora/app/QuilloraApp.qml")));
        exitCode = QGuiApplication::exec();
    }
    containerDI().clear();
    return exitCode;
}
