/*
 * Logs users in without a password: logIn mails a code and returns a session id, and verify trades
 * the two for an authKey. The LogInCodeStore record links the two calls; it holds the hash, the
 * expiry, the wrong tries and the used mark. The session endpoint takes the authKey on later
 * requests and also answers callers without a valid one, with empty user fields. Limits come from
 * the header's constants and from ServiceConfig.
 */
#include "auth_api.h"

#include "base/public_address.h"
#include "base/service_config.h"
#include "domain/accounts.h"
#include "domain/catalogue.h"
#include "domain/clock.h"
#include "domain/mailbox.h"
#include "domain/secrets.h"
#include "domain/server_settings.h"
#include "http/api_errors.h"
#include "request_checks.h"
#include "storage/log_in_code_store.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The session id goes into the hash, so a code fits only the session it was made for. logIn and
// verify must build the text alike: session "3f" with code "001234" hashes "3f:001234".
QByteArray codeHash(const QString& sessionId, const QString& code)
{
    return secrets::hash((sessionId + u':' + code).toUtf8());
}

QString platformOf(const ApiRequest& request)
{
    // The client sends this text, so it is cut to 32 UTF-16 units before it reaches the accounts.
    return QString::fromUtf8(request.platform).left(32);
}

QJsonArray languagesJson()
{
    QJsonArray languages;
    for (const Language& language : Catalogue::languages())
        languages.append(
            QJsonObject { { u"code"_s, language.code }, { u"name"_s, language.name }, { u"isActive"_s, true } });
    return languages;
}

QJsonArray featureCostsJson()
{
    QJsonArray costs;
    for (const PaidFeature& feature : Catalogue::features()) {
        costs.append(QJsonObject {
            { u"caption"_s, feature.caption }, { u"feature"_s, feature.wireName }, { u"cost"_s, feature.cost } });
    }
    return costs;
}

} // namespace

AuthApi::AuthApi(Accounts& accounts, LogInCodeStore& codes, const Mailbox& mailbox, const ServerSettings& settings,
    const PublicAddress& address, const Clock& clock, const ServiceConfig& config)
    : m_accounts(accounts)
    , m_codes(codes)
    , m_mailbox(mailbox)
    , m_settings(settings)
    , m_address(address)
    , m_clock(clock)
    , m_config(config)
{
}

void AuthApi::addRoutes(Router& router)
{
    router.add("GET", u"/api/auth/session", [this](const ApiRequest& request) { return session(request); });
    router.add("POST", u"/api/auth/logIn", [this](const ApiRequest& request) { return logIn(request); });
    router.add("POST", u"/api/auth/verify", [this](const ApiRequest& request) { return verify(request); });
}

HttpReply AuthApi::session(const ApiRequest& request)
{
    const std::optional<UserRecord> user = m_accounts.caller(request.authKey);
    if (user)
        m_accounts.noteSeen(*user, platformOf(request));
    QJsonObject session {
        { u"isAuthValid"_s, user.has_value() },
        { u"userEmail"_s, user ? user->email : QString() },
        { u"userName"_s, user ? user->name : QString() },
        { u"avatar"_s, user ? m_address.avatarUrl(user->avatarName) : QString() },
        { u"androidApkUrl"_s, QString() },
        { u"androidVersion"_s, 0 },
        { u"langs"_s, languagesJson() },
        { u"coins"_s, user ? user->coins : 0 },
        { u"features"_s, QJsonArray::fromStringList(m_settings.enabledFeatures()) },
        { u"featureCosts"_s, featureCostsJson() },
        { u"isAdmin"_s, user && m_accounts.isAdministrator(*user) },
    };
    if (m_config.macOsVersion)
        session.insert(u"macOsVersion"_s, *m_config.macOsVersion);
    if (m_config.macOsDmgUrl)
        session.insert(u"macOsDmgUrl"_s, *m_config.macOsDmgUrl);
    return HttpReply::result(session);
}

HttpReply AuthApi::logIn(const ApiRequest& request)
{
    static const QRegularExpression emailPattern(u"\\A[\\w.-]+@([\\w-]+\\.)+[\\w-]{2,24}\\z"_s);
    const QString email = request.json().string("email"_L1);
    checks::notLongerThan(email, checks::longestEmail, u"Адрес электронной почты слишком длинный"_s);
    if (!emailPattern.match(email).hasMatch())
        throw Refusal(400, u"Неверный адрес электронной почты."_s);

    const QString address = email.toLower();
    const QString requester = request.peer.toString();
    const QDateTime now = m_clock.now();
    const RecentCodes recent = m_codes.countSince(address, requester, now.addSecs(-codeWindowSeconds));
    const QString tryLater = u"Попробуйте снова через %1 минут."_s.arg(codeWindowSeconds / 60);
    // The counts leave out the code now asked for, hence >=: with codesPerAddress at 20, the
    // twentieth code is sent and the twenty-first refused.
    if (recent.byRequester >= m_config.codesPerRequester)
        throw Refusal(429, u"Слишком много запросов кода. "_s + tryLater);
    if (recent.byRequesterForAddress >= codesPerRequesterAndAddress || recent.forAddress >= codesPerAddress)
        throw Refusal(429, u"Слишком много запросов кода для этого адреса. "_s + tryLater);
    // Every code holds until it expires or is used: a newer one does not end it, so nobody can cancel the owner's.
    const QString sessionId = secrets::newHexId(16);
    const QString code = secrets::newDigits(digitsCount);
    // The record gets only the hash; the digits go out by mail, and the reply carries just the
    // session id. Storing comes first, so the record exists by the time the mail can be read.
    m_codes.add({ sessionId, address, requester, codeHash(sessionId, code), now, now.addSecs(codeExpirationSeconds) });
    m_mailbox.sendLogInCode(address, code, codeExpirationSeconds);
    return HttpReply::result(QJsonObject {
        { u"sessionId"_s, sessionId },
        { u"digitsCount"_s, digitsCount },
        { u"codeExpirationSeconds"_s, codeExpirationSeconds },
    });
}

HttpReply AuthApi::verify(const ApiRequest& request)
{
    const JsonBody body = request.json();
    const QString code = body.string("code"_L1);
    const QString sessionId = body.string("sessionId"_L1);

    const std::optional<LogInCode> attempt = m_codes.find(sessionId);
    if (!attempt)
        throw Refusal(404, u"Запрос кода не найден. Запросите новый код."_s);
    if (attempt->used)
        throw Refusal(403, u"Этот код уже использован. Запросите новый код."_s);
    // Five wrong codes bring the count to 5, so a sixth attempt is refused here even with the
    // right code.
    if (attempt->wrongTries >= allowedWrongTries)
        throw Refusal(403, u"Слишком много неверных попыток. Запросите новый код."_s);
    if (m_clock.now() >= attempt->expires)
        throw Refusal(403, u"Срок действия кода истёк. Запросите новый код."_s);

    // A wrong code is a normal result with an empty authKey, so the client can tell it from a
    // session that is over, which gets a Refusal.
    if (!secrets::equal(codeHash(sessionId, code), attempt->codeHash)) {
        m_codes.countWrongTry(sessionId);
        return HttpReply::result(QJsonObject { { u"authKey"_s, QString() } });
    }
    // Marked before signIn, so a code is spent even when signing in fails.
    m_codes.markUsed(sessionId);
    const QByteArray token = m_accounts.signIn(attempt->email, platformOf(request));
    return HttpReply::result(QJsonObject { { u"authKey"_s, QString::fromLatin1(token) } });
}
