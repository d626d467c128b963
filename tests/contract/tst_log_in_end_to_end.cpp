#include "app/client_settings.h"
#include "app/client_window.h"
#include "app/setup_di.h"
#include "base/service_registry.h"
#include "data/settings_data_source.h"
#include "data/user_repo.h"
#include "platform/credential_store.h"
#include "support/await.h"
#include "support/leak_search.h"
#include "support/service_process.h"
#include "support/window_items.h"
#include "ui/main/main_screen_bloc.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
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
using testsupport::await;

namespace {

const QString email = u"reader@example.com"_s;
QString keyringFolder; // where the running credential store keeps its files, read before the home is replaced

QQuickItem* findItem(QObject* window, const char* name)
{
    return testsupport::findItem(qobject_cast<QQuickWindow*>(window)->contentItem(), QLatin1String(name));
}

// Types the text into the labelled field and presses the button, as a user of the page would.
void fillAndPress(QObject* window, const char* fieldName, const QString& text, const char* buttonName)
{
    QQuickItem* field = findItem(window, fieldName);
    QVERIFY(field);
    testsupport::findItem(field, u"field"_s)->setProperty("text", text);
    QQuickItem* button = findItem(window, buttonName);
    QVERIFY(button);
    QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
}

// The client against the service, with its files in the folder and a credential-store name of its own.
ClientSettings clientSettings(const ServiceProcess& service, const QTemporaryDir& clientDir)
{
    ClientSettings settings;
    settings.serviceHost = service.host();
    settings.extraCaCertificates = QSslCertificate::fromPath(service.certificateFile());
    settings.settingsFile = clientDir.filePath(u"settings.ini"_s);
    settings.credentialService = u"QuilloraEndToEnd-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    return settings;
}

// From the stories screen's invitation to the closed code page, as a logged-out user would.
void logInThroughTheWindow(QObject* window, ServiceProcess& service)
{
    QTRY_VERIFY_WITH_TIMEOUT(findItem(window, "logInButton"), 10000);
    QVERIFY(QMetaObject::invokeMethod(findItem(window, "logInButton"), "clicked"));
    QTRY_VERIFY(findItem(window, "emailField"));
    fillAndPress(window, "emailField", email, "requestCodeButton");
    QTRY_VERIFY_WITH_TIMEOUT(findItem(window, "codeField"), 10000);
    fillAndPress(window, "codeField", service.mailedCode(email), "confirmButton");
    QTRY_VERIFY_WITH_TIMEOUT(!findItem(window, "codeField"), 10000);
}

QString noticeText(QObject* window)
{
    const QQuickItem* bar = findItem(window, "noticeBar");
    return bar ? bar->property("text").toString() : QString();
}

// Takes the password store's name on the session bus and never answers a call: a store that hangs.
class SilentPasswordStore : public QDBusVirtualObject {
public:
    ~SilentPasswordStore() override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(u"org.freedesktop.secrets"_s);
        bus.unregisterObject(u"/"_s, QDBusConnection::UnregisterTree);
    }
    bool start()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        return bus.registerVirtualObject(u"/"_s, this, QDBusConnection::SubPath)
            && bus.registerService(u"org.freedesktop.secrets"_s);
    }
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override { return true; }
};

} // namespace

// The whole client against the stand-in service: log-in by a mailed code from the account opener.
class LogInEndToEndTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void logInRestartsTheApplicationLoggedIn();
    void logInLastsTheRunWithoutAPasswordStore();
};

// Then a language switch and a log-out: the token is never written to a file or a logged line.
void LogInEndToEndTest::logInRestartsTheApplicationLoggedIn()
{
    testsupport::LogCapture log;
    ServiceProcess service;
    QVERIFY2(service.start(), service.log().constData());
    QTemporaryDir clientDir;
    const ClientSettings settings = clientSettings(service, clientDir);
    setupDi(settings);
    UserRepository& user = containerDI().get<UserRepository>();
    QByteArray token;
    {
        QQmlApplicationEngine engine;
        loadClientWindow(engine, settings);
        QCOMPARE(engine.rootObjects().size(), 1);
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        auto* mainBloc = window->findChild<MainScreenBloc*>();
        QVERIFY(mainBloc);
        QTRY_COMPARE_WITH_TIMEOUT(mainBloc->state().kind(), MainScreenKind::LoadedState, 15000);
        QVERIFY(!user.isAuthValid());

        // The stories screen invites a logged-out user to log in; the code page closes with "restart": the main
        // area goes back through the splash to a fresh session.
        logInThroughTheWindow(window, service);
        QTRY_VERIFY_WITH_TIMEOUT(user.isAuthValid(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(mainBloc->state().kind(), MainScreenKind::LoadedState, 15000);
        QCOMPARE(user.userEmail(), email);
        token = await(containerDI().get<SettingsDataSource>().getAuthToken()).toUtf8();
        QVERIFY(!token.isEmpty());
        QVERIFY(await(user.startSession()));

        // A language switch on the account page, then a log-out there.
        const QString otherLang = user.currentLangCode() == u"es" ? u"en"_s : u"es"_s;
        QTRY_VERIFY_WITH_TIMEOUT(findItem(window, "authIcon"), 10000);
        testsupport::clickItem(window, findItem(window, "authIcon"));
        QTRY_VERIFY_WITH_TIMEOUT(findItem(window, qPrintable(u"lang_"_s + otherLang)), 10000);
        testsupport::clickItem(window, findItem(window, qPrintable(u"lang_"_s + otherLang)));
        QTRY_COMPARE_WITH_TIMEOUT(user.currentLangCode(), otherLang, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(mainBloc->state().kind(), MainScreenKind::LoadedState, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!findItem(window, "languagesCard"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(findItem(window, "authIcon"), 10000);
        testsupport::clickItem(window, findItem(window, "authIcon"));
        QTRY_VERIFY_WITH_TIMEOUT(findItem(window, "logOutButton"), 10000);
        testsupport::clickItem(window, findItem(window, "logOutButton"));
        QTRY_VERIFY_WITH_TIMEOUT(!user.isAuthValid(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(mainBloc->state().kind(), MainScreenKind::LoadedState, 15000);
        // The stories have come: no request is left running when the window closes.
        QTRY_VERIFY_WITH_TIMEOUT(findItem(window, "logInButton") && findItem(window, "carousel")
                && findItem(window, "carousel")->childItems().size() == 1,
            15000);
    }
    QVERIFY(await(containerDI().get<SettingsDataSource>().getAuthToken()).isEmpty());

    // The credential store's own files, the client's folders and every line logged hold no token.
    for (const QString& folder : { QDir::homePath(), clientDir.path(), keyringFolder }) {
        if (!folder.isEmpty())
            QCOMPARE(testsupport::filesHolding(folder, token), QStringList());
    }
    for (const QString& line : log.lines())
        QVERIFY2(!line.toUtf8().contains(token), qPrintable(line));
    QVERIFY(!service.log().contains(token));

    containerDI().clear();
    QCOMPARE(service.stop(SIGTERM), 0);
}

// On a desktop whose password store is absent or never answers (the test's environment says which), the stories
// come within the store's own bound, the user is told, and a log-in lasts for the run without touching a file.
void LogInEndToEndTest::logInLastsTheRunWithoutAPasswordStore()
{
    const QByteArray store = qgetenv("QUILLORA_TEST_PASSWORD_STORE");
    if (store != "absent" && store != "silent")
        QSKIP("needs a session bus without a usable password store (QUILLORA_TEST_PASSWORD_STORE=absent|silent)");
    SilentPasswordStore silentStore;
    if (store == "silent")
        QVERIFY(silentStore.start());

    testsupport::LogCapture log;
    ServiceProcess service;
    QVERIFY2(service.start(), service.log().constData());
    QTemporaryDir clientDir;
    const ClientSettings settings = clientSettings(service, clientDir);
    setupDi(settings);
    UserRepository& user = containerDI().get<UserRepository>();
    QByteArray token;
    {
        QElapsedTimer sinceStart;
        sinceStart.start();
        QQmlApplicationEngine engine;
        loadClientWindow(engine, settings);
        QCOMPARE(engine.rootObjects().size(), 1);
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        auto* mainBloc = window->findChild<MainScreenBloc*>();
        QVERIFY(mainBloc);
        QTRY_COMPARE_WITH_TIMEOUT(noticeText(window), u"Хранилище паролей недоступно: вход не сохранится"_s, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(mainBloc->state().kind(), MainScreenKind::LoadedState, 15000);
        // Within the store's bound, far from D-Bus's own 25 s.
        QCOMPARE_LT(sinceStart.elapsed(), CredentialStore::firstAnswerBound.count() + 8000);
        QVERIFY(!user.isAuthValid());
        QVERIFY(!user.session().remembersLogIn());

        logInThroughTheWindow(window, service);
        QTRY_COMPARE_WITH_TIMEOUT(
            noticeText(window), u"Вход выполнен до закрытия приложения: хранилище паролей недоступно"_s, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(user.isAuthValid(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(mainBloc->state().kind(), MainScreenKind::LoadedState, 15000);
        QCOMPARE(user.userEmail(), email);
        token = await(containerDI().get<SettingsDataSource>().getAuthToken()).toUtf8();
        QVERIFY(!token.isEmpty());
        // The stories have come: no request is left running when the window closes.
        QTRY_VERIFY_WITH_TIMEOUT(
            findItem(window, "carousel") && findItem(window, "carousel")->childItems().size() == 1, 15000);
    }

    for (const QString& folder : { QDir::homePath(), clientDir.path() })
        QCOMPARE(testsupport::filesHolding(folder, token), QStringList());
    qsizetype storeFailures = 0;
    for (const QString& line : log.lines()) {
        QVERIFY2(!line.toUtf8().contains(token), qPrintable(line));
        storeFailures += line.contains(u"credential store"_s);
    }
    QCOMPARE(storeFailures, 1);

    containerDI().clear();
    QCOMPARE(service.stop(SIGTERM), 0);
}

int main(int argc, char* argv[])
{
    // A home of its own, so that every file the client writes can be searched; the credential store keeps its
    // files where the running keyring was started.
    QTemporaryDir home;
    if (qEnvironmentVariableIsSet("XDG_DATA_HOME"))
        keyringFolder = qEnvironmentVariable("XDG_DATA_HOME") + u"/keyrings"_s;
    qputenv("HOME", home.path().toUtf8());
    for (const char* folder : { "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME" })
        qputenv(folder, (home.path() + u'/' + QLatin1String(folder)).toUtf8());
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(u"Material"_s);
    LogInEndToEndTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_log_in_end_to_end.moc"
