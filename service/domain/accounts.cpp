/*
 * Resolves request tokens to users and opens accounts at log-in. A raw token is hashed before it
 * reaches the token store, both when signIn adds it and when caller looks it up, so the two must
 * use the same hash. The two require methods build on caller and turn a missing user, or one
 * without administrator rights, into a DomainRefusal.
 */
#include "accounts.h"

#include "clock.h"
#include "domain_refusal.h"
#include "secrets.h"
#include "storage/coin_store.h"
#include "storage/database.h"
#include "storage/token_store.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

Accounts::Accounts(Database& database, UserStore& users, TokenStore& tokens, CoinStore& coins, const Clock& clock,
    QStringList adminEmails, qint64 startCoins, TokenLimits tokenLimits)
    : m_database(database)
    , m_users(users)
    , m_tokens(tokens)
    , m_coins(coins)
    , m_clock(clock)
    , m_startCoins(startCoins)
    , m_tokenLimits(tokenLimits)
{
    for (const QString& email : adminEmails)
        m_adminEmails.append(email.trimmed().toLower());
}

std::optional<UserRecord> Accounts::caller(QByteArrayView authKey) const
{
    if (authKey.isEmpty())
        return std::nullopt;
    const QByteArray tokenHash = secrets::hash(authKey);
    const QDateTime now = m_clock.now();
    const std::optional<TokenUse> use = m_tokens.find(tokenHash);
    // A token idle for exactly idleTime is already expired. signIn passes the same cutoff to
    // prune.
    if (!use || use->lastUsed <= now - m_tokenLimits.idleTime)
        return std::nullopt;
    // Noted again once a hundredth of the idle time has passed: a write now and then, not at every request.
    if (use->lastUsed < now - m_tokenLimits.idleTime / 100)
        m_tokens.noteUse(tokenHash, now);
    return m_users.byId(use->userId);
}

UserRecord Accounts::requireCaller(QByteArrayView authKey) const
{
    std::optional<UserRecord> user = caller(authKey);
    if (!user)
        throw DomainRefusal(DomainRefusal::Reason::NotSignedIn);
    return *user;
}

UserRecord Accounts::requireAdministrator(QByteArrayView authKey) const
{
    // Goes through caller rather than requireCaller, so a logged-out request is refused as
    // NotAdministrator, not NotSignedIn.
    std::optional<UserRecord> user = caller(authKey);
    if (!user || !isAdministrator(*user))
        throw DomainRefusal(DomainRefusal::Reason::NotAdministrator);
    return *user;
}

bool Accounts::isAdministrator(const UserRecord& user) const
{
    return m_adminEmails.contains(user.email);
}

void Accounts::noteSeen(const UserRecord& user, const QString& platform)
{
    m_users.touch(user.id, platform, m_clock.now());
}

QByteArray Accounts::signIn(const QString& email, const QString& platform)
{
    const QDateTime now = m_clock.now();
    const QByteArray token = secrets::newToken();
    // The account, its starting coins and its first token are written in one transaction. The raw
    // token is returned only after it has ended.
    m_database.inTransaction([&] {
        const std::optional<UserRecord> known = m_users.byEmail(email);
        qint64 userId = 0;
        if (known) {
            userId = known->id;
            m_users.touch(userId, platform, now);
        } else {
            userId = m_users.create(email, nameFromAddress(email), platform, now);
            m_coins.credit(userId, m_startCoins, now, std::nullopt);
        }
        m_tokens.add(secrets::hash(token), userId, now);
        // Pruning follows the add, so the new token counts towards livePerUser.
        m_tokens.prune(userId, now - m_tokenLimits.idleTime, m_tokenLimits.livePerUser);
    });
    return token;
}

QString Accounts::nameFromAddress(const QString& email)
{
    static const QRegularExpression separators(u"[._+-]+"_s);
    const QString localPart = email.section(u'@', 0, 0);
    QStringList words = localPart.split(separators, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return localPart;
    for (QString& word : words)
        word[0] = word[0].toUpper();
    return words.join(u' ');
}
