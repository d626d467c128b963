#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <stdexcept>

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The service's SQLite file with its schema. Statements run with bound values only.
class Database {
public:
    explicit Database(const QString& fileName);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Prepares the statement, binds the values to its "?" in order and runs it; throws DatabaseError on failure.
    // An invalid QVariant binds NULL; a text, even a null QString, binds as text.
    QSqlQuery run(const QString& statement, const QVariantList& values = {}) const;

    // Runs work in one transaction, rolled back when it throws.
    template <typename Work> auto inTransaction(Work work) -> decltype(work())
    {
        begin();
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                commit();
            } else {
                auto result = work();
                commit();
                return result;
            }
        } catch (...) {
            rollback();
            throw;
        }
    }

private:
    void begin();
    void commit();
    void rollback();
    void createSchema();

    QString m_connectionName;
};
