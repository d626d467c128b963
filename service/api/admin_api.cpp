/*
 * Answers the administration endpoints: the user list, the story titles and the server settings.
 * Each handler passes the request's key to Accounts::requireAdministrator before it touches a
 * store or the settings, so a new endpoint here needs the same call. The handlers keep nothing
 * between requests; they read the stores and build the JSON anew. Reading and saving the settings
 * both end in currentSettings(), so the client gets one shape from both.
 */
#include "admin_api.h"

#include "domain/accounts.h"
#include "domain/catalogue.h"
#include "domain/server_settings.h"
#include "domain/story_titles.h"
#include "storage/coin_store.h"
#include "wire_format.h"

using namespace Qt::StringLiterals;

namespace {

// Keeps the order of the list; an empty list gives an empty array, not null.
QJsonArray titlesJson(const QList<StoryTitle>& titles)
{
    QJsonArray texts;
    for (const StoryTitle& title : titles)
        texts.append(title.title);
    return texts;
}

} // namespace

AdminApi::AdminApi(
    Accounts& accounts, const UserStore& users, const CoinStore& coins, StoryTitles& titles, ServerSettings& settings)
    : m_accounts(accounts)
    , m_users(users)
    , m_coins(coins)
    , m_titles(titles)
    , m_settings(settings)
{
}

void AdminApi::addRoutes(Router& router)
{
    // The handlers capture this, so the object must outlive the router's use of them.
    router.add("GET", u"/api/analytics/all-users", [this](const ApiRequest& request) { return allUsers(request); });
    router.add("GET", u"/api/settings/titles", [this](const ApiRequest& request) { return titles(request); });
    router.add("POST", u"/api/settings/titles/recreate",
        [this](const ApiRequest& request) { return recreateTitles(request); });
    router.add("GET", u"/api/settings", [this](const ApiRequest& request) { return settings(request); });
    router.add("POST", u"/api/settings", [this](const ApiRequest& request) { return saveSettings(request); });
}

HttpReply AdminApi::allUsers(const ApiRequest& request)
{
    m_accounts.requireAdministrator(request.authKey);
    QJsonArray users;
    for (const UserRecord& user : m_users.all()) {
        QJsonArray acquisitions;
        // One look-up per user: a list of 200 users makes 200 calls to the coin store, besides the
        // one for the users.
        for (const CoinAcquisition& acquisition : m_coins.acquisitions(user.id))
            acquisitions.append(WireFormat::coinAcquisition(acquisition));
        users.append(QJsonObject {
            { u"email"_s, user.email },
            { u"lastTimeLogged"_s, WireFormat::dateTime(user.lastLogged) },
            { u"signedIn"_s, WireFormat::dateTime(user.signedIn) },
            { u"coins"_s, user.coins },
            { u"platform"_s, user.platform },
            { u"coinAqusitions"_s, acquisitions },
        });
    }
    return HttpReply::bareJson(users);
}

HttpReply AdminApi::titles(const ApiRequest& request)
{
    m_accounts.requireAdministrator(request.authKey);
    return HttpReply::result(titlesJson(m_titles.all()));
}

HttpReply AdminApi::recreateTitles(const ApiRequest& request)
{
    m_accounts.requireAdministrator(request.authKey);
    return HttpReply::result(titlesJson(m_titles.recreate()));
}

HttpReply AdminApi::settings(const ApiRequest& request)
{
    m_accounts.requireAdministrator(request.authKey);
    return currentSettings();
}

HttpReply AdminApi::saveSettings(const ApiRequest& request)
{
    // The values are taken from the body before the rights check, but nothing is saved until that
    // check has passed.
    const JsonBody body = request.json();
    const QString model = body.string("model"_L1);
    const QStringList features = body.strings("features"_L1);
    m_accounts.requireAdministrator(request.authKey);
    m_settings.save(model, features);
    // Read back from the settings rather than echoed from the body, so the reply shows what holds
    // after the save.
    return currentSettings();
}

HttpReply AdminApi::currentSettings() const
{
    QJsonArray models;
    for (const StoryModel& model : ServerSettings::models()) {
        models.append(QJsonObject {
            { u"id"_s, model.id },
            { u"title"_s, model.title },
            { u"costContext"_s, model.costContext },
            { u"costCompletion"_s, model.costCompletion },
        });
    }
    // Holds the wire name of every catalogue feature, switched on or not; the enabled ones come
    // from the settings.
    QStringList all;
    for (const PaidFeature& feature : Catalogue::features())
        all.append(feature.wireName);
    return HttpReply::result(QJsonObject {
        { u"model"_s, QJsonObject { { u"current"_s, m_settings.currentModel() }, { u"models"_s, models } } },
        { u"features"_s,
            QJsonObject { { u"all"_s, QJsonArray::fromStringList(all) },
                { u"enabled"_s, QJsonArray::fromStringList(m_settings.enabledFeatures()) } } },
    });
}
