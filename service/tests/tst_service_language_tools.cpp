/*
 * Checks sentence correction, word translation, glossing and dictionary look-up against the
 * shipped glossaries. The glossaries are loaded once, before the first test, into one object that
 * the slots share. Qt Test runs a slot once per row of the _data slot with the same name, and the
 * English and Spanish correction slots both hand their rows to one helper. The test of Spanish
 * articles goes round the shared object and parses a small glossary of its own, so shipped content
 * can't change its outcome. The others expect exact words, so an edit to the shipped glossaries
 * can make them fail.
 */
#include "base/service_config.h"
#include "domain/content_library.h"
#include "domain/language_tools.h"
#include "domain/text_corrector.h"
#include "support/test_runner.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

// The language tools on the shipped glossaries.
class ServiceLanguageToolsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void correctsEnglish_data();
    void correctsEnglish() { checkCorrection(u"en"_s); }
    void correctsSpanish_data();
    void correctsSpanish() { checkCorrection(u"es"_s); }
    void spanishArticleFollowsTheGenderOfTheNoun_data();
    void spanishArticleFollowsTheGenderOfTheNoun();
    void translatesAWordFromTheGlossary_data();
    void translatesAWordFromTheGlossary();
    void translationLeavesTheSentenceOutOfItsExamples();
    void glossesWordByWord_data();
    void glossesWordByWord();
    void dictionaryFindsEveryEntryOfAForm();

private:
    // QFETCH reads the row of the running test, so this works from a helper as long as the calling
    // slot's _data slot declares text, corrected and tipCount with these types. A failed check
    // returns from the helper only, so a caller shouldn't go on to use the result.
    void checkCorrection(const QString& lang);

    // Empty until initTestCase fills it. The slots dereference it without a check, relying on Qt
    // Test to run initTestCase first.
    std::optional<LanguageTools> m_tools;
};

void ServiceLanguageToolsTest::initTestCase()
{
    // The ContentLibrary is a temporary that is gone after this statement, so whatever m_tools
    // keeps has to outlive it.
    m_tools.emplace(ContentLibrary(shippedContentDir()).glossaries());
}

void ServiceLanguageToolsTest::checkCorrection(const QString& lang)
{
    QFETCH(QString, text);
    QFETCH(QString, corrected);
    QFETCH(int, tipCount);
    const TextCorrection correction = m_tools->correct(lang, text);
    QCOMPARE(correction.text, corrected);
    // The tips are joined into the failure message, because a wrong count alone wouldn't show
    // which correction was missed or added.
    QVERIFY2(correction.tips.size() == tipCount, qPrintable(correction.tips.join(u" | ")));
    // Holds for the rows with no tips too: a sentence that needs no correction is still
    // translated.
    QVERIFY(!correction.translation.isEmpty());
}

void ServiceLanguageToolsTest::correctsEnglish_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("corrected");
    QTest::addColumn<int>("tipCount");
    // Each edit counts as one tip: "has" to "have" and "a" to "an" make 2. The missing full stop
    // is neither added nor counted here.
    QTest::newRow("agreement and article") << u"I has a apple"_s << u"I have an apple"_s << 2;
    QTest::newRow("capital, agreement, article") << u"she have an car"_s << u"She has a car"_s << 3;
    // The five tips are "are", the double blank, the capital of "We", "were" and the closing full
    // stop.
    QTest::newRow("two sentences") << u"They is  here. we was late"_s << u"They are here. We were late."_s << 5;
    QTest::newRow("lines stay lines") << u"I has a apple.\nHe have a cat."_s << u"I have an apple.\nHe has a cat."_s
                                      << 3;
    QTest::newRow("question mark") << u"Where is the cat"_s << u"Where is the cat?"_s << 1;
    QTest::newRow("blank before the full stop") << u"The apple is red ."_s << u"The apple is red."_s << 1;
    // "he have" would normally become "he has", as in the "lines stay lines" row; after "Does" the
    // bare form is right and must stay.
    QTest::newRow("after an auxiliary") << u"Does he have a dog?"_s << u"Does he have a dog?"_s << 0;
    QTest::newRow("one of two subjects") << u"You and I are friends."_s << u"You and I are friends."_s << 0;
    QTest::newRow("a clause after \"and\"")
        << u"The dog is happy, and they has a cat."_s << u"The dog is happy, and they have a cat."_s << 1;
    QTest::newRow("subjunctive") << u"If I were you, I would stay."_s << u"If I were you, I would stay."_s << 0;
    // The article goes by sound and not by letter: "an" before the silent h of "hour", "a" before
    // "university".
    QTest::newRow("first sounds") << u"It took an hour to reach a university."_s
                                  << u"It took an hour to reach a university."_s << 0;
    // Opens with a question word, yet must not get a question mark as "Where is the cat" does.
    QTest::newRow("exclamation") << u"What a day."_s << u"What a day."_s << 0;
}

void ServiceLanguageToolsTest::correctsSpanish_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("corrected");
    QTest::addColumn<int>("tipCount");
    // Three tips: the capital of "Yo", "tengo" for "tiene", and "una" for "un" before the feminine
    // "casa".
    QTest::newRow("capital, agreement, feminine noun") << u"yo tiene un casa"_s << u"Yo tengo una casa"_s << 3;
    QTest::newRow("masculine noun") << u"Tengo una libro."_s << u"Tengo un libro."_s << 1;
    QTest::newRow("ser") << u"Ella son una niña."_s << u"Ella es una niña."_s << 1;
    // Either mark alone makes the sentence a question: here the opening one turns the full stop
    // into "?", and in the next row the closing one brings in "¿". Each counts as one tip.
    QTest::newRow("question closed") << u"¿Dónde está el faro."_s << u"¿Dónde está el faro?"_s << 1;
    QTest::newRow("question opened") << u"Dónde está el faro?"_s << u"¿Dónde está el faro?"_s << 1;
    QTest::newRow("double space") << u"Es  un faro."_s << u"Es un faro."_s << 1;
    QTest::newRow("one of two subjects") << u"Ella y yo somos amigos."_s << u"Ella y yo somos amigos."_s << 0;
    QTest::newRow("a plural pronoun after \"y\"")
        << u"Ana ríe y ellos tiene frío."_s << u"Ana ríe y ellos tienen frío."_s << 1;
}

void ServiceLanguageToolsTest::spanishArticleFollowsTheGenderOfTheNoun_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("corrected");
    // "agua" is feminine but takes "un", because it starts with a stressed a. Going by gender
    // alone would leave "una".
    QTest::newRow("stressed a") << u"Bebo una agua."_s << u"Bebo un agua."_s;
    QTest::newRow("either gender") << u"Es una artista."_s << u"Es una artista."_s;
    // The glossary below lists "capital" once as masculine and once as feminine, so gender can't
    // decide and the article stays as written.
    QTest::newRow("genders disagree") << u"Es un capital."_s << u"Es un capital."_s;
    QTest::newRow("plural") << u"Son una casas."_s << u"Son una casas."_s;
}

void ServiceLanguageToolsTest::spanishArticleFollowsTheGenderOfTheNoun()
{
    QFETCH(QString, text);
    QFETCH(QString, corrected);
    // Each line holds the forms, the part of speech with its gender, the translation and the
    // meaning. Forms are separated by commas, which makes "casas" known as a form of "casa".
    const Glossary glossary = Glossary::parse(u"agua | noun f | вода | líquido\n"
                                              u"artista | noun mf | художник | persona que crea arte\n"
                                              u"capital | noun m | капитал | dinero\n"
                                              u"capital | noun f | столица | ciudad principal\n"
                                              u"casa, casas | noun f | дом | lugar donde se vive\n"_s);
    QCOMPARE(TextCorrector::correct(u"es"_s, text, glossary).text, corrected);
}

void ServiceLanguageToolsTest::translatesAWordFromTheGlossary_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("partOfSpeech");
    QTest::addColumn<QString>("infinitive");
    QTest::addColumn<QString>("singleForm");
    QTest::addColumn<QString>("firstTranslation");
    // A verb row expects an infinitive and no singleForm; the noun and adjective rows expect the
    // reverse.
    QTest::newRow("verb form") << u"en"_s << u"bakes"_s << u"глагол"_s << u"bake"_s << QString() << u"печь"_s;
    QTest::newRow("plural noun") << u"en"_s << u"boxes"_s << u"существительное"_s << QString() << u"box"_s
                                 << u"коробка"_s;
    QTest::newRow("accented adjective") << u"es"_s << u"difícil"_s << u"прилагательное"_s << QString() << u"difícil"_s
                                        << u"трудный"_s;
    QTest::newRow("Spanish verb form") << u"es"_s << u"encendió"_s << u"глагол"_s << u"encender"_s << QString()
                                       << u"зажигать"_s;
    QTest::newRow("unknown word") << u"en"_s << u"zyzzyva"_s << QString() << QString() << QString() << QString();
}

void ServiceLanguageToolsTest::translatesAWordFromTheGlossary()
{
    QFETCH(QString, lang);
    QFETCH(QString, word);
    QFETCH(QString, partOfSpeech);
    QFETCH(QString, infinitive);
    QFETCH(QString, singleForm);
    QFETCH(QString, firstTranslation);
    // The last two arguments are the sentence the word stands in and that sentence's translation.
    // With both empty, no example is held back.
    const WordTranslation translation = m_tools->translate(lang, word, QString(), QString());
    QCOMPARE(translation.partOfSpeech, partOfSpeech);
    QCOMPARE(translation.infinitive, infinitive);
    // value(0) gives an empty string for an empty list, so the unknown word passes through the
    // same checks. Only verbs are expected to have infinitive translations: "bakes" gives "печь"
    // here, "boxes" nothing.
    QCOMPARE(translation.infinitiveTranslations.value(0), infinitive.isEmpty() ? QString() : firstTranslation);
    QCOMPARE(translation.singleForm, singleForm);
    QCOMPARE(translation.wordTranslations.value(0), firstTranslation);
    QCOMPARE(translation.examples.size(), firstTranslation.isEmpty() ? 0 : 2);
}

void ServiceLanguageToolsTest::translationLeavesTheSentenceOutOfItsExamples()
{
    const QList<DictionaryEntry> entries = m_tools->lookUp(u"en"_s, u"lighthouse"_s);
    QCOMPARE(entries.size(), 1);
    const UsageExample shown = entries.first().examples.first();

    // The sentence passed in is itself the entry's first example, so it must be dropped and one
    // other example remain.
    const WordTranslation translation = m_tools->translate(u"en"_s, u"lighthouse"_s, shown.text, QString());
    QCOMPARE(translation.examples.size(), 1);
    QVERIFY(translation.examples.first().text != shown.text);
    // Without its own translation the sentence is glossed; with one, that one is kept.
    QVERIFY(translation.sentenceTranslation.contains(u"маяк"_s));
    QCOMPARE(m_tools->translate(u"en"_s, u"lighthouse"_s, shown.text, shown.translation).sentenceTranslation,
        shown.translation);
}

void ServiceLanguageToolsTest::glossesWordByWord_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("gloss");
    // Words are replaced by their dictionary forms without inflection, so "is" becomes "быть". The
    // article goes, and its capital passes to the next word.
    QTest::newRow("articles left out") << u"en"_s << u"The cat is on the roof."_s << u"Кошка быть на крыша."_s;
    QTest::newRow("unknown words kept") << u"en"_s << u"Omar zyzzyva, again!"_s << u"Омар zyzzyva, снова!"_s;
    QTest::newRow("a sentence after an article")
        << u"en"_s << u"I have an apple. A dog sleeps."_s << u"Я иметь яблоко. Собака спать."_s;
    QTest::newRow("no opening marks") << u"es"_s << u"¿El gato duerme?"_s << u"Кот спать?"_s;
}

void ServiceLanguageToolsTest::glossesWordByWord()
{
    QFETCH(QString, lang);
    QFETCH(QString, text);
    QFETCH(QString, gloss);
    QCOMPARE(m_tools->gloss(lang, text), gloss);
}

void ServiceLanguageToolsTest::dictionaryFindsEveryEntryOfAForm()
{
    // Neither the capital nor the past form may get in the way: "Baked" has to lead to the entry
    // for "bake".
    const QList<DictionaryEntry> baked = m_tools->lookUp(u"en"_s, u"Baked"_s);
    QCOMPARE(baked.size(), 1);
    QCOMPARE(baked.first().word, u"bake"_s);
    QCOMPARE(baked.first().translation, u"печь, выпекать"_s);
    QCOMPARE(baked.first().partOfSpeech, u"глагол"_s);
    QVERIFY(!baked.first().meaning.isEmpty());
    QCOMPARE(baked.first().examples.size(), 2);

    QStringList parts;
    for (const DictionaryEntry& entry : m_tools->lookUp(u"en"_s, u"sound"_s))
        parts.append(entry.partOfSpeech);
    // The order of the entries is checked as well, not just their number.
    QCOMPARE(parts, (QStringList { u"существительное"_s, u"глагол"_s, u"прилагательное"_s }));
    QCOMPARE(m_tools->lookUp(u"es"_s, u"mañana"_s).size(), 2);
    QVERIFY(m_tools->lookUp(u"en"_s, u"zyzzyva"_s).isEmpty());
    // A language with no entries to offer gives an empty list, just as an unknown word does.
    QVERIFY(m_tools->lookUp(u"fr"_s, u"chat"_s).isEmpty());
}

QUILLORA_TEST_CLASS(ServiceLanguageToolsTest, Gui);
#include "tst_service_language_tools.moc"
