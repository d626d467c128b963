#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <optional>

namespace testsupport {

// The XDG desktop portal's Settings interface on the test's session bus, on a connection of its own, stating one
// colour scheme (org.freedesktop.appearance / color-scheme): a portal of version 2 (ReadOne) or an older one (only
// Read), or one that never answers.
class FakeDesktopPortal : public QDBusVirtualObject {
public:
    enum class Kind { ReadOne, ReadOnly, Silent };

    // value: the setting as the portal sends it; nothing: the portal does not know the setting.
    explicit FakeDesktopPortal(std::optional<QVariant> value, Kind kind = Kind::ReadOne)
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fakeDesktopPortal")))
        , m_value(std::move(value))
        , m_kind(kind)
    {
    }
    ~FakeDesktopPortal() override
    {
        m_bus.unregisterService(service());
        m_bus.unregisterObject(path());
        QDBusConnection::disconnectFromBus(m_bus.name());
    }
    FakeDesktopPortal(const FakeDesktopPortal&) = delete;
    FakeDesktopPortal& operator=(const FakeDesktopPortal&) = delete;

    bool start() { return m_bus.registerVirtualObject(path(), this) && m_bus.registerService(service()); }

    // Calls answered so far.
    int answered() const { return m_answered; }

    // The desktop changes a setting and says so.
    void change(const QString& group, const QString& key, const QVariant& value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(path(), interface(), QStringLiteral("SettingChanged"));
        signal << group << key << QVariant::fromValue(QDBusVariant(value));
        m_bus.send(signal);
    }
    void changeColorScheme(uint value)
    {
        change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), value);
    }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (m_kind == Kind::Silent)
            return true;
        const bool isRead = message.member() == u"Read";
        const bool isReadOne = message.member() == u"ReadOne" && m_kind == Kind::ReadOne;
        QDBusMessage reply;
        if (message.interface() != interface() || !(isRead || isReadOne))
            reply = message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("no such method"));
        else if (message.arguments() != QVariantList { QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme") }
            || !m_value)
            reply = message.createErrorReply(
                QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("Requested setting not found"));
        else if (isReadOne)
            reply = message.createReply(QVariant::fromValue(QDBusVariant(*m_value)));
        else // Read wraps the value in one more variant
            reply = message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(*m_value)))));
        ++m_answered;
        return connection.send(reply);
    }

private:
    static QString service() { return QStringLiteral("org.freedesktop.portal.Desktop"); }
    static QString path() { return QStringLiteral("/org/freedesktop/portal/desktop"); }
    static QString interface() { return QStringLiteral("org.freedesktop.portal.Settings"); }

    QDBusConnection m_bus;
    std::optional<QVariant> m_value;
    Kind m_kind;
    int m_answered = 0;
};

} // namespace testsupport
