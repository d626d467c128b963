#include "correction_marks.h"

#include <algorithm>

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
