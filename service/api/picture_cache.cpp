/*
 * Serves a picture from m_kept, joins a drawing under way through m_waiting, or starts one. A
 * failed drawing is not kept, so the next fetch tries again.
 */
#include "picture_cache.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(pictureLog, "quillora.service.pictures")

PictureCache::PictureCache(qsizetype mostBytes)
    : m_kept(mostBytes)
{
}

void PictureCache::fetch(const QString& key, Draw draw, Done done)
{
    if (const QByteArray* kept = m_kept.object(key)) {
        done(*kept);
        return;
    }
    const auto waiting = m_waiting.find(key);
    if (waiting != m_waiting.end()) {
        waiting->append(std::move(done));
        return;
    }
    m_waiting.insert(key, { std::move(done) });
    m_background.run(std::move(draw), [this, key](const QFuture<QByteArray>& drawn) {
        const QByteArray picture = drawn.result();
        if (picture.isEmpty())
            qCWarning(pictureLog) << "cannot draw the picture" << key;
        else
            m_kept.insert(key, new QByteArray(picture), picture.size());
        // take() removes the entry first, so a waiter may fetch the key again. The local picture
        // is passed because QCache at once deletes an object that costs more than its limit.
        for (const Done& waiter : m_waiting.take(key))
            waiter(picture);
    });
}
