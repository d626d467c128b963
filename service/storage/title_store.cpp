/*
 * Keeps a queue of titles ordered by position, each with its translations as a JSON object from
 * language to text. replaceAll empties the queue and fills it anew, and takeFirst reads the title
 * with the lowest position and deletes its row.
 */
#include "title_store.h"

#include "database.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

QString translationsJson(const QHash<QString, QString>& byLanguage)
{
    QJsonObject object;
    for (auto entry = byLanguage.cbegin(); entry != byLanguage.cend(); ++entry)
        object.insert(entry.key(), entry.value());
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Expects position, title and translations in this order, so both SELECT statements have to keep
// it.
StoryTitle titleFrom(const QSqlQuery& row)
{
    StoryTitle title { row.value(1).toString(), {} };
    const QJsonObject byLanguage = QJsonDocument::fromJson(row.value(2).toString().toUtf8()).object();
    for (auto entry = byLanguage.constBegin(); entry != byLanguage.constEnd(); ++entry)
        title.byLanguage.insert(entry.key(), entry.value().toString());
    return title;
}

} // namespace

TitleStore::TitleStore(Database& database)
    : m_database(database)
{
}

QList<StoryTitle> TitleStore::all() const
{
    QSqlQuery query = m_database.run(u"SELECT position, title, translations FROM titles ORDER BY position"_s);
    QList<StoryTitle> titles;
    while (query.next())
        titles.append(titleFrom(query));
    return titles;
}

void TitleStore::replaceAll(const QList<StoryTitle>& titles)
{
    // The inserts leave position to the database, so the titles go in one by one in list order,
    // which is the order they are read back in.
    m_database.run(u"DELETE FROM titles"_s);
    for (const StoryTitle& title : titles) {
        m_database.run(u"INSERT INTO titles (title, translations) VALUES (?, ?)"_s,
            { title.title, translationsJson(title.byLanguage) });
    }
}

std::optional<StoryTitle> TitleStore::takeFirst()
{
    QSqlQuery query = m_database.run(u"SELECT position, title, translations FROM titles ORDER BY position LIMIT 1"_s);
    if (!query.next())
        return std::nullopt;
    // Position and title are copied out first, since the row cannot be read after finish(). That
    // call ends the SELECT, so it is no longer open on the table when the row is deleted.
    const qint64 position = query.value(0).toLongLong();
    StoryTitle first = titleFrom(query);
    query.finish();
    m_database.run(u"DELETE FROM titles WHERE position = ?"_s, { position });
    return first;
}
