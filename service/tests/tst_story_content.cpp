/*
 * Checks the parsers of the content formats (stories, writing templates, glossaries), the writer
 * that fills the templates, and the content that ships with the service. The parser tests use
 * short inline texts. Each table of faults is a pair of slots: the one ending in _data fills the
 * rows, and its partner passes each row's text to a parser through expectContentError. The
 * shipped… tests load a ContentLibrary from shippedContentDir() and look for gaps across every
 * language in the Catalogue. The last test builds a content folder of its own and breaks one file
 * at a time.
 */
#include "base/service_config.h"
#include "domain/catalogue.h"
#include "domain/content_library.h"
#include "domain/story_file.h"
#include "domain/story_writer.h"
#include "support/test_runner.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Writing templates with one set for A1 … B2 and another for C1 and C2.
const QString twoTierTemplates = u"[personal title A1-B2]\nNew words\n"
                                 u"[personal title C1-C2]\nA notebook of words\n"
                                 u"[opening]\nOn {title}.\n= О {title}.\n"
                                 u"[middle]\nM.\n= С.\n"
                                 u"[words A1-B2]\nA {word}.\n= А {word}, {translation}.\nB {word}.\n= Б {word}.\n"
                                 u"[words C1-C2]\nRich {word}.\n= Богатое {word}, {translation}.\n"
                                 u"[closing]\nEnd.\n= Конец.\n"_s;

// Passes when parse throws a ContentError whose message contains problem, so a row may give just
// the telling part of the message. Another exception type is not caught here. QFAIL and QVERIFY2
// normally return only from this helper, so a caller with further steps carries on after a
// failure.
template <typename Parse> void expectContentError(Parse parse, const QString& problem)
{
    try {
        parse();
        QFAIL("the content was accepted");
    } catch (const ContentError& error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains(problem), error.what());
    }
}

// The columns must exist before the first newRow, and their names and types must match the QFETCH
// lines of the slots that read them.
void addFaultRows()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
}

// Every text a reader of the language can tap: story lines, their verbs and adjectives, the writing templates
// (placeholders left out) and the titles of coming public stories.
QStringList tappableTexts(const ContentLibrary& content, const QString& lang)
{
    QStringList texts;
    for (const StoryRecord& story : content.stories()) {
        if (story.lang != lang)
            continue;
        texts << story.title << story.verbs << story.adjectives;
        for (const QStringList& lines : story.paragraphs)
            texts << lines;
    }
    // Without this removal keysIn would take the placeholder names for words, and the glossary
    // would need entries for them. "On {title}." leaves "On .".
    static const QRegularExpression placeholder(u"\\{\\w+\\}"_s);
    const WritingTemplates templates = content.writingTemplates().value(lang);
    // A set that serves several levels is added once for each of them. The repeats do no harm,
    // because the caller drops duplicates before it lists missing words.
    for (qint64 level = 0; level < Catalogue::levelNames().size(); ++level) {
        const WritingTemplates::Set& set = templates.forLevel(level);
        texts << set.personalTitle;
        for (const QList<TranslatedLine>* lines : { &set.opening, &set.middle, &set.wordLines, &set.closing }) {
            // Only the text is taken, not its translation. The line is const and remove() edits in
            // place, hence the QString copy.
            for (const TranslatedLine& line : *lines)
                texts << QString(line.text).remove(placeholder);
        }
    }
    // Titles are not filtered by language as the stories are: each one is asked for its form in
    // lang.
    for (const StoryTitle& title : content.titles())
        texts << title.in(lang);
    return texts;
}

} // namespace

// Qt Test calls a slot named like a test plus _data to get that test's rows, so the two names must
// stay in step. A Q_OBJECT class in a .cpp file also needs the .moc include at the end.
class StoryContentTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void storyFileIsRead();
    void faultyStoryFileNamesItsLine_data();
    void faultyStoryFileNamesItsLine();
    void writingTemplatesAreChosenByLevel();
    void faultyWritingTemplatesNameTheirLine_data();
    void faultyWritingTemplatesNameTheirLine();
    void writerFillsLinesAndTranslations();
    void glossaryFindsEntriesByAnyForm();
    void glossaryEntriesShortOfExamplesShareSentences();
    void faultyGlossaryNamesItsLine_data();
    void faultyGlossaryNamesItsLine();
    void shippedStoriesCoverEveryLevel();
    void shippedGlossaryCoversEveryWord();
    void shippedGlossaryEntriesAreComplete();
    void faultyContentNamesItsFile();
};

// One text holds the liberties the format allows: CRLF line ends, spaces around values, an empty
// list item, several blank lines between paragraphs, a comment between a line and its translation,
// and "=" with no space after it.
void StoryContentTest::storyFileIsRead()
{
    const StoryRecord story = StoryFile::parse(u"# a comment\r\n"
                                               u"title:  The Night Baker \r\n"
                                               u"level: B2\r\n"
                                               u"verbs: bake, sleep ,, open\r\n"
                                               u"\r\n"
                                               u"Omar is a baker.\r\n"
                                               u"= Омар — пекарь.\r\n"
                                               u"He works at night.\r\n"
                                               u"# between a line and its translation\r\n"
                                               u"=Он работает ночью. \r\n"
                                               u"\r\n\r\n"
                                               u"The shop is warm.\r\n"
                                               u"= В лавке тепло.\r\n"_s);
    QCOMPARE(story.title, u"The Night Baker"_s);
    // Levels are kept as indexes into A1, A2, B1, B2, C1, C2, so B2 is 3.
    QCOMPARE(story.level, 3);
    // "bake, sleep ,, open" gives three verbs: items are trimmed and the empty one between the
    // commas is dropped.
    QCOMPARE(story.verbs, (QStringList { u"bake"_s, u"sleep"_s, u"open"_s }));
    // The text has no adjectives key; leaving it out gives an empty list, not an error, unlike the
    // title and the level.
    QCOMPARE(story.adjectives, QStringList());
    QCOMPARE(story.paragraphs,
        (QList<QStringList> { { u"Omar is a baker."_s, u"He works at night."_s }, { u"The shop is warm."_s } }));
    // Translations have the same shape as the paragraphs: the line at [0][1] has its translation
    // at [0][1].
    QCOMPARE(story.translations,
        (QList<QStringList> { { u"Омар — пекарь."_s, u"Он работает ночью."_s }, { u"В лавке тепло."_s } }));
    QCOMPARE(story.translationOf(u"He works at night."_s), u"Он работает ночью."_s);
    // A sentence that is not in the story gives an empty string.
    QCOMPARE(story.translationOf(u"He works at noon."_s), QString());
}

// Comments and blank lines count towards the line numbers. Some rows also leave "Text."
// untranslated, which shows that a fault in the header is named before one in the body.
void StoryContentTest::faultyStoryFileNamesItsLine_data()
{
    addFaultRows();
    QTest::newRow("no title") << u"level: A1\n\nText.\n= Текст.\n"_s << u"line 1: the title is missing"_s;
    QTest::newRow("no level") << u"title: T\n\nText.\n= Текст.\n"_s << u"line 1: the level is missing"_s;
    QTest::newRow("level as a number") << u"title: T\nlevel: 2\n\nText.\n"_s << u"line 2: level must be one of"_s;
    QTest::newRow("unknown key") << u"title: T\nlevel: A1\nauthor: me\n\nText.\n"_s << u"line 3: unknown key"_s;
    QTest::newRow("key twice") << u"title: T\ntitle: U\nlevel: A1\n\nText.\n"_s << u"line 2: \"title\" given twice"_s;
    QTest::newRow("no colon") << u"title: T\nlevel A1\n\nText.\n"_s << u"line 2: expected"_s;
    QTest::newRow("no text") << u"title: T\nlevel: A1\n\n# only a comment\n"_s << u"the story has no text"_s;
    QTest::newRow("line without translation")
        << u"title: T\nlevel: A1\n\nOne.\n= Один.\nTwo.\n\nThree.\n= Три.\n"_s << u"line 6: no translation"_s;
    QTest::newRow("last line without translation")
        << u"title: T\nlevel: A1\n\nOne.\n= Один.\nTwo.\n"_s << u"line 6: no translation"_s;
    QTest::newRow("translation of nothing")
        << u"title: T\nlevel: A1\n\nOne.\n= Один.\n= Ещё один.\n"_s << u"line 6: a translation must follow"_s;
    QTest::newRow("empty translation") << u"title: T\nlevel: A1\n\nOne.\n=  \n"_s
                                       << u"line 5: the translation is empty"_s;
}

void StoryContentTest::faultyStoryFileNamesItsLine()
{
    QFETCH(QString, text);
    QFETCH(QString, problem);
    // The lambda puts off the parsing until the helper is inside its try block. Calling parse in
    // the argument itself would throw before the helper starts.
    expectContentError([&text] { StoryFile::parse(text); }, problem);
}

// Levels 0 to 3 fall in A1-B2, and 4 and 5 in C1-C2. Both edges of the split are checked, at 3 and
// 4.
void StoryContentTest::writingTemplatesAreChosenByLevel()
{
    const WritingTemplates templates = WritingTemplates::parse(twoTierTemplates);
    QCOMPARE(templates.forLevel(0).personalTitle, u"New words"_s);
    QCOMPARE(templates.forLevel(3).personalTitle, u"New words"_s);
    QCOMPARE(templates.forLevel(4).personalTitle, u"A notebook of words"_s);
    // One word line here, against two in the A1-B2 set, shows that the sets are kept apart and not
    // merged.
    QCOMPARE(templates.forLevel(5).wordLines.size(), 1);
    // The parser leaves the placeholders as they are; StoryWriter fills them in.
    QCOMPARE(templates.forLevel(5).wordLines.first().translation, u"Богатое {word}, {translation}."_s);
    // [closing] names no levels, so it holds for all of them, level 2 included.
    QCOMPARE(templates.forLevel(2).closing.first().text, u"End."_s);
}

// Each row makes one change to a good text, so a single fault is left to find. The templates are
// const and replace() edits in place, so it works on a copy.
void StoryContentTest::faultyWritingTemplatesNameTheirLine_data()
{
    addFaultRows();
    // With [words A1-B2] and [words C2] only C1 is left uncovered. No section is at fault by
    // itself, so the expected text names the level and not a line.
    QTest::newRow("a level without the section")
        << QString(twoTierTemplates).replace(u"[words C1-C2]"_s, u"[words C2]"_s) << u"[words] is missing for C1"_s;
    QTest::newRow("a level given twice") << QString(twoTierTemplates).replace(u"[words C1-C2]"_s, u"[words B2-C2]"_s)
                                         << u"line 16: [words] is given twice for B2"_s;
    QTest::newRow("a line before the first section")
        << u"stray line\n"_s + twoTierTemplates << u"line 1: a line comes before the first section"_s;
    QTest::newRow("an unknown section") << twoTierTemplates + u"[ending]\nX\n"_s << u"unknown section \"ending\""_s;
    QTest::newRow("levels backwards") << QString(twoTierTemplates).replace(u"[words C1-C2]"_s, u"[words C2-C1]"_s)
                                      << u"the levels run backwards"_s;
    QTest::newRow("a template line without translation")
        << QString(twoTierTemplates).replace(u"= Конец.\n"_s, QString()) << u"no translation"_s;
    QTest::newRow("two personal titles") << QString(twoTierTemplates).replace(u"New words\n"_s, u"New\nWords\n"_s)
                                         << u"line 1: the personal title is one line"_s;
}

void StoryContentTest::faultyWritingTemplatesNameTheirLine()
{
    QFETCH(QString, text);
    QFETCH(QString, problem);
    expectContentError([&text] { WritingTemplates::parse(text); }, problem);
}

void StoryContentTest::writerFillsLinesAndTranslations()
{
    const StoryWriter writer({ { u"en"_s, WritingTemplates::parse(twoTierTemplates) } });
    // "two" has no translation, to show what the writer puts in its place.
    const QList<StoryWord> words { { u"one"_s, u"один"_s }, { u"two"_s, QString() }, { u"three"_s, u"три"_s },
        { u"four"_s, u"четыре"_s } };

    // Level 1 uses the A1-B2 set with its two word lines, A and B. They take turns over the four
    // words: A one, B two, A three, B four. A paragraph holds three words, so "four" starts a new
    // one, yet the turn goes on from the word before and does not restart at A. The middle section
    // is not used in a story about words.
    const StoryRecord personal = writer.writePersonal(u"en"_s, 1, words);
    QCOMPARE(personal.title, u"New words"_s);
    QCOMPARE(personal.level, 1);
    QCOMPARE(personal.paragraphs,
        (QList<QStringList> {
            { u"On New words."_s }, { u"A one."_s, u"B two."_s, u"A three."_s }, { u"B four."_s }, { u"End."_s } }));
    // Only {translation} brings in a translated word: {word} and {title} keep the learner's
    // language in the translated lines too. "Б two." shows no gap, because its template has no
    // {translation}.
    QCOMPARE(personal.translations,
        (QList<QStringList> { { u"О New words."_s }, { u"А one, один."_s, u"Б two."_s, u"А three, три."_s },
            { u"Б four."_s }, { u"Конец."_s } }));

    // Level 5 takes the C1-C2 set, whose word line does ask for a translation. Paragraph 0 is the
    // opening, so the words are at index 1.
    const StoryRecord rich = writer.writePersonal(u"en"_s, 5, { { u"two"_s, QString() } });
    QCOMPARE(rich.title, u"A notebook of words"_s);
    QCOMPARE(rich.paragraphs[1], QStringList { u"Rich two."_s });
    QCOMPARE(rich.translations[1], QStringList { u"Богатое two, two."_s }); // no translation: the word itself

    // A public story has no words: the middle section stands where they would be, and the given
    // title replaces the personal one.
    const StoryRecord published = writer.writePublic(u"en"_s, 0, u"Snow in July"_s);
    QCOMPARE(published.title, u"Snow in July"_s);
    QCOMPARE(published.paragraphs, (QList<QStringList> { { u"On Snow in July."_s }, { u"M."_s }, { u"End."_s } }));
    QCOMPARE(published.translations, (QList<QStringList> { { u"О Snow in July."_s }, { u"С."_s }, { u"Конец."_s } }));
}

// An entry line reads forms | part of speech | translations | definition, and a "- " line adds an
// example to the entry above it.
void StoryContentTest::glossaryFindsEntriesByAnyForm()
{
    const Glossary glossary = Glossary::parse(u"# a comment\n\n"
                                              u"bake, bakes, baked | verb | печь, выпекать | to cook in an oven\n"
                                              u"- He bakes bread. = Он печёт хлеб.\n"
                                              u"o'clock | adv | часов | used to say the time\n"
                                              u"casa | noun f | дом | lugar donde se vive\n"
                                              u"sound | noun | звук | what you hear\n"
                                              u"sound, sounds | verb | звучать | to make a sound\n"_s);
    // The lookup ignores case and accepts any listed form; the first form becomes the headword.
    const QList<GlossaryEntry> baked = glossary.entriesOf(u"BAKED"_s);
    QCOMPARE(baked.size(), 1);
    QCOMPARE(baked.first().headword, u"bake"_s);
    QCOMPARE(baked.first().translations, (QStringList { u"печь"_s, u"выпекать"_s }));
    QCOMPARE(baked.first().partOfSpeechName(), u"глагол"_s);
    QCOMPARE(baked.first().examples, (QList<UsageExample> { { u"He bakes bread."_s, u"Он печёт хлеб."_s } }));
    // Keys drop the apostrophe, so "o'clock" is found as "oclock" while the headword keeps its
    // spelling.
    QCOMPARE(glossary.entriesOf(u"oclock"_s).first().headword, u"o'clock"_s);
    QCOMPARE(glossary.entriesOf(u"casa"_s).first().partOfSpeechName(), u"существительное, женский род"_s);
    // Both entries list "sound", but only the verb lists "sounds".
    QCOMPARE(glossary.entriesOf(u"sound"_s).size(), 2);
    QCOMPARE(glossary.entriesOf(u"sounds"_s).size(), 1);
    // A word that occurs only in an example has no entry of its own.
    QVERIFY(glossary.entriesOf(u"bread"_s).isEmpty());

    // A key is in lower case, keeps its accents and loses punctuation; the hyphen goes without
    // splitting the word in two.
    QCOMPARE(Glossary::keyOf(u"«¿Dónde-Está?»"_s), u"dóndeestá"_s);
    // keysIn splits at spaces. The dash that stands alone leaves nothing after folding, so it
    // gives no key.
    QCOMPARE(
        Glossary::keysIn(u"Don't  go — Omar's bread!"_s), (QStringList { u"dont"_s, u"go"_s, u"omars"_s, u"bread"_s }));
}

void StoryContentTest::glossaryEntriesShortOfExamplesShareSentences()
{
    Glossary glossary = Glossary::parse(u"cat, cats | noun | кошка | an animal\n"
                                        u"- The cat sleeps. = Кошка спит.\n"
                                        u"- Two cats play. = Две кошки играют.\n"
                                        u"sleep, sleeps | verb | спать | to rest\n"
                                        u"roof | noun | крыша | the top of a house\n"
                                        u"sound | noun | звук | what you hear\n"
                                        u"sound | verb | звучать | to make a sound\n"
                                        u"loud | adj | громкий | not quiet\n"
                                        u"- A loud sound. = Громкий звук.\n"_s);
    glossary.addExamplesFrom({ { u"A cat on the roof."_s, u"Кошка на крыше."_s },
        { u"It sleeps on the roof."_s, u"Она спит на крыше."_s } });
    const auto examplesOf = [&glossary](const QString& word) {
        // The local list keeps the entries alive while the loop walks the examples of the first.
        // The word must have an entry, as first() may not be called on an empty list.
        const QList<GlossaryEntry> entries = glossary.entriesOf(word);
        QStringList texts;
        for (const UsageExample& example : entries.first().examples)
            texts.append(example.text);
        return texts;
    };
    // An entry with its two examples keeps them; the others take the given sentences first, then other examples.
    QCOMPARE(examplesOf(u"cats"_s), (QStringList { u"The cat sleeps."_s, u"Two cats play."_s }));
    // "roof" starts with no examples, and the two given sentences fill it.
    QCOMPARE(examplesOf(u"roof"_s), (QStringList { u"A cat on the roof."_s, u"It sleeps on the roof."_s }));
    // "sleep" finds one given sentence, through its form "sleeps", and takes the second from the
    // examples of "cat".
    QCOMPARE(examplesOf(u"sleeps"_s), (QStringList { u"It sleeps on the roof."_s, u"The cat sleeps."_s }));
    // "loud" is in no sentence but its own example. It stays at one and does not take the same
    // sentence twice.
    QCOMPARE(examplesOf(u"loud"_s), (QStringList { u"A loud sound."_s }));
    // "sound" belongs to two entries: neither takes a sentence through it.
    for (const GlossaryEntry& entry : glossary.entriesOf(u"sound"_s))
        QVERIFY(entry.examples.isEmpty());
}

void StoryContentTest::faultyGlossaryNamesItsLine_data()
{
    addFaultRows();
    QTest::newRow("three fields") << u"cat | noun | кошка\n"_s << u"line 1: expected \"forms | part of speech"_s;
    QTest::newRow("unknown part of speech")
        << u"cat | animal | кошка | an animal\n"_s << u"line 1: unknown part of speech \"animal\""_s;
    // A gender is accepted after "noun" only; with a verb the whole field counts as unknown.
    QTest::newRow("gender of a verb") << u"ir | verb f | идти | moverse\n"_s << u"unknown part of speech \"verb f\""_s;
    // The comma separates two empty items. Both are dropped, which leaves no translation.
    QTest::newRow("no translation") << u"cat | noun | , | an animal\n"_s << u"may not be empty"_s;
    // A dash folds to an empty key, so no lookup could ever reach that form.
    QTest::newRow("a form without letters") << u"cat, — | noun | кошка | an animal\n"_s << u"has no letters"_s;
    // A headword may repeat with another part of speech, as "sound" does above. Here both the part
    // of speech and the gender agree, so the other translation and definition do not help.
    QTest::newRow("an entry twice") << u"cat | noun | кошка | an animal\n\ncat | noun | кот | a pet\n"_s
                                    << u"line 3: \"cat\" has an entry of this part of speech and gender already"_s;
    QTest::newRow("an example first") << u"- A cat. = Кошка.\n"_s << u"line 1: an example comes before"_s;
    QTest::newRow("an example without translation")
        << u"cat | noun | кошка | an animal\n- A cat.\n"_s << u"line 2: expected \"- example = translation\""_s;
    QTest::newRow("three examples") << u"cat | noun | кошка | an animal\n- A. = А.\n- B. = Б.\n- C. = В.\n"_s
                                    << u"line 4: an entry has at most 2 examples"_s;
}

void StoryContentTest::faultyGlossaryNamesItsLine()
{
    QFETCH(QString, text);
    QFETCH(QString, problem);
    expectContentError([&text] { Glossary::parse(text); }, problem);
}

// For each language, every level needs at least two stories, and each story needs three to eight
// paragraphs, verbs and adjectives.
void StoryContentTest::shippedStoriesCoverEveryLevel()
{
    const ContentLibrary content(shippedContentDir());
    QSet<QString> ids;
    for (const Language& language : Catalogue::languages()) {
        // This constructor fills the list with zeros, one counter per level, so story.level can
        // index it directly.
        QList<qsizetype> storiesByLevel(Catalogue::levelNames().size());
        for (const StoryRecord& story : content.stories()) {
            if (story.lang != language.code)
                continue;
            ids.insert(story.id);
            ++storiesByLevel[story.level];
            QVERIFY2(story.paragraphs.size() >= 3 && story.paragraphs.size() <= 8, qPrintable(story.id));
            QVERIFY2(!story.verbs.isEmpty() && !story.adjectives.isEmpty(), qPrintable(story.id));
        }
        for (qsizetype level = 0; level < storiesByLevel.size(); ++level) {
            QVERIFY2(storiesByLevel[level] >= 2, qPrintable(language.code + u' ' + Catalogue::levelNames()[level]));
        }
        QVERIFY(content.writingTemplates().contains(language.code));
        QVERIFY(content.glossaries().contains(language.code));
    }
    // Equal counts prove two things: no two stories share an id, even across languages, and no
    // story has a language missing from the Catalogue, since the loop would have skipped it.
    QCOMPARE(ids.size(), content.stories().size());
    QVERIFY(content.titles().size() >= 8);
    for (const StoryTitle& title : content.titles())
        QVERIFY(!title.in(u"es"_s).isEmpty() && title.in(u"es"_s) != title.title);
}

void StoryContentTest::shippedGlossaryCoversEveryWord()
{
    // The reader sends a tapped word with only these letters and digits kept; the glossary's keys must agree.
    static const QRegularExpression clientKey(u"\\A[a-z0-9áéíóúüñ]+\\z"_s);
    const ContentLibrary content(shippedContentDir());
    for (const Language& language : Catalogue::languages()) {
        const Glossary glossary = content.glossaries().value(language.code);
        // Gaps are collected over all texts before anything is checked, so one run lists every
        // missing word of the language.
        QStringList missing;
        QStringList foreignLetters;
        for (const QString& text : tappableTexts(content, language.code)) {
            for (const QString& key : Glossary::keysIn(text)) {
                if (!clientKey.match(key).hasMatch())
                    foreignLetters.append(key);
                else if (glossary.entriesOf(key).isEmpty())
                    missing.append(key);
            }
        }
        missing.removeDuplicates();
        QVERIFY2(foreignLetters.isEmpty(), qPrintable(language.code + u": "_s + foreignLetters.join(u", ")));
        QVERIFY2(missing.isEmpty(), qPrintable(language.code + u" lacks: "_s + missing.join(u", ")));
    }
}

void StoryContentTest::shippedGlossaryEntriesAreComplete()
{
    const ContentLibrary content(shippedContentDir());
    for (const Language& language : Catalogue::languages()) {
        const Glossary glossary = content.glossaries().value(language.code);
        for (const GlossaryEntry& entry : glossary.entries()) {
            const QString name = language.code + u": "_s + entry.headword;
            // Exactly this number is asked for, so an entry that is still short of examples fails,
            // as "loud" would in the test above.
            QVERIFY2(entry.examples.size() == Glossary::examplesPerEntry, qPrintable(name));
            for (const UsageExample& example : entry.examples)
                QVERIFY2(!example.translation.isEmpty(), qPrintable(name));
            // Spanish nouns need their gender for "un" and "una"; English ones have none.
            const bool needsGender = language.code == u"es" && entry.partOfSpeech == PartOfSpeech::Noun;
            // Comparing the two conditions catches both mistakes: a Spanish noun without a gender,
            // and a gender on anything else, such as an English noun.
            QVERIFY2((entry.gender != Gender::None) == needsGender, qPrintable(name));
        }
    }
}

// The folder gets copies of the shipped titles, templates and glossaries but tiny stories of its
// own, so the only faults are the ones planted here.
void StoryContentTest::faultyContentNamesItsFile()
{
    QTemporaryDir folder;
    const QDir content(folder.path());
    const QDir shipped(shippedContentDir());
    for (const QString& path :
        { u"titles.txt"_s, u"writing/en.txt"_s, u"writing/es.txt"_s, u"glossary/en.txt"_s, u"glossary/es.txt"_s }) {
        // QFile::copy does not create folders, so the parent of each file must be made first.
        content.mkpath(QFileInfo(content.filePath(path)).path());
        QVERIFY(QFile::copy(shipped.filePath(path), content.filePath(path)));
    }
    for (const QString& path :
        { u"stories/en/good.story"_s, u"stories/es/bueno.story"_s, u"stories/es/malo.story"_s }) {
        content.mkpath(QFileInfo(content.filePath(path)).path());
        // The file is closed, and so written out, when it leaves scope at the end of each pass,
        // before the library reads the folder.
        QFile file(content.filePath(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(path.endsWith(u"malo.story") ? "title: Malo\n\nSin nivel.\n= Без уровня.\n"
                                                : "title: T\nlevel: A1\n\nText.\n= Текст.\n");
    }
    // The path in the message is relative to the content folder, and the parser's own message with
    // its line number follows it.
    expectContentError(
        [&folder] { ContentLibrary library(folder.path()); }, u"stories/es/malo.story: line 1: the level is missing"_s);

    // With the bad story gone, the glossary is the only faulty file left to report.
    QFile::remove(content.filePath(u"stories/es/malo.story"_s));
    QFile glossary(content.filePath(u"glossary/es.txt"_s));
    // Append keeps the shipped entries. The line number of the new one depends on their length, so
    // the expected text stops after "line ".
    QVERIFY(glossary.open(QIODevice::Append));
    glossary.write("gato | animal | кот | animal de casa\n");
    // Closing writes out the buffer; without it the library could read the glossary before the bad
    // line is in it.
    glossary.close();
    expectContentError([&folder] { ContentLibrary library(folder.path()); }, u"glossary/es.txt: line "_s);
}

QUILLORA_TEST_CLASS(StoryContentTest, Gui);
#include "tst_story_content.moc"
