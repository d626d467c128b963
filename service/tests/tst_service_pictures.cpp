#include "support/service_harness.h"
#include "support/test_runner.h"

#include "api/picture_cache.h"

#include <QImage>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;

class ServicePicturesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pictureIsDrawnOnceAndKept();
    void drawingDoesNotHoldUpOtherRequests();
};

void ServicePicturesTest::pictureIsDrawnOnceAndKept()
{
    // Room for one picture of 100 bytes.
    PictureCache cache(150);
    auto draws = std::make_shared<std::atomic<int>>(0);
    const auto drawing = [draws](char fill) {
        return [draws, fill] {
            ++*draws;
            return fill == 0 ? QByteArray() : QByteArray(100, fill);
        };
    };
    QByteArrayList received;
    const auto receive = [&received](const QByteArray& picture) { received.append(picture); };

    // Asked for twice while it is drawn, and once more when kept.
    cache.fetch(u"a"_s, drawing('a'), receive);
    cache.fetch(u"a"_s, drawing('a'), receive);
    QTRY_COMPARE(received.size(), 2);
    cache.fetch(u"a"_s, drawing('a'), receive);
    QCOMPARE(received, QByteArrayList(3, QByteArray(100, 'a')));
    QCOMPARE(draws->load(), 1);

    // Another picture takes its place.
    cache.fetch(u"b"_s, drawing('b'), receive);
    QTRY_COMPARE(received.size(), 4);
    cache.fetch(u"a"_s, drawing('a'), receive);
    QTRY_COMPARE(received.size(), 5);
    QCOMPARE(draws->load(), 3);

    // A picture that could not be drawn is not kept.
    cache.fetch(u"failed"_s, drawing(0), receive);
    QTRY_COMPARE(received.size(), 6);
    QCOMPARE(received.last(), QByteArray());
    cache.fetch(u"failed"_s, drawing(0), receive);
    QTRY_COMPARE(received.size(), 7);
    QCOMPARE(draws->load(), 5);
}

void ServicePicturesTest::drawingDoesNotHoldUpOtherRequests()
{
    ServiceHarness service;
    const QByteArray token = service.logIn(u"anna@example.com"_s);
    QList<QByteArray> pictures;
    for (const QByteArray lang : { "en", "es" }) {
        for (const QJsonValue& story : service.get("/api/stories/" + lang).resultArray())
            pictures.append(story[u"image"_s].toString().sliced(service.origin().size()).toLatin1());
    }
    pictures += pictures; // each cover twice
    const QString avatar = service.get("/api/auth/session", token).resultObject()[u"avatar"_s].toString();
    while (pictures.size() < 50)
        pictures.append(avatar.sliced(service.origin().size()).toLatin1());

    // Every worker thread held until released.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    QSemaphore started;
    QSemaphore gate;
    const auto release = qScopeGuard([&] { gate.release(threads); });
    for (int index = 0; index < threads; ++index) {
        pool->start([&] {
            started.release();
            gate.acquire();
        });
    }
    started.acquire(threads);

    // Fifty at once, over clients of their own (one client sends at most six at a time).
    std::vector<std::unique_ptr<QNetworkAccessManager>> clients;
    QList<QNetworkReply*> replies;
    for (const QByteArray& picture : std::as_const(pictures)) {
        if (replies.size() % 5 == 0)
            clients.push_back(std::make_unique<QNetworkAccessManager>());
        replies.append(service.send(*clients.back(), "GET", picture));
    }
    QNetworkAccessManager otherClient;
    QCOMPARE(ServiceHarness::answerOf(service.send(otherClient, "GET", "/api/auth/session", token)).statusCode(), 200);
    QVERIFY(std::ranges::none_of(replies, &QNetworkReply::isFinished));

    gate.release(threads);
    QHash<QByteArray, QByteArray> bodies;
    for (qsizetype index = 0; index < replies.size(); ++index) {
        const Answer answer = ServiceHarness::answerOf(replies[index]);
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.contentType, "image/png");
        QVERIFY(!QImage::fromData(answer.body, "PNG").isNull());
        const QByteArray& earlier = bodies.value(pictures[index]);
        QVERIFY(earlier.isEmpty() || earlier == answer.body);
        bodies.insert(pictures[index], answer.body);
    }
}

QUILLORA_TEST_CLASS(ServicePicturesTest, Gui);
#include "tst_service_pictures.moc"
