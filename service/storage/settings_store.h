#pragma once

#include <QString>

#include <optional>

class Database;

// Named values of the server settings, kept across restarts.
class SettingsStore {
public:
    explicit SettingsStore(Database& database);

    std::optional<QString> value(const QString& key) const;
    void setValue(const QString& key, const QString& value);

private:
    Database& m_database;
};
