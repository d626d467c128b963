/*
 * Checks that the service registry hands out one instance per type and destroys the latest added
 * first, and that setupDi fills the global container with services that can be fetched. The first
 * test uses a registry of its own; the second needs the global container empty on entry and clears
 * it on exit.
 */
#include "app/client_settings.h"
#include "app/setup_di.h"
#include "base/service_registry.h"
#include "data/analytics_repo.h"
#include "data/remote_data_source.h"
#include "data/settings_data_source.h"
#include "data/settings_repo.h"
#include "data/stories_repo.h"
#include "data/translation_repo.h"
#include "data/user_repo.h"
#include "support/test_runner.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Records the order in which instances die.
struct Tracked {
    // Not owned: the list must outlive each instance, so the test declares it outside the
    // registry's block.
    QStringList* deaths;
    QString name;
    ~Tracked() { deaths->append(name); }
};
// Two distinct types, because the registry looks instances up by type.
struct First : Tracked { };
struct Second : Tracked { };

} // namespace

class ServiceRegistryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneInstancePerTypeDestroyedLatestFirst();
    void setupDiRegistersTheSevenServices();
};

void ServiceRegistryTest::oneInstancePerTypeDestroyedLatestFirst()
{
    QStringList deaths;
    {
        ServiceRegistry registry;
        First& first = registry.add(std::make_unique<First>(First { { &deaths, QStringLiteral("first") } }));
        registry.add(std::make_unique<Second>(Second { { &deaths, QStringLiteral("second") } }));
        // Each temporary writes its name when its statement ends; uncleared, the list would begin
        // with "first", "second" before the registry destroys anything.
        deaths.clear(); // the temporaries above
        // Addresses are compared, since an equal copy would not prove a shared instance.
        QCOMPARE(&registry.get<First>(), &first);
        QCOMPARE(registry.get<Second>().name, QStringLiteral("second"));
    }
    QCOMPARE(deaths, (QStringList { QStringLiteral("second"), QStringLiteral("first") }));
}

void ServiceRegistryTest::setupDiRegistersTheSevenServices()
{
    QVERIFY(containerDI().isEmpty());
    QTemporaryDir directory;
    ClientSettings settings;
    // A temporary file keeps the test away from real settings.
    settings.settingsFile = directory.filePath(QStringLiteral("settings.ini"));
    setupDi(settings);

    ServiceRegistry& registry = containerDI();
    QCOMPARE(&registry, &containerDI());
    QCOMPARE(&registry.get<SettingsDataSource>(), &registry.get<SettingsDataSource>());
    QCOMPARE(&registry.get<RemoteDataSource>(), &registry.get<RemoteDataSource>());
    // No session has been loaded, so there is no current language yet.
    QCOMPARE(registry.get<UserRepository>().currentLangCode(), QString());
    registry.get<StoriesRepository>();
    registry.get<TranslationRepository>();
    registry.get<SettingsRepository>();
    registry.get<AnalyticsRepository>();
    // Cleared while the temporary folder still exists, since locals are destroyed after this line.
    registry.clear();
}

QUILLORA_TEST_CLASS(ServiceRegistryTest, Core);
#include "tst_service_registry.moc"
