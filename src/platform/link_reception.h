#pragma once

#include <QObject>
#include <QUrl>

#include <optional>

class QLocalServer;

// Story links from outside: the link the client was started with, and the links that later starts of the client
// hand over to the running one. One client runs per user: a start that finds one running gives it its link (or just
// asks it to come to the front) over a local socket in the user's private runtime folder, and exits.
class LinkReception : public QObject {
    Q_OBJECT

public:
    explicit LinkReception(std::optional<QUrl> launchLink, QObject* parent = nullptr);
    ~LinkReception() override;

    // Where the running client listens: a socket in the user's runtime folder.
    static QString instanceName();
    // Hands the link to a client listening at that name; false only when none answered there.
    static bool handOff(const QString& name, const std::optional<QUrl>& link, int timeoutMs = 3000);

    std::optional<QUrl> launchLink() const { return m_launchLink; }
    // Becomes the running client; a socket left by a client that died is replaced. False when it cannot listen.
    bool listen(const QString& name);

Q_SIGNALS:
    void linkReceived(const QUrl& link);
    // A later start asked for the window.
    void activationRequested();

private:
    void receive();

    std::optional<QUrl> m_launchLink;
    QLocalServer* m_server = nullptr;
};
