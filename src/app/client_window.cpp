#include "client_window.h"

#include "client_settings.h"
#include "ui/components/network_image_provider.h"
#include "ui/components/tinted_svg_provider.h"

#include <QQmlApplicationEngine>
#include <QStandardPaths>

void loadClientWindow(QQmlApplicationEngine& engine, const ClientSettings& settings)
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    const QString imageCache
        = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
    engine.addImageProvider(QStringLiteral("network"), new NetworkImageProvider(settings.tls(), imageCache));
    engine.addImageProvider(QStringLiteral("svg"), new TintedSvgProvider);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quillora/app/QuilloraApp.qml")));
}
