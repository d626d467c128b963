#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

// The promo-code field's input rule: upper case with full case mapping, no U+0020 blanks.
class UpperCaseNoSpaceFormatter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString format(const QString& text);
};
