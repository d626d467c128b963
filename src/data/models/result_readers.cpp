/*
 * Turns the less regular answers of the service into values: lists of texts, raw user records and
 * the progress flag of a personal story. A wrong outer shape raises FormatError, while a bad list
 * item costs only that item.
 */
#include "result_readers.h"

#include "data/models/server_result.h"
#include "data/service_errors.h"

using namespace Qt::StringLiterals;

namespace wire {

QStringList textsResult(const QJsonValue& result)
{
    const QJsonArray items = arrayOf(result, "result"_L1);
    QStringList texts;
    texts.reserve(items.size());
    readEach(items, "result"_L1, [&texts](const QJsonValue& item) {
        // Thrown for readEach(), which drops this item and goes on with the next.
        if (!item.isString())
            throw FormatError(u"item: expected a string"_s);
        texts.append(item.toString());
    });
    return texts;
}

QList<QJsonObject> allUsersAnswer(const QJsonDocument& answer)
{
    if (!answer.isArray())
        throw FormatError(u"answer is not a JSON array"_s);
    return listOf<QJsonObject>(
        answer.array(), [](QJsonObject item) { return item; }, "answer"_L1);
}

bool inProgressAnswer(const QJsonObject& answer)
{
    // Only presence is tested, so a null result passes and ends as false, as does an answer with
    // just a statusCode.
    if (!answer.contains("result"_L1) && !answer.contains("statusCode"_L1))
        throw FormatError(u"envelope without result and statusCode"_s);
    const auto envelope = ServerResult<bool>::fromJson(answer, [](const QJsonValue& result) {
        const QJsonValue inProgress = objectOf(result, "result"_L1).value("inProgress"_L1);
        return inProgress.isBool() && inProgress.toBool();
    });
    return envelope.result.value_or(false);
}

} // namespace wire
