/*
 * Checks the stories that the service lists, marks as read, removes, shares and draws covers for,
 * through its HTTP paths. Each test, and each row of a test with data, gets a fresh service from
 * init(), so marks and removals do not reach the next one. Tests that need other content or an
 * older database prepare a temporary folder first and start a second service on it. Some then stop
 * or restart a service to see what survives loading the content again.
 */
#include "support/service_harness.h"
#include "support/test_runner.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray storiesPath(const QString& lang)
{
    return "/api/stories/" + lang.toUtf8();
}

// Returns an empty object if no story has the id, so isEmpty() on the result means "not listed". A
// key read from it is undefined, which equals neither true nor false, so comparing isRead with
// QJsonValue(false) also fails for a missing story.
QJsonObject storyIn(const Answer& list, const QString& id)
{
    for (const QJsonValue& story : list.resultArray()) {
        if (story[u"id"_s].toString() == id)
            return story.toObject();
    }
    return {};
}

// Writes the English story "en-tricky-title" into the content folder, replacing an earlier one.
void writeTrickyStory(const QString& folder, const QByteArray& storyFile)
{
    // The id comes from the language folder and the file name: stories/en/tricky-title.story is
    // "en-tricky-title". Opening for writing empties an existing file but creates no folder, so
    // stories/en has to be there already.
    QFile story(QDir(folder).filePath(u"stories/en/tricky-title.story"_s));
    story.open(QIODevice::WriteOnly);
    story.write(storyFile);
}

// A copy of the service's content with one more English story.
void copyContentWithStory(const QString& folder, const QByteArray& storyFile)
{
    const QDir source(shippedContentDir());
    QDirIterator files(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // The path relative to the source is kept, so the copy has the same folders as the
        // original.
        const QString copy = QDir(folder).filePath(source.relativeFilePath(path));
        // QFile::copy() does not create folders, so the one for this file is made first.
        QDir().mkpath(QFileInfo(copy).path());
        QFile::copy(path, copy);
    }
    // Written last, when the copying has made the folder it goes into.
    writeTrickyStory(folder, storyFile);
}

} // namespace

class ServiceStoriesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each data row as well, not just once per test function.
    void init() { m_service = std::make_unique<ServiceHarness>(); }
    void cleanup() { m_service.reset(); }

    void everyLanguageHasCompleteStories_data();
    void everyLanguageHasCompleteStories();
    void unknownLanguageIsNotFound_data();
    void unknownLanguageIsNotFound();
    void readMarksBelongToTheirUser();
    void markingRefusals_data();
    void markingRefusals();
    void onlyAdministratorsRemoveStories();
    void sharePageOpensThePublicStory();
    void sharePageEscapesTheTitle();
    void coversAreArtworkWithoutText();
    void storiesOfAnEarlierDatabaseAreKept();

private:
    std::unique_ptr<ServiceHarness> m_service;
};

void ServiceStoriesTest::everyLanguageHasCompleteStories_data()
{
    QTest::addColumn<QString>("lang");
    QTest::newRow("English") << u"en"_s;
    QTest::newRow("Spanish") << u"es"_s;
}

void ServiceStoriesTest::everyLanguageHasCompleteStories()
{
    QFETCH(QString, lang);
    const Answer list = m_service->get(storiesPath(lang)); // logged out: readable, nothing marked
    QCOMPARE(list.statusCode(), 200);
    // Checked before the loop, which would pass without testing anything on an empty list.
    QVERIFY(list.resultArray().size() >= 2);
    for (const QJsonValue& value : list.resultArray()) {
        const QJsonObject story = value.toObject();
        QVERIFY(story[u"id"_s].toString().startsWith(lang + u'-'));
        QVERIFY(!story[u"title"_s].toString().isEmpty());
        // Levels are numbers from 0 to 5 in the answers, while story files name them: C2 is read
        // back as 5 further down.
        QVERIFY(story[u"level"_s].toInt() >= 0 && story[u"level"_s].toInt() <= 5);
        QVERIFY(story[u"verbs"_s].isArray() && story[u"adjectives"_s].isArray());
        // Compared as JSON values, not through toBool(), which would read a missing key as false
        // and let it pass.
        QCOMPARE(story[u"isRead"_s], QJsonValue(false));
        QCOMPARE(story[u"isPrivate"_s], QJsonValue(false));
        const QJsonArray paragraphs = story[u"paragraphs"_s].toArray();
        QVERIFY(!paragraphs.isEmpty());
        for (const QJsonValue& paragraph : paragraphs)
            QVERIFY(!paragraph[u"lines"_s].toArray().isEmpty());

        const QString image = story[u"image"_s].toString();
        QVERIFY2(image.startsWith(m_service->origin() + u"/covers/"_s), qPrintable(image));
        // The list gives a full URL but get() takes a path, so the origin is cut off, leaving
        // "/covers/" and the file name. The check above makes sure that the URL is long enough for
        // sliced().
        const Answer cover = m_service->get(image.sliced(m_service->origin().size()).toLatin1());
        QCOMPARE(cover.status, 200);
        QCOMPARE(cover.contentType, "image/png");
        // PNG data begins with the byte 0x89 and the letters PNG. The escape ends after 89 because
        // P is no hexadecimal digit.
        QVERIFY(cover.body.startsWith("\x89PNG"));
    }
}

void ServiceStoriesTest::unknownLanguageIsNotFound_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::newRow("stories") << QByteArray("GET") << QByteArray("/api/stories/fr");
    QTest::newRow("reading info") << QByteArray("GET") << QByteArray("/api/stories/fr/readingInfo");
    QTest::newRow("words") << QByteArray("GET") << QByteArray("/api/stories/fr/words?storyId=");
    // The story itself exists in English, so it is the language in the path that leads to 404.
    QTest::newRow("read mark") << QByteArray("PUT") << QByteArray("/api/stories/fr/en-the-last-train/read");
}

void ServiceStoriesTest::unknownLanguageIsNotFound()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    // Logged in, so that a missing login is not the reason for the refusal.
    QCOMPARE(m_service->call(method, target, m_service->logIn(u"anna@example.com"_s)).status, 404);
}

void ServiceStoriesTest::readMarksBelongToTheirUser()
{
    const QByteArray anna = m_service->logIn(u"anna@example.com"_s);
    const QByteArray ben = m_service->logIn(u"ben@example.com"_s);
    const QString id = u"en-the-night-baker"_s;

    QCOMPARE(m_service->call("PUT", "/api/stories/en/en-the-night-baker/read", anna).status, 200);
    // The same story is read as three viewers: Anna, who marked it, Ben, who did not, and someone
    // logged out.
    QCOMPARE(storyIn(m_service->get("/api/stories/en", anna), id)[u"isRead"_s], QJsonValue(true));
    QCOMPARE(storyIn(m_service->get("/api/stories/en", ben), id)[u"isRead"_s], QJsonValue(false));
    QCOMPARE(storyIn(m_service->get("/api/stories/en"), id)[u"isRead"_s], QJsonValue(false));
    QCOMPARE(m_service->get("/api/stories/en/readingInfo", anna).resultObject()[u"readStoriesCount"_s].toInt(), 1);
    // The count is kept for each language: one English story read leaves the Spanish count at 0.
    QCOMPARE(m_service->get("/api/stories/es/readingInfo", anna).resultObject()[u"readStoriesCount"_s].toInt(), 0);
    QCOMPARE(m_service->get("/api/stories/en/readingInfo", ben).resultObject()[u"readStoriesCount"_s].toInt(), 0);

    QCOMPARE(m_service->call("PUT", "/api/stories/en/en-the-night-baker/unread", anna).status, 200);
    // Taking the mark away has to show in both places, the story in the list and the count.
    QCOMPARE(storyIn(m_service->get("/api/stories/en", anna), id)[u"isRead"_s], QJsonValue(false));
    QCOMPARE(m_service->get("/api/stories/en/readingInfo", anna).resultObject()[u"readStoriesCount"_s].toInt(), 0);
}

void ServiceStoriesTest::markingRefusals_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    // Without a login the answer is 401, even though this story exists; the two rows below are
    // logged in and fail on the story instead.
    QTest::newRow("logged out") << false << QByteArray("/api/stories/en/en-the-night-baker/read") << 401;
    QTest::newRow("unknown story") << true << QByteArray("/api/stories/en/en-no-such-story/read") << 404;
    QTest::newRow("story of another language") << true << QByteArray("/api/stories/es/en-the-night-baker/read") << 404;
}

void ServiceStoriesTest::markingRefusals()
{
    QFETCH(bool, loggedIn);
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    const QByteArray token = loggedIn ? m_service->logIn(u"anna@example.com"_s) : QByteArray();
    QCOMPARE(m_service->call("PUT", target, token).status, status);
    // The refusal must also leave no mark, so the count is read with a login of its own, which the
    // logged-out row lacks.
    QCOMPARE(m_service->get("/api/stories/en/readingInfo", m_service->logIn(u"anna@example.com"_s))
                 .resultObject()[u"readStoriesCount"_s]
                 .toInt(),
        0);
}

void ServiceStoriesTest::onlyAdministratorsRemoveStories()
{
    const QByteArray learner = m_service->logIn(u"anna@example.com"_s);
    const QByteArray admin = m_service->logIn(ServiceHarness::adminEmail);
    const QByteArray target = "/api/stories/en/en-the-last-train";
    // Asks the service afresh at each call and without a token, so it shows what everyone sees at
    // that moment.
    const auto isListed
        = [this] { return !storyIn(m_service->get("/api/stories/en"), u"en-the-last-train"_s).isEmpty(); };

    QCOMPARE(m_service->call("DELETE", target, learner).status, 403);
    // Removing without a login gives 403, the same as for a learner, where marking as read gives
    // 401.
    QCOMPARE(m_service->call("DELETE", target).status, 403);
    QVERIFY(isListed());

    QCOMPARE(m_service->call("DELETE", target, admin).status, 200);
    QVERIFY(!isListed());
    // A removed story counts as unknown, so removing it twice gives 404 the second time.
    QCOMPARE(m_service->call("DELETE", target, admin).status, 404);

    // Loading the content again on start does not bring a removed story back.
    m_service->restart();
    QVERIFY(!isListed());
    // Another story is still listed, so the one above is missing because it was removed and not
    // because the list came back empty.
    QVERIFY(!storyIn(m_service->get("/api/stories/en"), u"en-the-night-baker"_s).isEmpty());
}

void ServiceStoriesTest::sharePageOpensThePublicStory()
{
    // Requested without a token, since a shared link has to open for people who have no account.
    const Answer page = m_service->get("/promo/stories/en/en-the-last-train");
    QCOMPARE(page.status, 200);
    QCOMPARE(page.contentType, "text/html; charset=utf-8");
    QVERIFY(page.body.contains("<h1>The Last Train</h1>"));
    // The link uses the app's own scheme and repeats the language and the id from the path of the
    // page.
    QVERIFY(page.body.contains("href=\"quillora://open/stories/en/en-the-last-train\""));

    QCOMPARE(m_service->get("/promo/stories/en/en-no-such-story").status, 404);
    // The story exists, but not under Spanish, so the language in the path has to match.
    QCOMPARE(m_service->get("/promo/stories/es/en-the-last-train").status, 404);
}

void ServiceStoriesTest::sharePageEscapesTheTitle()
{
    // Declared before the service, so the folder is removed only after the service that reads from
    // it is gone.
    QTemporaryDir content;
    copyContentWithStory(
        content.path(), "title: <script>alert(\"Tom & Jerry\")</script>\nlevel: A1\n\nHello.\n= Привет.\n");
    ServiceHarness service([&content](ServiceConfig& config) { config.contentDir = content.path(); });

    const Answer page = service.get("/promo/stories/en/en-tricky-title");
    QCOMPARE(page.status, 200);
    // Searches the whole page, so the title must be escaped wherever it appears, not just in the
    // heading.
    QVERIFY(!page.body.contains("<script>"));
    // Each special character is escaped exactly once: & becomes &amp; while the & of &lt; is not
    // escaped again.
    QVERIFY(page.body.contains("&lt;script&gt;alert(&quot;Tom &amp; Jerry&quot;)&lt;/script&gt;"));
}

void ServiceStoriesTest::coversAreArtworkWithoutText()
{
    QTemporaryDir content;
    copyContentWithStory(content.path(), "title: The First Title\nlevel: A1\n\nHello.\n= Привет.\n");
    ServiceHarness service([&content](ServiceConfig& config) { config.contentDir = content.path(); });
    const Answer before = service.get("/covers/en-tricky-title.png");
    QCOMPARE(before.status, 200);
    QCOMPARE(QImage::fromData(before.body, "PNG").size(), QSize(480, 640));

    // The same story with another title and level: the client draws those, the picture stays as it was.
    service.stop();
    writeTrickyStory(content.path(), "title: Quite Another Title\nlevel: C2\n\nHello.\n= Привет.\n");
    service.restart();
    const QJsonObject story = storyIn(service.get("/api/stories/en"), u"en-tricky-title"_s);
    // Title and level are checked first: they prove that the new file was loaded, without which an
    // unchanged picture would mean nothing.
    QCOMPARE(story[u"title"_s].toString(), u"Quite Another Title"_s);
    QCOMPARE(story[u"level"_s].toInt(), 5);
    // Compared byte for byte, so drawing a cover must give the same result each time for the same
    // story.
    QCOMPARE(service.get("/covers/en-tricky-title.png").body, before.body);

    // Covers of two stories differ, which rules out one picture served for all of them.
    QVERIFY(service.get("/covers/en-the-last-train.png").body != before.body);
}

void ServiceStoriesTest::storiesOfAnEarlierDatabaseAreKept()
{
    // Filled before the service starts, which then finds an existing database in its data folder.
    QTemporaryDir data;
    {
        // The stories table as it was before lines had translations.
        QSqlDatabase earlier = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"earlier"_s);
        // The name has to be the one the service opens in its data folder; otherwise it would
        // start with a new database and "en-kept" would be missing.
        earlier.setDatabaseName(QDir(data.path()).filePath(u"service.sqlite"_s));
        QVERIFY(earlier.open());
        QSqlQuery query(earlier);
        QVERIFY(
            query.exec(u"CREATE TABLE stories (seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE, "
                       u"lang TEXT NOT NULL, title TEXT NOT NULL, level INTEGER NOT NULL, paragraphs TEXT NOT NULL, "
                       u"verbs TEXT NOT NULL, adjectives TEXT NOT NULL, owner_id INTEGER, "
                       u"deleted INTEGER NOT NULL DEFAULT 0)"_s));
        QVERIFY(query.prepare(u"INSERT INTO stories (id, lang, title, level, paragraphs, verbs, adjectives) "
                              u"VALUES (?, ?, ?, ?, ?, ?, ?)"_s));
        // The values are bound in the order of the columns named above. Columns left out take
        // their defaults: no owner and not deleted. The paragraphs are in the older form, an array
        // of lines for each paragraph.
        for (const QVariant& value :
            QVariantList { u"en-kept"_s, u"en"_s, u"Kept"_s, 0, u"[[\"Kept.\"]]"_s, u"[]"_s, u"[]"_s })
            query.addBindValue(value);
        QVERIFY(query.exec());
    }
    // The block above has ended, so no QSqlDatabase or QSqlQuery uses the connection any more; Qt
    // requires this before a connection is removed.
    QSqlDatabase::removeDatabase(u"earlier"_s);

    ServiceHarness service([&data](ServiceConfig& config) { config.dataDir = data.path(); });
    const Answer stories = service.get("/api/stories/en");
    // The stored [["Kept."]] comes back as one paragraph object with a "lines" array. The
    // comparison is exact, so a further key, such as one for translations, would fail it.
    QCOMPARE(storyIn(stories, u"en-kept"_s)[u"paragraphs"_s],
        QJsonValue(QJsonArray { QJsonObject { { u"lines"_s, QJsonArray { u"Kept."_s } } } }));
    // The shipped stories are loaded next to the kept one, so the older table has to accept new
    // rows too.
    QVERIFY(!storyIn(stories, u"en-the-night-baker"_s).isEmpty());
}

QUILLORA_TEST_CLASS(ServiceStoriesTest, Gui);
#include "tst_service_stories.moc"
