/*
 * Checks how the user's stored choice, a choice for the session and the desktop's preference
 * combine into a light or dark appearance, and how the theme follows it. A fixture runs a fake
 * desktop portal on the session bus, connects a client to it and keeps the settings in a temporary
 * folder. Tests start the fixture first, then build an appearance on its settings and client, and
 * in two of them a theme that follows the appearance. Changes on the portal arrive asynchronously,
 * so the tests wait for them, while a choice set directly is expected to show at once.
 */
#include "data/settings_data_source.h"
#include "support/fake_desktop_portal.h"
#include "support/test_runner.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/appearance.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using testsupport::FakeDesktopPortal;
using Choice = Appearance::Choice;

namespace {

// A settings file in a folder of its own, a fake portal stating a preference, and the client's view of both.
struct Desktop {
    explicit Desktop(uint portalValue)
        : portal(portalValue)
    {
    }
    // Must succeed before colorScheme is dereferenced, since the pointer is null until then. The
    // portal starts first so that the client finds something to ask; false means that it did not
    // start or was never asked.
    bool start()
    {
        if (!portal.start())
            return false;
        colorScheme = std::make_unique<DesktopColorScheme>(QDBusConnection::sessionBus());
        if (!QTest::qWaitFor([this] { return portal.answered() > 0; }))
            return false;
        // answered() counts on the portal's side, so the reply may still be on its way when the
        // wait above ends.
        QTest::qWait(100); // the answer reaches the client
        return true;
    }
    void storeChoice(const QString& choice) const
    {
        // The temporary QSettings writes its value to the file when it is destroyed at the end of
        // the statement.
        QSettings(settingsFile(), QSettings::IniFormat).setValue(u"colorScheme"_s, choice);
    }
    QString settingsFile() const { return directory.filePath(u"settings.ini"_s); }

    // Declared first because the initializer of settings calls settingsFile(), which needs the
    // folder. Members are destroyed in reverse order, so the folder also outlives the settings,
    // and the client goes before the portal.
    QTemporaryDir directory;
    FakeDesktopPortal portal;
    std::unique_ptr<DesktopColorScheme> colorScheme;
    SettingsDataSource settings { settingsFile(), u"QuilloraTest"_s };
};

} // namespace

// Which scheme shows, from the user's choice, the command line and the desktop; and the theme's fade.
class AppearanceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void choosesTheScheme_data();
    void choosesTheScheme();
    void rememberedChoiceOverridesTheDesktop();
    void themeFadesBetweenTheSchemes();
};

void AppearanceTest::choosesTheScheme_data()
{
    QTest::addColumn<QString>("stored");
    // An empty optional means that the command line asks for nothing, which differs from
    // Choice::System: that one overrides a stored choice.
    QTest::addColumn<std::optional<Choice>>("session");
    // The values as the portal states them: 1 prefers dark, 2 prefers light, 0 has no preference
    // and shows light.
    QTest::addColumn<uint>("desktop");
    QTest::addColumn<bool>("dark");
    const std::optional<Choice> none;
    QTest::newRow("desktop dark") << QString() << none << 1u << true;
    QTest::newRow("desktop light") << QString() << none << 2u << false;
    QTest::newRow("desktop without preference") << QString() << none << 0u << false;
    QTest::newRow("light chosen on a dark desktop") << u"light"_s << none << 1u << false;
    QTest::newRow("dark chosen on a light desktop") << u"dark"_s << none << 2u << true;
    QTest::newRow("system chosen") << u"system"_s << none << 1u << true;
    QTest::newRow("an unknown stored choice counts as system") << u"sepia"_s << none << 1u << true;
    QTest::newRow("command line over the stored choice") << u"dark"_s << std::optional(Choice::Light) << 1u << false;
    QTest::newRow("command line asks for the desktop's") << u"light"_s << std::optional(Choice::System) << 1u << true;
}

void AppearanceTest::choosesTheScheme()
{
    QFETCH(QString, stored);
    QFETCH(std::optional<Choice>, session);
    QFETCH(uint, desktop);
    QFETCH(bool, dark);
    Desktop fixture(desktop);
    QVERIFY(fixture.start());
    // An empty string leaves the key out of the file, as before any choice was made. Writing
    // happens before the appearance is built, so the value is there when it reads its settings.
    if (!stored.isEmpty())
        fixture.storeChoice(stored);

    Appearance appearance(fixture.settings, *fixture.colorScheme, session);
    QCOMPARE(appearance.isDark(), dark);
    Theme theme;
    theme.follow(appearance);
    QCOMPARE(theme.isDark(), dark);
    // Compared without waiting: a theme that begins to follow must take the scheme's colours at
    // once, not fade into them.
    QCOMPARE(theme.surface(), QColor::fromRgb(dark ? tonalSpotDarkScheme(Theme::seed).surface
                                                   : tonalSpotLightScheme(Theme::seed).surface));
}

// A choice on the user screen shows at once, is remembered for the next run, and holds while the desktop changes;
// "as the system" follows the desktop again.
void AppearanceTest::rememberedChoiceOverridesTheDesktop()
{
    // Starts on a light desktop, so that choosing dark is a real change and emits the signal.
    Desktop fixture(2u);
    QVERIFY(fixture.start());
    {
        Appearance appearance(fixture.settings, *fixture.colorScheme, std::nullopt);
        QSignalSpy darkChanged(&appearance, &Appearance::darkChanged);
        QCOMPARE(appearance.choice(), Choice::System);
        appearance.setChoice(Choice::Dark);
        QVERIFY(appearance.isDark());
        QCOMPARE(darkChanged.size(), 1);
        fixture.portal.changeColorScheme(2u);
        fixture.portal.changeColorScheme(1u);
        // Waits until the client has seen the portal turn dark; otherwise the next checks could
        // pass just because the news had not arrived.
        QTRY_COMPARE(fixture.colorScheme->preference(), DesktopColorScheme::Preference::Dark);
        appearance.setChoice(Choice::Light);
        QVERIFY(!appearance.isDark());
        // One signal for each of the two choices. The portal's changes in between added none,
        // since the explicit dark choice held.
        QCOMPARE(darkChanged.size(), 2);
    }
    QCOMPARE(QSettings(fixture.settingsFile(), QSettings::IniFormat).value(u"colorScheme"_s), u"light"_s);

    // Built on the same settings after the first appearance has gone out of scope, as a new run
    // would be.
    Appearance nextRun(fixture.settings, *fixture.colorScheme, std::nullopt);
    QCOMPARE(nextRun.choice(), Choice::Light);
    QVERIFY(!nextRun.isDark());
    QSignalSpy darkChanged(&nextRun, &Appearance::darkChanged);
    nextRun.setChoice(Choice::System);
    QVERIFY(nextRun.isDark());
    fixture.portal.changeColorScheme(0u);
    QTRY_VERIFY(!nextRun.isDark());
    // The first signal comes from following the desktop, which was last set to dark, the second
    // from the portal dropping its preference.
    QCOMPARE(darkChanged.size(), 2);
}

void AppearanceTest::themeFadesBetweenTheSchemes()
{
    Desktop fixture(0u);
    QVERIFY(fixture.start());
    // The session choice fixes the start at light whatever the desktop says; setChoice() below
    // still replaces it.
    Appearance appearance(fixture.settings, *fixture.colorScheme, Choice::Light);
    Theme theme;
    theme.follow(appearance);
    const QColor light = QColor::fromRgb(tonalSpotLightScheme(Theme::seed).surface);
    const QColor dark = QColor::fromRgb(tonalSpotDarkScheme(Theme::seed).surface);
    QCOMPARE(theme.surface(), light);
    QSignalSpy colorsChanged(&theme, &Theme::colorsChanged);

    QElapsedTimer fading;
    fading.start();
    appearance.setChoice(Choice::Dark);
    // The flag flips at once, while the colours need the length of the fade to arrive.
    QVERIFY(theme.isDark());
    QTRY_COMPARE_WITH_TIMEOUT(theme.surface(), dark, 1000);
    // Allows the fade to end up to 20 ms early, as timers are not exact.
    QCOMPARE_GE(fading.elapsed(), Theme::fadeMilliseconds - 20);
    // A jump would emit once or twice; more signals mean that colours in between were shown.
    QVERIFY2(colorsChanged.size() > 2, "the colours change in steps");

    // Turned back before a step, the colours stay where they are and the theme keeps the dark scheme.
    appearance.setChoice(Choice::Light);
    appearance.setChoice(Choice::Dark);
    QVERIFY(theme.isDark());
    QCOMPARE(theme.surface(), dark);
    // Waits for the length of a whole fade, so that one wrongly started by the two quick choices
    // would show in the comparison after it.
    QTest::qWait(Theme::fadeMilliseconds);
    QCOMPARE(theme.surface(), dark);
}

QUILLORA_TEST_CLASS(AppearanceTest, Gui);
#include "tst_appearance.moc"
