#pragma once

#include <QByteArray>
#include <QDateTime>

#include <optional>

class Database;

// The hashes of the tokens handed out, each naming its user. The tokens themselves are never stored.
class TokenStore {
public:
    explicit TokenStore(Database& database);

    void add(const QByteArray& tokenHash, qint64 userId, const QDateTime& now);
    std::optional<qint64> userOf(const QByteArray& tokenHash) const;

private:
    Database& m_database;
};
