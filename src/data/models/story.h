#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

struct Paragraph {
    QStringList lines;

    static Paragraph fromJson(const QJsonObject& json);
    friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

struct Story {
    QString id;
    QString title;
    QList<Paragraph> paragraphs;
    QStringList verbs;
    QStringList adjectives;
    qint64 level = 0;
    QString image;
    bool isRead = false;
    bool isPrivate = false;

    static Story fromJson(const QJsonObject& json);
    // A copy with the read mark replaced.
    Story read(bool isRead) const;
    friend bool operator==(const Story&, const Story&) = default;
};

// "A1" … "C2" for the levels 0 … 5, "" for any other.
QString getLavelName(qint64 level);
QString getLevelName(const Story& story);
