#include "client_window.h"

#include "base/service_registry.h"
#include "client_settings.h"
#include "platform/link_reception.h"
#include "ui/components/button_keys.h"
#include "ui/components/keyboard_focus.h"
#include "ui/components/network_image_provider.h"
#include "ui/components/tinted_svg_provider.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/appearance.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqml.h>
#include <QQuickWindow>
#include <QStandardPaths>

void prepareClientProcess()
{
    // The scene graph's texture atlas is by default the window's size rounded up to powers of two, 2048 × 1024 for
    // the usual window: 8 MiB that a software renderer keeps in memory, for a few small pictures. Larger pictures,
    // such as the covers, then take textures of their own size.
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") && !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", "512");
        qputenv("QSG_ATLAS_HEIGHT", "512");
    }
}

void loadClientWindow(QQmlApplicationEngine& engine, const ClientSettings& settings)
{
    ButtonKeys::install(*QGuiApplication::instance());
    KeyboardFocus::install(*QGuiApplication::instance());
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    const QString imageCache
        = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
    engine.addImageProvider(
        QStringLiteral("network"), new NetworkImageProvider(settings.tls(), imageCache, settings.requestTimeout));
    engine.addImageProvider(QStringLiteral("svg"), new TintedSvgProvider);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quillora/app/QuilloraApp.qml")));
    // Before the first frame, which therefore shows the chosen scheme without a fade.
    if (auto* theme = engine.singletonInstance<Theme*>(qmlTypeId("Quillora", 1, 0, "Theme")))
        theme->follow(containerDI().get<Appearance>());
    // A later start of the client brings this window to the front.
    if (auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0))) {
        QObject::connect(&containerDI().get<LinkReception>(), &LinkReception::activationRequested, window, [window] {
            window->show();
            window->raise();
            window->requestActivate();
        });
    }
}
