#include "correction_marks.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QColor colorOf(CorrectionColor::Role role, const CorrectionPalette& palette)
{
    switch (role) {
    case CorrectionColor::Error:
        return palette.error;
    case CorrectionColor::Primary:
        return palette.primary;
    case CorrectionColor::Muted:
        return palette.muted;
    case CorrectionColor::Normal:
        break;
    }
    return palette.normal;
}

bool looksAlike(const CorrectionPiece& a, const CorrectionPiece& b)
{
    return a.role == b.role && a.struck == b.struck;
}

// Appends the text as styled-text content: the markup characters as entities, a line break as <br>.
void appendEscaped(QString& markup, QStringView text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'<':
            markup += u"&lt;"_s;
            break;
        case u'>':
            markup += u"&gt;"_s;
            break;
        case u'&':
            markup += u"&amp;"_s;
            break;
        case u'"':
            markup += u"&quot;"_s;
            break;
        case u'\n':
            markup += u"<br>"_s;
            break;
        default:
            markup += c;
        }
    }
}

} // namespace

QList<CorrectionPiece> markCorrections(const QString& source, const QString& corrected)
{
    // Consecutive spaces give empty words; an empty text gives one empty word.
    const QStringList from = source.split(u' ');
    const QStringList to = corrected.split(u' ');
    QList<CorrectionPiece> pieces;
    const qsizetype count = std::max(from.size(), to.size());
    for (qsizetype i = 0; i < count; ++i) {
        const bool inSource = i < from.size();
        const bool inCorrected = i < to.size();
        if (inSource && inCorrected && from[i] == to[i]) {
            pieces.append({ from[i] + u' ', CorrectionColor::Normal, false });
        } else if (inSource && inCorrected) {
            pieces.append({ from[i] + u' ', CorrectionColor::Error, true });
            pieces.append({ to[i] + u' ', CorrectionColor::Primary, false });
        } else if (inCorrected) {
            pieces.append({ to[i] + u' ', CorrectionColor::Primary, false });
        } else {
            pieces.append({ from[i] + u' ', CorrectionColor::Muted, true });
        }
    }
    return pieces;
}

QString markedText(const QList<CorrectionPiece>& pieces, const CorrectionPalette& palette)
{
    QString markup;
    for (auto run = pieces.cbegin(); run != pieces.cend();) {
        const auto end
            = std::find_if_not(run, pieces.cend(), [&](const auto& piece) { return looksAlike(piece, *run); });
        markup += u"<font color=\""_s + colorOf(run->role, palette).name() + u"\">"_s;
        if (run->struck)
            markup += u"<s>"_s;
        for (auto piece = run; piece != end; ++piece)
            appendEscaped(markup, piece->text);
        if (run->struck)
            markup += u"</s>"_s;
        markup += u"</font>"_s;
        run = end;
    }
    return markup;
}

QString spokenMarks(const QList<CorrectionPiece>& pieces)
{
    // The words a run is said inside, by what happened to them; unchanged words are said as they are.
    const auto runLabel = [](const CorrectionPiece& piece) {
        if (piece.struck)
            return u"зачёркнуто"_s;
        return piece.role == CorrectionColor::Primary ? u"вставлено"_s : QString();
    };
    QString spoken;
    QString run;
    for (const CorrectionPiece& piece : pieces) {
        const QStringView word = QStringView(piece.text).trimmed();
        if (word.isEmpty())
            continue;
        const QString label = runLabel(piece);
        if (label != run && !run.isEmpty())
            spoken += u')';
        if (!spoken.isEmpty())
            spoken += u' ';
        if (label != run && !label.isEmpty())
            spoken += u'(' + label + u": "_s;
        spoken += word;
        run = label;
    }
    if (!run.isEmpty())
        spoken += u')';
    return spoken;
}
