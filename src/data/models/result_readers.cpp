#include "result_readers.h"

#include "data/service_errors.h"

using namespace Qt::StringLiterals;

namespace wire {

QStringList textsResult(const QJsonValue& result)
{
    const QJsonArray items = arrayOf(result, "result"_L1);
    QStringList texts;
    texts.reserve(items.size());
    readEach(items, "result"_L1, [&texts](const QJsonValue& item) {
        if (!item.isString())
            throw FormatError(u"item: expected a string"_s);
        texts.append(item.toString());
    });
    return texts;
}

QList<QJsonObject> objectsResult(const QJsonArray& answer)
{
    return listOf<QJsonObject>(
        answer, [](QJsonObject item) { return item; }, "answer"_L1);
}

} // namespace wire
