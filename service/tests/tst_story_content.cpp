#include "domain/catalogue.h"
#include "domain/content_library.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class StoryContentTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void storyFileIsRead();
    void faultyStoryFileNamesItsLine_data();
    void faultyStoryFileNamesItsLine();
    void writingTemplatesNeedEverySection();
    void personalStoryHoldsEveryWord();
    void shippedContentIsComplete();
    void faultyContentNamesItsFile();
};

void StoryContentTest::storyFileIsRead()
{
    const StoryRecord story = StoryFile::parse(u"# a comment\r\n"
                                               u"title:  The Night Baker \r\n"
                                               u"level: B2\r\n"
                                               u"verbs: bake, sleep ,, open\r\n"
                                               u"\r\n"
                                               u"Omar is a baker.\r\n"
                                               u"He works at night.\r\n"
                                               u"\r\n\r\n"
                                               u"# between paragraphs\r\n"
                                               u"The shop is warm.\r\n"_s);
    QCOMPARE(story.title, u"The Night Baker"_s);
    QCOMPARE(story.level, 3);
    QCOMPARE(story.verbs, (QStringList { u"bake"_s, u"sleep"_s, u"open"_s }));
    QCOMPARE(story.adjectives, QStringList());
    QCOMPARE(story.paragraphs,
        (QList<QStringList> { { u"Omar is a baker."_s, u"He works at night."_s }, { u"The shop is warm."_s } }));
}

void StoryContentTest::faultyStoryFileNamesItsLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    QTest::newRow("no title") << u"level: A1\n\nText.\n"_s << u"line 1: the title is missing"_s;
    QTest::newRow("no level") << u"title: T\n\nText.\n"_s << u"line 1: the level is missing"_s;
    QTest::newRow("level as a number") << u"title: T\nlevel: 2\n\nText.\n"_s << u"line 2: level must be one of"_s;
    QTest::newRow("unknown key") << u"title: T\nlevel: A1\nauthor: me\n\nText.\n"_s << u"line 3: unknown key"_s;
    QTest::newRow("key twice") << u"title: T\ntitle: U\nlevel: A1\n\nText.\n"_s << u"line 2: \"title\" given twice"_s;
    QTest::newRow("no colon") << u"title: T\nlevel A1\n\nText.\n"_s << u"line 2: expected"_s;
    QTest::newRow("no text") << u"title: T\nlevel: A1\n\n# only a comment\n"_s << u"the story has no text"_s;
}

void StoryContentTest::faultyStoryFileNamesItsLine()
{
    QFETCH(QString, text);
    QFETCH(QString, problem);
    try {
        StoryFile::parse(text);
        QFAIL("the file was accepted");
    } catch (const ContentError& error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains(problem), error.what());
    }
}

void StoryContentTest::writingTemplatesNeedEverySection()
{
    const QString complete
        = u"[personal title]\nT\n[opening]\nO {title}\n[middle]\nM\n[words]\nW {word}\n[closing]\nC\n"_s;
    QCOMPARE(StoryWriter::Templates::parse(complete).personalTitle, u"T"_s);
    QVERIFY_THROWS_EXCEPTION(ContentError, StoryWriter::Templates::parse(QString(complete).remove(u"[middle]\nM\n"_s)));
    QVERIFY_THROWS_EXCEPTION(ContentError, StoryWriter::Templates::parse(u"stray line\n"_s + complete));
}

void StoryContentTest::personalStoryHoldsEveryWord()
{
    const StoryWriter writer({ { u"en"_s,
        StoryWriter::Templates::parse(
            u"[personal title]\nNew words\n[opening]\nOn {title}.\n[middle]\nM\n[words]\nA {word}.\nB {word}.\n[closing]\nEnd.\n"_s) } });
    const StoryRecord story = writer.writePersonal(u"en"_s, 4, { u"one"_s, u"two"_s, u"three"_s, u"four"_s });
    QCOMPARE(story.title, u"New words"_s);
    QCOMPARE(story.level, 4);
    QCOMPARE(story.paragraphs,
        (QList<QStringList> {
            { u"On New words."_s }, { u"A one."_s, u"B two."_s, u"A three."_s }, { u"B four."_s }, { u"End."_s } }));

    const StoryRecord published = writer.writePublic(u"en"_s, 0, u"Snow in July"_s);
    QCOMPARE(published.title, u"Snow in July"_s);
    QCOMPARE(published.paragraphs.first(), QStringList { u"On Snow in July."_s });
}

void StoryContentTest::shippedContentIsComplete()
{
    const ContentLibrary content(QStringLiteral(QUILLORA_SERVICE_CONTENT_DIR));
    QSet<QString> ids;
    for (const Language& language : Catalogue::languages()) {
        qsizetype count = 0;
        for (const StoryRecord& story : content.stories()) {
            ids.insert(story.id);
            count += story.lang == language.code ? 1 : 0;
        }
        QVERIFY2(count >= 2, qPrintable(language.code));
        QVERIFY(content.writingTemplates().contains(language.code));
    }
    QCOMPARE(ids.size(), content.stories().size());
    QVERIFY(content.titles().size() >= 8);
    for (const StoryTitle& title : content.titles())
        QVERIFY(!title.in(u"es"_s).isEmpty() && title.in(u"es"_s) != title.title);
}

void StoryContentTest::faultyContentNamesItsFile()
{
    QTemporaryDir folder;
    const QDir content(folder.path());
    const QDir shipped(QStringLiteral(QUILLORA_SERVICE_CONTENT_DIR));
    content.mkpath(u"writing"_s);
    for (const QString& path : { u"titles.txt"_s, u"writing/en.txt"_s, u"writing/es.txt"_s })
        QVERIFY(QFile::copy(shipped.filePath(path), content.filePath(path)));
    for (const QString& path :
        { u"stories/en/good.story"_s, u"stories/es/bueno.story"_s, u"stories/es/malo.story"_s }) {
        content.mkpath(QFileInfo(content.filePath(path)).path());
        QFile file(content.filePath(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(path.endsWith(u"malo.story") ? "title: Malo\n\nSin nivel.\n" : "title: T\nlevel: A1\n\nText.\n");
    }
    try {
        ContentLibrary library(folder.path());
        QFAIL("faulty content was accepted");
    } catch (const ContentError& error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains(u"stories/es/malo.story: line 1: the level is missing"_s),
            error.what());
    }
}

QTEST_MAIN(StoryContentTest)
#include "tst_story_content.moc"
