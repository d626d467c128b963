#include "data/service_errors.h"
#include "data/stories_repo.h"
#include "support/cached_stories.h"
#include "support/service_fixture.h"
#include "support/test_runner.h"

#include <QTest>

using namespace Qt::StringLiterals;
using testsupport::await;
using testsupport::envelope;
using testsupport::ScriptedAnswer;

namespace {

QByteArray storyJson(const QString& id, bool isRead = false)
{
    return u"{\"id\":\"%1\",\"title\":\"Title %1\",\"paragraphs\":[],\"level\":1,\"image\":\"\",\"verbs\":[],"
           "\"adjectives\":[],\"isRead\":%2,\"isPrivate\":false}"_s.arg(id, isRead ? u"true"_s : u"false"_s)
               .toUtf8();
}

ScriptedAnswer storiesAnswer(const QStringList& ids)
{
    QByteArrayList stories;
    for (const QString& id : ids)
        stories.append(storyJson(id));
    return { .status = 200, .body = envelope('[' + stories.join(',') + ']') };
}

QStringList idsOf(const QList<Story>& stories)
{
    QStringList ids;
    for (const Story& story : stories)
        ids.append(story.id);
    return ids;
}

} // namespace

class StoriesRepositoryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void fromCacheFetchesOnlyWhenEmpty();
    void emptyAnswerFetchesAgain();
    void storyByIdAlwaysFetches();
    void deleteLeavesCopiesAlone();
    void readMarksLeaveCopiesAlone_data();
    void readMarksLeaveCopiesAlone();
    void creationsAppendToTheCache_data();
    void creationsAppendToTheCache();

private:
    QList<Story> cached() { return cachedStories(*m_stories, m_fixture->service, u"en"_s); }
    void load(const QStringList& ids);

    std::unique_ptr<ServiceFixture> m_fixture;
    std::unique_ptr<StoriesRepository> m_stories;
};

void StoriesRepositoryTest::init()
{
    m_fixture = std::make_unique<ServiceFixture>();
    m_stories = std::make_unique<StoriesRepository>(m_fixture->remote, QList<Story>());
}

void StoriesRepositoryTest::cleanup()
{
    m_stories.reset();
    m_fixture.reset();
}

void StoriesRepositoryTest::load(const QStringList& ids)
{
    m_fixture->service.enqueue(storiesAnswer(ids));
    await(m_stories->getStories(u"en"_s, false));
    m_fixture->service.clear();
}

void StoriesRepositoryTest::fromCacheFetchesOnlyWhenEmpty()
{
    m_fixture->service.enqueue(storiesAnswer({ u"a"_s, u"b"_s }));
    QList<Story> first = await(m_stories->getStories(u"en"_s, true));
    QCOMPARE(idsOf(first), (QStringList { u"a"_s, u"b"_s }));
    QCOMPARE(m_fixture->service.requests().size(), 1);

    // A copy comes back: the caller's reorder leaves the cache as it was.
    std::swap(first[0], first[1]);
    const QList<Story> cached = await(m_stories->getStories(u"es"_s, true));
    QCOMPARE(m_fixture->service.requests().size(), 1);
    QCOMPARE(idsOf(cached), (QStringList { u"a"_s, u"b"_s }));

    m_fixture->service.enqueue(storiesAnswer({ u"c"_s }));
    const QList<Story> fresh = await(m_stories->getStories(u"es"_s, false));
    QCOMPARE(m_fixture->service.requests().last().target, "/api/stories/es");
    QCOMPARE(idsOf(fresh), QStringList { u"c"_s });
    QCOMPARE(idsOf(cached), (QStringList { u"a"_s, u"b"_s }));
}

void StoriesRepositoryTest::emptyAnswerFetchesAgain()
{
    m_fixture->service.enqueue(storiesAnswer({}));
    m_fixture->service.enqueue(storiesAnswer({ u"a"_s }));
    QVERIFY(await(m_stories->getStories(u"en"_s, true)).isEmpty());
    QCOMPARE(idsOf(await(m_stories->getStories(u"en"_s, true))), QStringList { u"a"_s });
    QCOMPARE(m_fixture->service.requests().size(), 2);
}

void StoriesRepositoryTest::storyByIdAlwaysFetches()
{
    load({ u"a"_s });
    m_fixture->service.enqueue(storiesAnswer({ u"b"_s, u"c"_s }));
    QCOMPARE(await(m_stories->getStoryById(u"es"_s, u"c"_s))->title, u"Title c");

    m_fixture->service.enqueue(storiesAnswer({ u"d"_s }));
    QCOMPARE(await(m_stories->getStoryById(u"es"_s, u"c"_s)), std::nullopt);
    QCOMPARE(idsOf(cached()), QStringList { u"d"_s });
    QCOMPARE(m_fixture->service.requests().size(), 2);

    m_fixture->service.enqueue({ .status = 500 });
    QVERIFY_THROWS_EXCEPTION(HttpExeption, await(m_stories->getStoryById(u"es"_s, u"d"_s)));
}

void StoriesRepositoryTest::deleteLeavesCopiesAlone()
{
    load({ u"a"_s, u"b"_s, u"a"_s });
    const QList<Story> before = cached();

    m_fixture->service.enqueue({ .status = 500 });
    QVERIFY_THROWS_EXCEPTION(HttpExeption, await(m_stories->deleteStory(u"en"_s, u"a"_s)));
    QCOMPARE(cached(), before);

    m_fixture->service.enqueue({ .status = 200 });
    await(m_stories->deleteStory(u"en"_s, u"a"_s));
    QCOMPARE(m_fixture->service.requests().last().method, "DELETE");
    QCOMPARE(idsOf(cached()), QStringList { u"b"_s });
    QCOMPARE(idsOf(before), (QStringList { u"a"_s, u"b"_s, u"a"_s }));
}

void StoriesRepositoryTest::readMarksLeaveCopiesAlone_data()
{
    QTest::addColumn<bool>("markRead");
    QTest::newRow("read") << true;
    QTest::newRow("unread") << false;
}

void StoriesRepositoryTest::readMarksLeaveCopiesAlone()
{
    QFETCH(bool, markRead);
    m_fixture->service.enqueue({ .status = 200,
        .body = envelope('[' + storyJson(u"a"_s, !markRead) + ',' + storyJson(u"b"_s, !markRead) + ']') });
    const QList<Story> before = await(m_stories->getStories(u"en"_s, false));
    auto mark
        = [&] { return markRead ? m_stories->markAsRead(u"en"_s, u"b"_s) : m_stories->markAsUnRead(u"en"_s, u"b"_s); };

    m_fixture->service.enqueue({ .status = 404 });
    QVERIFY_THROWS_EXCEPTION(HttpExeption, await(mark()));
    QCOMPARE(cached(), before);

    m_fixture->service.enqueue({ .status = 200 });
    await(mark());
    QCOMPARE(m_fixture->service.requests().last().target,
        markRead ? QByteArray("/api/stories/en/b/read") : QByteArray("/api/stories/en/b/unread"));
    const QList<Story> after = cached();
    QCOMPARE(idsOf(after), (QStringList { u"a"_s, u"b"_s }));
    QCOMPARE(after[0].isRead, !markRead);
    QCOMPARE(after[1].isRead, markRead);
    QCOMPARE(before.at(1).isRead, !markRead);
}

void StoriesRepositoryTest::creationsAppendToTheCache_data()
{
    QTest::addColumn<bool>("isPublic");
    QTest::newRow("personal") << false;
    QTest::newRow("public") << true;
}

void StoriesRepositoryTest::creationsAppendToTheCache()
{
    QFETCH(bool, isPublic);
    load({ u"a"_s });
    auto create
        = [&] { return isPublic ? m_stories->createPublicStory(u"es"_s, 4) : m_stories->createStory(u"es"_s, 4); };

    m_fixture->service.enqueue({ .status = 200, .body = envelope("null", 402) });
    QVERIFY_THROWS_EXCEPTION(ServerExeption, await(create()));
    QCOMPARE(idsOf(cached()), QStringList { u"a"_s });

    m_fixture->service.enqueue({ .status = 200, .body = envelope(storyJson(u"new"_s)) });
    QCOMPARE(await(create()).id, u"new");
    QCOMPARE(m_fixture->service.requests().last().body, R"({"level":4,"langCode":"es"})");
    QCOMPARE(idsOf(cached()), (QStringList { u"a"_s, u"new"_s }));
}

QUILLORA_TEST_CLASS(StoriesRepositoryTest, Core);
#include "tst_stories_repository.moc"
