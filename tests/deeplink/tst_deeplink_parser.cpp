#include "data/story_share_link.h"
#include "deeplink/deeplink_parser.h"
#include "platform/mail_draft.h"
#include "support/test_runner.h"

#include <QTest>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

// Which links name a story, and the links and mails the client makes to share one.
class DeeplinkParserTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parsesStoryLinks_data();
    void parsesStoryLinks();
    void shareLinkParsesBack();
    void shareLinkHoldsTheIdAsOneSegment_data();
    void shareLinkHoldsTheIdAsOneSegment();
    void mailDraftCarriesSubjectAndLinkEncoded();
};

void DeeplinkParserTest::parsesStoryLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("isStory");
    QTest::addColumn<QString>("langCode");
    QTest::addColumn<QString>("storyId");

    QTest::newRow("share link") << u"https://quillora.example/promo/stories/es/42"_s << true << u"es"_s << u"42"_s;
    QTest::newRow("custom scheme share link") << u"quillora://promo/stories/en/7"_s << true << u"en"_s << u"7"_s;
    QTest::newRow("extra segments and query")
        << u"https://x.example/stories/en/42/extra?from=mail#top"_s << true << u"en"_s << u"42"_s;
    QTest::newRow("any host") << u"http://elsewhere.test:81/stories/es/abc"_s << true << u"es"_s << u"abc"_s;
    QTest::newRow("upper-case code") << u"https://x.example/stories/EN/42"_s << false << QString() << QString();
    QTest::newRow("other language") << u"https://x.example/stories/de/42"_s << false << QString() << QString();
    QTest::newRow("one segment after stories") << u"https://x.example/stories/en"_s << false << QString() << QString();
    QTest::newRow("empty id") << u"https://x.example/stories/en/"_s << true << u"en"_s << QString();
    QTest::newRow("only the first stories counts")
        << u"https://x.example/a/stories/x/stories/en/42"_s << false << QString() << QString();
    QTest::newRow("stories as the host of a custom scheme")
        << u"quillora://stories/en/42"_s << false << QString() << QString();
    QTest::newRow("no path") << u"https://x.example"_s << false << QString() << QString();
    QTest::newRow("Stories is not stories") << u"https://x.example/Stories/en/42"_s << false << QString() << QString();
    QTest::newRow("percent-encoded id") << u"https://x.example/stories/es/a%20b%2Fc"_s << true << u"es"_s << u"a b/c"_s;
    QTest::newRow("percent-encoded segments")
        << u"https://x.example/%73tories/%65n/%C3%B1"_s << true << u"en"_s << u"ñ"_s;
    QTest::newRow("encoded dots") << u"https://x.example/stories/es/%2E%2E"_s << true << u"es"_s << u".."_s;
    QTest::newRow("decoded once") << u"https://x.example/stories/es/%2541"_s << true << u"es"_s << u"%41"_s;
}

void DeeplinkParserTest::parsesStoryLinks()
{
    QFETCH(QString, link);
    QFETCH(bool, isStory);
    QFETCH(QString, langCode);
    QFETCH(QString, storyId);

    const std::optional<StoryDeeplink> parsed = parseStoryDeeplinkFromUri(QUrl(link));
    QCOMPARE(parsed.has_value(), isStory);
    if (parsed) {
        QCOMPARE(parsed->langCode, langCode);
        QCOMPARE(parsed->storyId, storyId);
    }
}

void DeeplinkParserTest::shareLinkParsesBack()
{
    const QString link = storyShareLink(u"https://quillora.example"_s, u"es"_s, u"42"_s);
    QCOMPARE(link, u"https://quillora.example/promo/stories/es/42");
    QCOMPARE(parseStoryDeeplinkFromUri(QUrl(link)), (StoryDeeplink { u"es"_s, u"42"_s }));
}

void DeeplinkParserTest::shareLinkHoldsTheIdAsOneSegment_data()
{
    QTest::addColumn<QString>("storyId");
    QTest::addColumn<QString>("lastSegment"); // as the link holds it
    // The path once dot segments are resolved. A resolver decodes "%2E" as "." first (QUrl does, and browsers), so
    // no encoding keeps an id of one or two dots from acting as one: such a link leads at most to the stories' page.
    QTest::addColumn<QString>("resolvedPath");

    const QString path = u"/promo/stories/es/"_s;
    QTest::newRow("number") << u"42"_s << u"42"_s << path + u"42"_s;
    QTest::newRow("letters, hyphen and underscore") << u"abc-DEF_1"_s << u"abc-DEF_1"_s << path + u"abc-DEF_1"_s;
    QTest::newRow("space") << u"a b"_s << u"a%20b"_s << path + u"a%20b"_s;
    QTest::newRow("non-ASCII") << u"ñ"_s << u"%C3%B1"_s << path + u"%C3%B1"_s;
    QTest::newRow("percent sign") << u"%41"_s << u"%2541"_s << path + u"%2541"_s;
    const QString crafted = u"..%2F..%2Fapi%2Fauth%2Fsession%3Fx%3D1%23frag"_s;
    QTest::newRow("path, query and fragment") << u"../../api/auth/session?x=1#frag"_s << crafted << path + crafted;
    QTest::newRow("one dot") << u"."_s << u"%2E"_s << path;
    QTest::newRow("two dots") << u".."_s << u"%2E%2E"_s << u"/promo/stories"_s;
    QTest::newRow("three dots") << u"..."_s << u"%2E%2E%2E"_s << path + u"..."_s;
    QTest::newRow("dots among letters") << u"a..b"_s << u"a..b"_s << path + u"a..b"_s;
    QTest::newRow("empty") << QString() << QString() << path;
}

void DeeplinkParserTest::shareLinkHoldsTheIdAsOneSegment()
{
    QFETCH(QString, storyId);
    QFETCH(QString, lastSegment);
    QFETCH(QString, resolvedPath);

    const QString link = storyShareLink(u"https://quillora.example"_s, u"es"_s, storyId);
    QCOMPARE(link, u"https://quillora.example/promo/stories/es/"_s + lastSegment);
    // The link stays on the public site's stories, with no query or fragment of the id's making.
    const QUrl url(link, QUrl::StrictMode);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    QCOMPARE(url.host(), u"quillora.example");
    QVERIFY(!url.hasQuery());
    QVERIFY(!url.hasFragment());
    QCOMPARE(url.adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyEncoded), resolvedPath);
    // And it parses back to the same story.
    QCOMPARE(parseStoryDeeplinkFromUri(url), (StoryDeeplink { u"es"_s, storyId }));
}

void DeeplinkParserTest::mailDraftCarriesSubjectAndLinkEncoded()
{
    const QString link = u"https://q.example/promo/stories/es/4&2?x=1"_s;
    const QUrl mail = mailDraftUrl(u"История"_s, link);
    QCOMPARE(mail.scheme(), u"mailto");
    const QByteArray encoded = mail.toEncoded();
    QVERIFY2(
        encoded.startsWith("mailto:?subject=%D0%98%D1%81%D1%82%D0%BE%D1%80%D0%B8%D1%8F&body="), encoded.constData());
    // The link's own & and ? cannot end the body or start a new field.
    QVERIFY2(!encoded.mid(encoded.indexOf("body=")).contains('&'), encoded.constData());
    const QUrlQuery query(mail);
    QCOMPARE(query.queryItemValue(u"subject"_s, QUrl::FullyDecoded), u"История");
    QCOMPARE(query.queryItemValue(u"body"_s, QUrl::FullyDecoded), link);
}

QUILLORA_TEST_CLASS(DeeplinkParserTest, None);
#include "tst_deeplink_parser.moc"
