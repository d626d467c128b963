/*
 * Serves story lists, read marks and statistics, and has new stories written. createPrivate checks
 * the request, hands the writing to PrivateStoryWorkshop and returns; finishPrivate later makes
 * the story whose reply goes out through PendingReply. The other handlers return their reply
 * directly. newWordsOf() ties the two steps together: createPrivate counts the unused words, and
 * finishPrivate gives them to the writer and marks them used.
 */
#include "stories_api.h"

#include "domain/accounts.h"
#include "domain/billing.h"
#include "domain/catalogue.h"
#include "domain/domain_refusal.h"
#include "domain/secrets.h"
#include "domain/story_titles.h"
#include "domain/story_writer.h"
#include "failure_reply.h"
#include "http/api_errors.h"
#include "request_checks.h"
#include "storage/database.h"
#include "storage/word_store.h"
#include "wire_format.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(storiesLog, "quillora.service.stories")

StoriesApi::StoriesApi(Parts parts, std::chrono::milliseconds privateStoryTime)
    : m_parts(parts)
    , m_workshop(privateStoryTime)
{
}

void StoriesApi::addRoutes(Router& router)
{
    router.add("GET", u"/api/stories/createPrivate/inProgress",
        [this](const ApiRequest& request) { return privateInProgress(request); });
    // Deferred because the writing outlasts the handler: the reply goes out through PendingReply
    // when the story is done or has failed.
    router.addDeferred("POST", u"/api/stories/createPrivate",
        [this](const ApiRequest& request, const PendingReply& reply) { createPrivate(request, reply); });
    router.add(
        "POST", u"/api/stories/createPublic", [this](const ApiRequest& request) { return createPublic(request); });
    router.add(
        "GET", u"/api/stories/{}/readingInfo", [this](const ApiRequest& request) { return readingInfo(request); });
    router.add("GET", u"/api/stories/{}", [this](const ApiRequest& request) { return list(request); });
    router.add("DELETE", u"/api/stories/{}/{}", [this](const ApiRequest& request) { return remove(request); });
    router.add("PUT", u"/api/stories/{}/{}/read", [this](const ApiRequest& request) { return mark(request, true); });
    router.add("PUT", u"/api/stories/{}/{}/unread", [this](const ApiRequest& request) { return mark(request, false); });
}

HttpReply StoriesApi::list(const ApiRequest& request)
{
    const QString& lang = request.argument(0);
    checks::pathLanguage(lang);
    const std::optional<UserRecord> user = m_parts.accounts.caller(request.authKey);
    // Without a signed-in caller the list is still answered: no story counts as read, and
    // visibleTo() gets no user id.
    const QSet<QString> readIds = user ? m_parts.stories.readStoryIds(user->id) : QSet<QString>();
    QJsonArray stories;
    for (const StoryRecord& story : m_parts.stories.visibleTo(lang, user ? std::optional(user->id) : std::nullopt))
        stories.append(WireFormat::story(story, readIds.contains(story.id), m_parts.address));
    return HttpReply::result(stories);
}

HttpReply StoriesApi::remove(const ApiRequest& request)
{
    m_parts.accounts.requireAdministrator(request.authKey);
    checks::pathLanguage(request.argument(0));
    if (!m_parts.stories.remove(request.argument(0), request.argument(1)))
        throw HttpError(404);
    return HttpReply::result(true);
}

HttpReply StoriesApi::mark(const ApiRequest& request, bool isRead)
{
    const UserRecord user = m_parts.accounts.requireCaller(request.authKey);
    const QString& lang = request.argument(0);
    checks::pathLanguage(lang);
    const std::optional<StoryRecord> story = m_parts.stories.find(request.argument(1));
    // An unknown id, a wrong language and a story the caller may not see all give the same 404, so
    // the reply does not reveal that another user's story exists.
    if (!story || story->lang != lang || !story->isVisibleTo(user.id))
        throw HttpError(404);
    m_parts.stories.setRead(user.id, story->id, isRead);
    return HttpReply::result(true);
}

HttpReply StoriesApi::readingInfo(const ApiRequest& request)
{
    const UserRecord user = m_parts.accounts.requireCaller(request.authKey);
    const QString& lang = request.argument(0);
    checks::pathLanguage(lang);
    const QSet<QString> readIds = m_parts.stories.readStoryIds(user.id);
    qint64 readCount = 0;
    // Counts over the visible stories of this language, since readIds is not limited to one
    // language: with a, b and c visible and a, c and z read, the count is 2.
    for (const StoryRecord& story : m_parts.stories.visibleTo(lang, user.id))
        readCount += readIds.contains(story.id) ? 1 : 0;
    return HttpReply::result(QJsonObject {
        { u"readStoriesCount"_s, readCount },
        { u"newWordsFound"_s, m_parts.words.count(user.id, lang) },
    });
}

HttpReply StoriesApi::privateInProgress(const ApiRequest& request)
{
    const std::optional<UserRecord> user = m_parts.accounts.caller(request.authKey);
    return HttpReply::result(QJsonObject { { u"inProgress"_s, user && m_workshop.isWriting(user->id) } });
}

void StoriesApi::createPrivate(const ApiRequest& request, const PendingReply& reply)
{
    const JsonBody body = request.json();
    const qint64 level = body.integer("level"_L1);
    const QString lang = body.string("langCode"_L1);
    // The checks from here on run before start(), so a refusal leaves by exception with nothing
    // written or charged.
    const UserRecord user = m_parts.accounts.requireCaller(request.authKey);
    m_parts.billing.requireEnabled(features::privateStories);
    checks::bodyLanguage(lang);
    checks::level(level);
    // The words of a story being written are marked used only at its end, so without this check a
    // second request would count the same words again.
    m_workshop.requireIdle(user.id);
    const qsizetype newWords = newWordsOf(user.id, lang).size();
    if (newWords < wordsForPersonalStory) {
        throw Refusal(409,
            u"Для персональной истории нужно не меньше %1 новых слов, а собрано %2."_s.arg(wordsForPersonalStory)
                .arg(newWords));
    }
    // Charged when the story is stored: a service stopped meanwhile takes nothing.
    m_parts.billing.requireBalance(user.id, features::privateStories);
    // The lambda copies the reply, user id, language and level, since the request and this call's
    // locals may be gone when it runs.
    m_workshop.start(user.id, [this, reply, userId = user.id, lang, level] {
        try {
            reply.send(finishPrivate(userId, lang, level));
        } catch (const DomainRefusal&) {
            // The balance may have changed since the checks, so finishPrivate can still refuse;
            // NotEnoughCoins, for example, becomes 402.
            reply.send(replyToFailure(std::current_exception()));
        } catch (const std::exception& error) {
            qCWarning(storiesLog) << "writing a personal story failed:" << error.what();
            reply.send(HttpReply::statusOnly(500));
        }
    });
}

HttpReply StoriesApi::finishPrivate(qint64 userId, const QString& lang, qint64 level)
{
    // Charge, story and used marks go in one transaction, so that a user does not pay for a story
    // that is not stored.
    const StoryRecord story = m_parts.database.inTransaction([&] {
        m_parts.billing.charge(userId, features::privateStories);
        QList<StoryWord> storyWords;
        QStringList used;
        // Read afresh, so words collected since the request are included; used names exactly the
        // words handed to the writer.
        for (const CollectedWord& word : newWordsOf(userId, lang)) {
            // A word without translations gets an empty one from value(0).
            storyWords.append({ word.word, word.translations.value(0) });
            used.append(word.word);
        }
        StoryRecord written = m_parts.writer.writePersonal(lang, level, storyWords);
        written.id = u"personal-"_s + secrets::newHexId(8);
        written.lang = lang;
        written.ownerId = userId;
        m_parts.stories.insert(written);
        m_parts.words.markUsedInStory(userId, lang, used);
        return written;
    });
    return HttpReply::result(WireFormat::story(story, false, m_parts.address));
}

HttpReply StoriesApi::createPublic(const ApiRequest& request)
{
    const JsonBody body = request.json();
    const qint64 level = body.integer("level"_L1);
    const QString lang = body.string("langCode"_L1);
    m_parts.accounts.requireAdministrator(request.authKey);
    checks::bodyLanguage(lang);
    checks::level(level);
    const StoryRecord story = m_parts.database.inTransaction([&] {
        // The title is taken in the same transaction that stores its story. No ownerId is set
        // here, unlike in finishPrivate.
        StoryRecord written = m_parts.writer.writePublic(lang, level, m_parts.titles.takeNext().in(lang));
        written.id = u"public-"_s + secrets::newHexId(8);
        written.lang = lang;
        m_parts.stories.insert(written);
        return written;
    });
    return HttpReply::result(WireFormat::story(story, false, m_parts.address));
}

// Filters its own list and leaves the store untouched. With eight collected words, three of them
// used, it returns five, one short of wordsForPersonalStory.
QList<CollectedWord> StoriesApi::newWordsOf(qint64 userId, const QString& lang) const
{
    QList<CollectedWord> unused = m_parts.words.words(userId, lang);
    unused.removeIf([](const CollectedWord& word) { return word.isUsedInStory; });
    return unused;
}
