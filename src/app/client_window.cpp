#include "client_window.h"

#include "client_settings.h"
#include "ui/components/network_image_provider.h"
#include "ui/components/tinted_svg_provider.h"

#include <QQmlApplicationEngine>
#include <QStandardPaths>

void loadClientWindow(QQmlApplicationEngine& engine, const ClientSettings& settings)
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    const QString coverCache
        = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/covers");
    engine.addImageProvider(QStringLiteral("cover"), new NetworkImageProvider(settings.tls(), coverCache));
    engine.addImageProvider(QStringLiteral("avatar"), new NetworkImageProvider(settings.tls()));
    engine.addImageProvider(QStringLiteral("svg"), new TintedSvgProvider);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quillora/app/QuilloraApp.qml")));
}
