#include "service_errors.h"

QString failureText(const std::exception& error)
{
    return QStringLiteral("Не удалось выполнить запрос (%1)").arg(QString::fromLatin1(error.what()));
}
