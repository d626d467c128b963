#include "app/client_settings.h"
#include "app/client_window.h"
#include "app/setup_di.h"
#include "base/service_registry.h"
#include "data/settings_data_source.h"
#include "data/settings_repo.h"
#include "data/user_repo.h"
#include "support/await.h"
#include "support/service_process.h"
#include "support/window_items.h"
#include "ui/main/main_screen_bloc.h"

#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <csignal>

Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

using namespace Qt::StringLiterals;
using namespace testsupport;

// The administrator's screens in the client window against the stand-in service: a promo code made there is
// redeemed by a learner for exactly its coins, and a feature switched off there is gone from the learner's screens
// once the main area restarts.
class AdminEndToEndTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void promoCodeAndFeatureSwitchReachALearner();

private:
    QQuickItem* item(const char* name) const { return findItem(m_window->contentItem(), QLatin1String(name)); }
    QList<QQuickItem*> items(const char* name) const { return findItems(m_window->contentItem(), QLatin1String(name)); }
    void logIn(const QString& email);
    // Types ASCII text into the focused field.
    void typeText(const QString& text);
    // Restarts the main area and waits for the stories.
    void restart();
    // Waits until the page holding the item has slid in, so input reaches it.
    void waitUntilSettled(QQuickItem* inPage);
    // Opens the account page and the administration tile of that name.
    void openAdminScreen(const char* tile);
    // Opens the first story and taps the first word of its text; the word sheet opens.
    void openWordSheet();

    ServiceProcess m_service { { u"--admin-email"_s, u"admin@quillora.test"_s } };
    QTemporaryDir m_clientDir;
    ClientSettings m_settings;
    QQuickWindow* m_window = nullptr;
    MainScreenBloc* m_main = nullptr;
};

void AdminEndToEndTest::initTestCase()
{
    QVERIFY2(m_service.start(), m_service.log().constData());
    m_settings.serviceHost = m_service.host();
    m_settings.extraCaCertificates = QSslCertificate::fromPath(m_service.certificateFile());
    m_settings.settingsFile = m_clientDir.filePath(u"settings.ini"_s);
    m_settings.credentialService = u"QuilloraAdmin-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    setupDi(m_settings);
}

void AdminEndToEndTest::cleanupTestCase()
{
    await(containerDI().get<SettingsDataSource>().saveAuthToken(QString()));
    containerDI().clear();
    QCOMPARE(m_service.stop(SIGTERM), 0);
}

void AdminEndToEndTest::logIn(const QString& email)
{
    UserRepository& user = containerDI().get<UserRepository>();
    const LogInResult request = await(user.sendVerificationCode(email));
    QVERIFY(await(user.verifyCode(m_service.mailedCode(email), request.sessionId)));
}

void AdminEndToEndTest::typeText(const QString& text)
{
    for (const QChar character : text)
        QTest::keyClick(m_window, character.toLatin1());
}

void AdminEndToEndTest::restart()
{
    m_main->restart();
    QTRY_COMPARE_WITH_TIMEOUT(m_main->state().kind(), MainScreenKind::LoadedState, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(item("carousel") && item("carousel")->childItems().size() == 1, 15000);
}

void AdminEndToEndTest::waitUntilSettled(QQuickItem* inPage)
{
    QQuickItem* stack = inPage;
    while (stack && !stack->property("busy").isValid())
        stack = stack->parentItem();
    QVERIFY(stack);
    QTRY_VERIFY_WITH_TIMEOUT(!stack->property("busy").toBool(), 5000);
}

void AdminEndToEndTest::openAdminScreen(const char* tile)
{
    clickItem(m_window, item("authIcon"));
    QTRY_VERIFY_WITH_TIMEOUT(item(tile), 10000);
    // The tiles end the account page, below the window's edge: reached as Tab reaches them, and pressed.
    item(tile)->forceActiveFocus(Qt::TabFocusReason);
    waitUntilSettled(item(tile));
    QTest::keyClick(m_window, Qt::Key_Space);
}

void AdminEndToEndTest::openWordSheet()
{
    QQuickItem* carousel = item("carousel")->childItems().first();
    QTRY_VERIFY_WITH_TIMEOUT(carousel->property("currentItem").value<QQuickItem*>(), 10000);
    clickItem(m_window, carousel->property("currentItem").value<QQuickItem*>());
    QTRY_VERIFY_WITH_TIMEOUT(item("paragraph"), 10000);
    waitUntilSettled(item("paragraph"));
    QTest::mouseClick(m_window, Qt::LeftButton, {}, settledPoint(item("paragraph"), { 4, 8 }));
    QTRY_VERIFY_WITH_TIMEOUT(item("wordText"), 5000);
    QTest::qWait(300); // the sheet's content settles
}

void AdminEndToEndTest::promoCodeAndFeatureSwitchReachALearner()
{
    logIn(u"admin@quillora.test"_s);
    QQmlApplicationEngine engine;
    loadClientWindow(engine, m_settings);
    m_window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_main = m_window->findChild<MainScreenBloc*>();
    QTRY_COMPARE_WITH_TIMEOUT(m_main->state().kind(), MainScreenKind::LoadedState, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(item("carousel") && item("carousel")->childItems().size() == 1, 15000);

    // A code worth 25 coins, made on the promo codes screen.
    openAdminScreen("promoCodesTile");
    QTRY_VERIFY_WITH_TIMEOUT(item("coinsInput"), 10000);
    waitUntilSettled(item("coinsInput"));
    QTRY_VERIFY_WITH_TIMEOUT(item("noCodes") || item("promoCodeCard"), 10000);
    QStringList before;
    for (QQuickItem* card : items("promoCodeCard"))
        before.append(card->property("promoCode").toString());
    clickItem(m_window, findItem(item("coinsInput"), u"field"_s));
    typeText(u"25"_s);
    clickItem(m_window, item("generateCodeButton"));
    QTRY_COMPARE_WITH_TIMEOUT(items("promoCodeCard").size(), before.size() + 1, 10000);
    QString code;
    for (QQuickItem* card : items("promoCodeCard")) {
        if (!before.contains(card->property("promoCode").toString())) {
            code = card->property("promoCode").toString();
            QCOMPARE(findItem(card, u"codeCoins"_s)->property("text").toString(), u"25 coins");
        }
    }
    QVERIFY(!code.isEmpty());
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!item("coinsInput"), 5000);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!item("adminCard"), 5000);

    // Word look-up and the dictionary switched off on the settings screen, and kept by the service.
    QVERIFY(containerDI().get<UserRepository>().features().contains(u"word-lookup"_s));
    QVERIFY(containerDI().get<UserRepository>().features().contains(u"dictionary"_s));
    openAdminScreen("settingsTile");
    QTRY_VERIFY_WITH_TIMEOUT(item("settingsContent"), 10000);
    waitUntilSettled(item("settingsContent"));
    QQuickItem* lookUp = item("feature_word-lookup");
    QVERIFY(lookUp->property("filled").toBool());
    clickItem(m_window, lookUp);
    QTRY_VERIFY(!lookUp->property("filled").toBool());
    QQuickItem* dictionary = item("feature_dictionary");
    QVERIFY(dictionary->property("filled").toBool());
    clickItem(m_window, dictionary);
    QTRY_VERIFY(!dictionary->property("filled").toBool());
    clickItem(m_window, item("saveButton"));
    QTRY_VERIFY_WITH_TIMEOUT(item("saveButton") && item("saveButton")->property("text") == u"Сохранить"_s, 10000);
    QVERIFY(!item("saveRetry"));
    const SettingsResponse stored = await(containerDI().get<SettingsRepository>().getSettings());
    QVERIFY(!stored.features.enabled.contains(u"word-lookup"_s));
    QVERIFY(!stored.features.enabled.contains(u"dictionary"_s));
    QVERIFY(stored.features.enabled.contains(u"audio"_s));
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!item("settingsContent"), 5000);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!item("adminCard"), 5000);

    // A learner after the restart: the tools panel keeps the dictionary's place empty, and the word sheet has no
    // translation button.
    logIn(u"learner@example.com"_s);
    restart();
    QVERIFY(!containerDI().get<UserRepository>().isAdmin());
    QVERIFY(!containerDI().get<UserRepository>().features().contains(u"word-lookup"_s));
    QTRY_VERIFY_WITH_TIMEOUT(item("correctionCard"), 10000);
    QVERIFY(item("dictionaryBox"));
    QVERIFY(item("dictionaryBox")->width() > 0);
    QVERIFY(!item("dictionaryCard"));
    openWordSheet();
    QVERIFY(!item("translateButton"));
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!item("wordText"), 5000);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!item("paragraph"), 5000);

    // The code redeemed from the top-up sheet adds exactly its coins.
    QTRY_VERIFY_WITH_TIMEOUT(item("balance"), 10000);
    const qint64 coins = await(containerDI().get<UserRepository>().getCoins());
    clickItem(m_window, item("balance"));
    QTRY_VERIFY_WITH_TIMEOUT(item("codeField"), 5000);
    QTest::qWait(300); // the sheet slides in
    clickItem(m_window, item("codeField"));
    typeText(code.toLower());
    clickItem(m_window, item("applyButton"));
    QTRY_COMPARE_WITH_TIMEOUT(item("balance")->property("text").toString(), QString::number(coins + 25), 10000);
    QCOMPARE(await(containerDI().get<UserRepository>().getCoins()), coins + 25);
}

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(u"Material"_s);
    AdminEndToEndTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_admin_end_to_end.moc"
