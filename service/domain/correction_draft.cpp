/*
 * Keeps a text as tokens with separators between them, so that checks can change words by index
 * and text() can join the result again. There is one separator fewer than tokens, and the recorded
 * changes refer to tokens by index; a method that adds or removes tokens must keep both in step.
 */
#include "correction_draft.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

CorrectionDraft::CorrectionDraft(const QString& text)
{
    static const QRegularExpression whiteSpace(u"\\s+"_s);
    // With the ends trimmed, each gap lies between two words, so no token is cut from an empty
    // piece.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    qsizetype start = 0;
    for (QRegularExpressionMatchIterator gaps = whiteSpace.globalMatch(trimmed); gaps.hasNext();) {
        const QRegularExpressionMatch gap = gaps.next();
        m_tokens.append(TextToken::of(QStringView(trimmed).sliced(start, gap.capturedStart() - start)));
        const QString space = gap.captured();
        // "Hi  there\n\nBob" gives the tokens "Hi", "there" and "Bob" with the separators " " and
        // "\n", and one tip at token 0 for the double blank. Line breaks are merged without a tip.
        if (space.contains(u'\n')) {
            m_separators.append(u"\n"_s);
        } else {
            m_separators.append(u" "_s);
            if (space != u" ")
                note(m_tokens.size() - 1, u"Лишние пробелы после «%1» заменены одним."_s.arg(m_tokens.last().text()));
        }
        start = gap.capturedEnd();
    }
    m_tokens.append(TextToken::of(QStringView(trimmed).sliced(start)));
}

void CorrectionDraft::replaceWord(qsizetype index, const QString& word, const QString& tip)
{
    m_tokens[index].word = word;
    note(index, tip);
}

void CorrectionDraft::note(qsizetype index, const QString& tip)
{
    m_changes.append({ index, tip });
}

void CorrectionDraft::joinToPrevious(qsizetype index)
{
    Q_ASSERT(index > 0 && m_tokens[index].word.isEmpty());
    m_tokens[index - 1].trail += m_tokens[index].text();
    m_tokens.removeAt(index);
    m_separators.removeAt(index - 1);
    // Changes at the removed token or after it move down by one. After joining token 3, a change
    // at 3 now points to 2, one at 5 to 4, and one at 2 stays.
    for (auto& [position, tip] : m_changes)
        position -= position >= index ? 1 : 0;
}

QList<CorrectionDraft::Sentence> CorrectionDraft::sentences() const
{
    QList<Sentence> found;
    qsizetype first = 0;
    for (qsizetype index = 0; index < m_tokens.size(); ++index) {
        // The last token ends a sentence even without a closing mark, so every token belongs to
        // exactly one sentence. An empty draft has none.
        if (!m_tokens[index].closingMark().isNull() || index == m_tokens.size() - 1) {
            found.append({ first, index });
            first = index + 1;
        }
    }
    return found;
}

QString CorrectionDraft::text() const
{
    QString joined;
    for (qsizetype index = 0; index < m_tokens.size(); ++index)
        joined += (index > 0 ? m_separators[index - 1] : QString()) + m_tokens[index].text();
    return joined;
}

QStringList CorrectionDraft::tips() const
{
    QList<std::pair<qsizetype, QString>> ordered = m_changes;
    // Stable, so tips on the same token keep the order in which they were noted.
    std::ranges::stable_sort(ordered, {}, &std::pair<qsizetype, QString>::first);
    QStringList tips;
    for (const auto& [position, tip] : ordered)
        tips.append(tip);
    return tips;
}
