#pragma once

#include <QJsonObject>
#include <QList>
#include <QStringList>

// A request body read strictly: a JSON object whose keys have the types asked for. A body that is not a JSON
// object, a missing key or a value of another type throws HttpError(400) before anything is changed.
class JsonBody {
public:
    static JsonBody parse(const QByteArray& body);
    explicit JsonBody(QJsonObject object);

    QString string(QLatin1StringView key) const;
    // A JSON number without a fraction.
    qint64 integer(QLatin1StringView key) const;
    QStringList strings(QLatin1StringView key) const;
    QList<JsonBody> objects(QLatin1StringView key) const;

private:
    QJsonValue required(QLatin1StringView key) const;

    QJsonObject m_object;
};
