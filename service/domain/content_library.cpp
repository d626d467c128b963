/*
 * Loads the content folder in the constructor, language by language, and stops at the first fault
 * with a ContentError. For each language it reads the stories, then the templates, then the
 * glossary, which is filled up with sentences from those stories. The titles come last, as they
 * cover all languages at once.
 */
#include "content_library.h"

#include "catalogue.h"
#include "story_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ContentError(u"%1: %2"_s.arg(path, file.errorString()).toStdString());
    return QString::fromUtf8(file.readAll());
}

// Runs read on the file's text, prefixing any ContentError with the file's path.
template <typename Read> auto readContent(const QString& path, Read read)
{
    // Read outside the try block, because readText already puts the path in its error and the
    // handler would add it a second time.
    const QString text = readText(path);
    try {
        return read(text);
    } catch (const ContentError& error) {
        throw ContentError(path.toStdString() + ": " + error.what());
    }
}

QList<StoryTitle> parseTitles(const QString& text)
{
    QList<StoryTitle> titles;
    const QList<Language>& languages = Catalogue::languages();
    for (const QString& rawLine : text.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList forms = line.split(u'|');
        // The equal count also keeps languages[index] below within range.
        if (forms.size() != languages.size())
            throw ContentError(
                u"\"%1\": expected %2 titles separated by \"|\""_s.arg(line).arg(languages.size()).toStdString());
        StoryTitle title { forms.first().trimmed(), {} };
        // Forms pair with languages by position: "The Key | La llave" gives "en" → "The Key" and
        // "es" → "La llave".
        for (qsizetype index = 0; index < forms.size(); ++index)
            title.byLanguage.insert(languages[index].code, forms[index].trimmed());
        titles.append(title);
    }
    if (titles.isEmpty())
        throw ContentError("no titles");
    return titles;
}

} // namespace

ContentLibrary::ContentLibrary(const QString& folder)
{
    // Anchored at both ends, so the whole name must match; names become part of story ids.
    static const QRegularExpression storyName(u"\\A[a-z0-9-]+\\z"_s);
    const QDir content(folder);
    for (const Language& language : Catalogue::languages()) {
        const QDir stories(content.filePath(u"stories/"_s + language.code));
        // Sorted by name, so the stories load in a set order rather than in that of the file
        // system.
        const QStringList files = stories.entryList({ u"*.story"_s }, QDir::Files, QDir::Name);
        if (files.isEmpty())
            throw ContentError(stories.path().toStdString() + ": no stories");
        // Starts empty for each language, so a glossary gets examples from stories in its own
        // language only.
        QList<UsageExample> sentences;
        for (const QString& file : files) {
            // Drops only the last suffix: "my.cat.story" gives "my.cat", which the pattern then
            // refuses because of the dot.
            const QString name = QFileInfo(file).completeBaseName();
            if (!storyName.match(name).hasMatch())
                throw ContentError(
                    stories.filePath(file).toStdString() + ": use a-z, 0-9 and \"-\" in story file names");
            StoryRecord story = readContent(stories.filePath(file), &StoryFile::parse);
            story.id = language.code + u'-' + name;
            story.lang = language.code;
            m_stories.append(story);
            // Pairs each line with its translation by the same two indexes, so translations must
            // have the same shape as paragraphs.
            for (qsizetype paragraph = 0; paragraph < story.paragraphs.size(); ++paragraph) {
                for (qsizetype line = 0; line < story.paragraphs[paragraph].size(); ++line)
                    sentences.append({ story.paragraphs[paragraph][line], story.translations[paragraph][line] });
            }
        }
        m_templates.insert(language.code,
            readContent(content.filePath(u"writing/%1.txt"_s.arg(language.code)), &WritingTemplates::parse));
        Glossary glossary = readContent(content.filePath(u"glossary/%1.txt"_s.arg(language.code)), &Glossary::parse);
        // Needs the sentences of all the language's stories, so it runs after the loop over the
        // files.
        glossary.addExamplesFrom(sentences);
        m_glossaries.insert(language.code, std::move(glossary));
    }
    m_titles = readContent(content.filePath(u"titles.txt"_s), parseTitles);
}
