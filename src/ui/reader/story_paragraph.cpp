#include "story_paragraph.h"

#include <algorithm>

namespace {

bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
        return true;
    return QStringView(u"áéíóúÁÉÍÓÚüÜñÑ").contains(c);
}

} // namespace

QString clearWord(const QString& piece)
{
    QString word;
    word.reserve(piece.size());
    // Code unit by code unit, as the pattern does without the unicode flag: surrogates never match.
    for (const QChar c : piece) {
        if (isWordChar(c))
            word.append(c);
    }
    return word;
}

StoryParagraph::StoryParagraph(const QStringList& lines)
    : m_lines(lines)
    , m_text(lines.join(u' '))
{
    m_lineStarts.reserve(lines.size());
    qsizetype start = 0;
    for (const QString& line : lines) {
        m_lineStarts.append(start);
        start += line.size() + 1;
    }
}

std::optional<TappedWord> StoryParagraph::wordAt(qsizetype position) const
{
    if (m_lines.isEmpty() || position < 0 || position > m_text.size())
        return std::nullopt;
    const qsizetype start = position == 0 ? 0 : m_text.lastIndexOf(u' ', position - 1) + 1;
    qsizetype end = m_text.indexOf(u' ', position);
    if (end < 0)
        end = m_text.size();
    // The blank that ends a line's last run still belongs to that line.
    const auto line = std::upper_bound(m_lineStarts.cbegin(), m_lineStarts.cend(), start) - m_lineStarts.cbegin() - 1;
    return TappedWord { clearWord(m_text.sliced(start, end - start)), m_lines.at(line) };
}
