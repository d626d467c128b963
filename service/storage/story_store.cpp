/*
 * Turns StoryRecord into rows of the stories table and back, with word lists and nested paragraphs
 * packed as JSON text. Writes take their values from columnsOf, and reads join selectStories with
 * a condition and pass each row to storyFrom. Removing a story only sets its deleted flag, which
 * those reads filter out. Read marks are rows of a table of their own and are not touched by a
 * removal.
 */
#include "story_store.h"

#include "database.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

// storyFrom reads these columns by position, so a change of order here has to be made there as
// well. The text ends inside a WHERE clause, so callers continue it with AND.
const QString selectStories = u"SELECT id, lang, title, level, paragraphs, verbs, adjectives, owner_id, translations "
                              u"FROM stories WHERE deleted = 0 "_s;

QString jsonText(const QJsonArray& array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Text that is empty or not a JSON array gives an empty array, not an error.
QJsonArray arrayFrom(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).array();
}

QString textsJson(const QStringList& texts)
{
    return jsonText(QJsonArray::fromStringList(texts));
}

QString paragraphsJson(const QList<QStringList>& paragraphs)
{
    QJsonArray array;
    for (const QStringList& lines : paragraphs)
        array.append(QJsonArray::fromStringList(lines));
    return jsonText(array);
}

QStringList textsFrom(const QJsonArray& array)
{
    QStringList texts;
    for (const QJsonValue& item : array)
        texts.append(item.toString());
    return texts;
}

QList<QStringList> paragraphsFrom(const QString& json)
{
    QList<QStringList> paragraphs;
    for (const QJsonValue& lines : arrayFrom(json))
        paragraphs.append(textsFrom(lines.toArray()));
    return paragraphs;
}

StoryRecord storyFrom(const QSqlQuery& row)
{
    // The owner is tested for null first, because toLongLong would turn null into 0 and a public
    // story would seem to belong to user 0.
    return {
        .id = row.value(0).toString(),
        .lang = row.value(1).toString(),
        .title = row.value(2).toString(),
        .level = row.value(3).toLongLong(),
        .paragraphs = paragraphsFrom(row.value(4).toString()),
        .translations = paragraphsFrom(row.value(8).toString()),
        .verbs = textsFrom(arrayFrom(row.value(5).toString())),
        .adjectives = textsFrom(arrayFrom(row.value(6).toString())),
        .ownerId = row.value(7).isNull() ? std::nullopt : std::optional(row.value(7).toLongLong()),
    };
}

// The values follow the column lists of both INSERT statements, with translations last, after the
// owner. A story without an owner binds null there.
QVariantList columnsOf(const StoryRecord& story)
{
    return { story.id, story.lang, story.title, story.level, paragraphsJson(story.paragraphs), textsJson(story.verbs),
        textsJson(story.adjectives), story.ownerId ? QVariant(*story.ownerId) : QVariant(),
        paragraphsJson(story.translations) };
}

} // namespace

QString StoryRecord::translationOf(const QString& line) const
{
    // A line and its translation share the same two indexes: a line found at index 2 of paragraph
    // 1 gives translations[1][2]. value() yields an empty string where the translations are
    // shorter. A line that occurs twice gets the translation of its first place.
    for (qsizetype paragraph = 0; paragraph < paragraphs.size(); ++paragraph) {
        const qsizetype index = paragraphs[paragraph].indexOf(line);
        if (index >= 0)
            return translations.value(paragraph).value(index);
    }
    return {};
}

StoryStore::StoryStore(Database& database)
    : m_database(database)
{
}

void StoryStore::upsertPublic(const StoryRecord& story)
{
    // The update names neither deleted nor owner_id, so a conflict leaves both as stored; leaving
    // out deleted is what keeps a removed story removed.
    Q_ASSERT(!story.ownerId);
    m_database.run(
        u"INSERT INTO stories (id, lang, title, level, paragraphs, verbs, adjectives, owner_id, translations) "
        u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
        u"ON CONFLICT (id) DO UPDATE SET lang = excluded.lang, title = excluded.title, level = excluded.level, "
        u"paragraphs = excluded.paragraphs, verbs = excluded.verbs, adjectives = excluded.adjectives, "
        u"translations = excluded.translations"_s,
        columnsOf(story));
}

void StoryStore::insert(const StoryRecord& story)
{
    // There is no conflict clause here, so the id must be new, and the row of a removed story
    // still occupies its id.
    m_database.run(
        u"INSERT INTO stories (id, lang, title, level, paragraphs, verbs, adjectives, owner_id, translations) "
        u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        columnsOf(story));
}

std::optional<StoryRecord> StoryStore::find(const QString& id) const
{
    QSqlQuery query = m_database.run(selectStories + u"AND id = ?"_s, { id });
    if (!query.next())
        return std::nullopt;
    return storyFrom(query);
}

QList<StoryRecord> StoryStore::visibleTo(const QString& lang, std::optional<qint64> userId) const
{
    // Without a user the last value is null, and a comparison with null is never true in SQL, so
    // only public stories match.
    QSqlQuery query
        = m_database.run(selectStories + u"AND lang = ? AND (owner_id IS NULL OR owner_id = ?) ORDER BY seq"_s,
            { lang, userId ? QVariant(*userId) : QVariant() });
    QList<StoryRecord> stories;
    while (query.next())
        stories.append(storyFrom(query));
    return stories;
}

bool StoryStore::remove(const QString& lang, const QString& id)
{
    // The test of deleted makes a second removal match no row and return false.
    const QSqlQuery query
        = m_database.run(u"UPDATE stories SET deleted = 1 WHERE id = ? AND lang = ? AND deleted = 0"_s, { id, lang });
    return query.numRowsAffected() == 1;
}

void StoryStore::setRead(qint64 userId, const QString& storyId, bool isRead)
{
    // A mark is the presence of a row, so unmarking deletes it, and does nothing for a story that
    // has no mark.
    if (isRead)
        m_database.run(u"INSERT OR IGNORE INTO read_marks (user_id, story_id) VALUES (?, ?)"_s, { userId, storyId });
    else
        m_database.run(u"DELETE FROM read_marks WHERE user_id = ? AND story_id = ?"_s, { userId, storyId });
}

QSet<QString> StoryStore::readStoryIds(qint64 userId) const
{
    QSqlQuery query = m_database.run(u"SELECT story_id FROM read_marks WHERE user_id = ?"_s, { userId });
    QSet<QString> ids;
    while (query.next())
        ids.insert(query.value(0).toString());
    return ids;
}
