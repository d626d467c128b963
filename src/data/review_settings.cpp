#include "review_settings.h"

#include <QLoggingCategory>
#include <QSettings>

Q_DECLARE_LOGGING_CATEGORY(lcReview)

ReviewSettings ReviewSettings::fromFile(const QString& settingsFile)
{
    ReviewSettings result;
    const QSettings file(settingsFile, QSettings::IniFormat);
    const QVariant value = file.value(QStringLiteral("review/newWordsPerDay"));
    if (!value.isValid())
        return result;
    bool isNumber = false;
    const int number = value.toString().trimmed().toInt(&isNumber);
    if (isNumber && number >= 0)
        result.newWordsPerDay = number;
    else
        qCWarning(lcReview) << "review/newWordsPerDay in the settings file is not a whole number from 0; using"
                            << defaultNewWordsPerDay;
    return result;
}
