#include "story_value.h"

QVariantList StoryValue::paragraphs() const
{
    QVariantList paragraphs;
    paragraphs.reserve(m_story.paragraphs.size());
    for (const Paragraph& paragraph : m_story.paragraphs)
        paragraphs.append(QVariant(paragraph.lines));
    return paragraphs;
}
