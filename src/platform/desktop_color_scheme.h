#pragma once

#include <QDBusConnection>
#include <QObject>

class QDBusPendingCallWatcher;
class QDBusVariant;

// The desktop's preferred colour scheme, from the XDG desktop portal's setting org.freedesktop.appearance /
// color-scheme: read without blocking when made (no preference until the answer), then followed while the client
// runs. No portal, or an answer that is not one of the portal's values, counts as no preference.
class DesktopColorScheme : public QObject {
    Q_OBJECT

public:
    enum class Preference { None, Dark, Light };

    explicit DesktopColorScheme(QDBusConnection bus, QObject* parent = nullptr);

    Preference preference() const { return m_preference; }

Q_SIGNALS:
    void preferenceChanged();

private Q_SLOTS:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void read(const QString& method);
    void onReadAnswered(QDBusPendingCallWatcher* call, const QString& method);
    void setPreference(const QVariant& value);

    QDBusConnection m_bus;
    Preference m_preference = Preference::None;
    bool m_changedMeanwhile = false; // a change signalled before the first answer is newer than that answer
};
