#pragma once

#include <QList>
#include <QString>
#include <QtQmlIntegration>

// The colour of a piece of the marked comparison, by its role in the theme.
namespace CorrectionColor {
Q_NAMESPACE
QML_ELEMENT
enum Role {
    Normal, // an unchanged word (on-surface)
    Error, // a source word that was replaced
    Primary, // a corrected word
    Muted, // a source word with nothing in its place (on-surface variant)
};
Q_ENUM_NS(Role)
} // namespace CorrectionColor

// One word of the marked comparison, with the blank that follows it.
class CorrectionPiece {
    Q_GADGET
    QML_VALUE_TYPE(correctionPiece)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(CorrectionColor::Role role MEMBER role CONSTANT)
    Q_PROPERTY(bool struck MEMBER struck CONSTANT)

public:
    QString text;
    CorrectionColor::Role role = CorrectionColor::Normal;
    bool struck = false;

    friend bool operator==(const CorrectionPiece&, const CorrectionPiece&) = default;
};

// The source text against its correction, position by position after splitting both at every single space: an
// equal word plain; a differing one struck in the error colour and followed by its replacement in the primary
// colour; a word only the correction has in the primary colour; a word only the source has struck and muted.
// Purely positional, so one inserted or removed word marks every later position as changed.
QList<CorrectionPiece> markCorrections(const QString& source, const QString& corrected);
