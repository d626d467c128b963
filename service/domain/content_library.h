#pragma once

#include "glossary.h"
#include "storage/story_store.h"
#include "storage/title_store.h"
#include "writing_templates.h"

// The content folder, read whole at start:
//   stories/<lang>/<name>.story   public stories (see StoryFile); the story's id is "<lang>-<name>"
//   glossary/<lang>.txt           the vocabulary of the language (see Glossary); entries short of examples take
//                                 lines of the language's stories first
//   titles.txt                    titles for coming public stories, one per line, the languages separated by "|"
//   writing/<lang>.txt            the story writer's templates (see WritingTemplates)
class ContentLibrary {
public:
    // Throws ContentError naming the file at fault.
    explicit ContentLibrary(const QString& folder);

    const QList<StoryRecord>& stories() const { return m_stories; }
    const QList<StoryTitle>& titles() const { return m_titles; }
    const QHash<QString, WritingTemplates>& writingTemplates() const { return m_templates; }
    const QHash<QString, Glossary>& glossaries() const { return m_glossaries; }

private:
    QList<StoryRecord> m_stories;
    QList<StoryTitle> m_titles;
    QHash<QString, WritingTemplates> m_templates;
    QHash<QString, Glossary> m_glossaries;
};
