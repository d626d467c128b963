#pragma once

#include <QByteArray>
#include <QDateTime>

#include <optional>

class Database;

struct TokenUse {
    qint64 userId = 0;
    QDateTime lastUsed;
};

// The hashes of the tokens handed out, each naming its user and when it was last used. The tokens themselves are
// never stored.
class TokenStore {
public:
    explicit TokenStore(Database& database);

    void add(const QByteArray& tokenHash, qint64 userId, const QDateTime& now);
    // The token's user and last use; none for an unknown token.
    std::optional<TokenUse> find(const QByteArray& tokenHash) const;
    void noteUse(const QByteArray& tokenHash, const QDateTime& now);
    // Removes the user's tokens unused since then, and all but the newest count of the others.
    void prune(qint64 userId, const QDateTime& usedSince, int count);

private:
    Database& m_database;
};
