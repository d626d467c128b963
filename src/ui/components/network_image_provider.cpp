#include "network_image_provider.h"

#include <QAbstractNetworkCache>
#include <QImageReader>
#include <QLoggingCategory>
#include <QNetworkDiskCache>
#include <QNetworkReply>

#include <algorithm>

Q_LOGGING_CATEGORY(lcPictures, "quillora.pictures", QtWarningMsg)

namespace {

class NetworkImageResponse : public QQuickImageResponse {
    Q_OBJECT

public:
    explicit NetworkImageResponse(QString address)
        : m_address(std::move(address))
    {
    }

    QQuickTextureFactory* textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }
    QString errorString() const override { return m_error; }
    // The engine no longer needs the picture (its view went, or asks for another size).
    void cancel() override { Q_EMIT cancelled(); }

    void finish(QImage image, QString error)
    {
        if (!error.isEmpty())
            qCWarning(lcPictures, "loading the picture %s failed: %s", qPrintable(m_address), qPrintable(error));
        m_image = std::move(image);
        m_error = std::move(error);
        Q_EMIT finished();
    }

Q_SIGNALS:
    void cancelled();

private:
    QString m_address;
    QImage m_image;
    QString m_error;
};

// One download, run on the network's thread. Its result reaches the response through a signal, which Qt
// queues to the response's thread and drops when either side is gone.
class ImageFetch : public QObject {
    Q_OBJECT

public:
    static void start(QNetworkAccessManager* network, const QSslConfiguration& tls, const QUrl& url,
        QSize requestedSize, NetworkImageResponse* response)
    {
        auto* fetch = new ImageFetch(requestedSize);
        connect(fetch, &ImageFetch::done, response, &NetworkImageResponse::finish);
        connect(response, &NetworkImageResponse::cancelled, fetch, &ImageFetch::cancel);
        fetch->moveToThread(network->thread());
        QMetaObject::invokeMethod(fetch, [fetch, network, tls, url] { fetch->get(network, tls, url); });
    }

Q_SIGNALS:
    void done(QImage image, QString error);

private:
    explicit ImageFetch(QSize requestedSize)
        : m_requestedSize(requestedSize)
    {
    }

    // A picture no longer needed is not decoded: pages passed by in the carousel would otherwise hold up the ones
    // in view on this one thread. Its download goes on into the disk cache: aborting it could leave the reply
    // unfinished when it came from that cache, and the response with it.
    void cancel() { m_isCancelled = true; }

    void get(QNetworkAccessManager* network, const QSslConfiguration& tls, const QUrl& url)
    {
        // Deleted with the network access if its thread ends first.
        setParent(network);
        if (m_isCancelled) {
            deleteLater();
            Q_EMIT done({}, {});
            return;
        }
        QNetworkRequest request(url);
        request.setSslConfiguration(tls);
        // A picture does not change at its address, and the service sends no freshness headers, without which the
        // cache would count every stored picture as stale and download it again on each start: a stored one is used.
        const bool stored = network->cache() && network->cache()->metaData(url).isValid();
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
            stored ? QNetworkRequest::AlwaysCache : QNetworkRequest::PreferNetwork);
        QNetworkReply* reply = network->get(request);
        connect(reply, &QNetworkReply::finished, this, [this, reply] {
            reply->deleteLater();
            deleteLater();
            if (m_isCancelled) {
                Q_EMIT done({}, {});
                return;
            }
            if (reply->error() != QNetworkReply::NoError) {
                Q_EMIT done({}, reply->errorString());
                return;
            }
            QImageReader reader(reply);
            // Decoded at the size drawn, never at a larger one: a cover's full picture is several times its view.
            if (const QSize size = reader.size(); size.isValid())
                reader.setScaledSize(NetworkImageProvider::decodedSize(size, m_requestedSize));
            const QImage image = reader.read();
            Q_EMIT done(image, image.isNull() ? reader.errorString() : QString());
        });
    }

    QSize m_requestedSize;
    bool m_isCancelled = false;
};

} // namespace

QSize NetworkImageProvider::decodedSize(QSize picture, QSize requested)
{
    if (picture.isEmpty() || (requested.width() <= 0 && requested.height() <= 0))
        return picture;
    // A side not asked for follows the other one's scale.
    const qreal widthScale = requested.width() > 0 ? qreal(requested.width()) / picture.width() : 0;
    const qreal heightScale = requested.height() > 0 ? qreal(requested.height()) / picture.height() : 0;
    const qreal scale = std::max(widthScale, heightScale);
    if (scale >= 1)
        return picture;
    return QSize(std::max(1, qRound(picture.width() * scale)), std::max(1, qRound(picture.height() * scale)));
}

NetworkImageProvider::NetworkImageProvider(
    QSslConfiguration tls, const QString& cacheFolder, std::chrono::milliseconds transferTimeout)
    : m_tls(std::move(tls))
    , m_network(new QNetworkAccessManager)
{
    m_network->setTransferTimeout(int(transferTimeout.count()));
    if (!cacheFolder.isEmpty()) {
        auto* cache = new QNetworkDiskCache(m_network);
        cache->setCacheDirectory(cacheFolder);
        m_network->setCache(cache);
    }
    m_thread.setObjectName(QStringLiteral("quillora-pictures"));
    m_network->moveToThread(&m_thread);
    m_thread.start();
}

NetworkImageProvider::~NetworkImageProvider()
{
    // The network access is deleted on its own thread as that thread ends.
    QObject::connect(&m_thread, &QThread::finished, m_network, &QObject::deleteLater);
    m_thread.quit();
    m_thread.wait();
}

QQuickImageResponse* NetworkImageProvider::requestImageResponse(const QString& id, const QSize& requestedSize)
{
    const QUrl url(QString::fromUtf8(QByteArray::fromBase64(id.toLatin1(), QByteArray::Base64UrlEncoding)));
    auto* response = new NetworkImageResponse(url.toDisplayString());
    if (url.scheme() != QLatin1StringView("https") && url.scheme() != QLatin1StringView("http")) {
        QMetaObject::invokeMethod(
            response, [response] { response->finish({}, QStringLiteral("not a web address")); }, Qt::QueuedConnection);
        return response;
    }
    ImageFetch::start(m_network, m_tls, url, requestedSize, response);
    return response;
}

#include "network_image_provider.moc"
