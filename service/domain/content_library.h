#pragma once

#include "storage/title_store.h"
#include "story_writer.h"

// The content folder, read whole at start:
//   stories/<lang>/<name>.story   public stories (see StoryFile); the story's id is "<lang>-<name>"
//   titles.txt                    titles for coming public stories, one per line, the languages separated by "|"
//   writing/<lang>.txt            the story writer's templates (see StoryWriter::Templates)
class ContentLibrary {
public:
    // Throws ContentError naming the file at fault.
    explicit ContentLibrary(const QString& folder);

    const QList<StoryRecord>& stories() const { return m_stories; }
    const QList<StoryTitle>& titles() const { return m_titles; }
    const QHash<QString, StoryWriter::Templates>& writingTemplates() const { return m_templates; }

private:
    QList<StoryRecord> m_stories;
    QList<StoryTitle> m_titles;
    QHash<QString, StoryWriter::Templates> m_templates;
};
