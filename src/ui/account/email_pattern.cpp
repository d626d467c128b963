#include "email_pattern.h"

#include <QRegularExpression>

bool isEmail(const QString& text)
{
    // "[\w.-]" and "\z": a hyphen between classes is an error here, and "$" would also match before a final newline.
    static const QRegularExpression pattern(QStringLiteral(R"(^[\w.-]+@([\w-]+\.)+[\w-]{2,4}\z)"));
    return pattern.match(text).hasMatch();
}
