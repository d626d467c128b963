#pragma once

#include <QNetworkAccessManager>
#include <QQuickAsyncImageProvider>
#include <QSslConfiguration>
#include <QThread>

#include <chrono>

// Network images for QML through the client's own network stack, so the client's TLS settings apply.
// Image ids are URL-safe base64 of the address; with a cache folder, answers are kept on disk.
class NetworkImageProvider : public QQuickAsyncImageProvider {
public:
    // transferTimeout: a picture that receives nothing for this long fails, so its view shows the failure.
    NetworkImageProvider(QSslConfiguration tls, const QString& cacheFolder = {},
        std::chrono::milliseconds transferTimeout = std::chrono::seconds(30));
    ~NetworkImageProvider() override;

    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

    // The size a picture is decoded at for a requested size (an Image's sourceSize): the smallest that covers
    // every side asked for, keeping the picture's proportions, so that a cropping view stays sharp; never larger
    // than the picture. A side of 0 is not asked for.
    static QSize decodedSize(QSize picture, QSize requested);

private:
    QSslConfiguration m_tls;
    // Downloads, the disk cache and decoding run here, never on the window's thread, which a start keeps busy.
    QThread m_thread;
    QNetworkAccessManager* m_network; // lives on m_thread
};
