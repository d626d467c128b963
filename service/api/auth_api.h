#pragma once

#include "http/router.h"

#include <optional>

class Accounts;
class Clock;
class LogInCodeStore;
class Mailbox;
class PublicAddress;
class ServerSettings;
struct ServiceConfig;

// Log-in by mailed code and the session: who the caller is and what they may do.
class AuthApi {
public:
    AuthApi(Accounts& accounts, LogInCodeStore& codes, const Mailbox& mailbox, const ServerSettings& settings,
        const PublicAddress& address, const Clock& clock, const ServiceConfig& config);

    void addRoutes(Router& router);

    static constexpr int digitsCount = 6;
    static constexpr int codeExpirationSeconds = 300;
    static constexpr int allowedWrongTries = 5;
    // Codes asked for within the window. A requester (the client's address) gets a few for one address, so a
    // stranger cannot use up the owner's; all requesters together get more for one address, which bounds a
    // guesser's tries (each code's tries, times the codes). One requester's codes for all addresses are bound by
    // the service's configuration.
    static constexpr int codesPerRequesterAndAddress = 5;
    static constexpr int codesPerAddress = 20;
    static constexpr int codeWindowSeconds = 600;

private:
    HttpReply session(const ApiRequest& request);
    HttpReply logIn(const ApiRequest& request);
    HttpReply verify(const ApiRequest& request);

    Accounts& m_accounts;
    LogInCodeStore& m_codes;
    const Mailbox& m_mailbox;
    const ServerSettings& m_settings;
    const PublicAddress& m_address;
    const Clock& m_clock;
    const ServiceConfig& m_config;
};
