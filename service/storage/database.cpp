/*
 * Owns one SQLite connection, registered with Qt under a name of its own, and brings the file's
 * tables up to date on opening. The object holds only that name: each statement looks the
 * connection up by it, so statements and transactions act on the same connection. Failures to
 * open, prepare, run, begin or commit become DatabaseError.
 */
#include "database.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

// Run in order on each opening, so a statement must do no harm when repeated. The foreign_keys
// setting belongs to the connection, not to the file, and without it SQLite would ignore the
// REFERENCES and ON DELETE CASCADE clauses. CREATE TABLE IF NOT EXISTS leaves an existing table as
// it is, so a column added here needs an entry in addedColumns too.
const QStringList schema {
    u"PRAGMA foreign_keys = ON"_s,
    u"PRAGMA journal_mode = WAL"_s,
    u"CREATE TABLE IF NOT EXISTS users ("
    u"id INTEGER PRIMARY KEY, "
    u"email TEXT NOT NULL UNIQUE, "
    u"name TEXT NOT NULL, "
    u"coins INTEGER NOT NULL, "
    u"platform TEXT NOT NULL, "
    u"signed_in INTEGER NOT NULL, "
    u"last_logged INTEGER NOT NULL, "
    u"avatar_name TEXT)"_s,
    u"CREATE TABLE IF NOT EXISTS tokens ("
    u"hash BLOB PRIMARY KEY, "
    u"user_id INTEGER NOT NULL REFERENCES users(id), "
    u"created INTEGER NOT NULL, "
    u"last_used INTEGER)"_s,
    u"CREATE TABLE IF NOT EXISTS log_in_codes ("
    u"session_id TEXT PRIMARY KEY, "
    u"email TEXT NOT NULL, "
    u"code_hash BLOB NOT NULL, "
    u"expires INTEGER NOT NULL, "
    u"wrong_tries INTEGER NOT NULL DEFAULT 0, "
    u"used INTEGER NOT NULL DEFAULT 0, "
    u"created INTEGER NOT NULL DEFAULT 0, "
    u"requester TEXT NOT NULL DEFAULT '')"_s,
    u"CREATE TABLE IF NOT EXISTS coin_acquisitions ("
    u"id INTEGER PRIMARY KEY, "
    u"user_id INTEGER NOT NULL REFERENCES users(id), "
    u"date INTEGER NOT NULL, "
    u"coins INTEGER NOT NULL, "
    u"promo_code TEXT)"_s,
    u"CREATE TABLE IF NOT EXISTS promo_codes ("
    u"code TEXT PRIMARY KEY, "
    u"coins INTEGER NOT NULL, "
    u"created INTEGER NOT NULL, "
    u"redeemed_by INTEGER REFERENCES users(id), "
    u"redeemed INTEGER)"_s,
    u"CREATE TABLE IF NOT EXISTS stories ("
    u"seq INTEGER PRIMARY KEY AUTOINCREMENT, "
    u"id TEXT NOT NULL UNIQUE, "
    u"lang TEXT NOT NULL, "
    u"title TEXT NOT NULL, "
    u"level INTEGER NOT NULL, "
    u"paragraphs TEXT NOT NULL, "
    u"verbs TEXT NOT NULL, "
    u"adjectives TEXT NOT NULL, "
    u"owner_id INTEGER REFERENCES users(id), "
    u"deleted INTEGER NOT NULL DEFAULT 0, "
    u"translations TEXT NOT NULL DEFAULT '[]')"_s,
    u"CREATE TABLE IF NOT EXISTS read_marks ("
    u"user_id INTEGER NOT NULL REFERENCES users(id), "
    u"story_id TEXT NOT NULL, "
    u"PRIMARY KEY (user_id, story_id))"_s,
    u"CREATE TABLE IF NOT EXISTS words ("
    u"id INTEGER PRIMARY KEY, "
    u"user_id INTEGER NOT NULL REFERENCES users(id), "
    u"lang TEXT NOT NULL, "
    u"word TEXT NOT NULL, "
    u"translations TEXT NOT NULL, "
    u"infinitive TEXT NOT NULL, "
    u"single_form TEXT NOT NULL, "
    u"used_in_story INTEGER NOT NULL DEFAULT 0, "
    u"UNIQUE (user_id, lang, word))"_s,
    u"CREATE TABLE IF NOT EXISTS word_examples ("
    u"id INTEGER PRIMARY KEY, "
    u"word_id INTEGER NOT NULL REFERENCES words(id) ON DELETE CASCADE, "
    u"story_id TEXT, "
    u"text TEXT NOT NULL, "
    u"translation TEXT NOT NULL)"_s,
    // Merging a word looks up each of its examples.
    u"CREATE INDEX IF NOT EXISTS word_examples_by_word ON word_examples (word_id, story_id, text)"_s,
    u"CREATE TABLE IF NOT EXISTS settings ("
    u"key TEXT PRIMARY KEY, "
    u"value TEXT NOT NULL)"_s,
    u"CREATE TABLE IF NOT EXISTS titles ("
    u"position INTEGER PRIMARY KEY, "
    u"title TEXT NOT NULL, "
    u"translations TEXT NOT NULL)"_s,
};

// Columns added to a table after its first version: a database made before gets them on opening.
struct AddedColumn {
    QString table;
    QString name;
    QString definition;
};

// SQLite adds a NOT NULL column only with a default that is not null, which the existing rows then
// take. Keep each definition equal to the one in the schema, or new and older files will differ.
const QList<AddedColumn> addedColumns {
    { u"stories"_s, u"translations"_s, u"TEXT NOT NULL DEFAULT '[]'"_s },
    { u"log_in_codes"_s, u"created"_s, u"INTEGER NOT NULL DEFAULT 0"_s },
    { u"log_in_codes"_s, u"requester"_s, u"TEXT NOT NULL DEFAULT ''"_s },
    { u"tokens"_s, u"last_used"_s, u"INTEGER"_s },
    { u"users"_s, u"avatar_name"_s, u"TEXT"_s },
};

} // namespace

// Qt keeps connections in a process-wide table, and adding a name already in use replaces the
// earlier connection. The random part lets several Database objects live side by side.
Database::Database(const QString& fileName)
    : m_connectionName(u"quillora-service-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_connectionName);
    database.setDatabaseName(fileName);
    if (!database.open())
        throw DatabaseError(
            "cannot open the database " + fileName.toStdString() + ": " + database.lastError().text().toStdString());
    createSchema();
}

Database::~Database()
{
    // The false argument keeps Qt from opening the connection just to close it. The temporary
    // handle is gone by the end of this line, as removeDatabase() expects no handle or query still
    // in use; queries returned by run() must therefore not outlive this object.
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

// The query comes back placed before its first row, so callers need next() before they read a
// value.
QSqlQuery Database::run(const QString& statement, const QVariantList& values) const
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    // Must be set before the query runs. Rows are then not cached, and callers can only step
    // forward through them.
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        throw DatabaseError("cannot prepare a statement: " + query.lastError().text().toStdString());
    for (const QVariant& value : values) {
        // Qt binds a null QString as SQL NULL; a missing value is an invalid QVariant instead.
        const bool isNullText = value.typeId() == QMetaType::QString && value.toString().isNull();
        // Bound as NULL, a null text would be refused by the NOT NULL columns, such as name in
        // users.
        query.addBindValue(isNullText ? QVariant(u""_s) : value);
    }
    if (!query.exec())
        throw DatabaseError("a statement failed: " + query.lastError().text().toStdString());
    return query;
}

// Transactions do not nest: SQLite refuses a second BEGIN on the connection, so an inner
// inTransaction() throws here, before its own try block, and the outer one rolls back.
void Database::begin()
{
    if (!QSqlDatabase::database(m_connectionName, false).transaction())
        throw DatabaseError("cannot begin a transaction");
}

void Database::commit()
{
    // inTransaction() calls this inside its try block, so a commit that fails is followed by a
    // rollback.
    if (!QSqlDatabase::database(m_connectionName, false).commit())
        throw DatabaseError("cannot commit a transaction");
}

void Database::rollback()
{
    // The result is dropped because this runs while another exception is being handled, and that
    // one should reach the caller.
    QSqlDatabase::database(m_connectionName, false).rollback();
}

void Database::createSchema()
{
    for (const QString& statement : schema)
        run(statement);
    // The tables must exist by now, as ALTER TABLE needs them. In a file just created, each column
    // is found and nothing is altered.
    for (const AddedColumn& column : addedColumns) {
        // Names cannot be bound; these are the constants above.
        QSqlQuery columns = run(u"PRAGMA table_info(%1)"_s.arg(column.table));
        bool present = false;
        // Column 1 of a table_info row is the column's name. The loop stops at the first match.
        while (!present && columns.next())
            present = columns.value(1).toString() == column.name;
        // For a tokens table without last_used this runs "ALTER TABLE tokens ADD COLUMN last_used
        // INTEGER"; the next opening finds the column and skips it.
        if (!present)
            run(u"ALTER TABLE %1 ADD COLUMN %2 %3"_s.arg(column.table, column.name, column.definition));
    }
}
