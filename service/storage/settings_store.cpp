/*
 * Reads and writes named text values, one row per key. A key that was never set gives nullopt,
 * which differs from a stored empty string; setting a key again overwrites its value.
 */
#include "settings_store.h"

#include "database.h"

using namespace Qt::StringLiterals;

SettingsStore::SettingsStore(Database& database)
    : m_database(database)
{
}

std::optional<QString> SettingsStore::value(const QString& key) const
{
    QSqlQuery query = m_database.run(u"SELECT value FROM settings WHERE key = ?"_s, { key });
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString();
}

void SettingsStore::setValue(const QString& key, const QString& value)
{
    m_database.run(u"INSERT INTO settings (key, value) VALUES (?, ?) "
                   u"ON CONFLICT (key) DO UPDATE SET value = excluded.value"_s,
        { key, value });
}
