/*
 * Converts loosely typed JSON values into what the users table shows and sorts by. jsonText turns
 * a value into text, coinAcquisitions uses it for each field of a record, and parseUserDate gives
 * a number that can be compared. Bad input does not throw: it ends as an empty text, a 0 or a
 * skipped element.
 */
#include "user_fields.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

QString jsonText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        // 12.0 gives "12" and 12.5 gives "12.5". From 2^53 on a double cannot hold every integer,
        // so larger values take the general form below, which also keeps the cast within qint64.
        const double number = value.toDouble();
        // Whole numbers without a fraction or an exponent, as the service wrote them.
        if (std::trunc(number) == number && std::abs(number) < 9007199254740992.0)
            return QString::number(qint64(number));
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return value.toBool() ? u"true"_s : u"false"_s;
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

qint64 parseUserDate(const QJsonValue& value)
{
    // year-month-day, then optionally "T" or a blank, hours:minutes[:seconds[.fraction]] and "Z" or an offset.
    static const QRegularExpression iso(uR"(^(\d{4})-(\d\d)-(\d\d)(?:[T ](\d\d):(\d\d)(?::(\d\d)(?:[.,](\d+))?)?)"
                                        uR"((?:([Zz])|([+-])(\d\d)(?::?(\d\d))?)?)?\z)"_s);
    // A value that is not a string reads as empty text here, does not match and gives 0.
    const QRegularExpressionMatch match = iso.match(value.toString());
    if (!match.hasMatch())
        return 0;
    const auto number = [&match](int group) { return match.capturedView(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    // Padded or cut to milliseconds: "5" becomes "500", "123456" becomes "123", and no fraction
    // becomes "000".
    const QString fraction = match.captured(7).left(3).leftJustified(3, u'0');
    // Groups that did not take part convert to 0, so a date alone means midnight.
    const QTime time(number(4), number(5), number(6), fraction.toInt());
    if (!date.isValid() || !time.isValid())
        return 0;
    QDateTime instant;
    if (match.hasCaptured(8)) {
        instant = QDateTime(date, time, Qt::UTC);
    } else if (match.hasCaptured(9)) {
        // "+02:30" gives 2 * 3600 + 30 * 60 = 9000 seconds and "-02:30" gives -9000; offset
        // minutes left out count as 0.
        const int offset = (number(10) * 3600 + number(11) * 60) * (match.capturedView(9) == u"-" ? -1 : 1);
        instant = QDateTime(date, time, Qt::OffsetFromUTC, offset);
    } else {
        instant = QDateTime(date, time);
    }
    return instant.isValid() ? instant.toMSecsSinceEpoch() : 0;
}

QList<CoinAcquisition> coinAcquisitions(const QJsonValue& value)
{
    QList<CoinAcquisition> acquisitions;
    for (const QJsonValue& element : value.toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject record = element.toObject();
        // Tested for null and missing before jsonText, which returns empty text for both; a promo
        // code that is an empty string stays empty.
        const QJsonValue promoCode = record.value("promoCode"_L1);
        acquisitions.append({
            .date = jsonText(record.value("date"_L1)),
            .coins = jsonText(record.value("coins"_L1)),
            .promoCode = promoCode.isNull() || promoCode.isUndefined() ? u"-"_s : jsonText(promoCode),
        });
    }
    return acquisitions;
}
