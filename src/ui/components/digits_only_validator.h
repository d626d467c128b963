#pragma once

#include <QValidator>
#include <QtQmlIntegration>

// Keeps only the digits 0-9 of what is typed or pasted ("1 000" becomes "1000") instead of refusing the edit.
class DigitsOnlyValidator : public QValidator {
    Q_OBJECT
    QML_ELEMENT

public:
    using QValidator::QValidator;

    // Drops every other character, moving the cursor back by those before it; the rest is always acceptable.
    State validate(QString& input, int& cursor) const override;
};
