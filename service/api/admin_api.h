#pragma once

#include "http/router.h"

class Accounts;
class CoinStore;
class ServerSettings;
class StoryTitles;
class UserStore;

// Administration: all users, the titles of coming public stories, and the server settings. Every endpoint answers
// HTTP 403 to anyone but an administrator.
class AdminApi {
public:
    AdminApi(Accounts& accounts, const UserStore& users, const CoinStore& coins, StoryTitles& titles,
        ServerSettings& settings);

    void addRoutes(Router& router);

private:
    HttpReply allUsers(const ApiRequest& request);
    HttpReply titles(const ApiRequest& request);
    HttpReply recreateTitles(const ApiRequest& request);
    HttpReply settings(const ApiRequest& request);
    HttpReply saveSettings(const ApiRequest& request);
    HttpReply currentSettings() const;

    Accounts& m_accounts;
    const UserStore& m_users;
    const CoinStore& m_coins;
    StoryTitles& m_titles;
    ServerSettings& m_settings;
};
