/*
 * Builds the client's services and puts them into the process-wide registry, from which other code
 * later fetches them by type. The order of the calls matters twice: later services hold references
 * to earlier ones, and clear() destroys the latest first, so a service goes before what it depends
 * on. It must run once per filling of the registry, because adding a type again trips the
 * assertion in add().
 */
#include "setup_di.h"

#include "base/clock.h"
#include "base/service_registry.h"
#include "client_settings.h"
#include "data/analytics_repo.h"
#include "data/remote_data_source.h"
#include "data/review_settings.h"
#include "data/review_store.h"
#include "data/settings_data_source.h"
#include "data/settings_repo.h"
#include "data/stories_repo.h"
#include "data/translation_repo.h"
#include "data/user_repo.h"
#include "platform/desktop_color_scheme.h"
#include "platform/link_reception.h"
#include "platform/web_address.h"
#include "data/review_deck.h"
#include "ui/theme/appearance.h"

#include <QStandardPaths>

void setupDi(const ClientSettings& settings)
{
    ServiceRegistry& registry = containerDI();
    auto& store = registry.add(std::make_unique<SettingsDataSource>(settings.settingsFile, settings.credentialService));
    auto& remote = registry.add(
        std::make_unique<RemoteDataSource>(settings.serviceHost, store, settings.tls(), settings.requestTimeout));
    registry.add(std::make_unique<UserRepository>(remote, store));
    registry.add(std::make_unique<TranslationRepository>(remote));
    registry.add(std::make_unique<StoriesRepository>(remote, QList<Story>()));
    registry.add(std::make_unique<SettingsRepository>(remote));
    registry.add(std::make_unique<AnalyticsRepository>(remote));
    registry.add(std::make_unique<LinkReception>(settings.launchLink));
    registry.add(std::make_unique<PublicWebAddress>(PublicWebAddress { settings.publicWebAddress }));
    auto& desktop = registry.add(std::make_unique<DesktopColorScheme>(QDBusConnection::sessionBus()));
    registry.add(std::make_unique<Appearance>(store, desktop, settings.colorScheme));
    // An empty dataFolder selects Qt's per-application data directory. That path contains the
    // organisation and application names, so they must be set before this call.
    const QString dataFolder = settings.dataFolder.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        : settings.dataFolder;
    auto& clock = registry.add(std::make_unique<Clock>());
    auto& reviewStore = registry.add(std::make_unique<ReviewStore>(dataFolder));
    // Review settings come from the same file that SettingsDataSource was given.
    registry.add(
        std::make_unique<ReviewDeck>(reviewStore, clock, ReviewSettings::fromFile(settings.settingsFile)));
}
