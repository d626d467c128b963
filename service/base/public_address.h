#pragma once

#include <QString>

// The service's address as clients reach it, for the links it hands out (covers, avatars, audio).
class PublicAddress {
public:
    void setPort(quint16 port) { m_port = port; }

    QString origin() const;
    QString coverUrl(const QString& storyId) const;
    QString avatarUrl(const QString& avatarName) const;
    QString audioUrl(const QString& fileName) const;

private:
    quint16 m_port = 0;
};
