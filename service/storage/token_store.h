#pragma once

#include <QByteArray>
#include <QDateTime>

#include <optional>

class Database;

// The hashes of the tokens handed out, each naming its user and when it was last used. The tokens themselves are
// never stored.
class TokenStore {
public:
    explicit TokenStore(Database& database);

    void add(const QByteArray& tokenHash, qint64 userId, const QDateTime& now);
    // The user of a token used since then; none for an unknown token or one unused since.
    std::optional<qint64> userOf(const QByteArray& tokenHash, const QDateTime& usedSince) const;
    // Notes the use of the token now, when its last noted use is older than staleBefore (to spare most writes).
    void noteUse(const QByteArray& tokenHash, const QDateTime& now, const QDateTime& staleBefore);
    // Removes the user's tokens unused since then, and all but the newest count of the others.
    void prune(qint64 userId, const QDateTime& usedSince, int count);

private:
    Database& m_database;
};
