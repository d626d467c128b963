#pragma once

#include <QObject>
#include <QtQmlIntegration>

// What the share sheet does with a link besides copying it.
class ShareActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The share link of a story, on the deployment's public web address.
    Q_INVOKABLE static QString storyLink(const QString& langCode, const QString& storyId);
    // Opens a new mail with the subject and the text in the desktop's mail program; false when none took it.
    Q_INVOKABLE static bool sendByMail(const QString& subject, const QString& text);
};
