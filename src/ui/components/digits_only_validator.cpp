#include "digits_only_validator.h"

QValidator::State DigitsOnlyValidator::validate(QString& input, int& cursor) const
{
    QString digits;
    digits.reserve(input.size());
    int cursorInDigits = 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (c < u'0' || c > u'9')
            continue;
        digits.append(c);
        if (i < cursor)
            ++cursorInDigits;
    }
    input = digits;
    cursor = cursorInDigits;
    return Acceptable;
}
