/*
 * Fills a plain request value from the HTTP server's request object. Path and query arrive fully
 * encoded, are cut at their separators and only then decoded piece by piece. The route's arguments
 * stay empty here; the router sets them when a pattern matches.
 */
#include "api_request.h"

#include <QHttpServerRequest>
#include <QMetaEnum>
#include <QUrl>

namespace {

QString percentDecoded(QByteArrayView encoded)
{
    return QUrl::fromPercentEncoding(encoded.toByteArray());
}

QHash<QString, QString> formDecoded(const QByteArray& encodedQuery)
{
    QHash<QString, QString> values;
    for (const QByteArray& pair : encodedQuery.split('&')) {
        if (pair.isEmpty())
            continue;
        QByteArray formPair = pair;
        // Must come before percent-decoding, so that an encoded plus survives: "a+b%2Bc" becomes
        // "a b+c".
        formPair.replace('+', ' ');
        const qsizetype equals = formPair.indexOf('=');
        const QByteArrayView key = equals < 0 ? QByteArrayView(formPair) : QByteArrayView(formPair).first(equals);
        const QByteArrayView value = equals < 0 ? QByteArrayView() : QByteArrayView(formPair).sliced(equals + 1);
        // A key given twice keeps its last value, and "k" without "=" gets an empty one.
        values.insert(percentDecoded(key), percentDecoded(value));
    }
    return values;
}

} // namespace

ApiRequest ApiRequest::from(const QHttpServerRequest& request)
{
    ApiRequest api;
    api.method
        = QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(request.method()))).toUpper();
    api.encodedPath = request.url().path(QUrl::FullyEncoded).toUtf8();
    // Split before decoding, so an encoded "/" inside a word stays within its segment.
    const QList<QByteArray> encodedSegments = api.encodedPath.split('/');
    // The path begins with "/", so the first piece is empty and dropped.
    for (const QByteArray& segment : encodedSegments.sliced(1))
        api.segments.append(percentDecoded(segment));
    api.query = formDecoded(request.url().query(QUrl::FullyEncoded).toUtf8());
    api.body = request.body();
    api.authKey = request.value("auth_key");
    api.platform = request.value("platform");
    api.peer = request.remoteAddress();
    return api;
}
