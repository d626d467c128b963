/*
 * Checks how DesktopColorScheme turns the desktop portal's colour-scheme setting into a
 * preference, both from its first read and from later change signals. A FakeDesktopPortal on the
 * session bus gives the answers and sends the changes. Where a portal is used it is started before
 * the DesktopColorScheme is built, so that the first read finds it. The tests then wait in the
 * event loop, because answers and signals arrive there and not during construction.
 */
#include "platform/desktop_color_scheme.h"
#include "support/fake_desktop_portal.h"
#include "support/leak_search.h"
#include "support/test_runner.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using testsupport::FakeDesktopPortal;
using Preference = DesktopColorScheme::Preference;

namespace {

// Long enough for an answer on the test bus to have come.
void settle()
{
    // A fixed wait, for checks that nothing happened: there is no condition to poll for then.
    QTest::qWait(100);
}

} // namespace

// The desktop's colour scheme from a fake portal on the test's session bus.
class DesktopColorSchemeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsThePreference_data();
    void readsThePreference();
    void followsTheDesktop();
    void doesNotWaitForThePortal();
    void withoutPortalStatesNone();
};

// 1 stands for dark and 2 for light; 0, an unknown number or a value of another type gives None.
// An empty optional makes the portal answer that it does not know the setting.
void DesktopColorSchemeTest::readsThePreference_data()
{
    QTest::addColumn<std::optional<QVariant>>("value");
    QTest::addColumn<FakeDesktopPortal::Kind>("kind");
    QTest::addColumn<Preference>("expected");
    using Kind = FakeDesktopPortal::Kind;
    QTest::newRow("dark") << std::optional<QVariant>(1u) << Kind::ReadOne << Preference::Dark;
    QTest::newRow("light") << std::optional<QVariant>(2u) << Kind::ReadOne << Preference::Light;
    QTest::newRow("dark from a portal with only Read") << std::optional<QVariant>(1u) << Kind::ReadOnly
                                                       << Preference::Dark;
    QTest::newRow("light from a portal with only Read") << std::optional<QVariant>(2u) << Kind::ReadOnly
                                                        << Preference::Light;
    QTest::newRow("no preference") << std::optional<QVariant>(0u) << Kind::ReadOne << Preference::None;
    QTest::newRow("unknown value") << std::optional<QVariant>(3u) << Kind::ReadOne << Preference::None;
    QTest::newRow("not an unsigned number") << std::optional<QVariant>(QStringLiteral("1")) << Kind::ReadOne
                                            << Preference::None;
    QTest::newRow("setting unknown to the portal") << std::optional<QVariant>() << Kind::ReadOne << Preference::None;
}

void DesktopColorSchemeTest::readsThePreference()
{
    QFETCH(std::optional<QVariant>, value);
    QFETCH(FakeDesktopPortal::Kind, kind);
    QFETCH(Preference, expected);
    FakeDesktopPortal portal(value, kind);
    QVERIFY(portal.start());

    DesktopColorScheme desktop(QDBusConnection::sessionBus());
    // Early enough although the object already exists: the answer is delivered by the event loop,
    // which has not run since.
    QSignalSpy changed(&desktop, &DesktopColorScheme::preferenceChanged);
    // The portal having answered does not mean the answer was taken in, hence the extra settle().
    QTRY_VERIFY(portal.answered() > 0);
    settle();
    QCOMPARE(desktop.preference(), expected);
    // The preference starts as None, so a read that yields None changes nothing and sends no
    // signal, while 1 or 2 sends exactly one.
    QCOMPARE(changed.size(), expected == Preference::None ? 0 : 1);
}

void DesktopColorSchemeTest::followsTheDesktop()
{
    FakeDesktopPortal portal(2u);
    QVERIFY(portal.start());
    DesktopColorScheme desktop(QDBusConnection::sessionBus());
    QTRY_COMPARE(desktop.preference(), Preference::Light);
    // Attached after the first read has arrived, so the change to Light is not counted.
    QSignalSpy changed(&desktop, &DesktopColorScheme::preferenceChanged);

    portal.changeColorScheme(1);
    QTRY_COMPARE(desktop.preference(), Preference::Dark);
    // Other settings leave the scheme alone.
    portal.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"), 2u);
    // The right key in the wrong namespace. The value 2 would mean Light, so taking it by mistake
    // would show in the check for Dark.
    portal.change(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"), 2u);
    settle();
    QCOMPARE(desktop.preference(), Preference::Dark);
    portal.changeColorScheme(0);
    QTRY_COMPARE(desktop.preference(), Preference::None);
    portal.changeColorScheme(2);
    QTRY_COMPARE(desktop.preference(), Preference::Light);
    // Dark, None and Light again; the two foreign settings added none.
    QCOMPARE(changed.size(), 3);
}

// A portal that hangs must not hold up the first frame: the scheme is known later, or from the desktop's signal.
void DesktopColorSchemeTest::doesNotWaitForThePortal()
{
    FakeDesktopPortal portal(1u, FakeDesktopPortal::Kind::Silent);
    QVERIFY(portal.start());
    QElapsedTimer started;
    started.start();
    DesktopColorScheme desktop(QDBusConnection::sessionBus());
    // A blocking read would hang here until the D-Bus call timed out, which by default takes far
    // longer than a second.
    QCOMPARE_LT(started.elapsed(), 1000);
    QCOMPARE(desktop.preference(), Preference::None);

    // The read is still unanswered at this point, so the new preference can only come from the
    // signal.
    portal.changeColorScheme(1);
    QTRY_COMPARE(desktop.preference(), Preference::Dark);
}

void DesktopColorSchemeTest::withoutPortalStatesNone()
{
    // Set up before the object is built, so the message cannot slip by. It is expected exactly
    // once.
    testsupport::LogCapture log;
    DesktopColorScheme desktop(QDBusConnection::sessionBus());
    QTRY_COMPARE(log.lines().filter(QStringLiteral("the desktop portal gives no colour scheme")).size(), 1);
    QCOMPARE(desktop.preference(), Preference::None);
}

QUILLORA_TEST_CLASS(DesktopColorSchemeTest, Core);
#include "tst_desktop_color_scheme.moc"
