#include "desktop_color_scheme.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcAppearance, "quillora.appearance", QtInfoMsg)

const QString portalService = u"org.freedesktop.portal.Desktop"_s;
const QString portalPath = u"/org/freedesktop/portal/desktop"_s;
const QString settingsInterface = u"org.freedesktop.portal.Settings"_s;
const QString appearanceGroup = u"org.freedesktop.appearance"_s;
const QString colorSchemeKey = u"color-scheme"_s;

// The portal's values: 1 prefers dark, 2 prefers light, 0 (or anything else) states no preference.
DesktopColorScheme::Preference preferenceOf(const QVariant& value)
{
    if (value.typeId() != QMetaType::UInt)
        return DesktopColorScheme::Preference::None;
    switch (value.toUInt()) {
    case 1:
        return DesktopColorScheme::Preference::Dark;
    case 2:
        return DesktopColorScheme::Preference::Light;
    default:
        return DesktopColorScheme::Preference::None;
    }
}

// Read wraps the value in one more variant than ReadOne does.
QVariant unwrapped(QVariant value)
{
    for (int depth = 0; depth < 2 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

DesktopColorScheme::DesktopColorScheme(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
    if (!m_bus.isConnected()) {
        qCInfo(lcAppearance) << "no session bus: the desktop states no colour scheme";
        return;
    }
    m_bus.connect(portalService, portalPath, settingsInterface, u"SettingChanged"_s, this,
        SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    read(u"ReadOne"_s);
}

void DesktopColorScheme::read(const QString& method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, method);
    call << appearanceGroup << colorSchemeKey;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, method](QDBusPendingCallWatcher* finished) { onReadAnswered(finished, method); });
}

void DesktopColorScheme::onReadAnswered(QDBusPendingCallWatcher* call, const QString& method)
{
    call->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *call;
    if (reply.isError()) {
        // Portals before version 2 have only Read.
        if (method == u"ReadOne" && reply.error().type() == QDBusError::UnknownMethod) {
            read(u"Read"_s);
            return;
        }
        qCInfo(lcAppearance).noquote() << "the desktop portal gives no colour scheme:" << reply.error().message();
        return;
    }
    if (!m_changedMeanwhile)
        setPreference(unwrapped(reply.argumentAt(0)));
}

void DesktopColorScheme::onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    if (group != appearanceGroup || key != colorSchemeKey)
        return;
    m_changedMeanwhile = true;
    setPreference(unwrapped(value.variant()));
}

void DesktopColorScheme::setPreference(const QVariant& value)
{
    const Preference preference = preferenceOf(value);
    if (preference == m_preference)
        return;
    m_preference = preference;
    Q_EMIT preferenceChanged();
}
