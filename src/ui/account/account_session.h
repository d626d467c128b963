#pragma once

#include <QObject>
#include <QtQmlIntegration>

class UserRepository;

// Whether someone is logged in, read from the live session; decides which account page opens.
class AccountSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit AccountSession(QObject* parent = nullptr); // with the registry's UserRepository

    Q_INVOKABLE bool isAuthValid() const;
    // The address of the user's picture.
    Q_INVOKABLE QString avatar() const;

private:
    const UserRepository& m_session;
};
