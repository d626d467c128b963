#pragma once

#include "data/models/story.h"

#include <QVariantList>
#include <QtQmlIntegration>

// A story as QML passes it around: the stories screen hands one to the reader, which shows it.
// QML declares it as `storyValue` and reads its fields; only C++ builds one.
class StoryValue {
    Q_GADGET
    QML_VALUE_TYPE(storyValue)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString image READ image CONSTANT)
    Q_PROPERTY(QVariantList paragraphs READ paragraphs CONSTANT) // of lists of lines
    Q_PROPERTY(QStringList verbs READ verbs CONSTANT)
    Q_PROPERTY(QStringList adjectives READ adjectives CONSTANT)
    Q_PROPERTY(int level READ level CONSTANT)
    Q_PROPERTY(QString levelName READ levelName CONSTANT) // "A1" … "C2"
    Q_PROPERTY(bool isRead READ isRead CONSTANT)
    Q_PROPERTY(bool isPrivate READ isPrivate CONSTANT)

public:
    StoryValue() = default;
    explicit StoryValue(Story story)
        : m_story(std::move(story))
    {
    }

    const Story& story() const { return m_story; }

    QString id() const { return m_story.id; }
    QString title() const { return m_story.title; }
    QString image() const { return m_story.image; }
    QVariantList paragraphs() const;
    QStringList verbs() const { return m_story.verbs; }
    QStringList adjectives() const { return m_story.adjectives; }
    int level() const { return int(m_story.level); }
    QString levelName() const { return getLevelName(m_story); }
    bool isRead() const { return m_story.isRead; }
    bool isPrivate() const { return m_story.isPrivate; }

    friend bool operator==(const StoryValue&, const StoryValue&) = default;

private:
    Story m_story;
};
