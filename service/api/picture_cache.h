#pragma once

#include "base/background_work.h"

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// Pictures drawn once and then served from memory, up to a number of bytes (the least recently used go first). Drawing
// runs on a worker thread; a picture asked for again while it is drawn waits for that drawing.
class PictureCache {
public:
    using Draw = std::function<QByteArray()>;
    // Gets the picture; empty when it could not be drawn.
    using Done = std::function<void(const QByteArray& picture)>;

    explicit PictureCache(qsizetype mostBytes);

    // Calls done with the picture of the key: at once when kept, otherwise once drawn. draw runs on a worker thread
    // and must use only its own copies.
    void fetch(const QString& key, Draw draw, Done done);

private:
    QCache<QString, QByteArray> m_kept;
    QHash<QString, QList<Done>> m_waiting;
    BackgroundWork m_background;
};
