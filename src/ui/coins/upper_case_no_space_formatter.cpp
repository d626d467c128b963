#include "upper_case_no_space_formatter.h"

QString UpperCaseNoSpaceFormatter::format(const QString& text)
{
    return text.toUpper().remove(u' ');
}
