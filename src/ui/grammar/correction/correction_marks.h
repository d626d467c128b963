#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

// The colour of a piece of the marked comparison, by its role in the theme.
namespace CorrectionColor {
Q_NAMESPACE
enum Role {
    Normal, // an unchanged word (on-surface)
    Error, // a source word that was replaced
    Primary, // a corrected word
    Muted, // a source word with nothing in its place (on-surface variant)
};
Q_ENUM_NS(Role)
} // namespace CorrectionColor

// One word of the marked comparison, with the blank that follows it.
struct CorrectionPiece {
    QString text;
    CorrectionColor::Role role = CorrectionColor::Normal;
    bool struck = false;

    friend bool operator==(const CorrectionPiece&, const CorrectionPiece&) = default;
};

// The theme's colour of each role; opaque (the markup names them as #rrggbb).
struct CorrectionPalette {
    QColor normal;
    QColor error;
    QColor primary;
    QColor muted;
};

// The source text against its correction, position by position after splitting both at every single space: an
// equal word plain; a differing one struck in the error colour and followed by its replacement in the primary
// colour; a word only the correction has in the primary colour; a word only the source has struck and muted.
// Purely positional, so one inserted or removed word marks every later position as changed.
QList<CorrectionPiece> markCorrections(const QString& source, const QString& corrected);

// The pieces as one paragraph of Qt Quick's styled text: each run of pieces that look alike in its colour, struck
// where marked. The pieces' own text is escaped, so nothing in it reads as markup; its line breaks are kept.
QString markedText(const QList<CorrectionPiece>& pieces, const CorrectionPalette& palette);

// What a screen reader says for the pieces: the words in order, each run of struck words inside
// "(зачёркнуто: …)" and each run of corrected ones inside "(вставлено: …)", so the listener hears both what was
// wrong and what replaced it.
QString spokenMarks(const QList<CorrectionPiece>& pieces);
