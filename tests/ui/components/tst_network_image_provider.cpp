#include "support/fake_service.h"
#include "support/service_fixture.h"
#include "support/test_runner.h"
#include "ui/components/network_image_provider.h"

#include <QBuffer>
#include <QImage>
#include <QQuickTextureFactory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray png(QColor colour, QSize size = QSize(4, 6))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture's id as QML gives it to the provider.
QString idOf(const QString& address)
{
    return QString::fromLatin1(address.toUtf8().toBase64(QByteArray::Base64UrlEncoding));
}

// The picture the provider gives for an address, as QML asks for it; null when it failed.
QImage requestPicture(NetworkImageProvider& provider, const QString& address, QSize requestedSize = {})
{
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(idOf(address), requestedSize));
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    if (!finished.wait(10000))
        return {};
    std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
    return texture ? texture->image() : QImage();
}

// A service with two covers: a red one at a and a blue one at b.
struct TwoCovers {
    TwoCovers()
    {
        service.answer("GET", "/covers/a.png", { .body = png(Qt::red), .contentType = "image/png" });
        service.answer("GET", "/covers/b.png", { .body = png(Qt::blue), .contentType = "image/png" });
    }

    testsupport::FakeService service;
    const QString a = u"https://%1/covers/a.png"_s.arg(service.host());
    const QString b = u"https://%1/covers/b.png"_s.arg(service.host());
    const QSslConfiguration tls = ServiceFixture::trusting(service.caFile());
};

} // namespace

class NetworkImageProviderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void storedPictureIsNotDownloadedAgain();
    void failedPictureIsLoggedWithItsAddress_data();
    void failedPictureIsLoggedWithItsAddress();
    void pictureIsDecodedAtTheSizeDrawn_data();
    void pictureIsDecodedAtTheSizeDrawn();
    void requestedSizeReachesTheDecoding();
    void cancelledPictureEndsWithoutOne();
    void pictureAskedForAgainAfterACancelArrives();
};

// Pictures never change at their address and the service sends no freshness headers: a picture on disk serves every
// later start without a download; one that is not stored yet is downloaded.
void NetworkImageProviderTest::storedPictureIsNotDownloadedAgain()
{
    const TwoCovers covers;
    const auto& [service, a, b, tls] = covers;
    QTemporaryDir cache;

    {
        NetworkImageProvider firstStart(tls, cache.path());
        QCOMPARE(requestPicture(firstStart, a).pixelColor(0, 0), QColor(Qt::red));
    }
    QCOMPARE(service.requests().size(), 1);

    {
        NetworkImageProvider nextStart(tls, cache.path());
        QCOMPARE(requestPicture(nextStart, a).pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(service.requests().size(), 1);
        QCOMPARE(requestPicture(nextStart, b).pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(service.requests().size(), 2);
        QCOMPARE(service.requests().last().path, "/covers/b.png");
    }
}

void NetworkImageProviderTest::failedPictureIsLoggedWithItsAddress_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("body"); // empty: the service has no answer for the path (404)
    QTest::newRow("not found") << QByteArray("/covers/missing.png") << QByteArray();
    QTest::newRow("not a picture") << QByteArray("/covers/text.png") << QByteArray("plain text");
}

// The view shows the failure; the log says which picture failed and why.
void NetworkImageProviderTest::failedPictureIsLoggedWithItsAddress()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, body);
    testsupport::FakeService service;
    if (!body.isEmpty())
        service.answer("GET", path, { .body = body, .contentType = "image/png" });
    const QString address = u"https://%1%2"_s.arg(service.host(), QString::fromLatin1(path));
    NetworkImageProvider provider(ServiceFixture::trusting(service.caFile()));

    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(u"^loading the picture %1 failed: .+"_s.arg(QRegularExpression::escape(address))));
    QVERIFY(requestPicture(provider, address).isNull());
}

void NetworkImageProviderTest::pictureIsDecodedAtTheSizeDrawn_data()
{
    QTest::addColumn<QSize>("requested"); // as an Image's sourceSize gives it: -1 or 0 for a side not set
    QTest::addColumn<QSize>("decoded"); // of a 480 × 640 picture
    QTest::newRow("nothing asked") << QSize(-1, -1) << QSize(480, 640);
    QTest::newRow("same proportions") << QSize(240, 320) << QSize(240, 320);
    // A cropping view narrower than the picture: the height decides, and the width still covers the view.
    QTest::newRow("narrower view") << QSize(284, 484) << QSize(363, 484);
    QTest::newRow("wider view") << QSize(300, 100) << QSize(300, 400);
    QTest::newRow("height only") << QSize(-1, 484) << QSize(363, 484);
    QTest::newRow("width only") << QSize(120, 0) << QSize(120, 160);
    QTest::newRow("larger than the picture") << QSize(960, 1280) << QSize(480, 640);
    QTest::newRow("one side larger") << QSize(100, 1000) << QSize(480, 640);
    QTest::newRow("tiny") << QSize(1, 1) << QSize(1, 1);
}

// The picture is decoded at the smallest size that fills its view, which a crop needs, and is never enlarged.
void NetworkImageProviderTest::pictureIsDecodedAtTheSizeDrawn()
{
    QFETCH(QSize, requested);
    QFETCH(QSize, decoded);
    QCOMPARE(NetworkImageProvider::decodedSize(QSize(480, 640), requested), decoded);
}

void NetworkImageProviderTest::requestedSizeReachesTheDecoding()
{
    testsupport::FakeService service;
    service.answer("GET", "/covers/a.png", { .body = png(Qt::red, QSize(40, 60)), .contentType = "image/png" });
    NetworkImageProvider provider(ServiceFixture::trusting(service.caFile()));

    const QImage picture = requestPicture(provider, u"https://%1/covers/a.png"_s.arg(service.host()), QSize(-1, 30));
    QCOMPARE(picture.size(), QSize(20, 30));
    QCOMPARE(picture.pixelColor(10, 15), QColor(Qt::red));
}

// A picture the engine no longer needs still ends its response, as the engine requires, without a picture and
// without a failure in the log.
void NetworkImageProviderTest::cancelledPictureEndsWithoutOne()
{
    const TwoCovers covers;
    NetworkImageProvider provider(covers.tls);
    QTest::failOnWarning(QRegularExpression(u"loading the picture"_s));

    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(idOf(covers.a), {}));
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    response->cancel();
    QVERIFY(finished.wait(10000));
    std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
    QVERIFY(!texture || texture->image().isNull());
    QVERIFY(response->errorString().isEmpty());
}

// The engine cancels a picture and asks for it again at once when a view's size settles: the new request, and the
// others under way, still get their pictures, the first time and from the disk cache.
void NetworkImageProviderTest::pictureAskedForAgainAfterACancelArrives()
{
    const TwoCovers covers;
    const auto& [service, a, b, tls] = covers;
    QTemporaryDir cache;

    for (const char* start : { "empty cache", "stored pictures" }) {
        NetworkImageProvider provider(tls, cache.path());
        std::unique_ptr<QQuickImageResponse> cancelled(provider.requestImageResponse(idOf(a), {}));
        QSignalSpy cancelledEnded(cancelled.get(), &QQuickImageResponse::finished);
        cancelled->cancel();
        QCOMPARE_EQ(requestPicture(provider, a).pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE_EQ(requestPicture(provider, b).pixelColor(0, 0), QColor(Qt::blue));
        QVERIFY2(cancelledEnded.size() == 1 || cancelledEnded.wait(10000), start);
    }
}

QUILLORA_TEST_CLASS(NetworkImageProviderTest, Gui);
#include "tst_network_image_provider.moc"
