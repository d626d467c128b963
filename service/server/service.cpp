/*
 * Builds the whole service from its configuration and opens its HTTPS port. One struct owns the
 * parts: the stores work on one database, the domain and API objects build on them, and the API
 * objects add their routes to the router that the HTTP server dispatches to. Construction loads
 * the content and fills the database; listen must follow before a client can connect.
 */
#include "service.h"

#include "api/admin_api.h"
#include "api/auth_api.h"
#include "api/coins_api.h"
#include "api/failure_reply.h"
#include "api/stories_api.h"
#include "api/tools_api.h"
#include "api/web_api.h"
#include "api/words_api.h"
#include "base/public_address.h"
#include "domain/accounts.h"
#include "domain/billing.h"
#include "domain/content_library.h"
#include "domain/language_tools.h"
#include "domain/mailbox.h"
#include "domain/secrets.h"
#include "domain/server_settings.h"
#include "domain/speech_synthesizer.h"
#include "domain/story_titles.h"
#include "domain/story_writer.h"
#include "http/service_http_server.h"
#include "http/tls_listener.h"
#include "storage/coin_store.h"
#include "storage/database.h"
#include "storage/log_in_code_store.h"
#include "storage/promo_code_store.h"
#include "storage/settings_store.h"
#include "storage/story_store.h"
#include "storage/title_store.h"
#include "storage/token_store.h"
#include "storage/user_store.h"
#include "storage/word_store.h"
#include "tls_credentials.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

// The constructor calls this twice: a configured certificate skips the first call, and the
// database needs the folder either way. mkpath also succeeds when the folder is already there.
QString preparedDataDir(const QString& dataDir)
{
    if (!QDir().mkpath(dataDir))
        throw std::runtime_error("cannot make the data folder " + dataDir.toStdString());
    return dataDir;
}

// The key that names the speech files, made on first start and kept with the data so the files stay reusable.
QByteArray audioNameKey(SettingsStore& store)
{
    const QString setting = u"audioNameKey"_s;
    std::optional<QString> key = store.value(setting);
    if (!key) {
        key = secrets::newHexId(32);
        store.setValue(setting, *key);
    }
    // The setting holds hex text, and a new key is decoded from that same text, so the first start
    // and later ones get the same bytes.
    return QByteArray::fromHex(key->toLatin1());
}

} // namespace

// Members are built in the order declared and destroyed in reverse. Many are given members
// declared above them, so moving one up can hand it something not yet built.
struct Service::Parts {
    Parts(ServiceConfig serviceConfig, const Clock& serviceClock);

    ServiceConfig config;
    const Clock& clock;
    QSslConfiguration tls;
    ContentLibrary content;
    PublicAddress address;

    Database database;
    UserStore users { database };
    TokenStore tokens { database };
    LogInCodeStore codes { database };
    CoinStore coins { database };
    PromoCodeStore promoCodes { database };
    StoryStore stories { database };
    WordStore words { database };
    SettingsStore settingsStore { database };
    TitleStore titleStore { database };

    ServerSettings settings { settingsStore };
    Accounts accounts { database, users, tokens, coins, clock, config.adminEmails, config.startCoins,
        { config.tokenIdleTime, config.liveTokensPerUser } };
    Billing billing { coins, settings };
    Mailbox mailbox { QDir(config.dataDir).filePath(u"mailbox"_s) };
    StoryTitles titles { titleStore, content.titles() };
    StoryWriter writer { content.writingTemplates() };
    LanguageTools tools { content.glossaries() };
    SpeechSynthesizer speech { QDir(config.dataDir).filePath(u"audio"_s), audioNameKey(settingsStore) };

    AuthApi authApi { accounts, codes, mailbox, settings, address, clock, config };
    CoinsApi coinsApi { database, accounts, coins, promoCodes, clock };
    StoriesApi storiesApi { { database, stories, words, titles, writer, accounts, billing, address },
        config.privateStoryTime };
    WordsApi wordsApi { accounts, words };
    ToolsApi toolsApi { { database, words, stories, accounts, billing, tools, speech, address } };
    AdminApi adminApi { accounts, users, coins, titles, settings };
    WebApi webApi { stories, users, speech };

    Router router;
    // Declared last, so it and the listener it owns go first, while the objects behind the routes
    // still exist. It keeps a reference to the router, so routes added after its construction
    // count.
    ServiceHttpServer server { router, replyToFailure };
};

Service::Parts::Parts(ServiceConfig serviceConfig, const Clock& serviceClock)
    : config(std::move(serviceConfig))
    , clock(serviceClock)
    , tls(config.certificateFile.isEmpty() ? TlsCredentials::loadOrCreate(preparedDataDir(config.dataDir))
                                           : TlsCredentials::load(config.certificateFile, config.keyFile))
    , content(config.contentDir)
    , database(QDir(preparedDataDir(config.dataDir)).filePath(u"service.sqlite"_s))
{
    // Each start passes all stories of the content library to the store again, but titles are made
    // only when there are none, so existing ones stay over a restart.
    database.inTransaction([this] {
        for (const StoryRecord& story : content.stories())
            stories.upsertPublic(story);
        if (titles.all().isEmpty())
            titles.recreate();
    });
    // The router takes the first match, so this order matters where patterns overlap: "/a/{}"
    // added before "/a/b" takes both paths.
    authApi.addRoutes(router);
    coinsApi.addRoutes(router);
    storiesApi.addRoutes(router);
    wordsApi.addRoutes(router);
    toolsApi.addRoutes(router);
    adminApi.addRoutes(router);
    webApi.addRoutes(router);
}

Service::Service(ServiceConfig config, const Clock& clock)
    : m_parts(std::make_unique<Parts>(std::move(config), clock))
{
}

// Defined here because unique_ptr needs the complete Parts to delete it.
Service::~Service() = default;

quint16 Service::listen(quint16 port)
{
    const ServiceConfig& config = m_parts->config;
    const TlsListener::Limits limits { config.handshakeTime, config.connectionsPerPeer, config.handshakesPerPeer,
        { config.longestBody, config.headerTime, config.idleTime } };
    // Owned here until the server takes it, so the throw below frees it.
    auto listener = std::make_unique<TlsListener>(m_parts->tls, limits);
    if (!listener->listen(QHostAddress::LocalHost, port))
        throw std::runtime_error(
            "cannot listen on port " + std::to_string(port) + ": " + listener->errorString().toStdString());
    // Port 0 lets the system choose, so the number is read back.
    const quint16 chosen = listener->serverPort();
    m_parts->address.setPort(chosen);
    m_parts->server.bind(listener.release()); // the server takes it as its child
    return chosen;
}
