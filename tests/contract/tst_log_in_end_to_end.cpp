#include "app/client_settings.h"
#include "app/client_window.h"
#include "app/setup_di.h"
#include "base/service_registry.h"
#include "data/settings_data_source.h"
#include "data/user_repo.h"
#include "support/await.h"
#include "support/service_process.h"
#include "support/window_items.h"
#include "ui/main/main_screen_bloc.h"

#include <QDirIterator>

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

// Every line the process logs while it lives, debug lines of the client's categories included.
class LogCapture {
public:
    LogCapture()
    {
        s_lines = &m_lines;
        QLoggingCategory::setFilterRules(u"quillora.*=true"_s);
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            s_lines->append(text);
            s_previous(type, context, text);
        });
        s_previous = m_previous;
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
        s_lines = nullptr;
    }
    const QStringList& lines() const { return m_lines; }

private:
    static inline QStringList* s_lines = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

// The files under the folder whose bytes hold the secret.
QStringList filesHolding(const QString& folder, const QByteArray& secret)
{
    QStringList holding;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(secret))
            holding.append(file.fileName());
    }
    return holding;
}

} // namespace

// The whole client against the stand-in service: log-in by a mailed code from the account opener.
class LogInEndToEndTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void logInRestartsTheApplicationLoggedIn();
};

// Then a language switch and a log-out: the token is never written to a file or a logged line.
void LogInEndToEndTest::logInRestartsTheApplicationLoggedIn()
{
    LogCapture log;
    ServiceProcess service;
    QVERIFY2(service.start(), service.log().constData());
    QTemporaryDir clientDir;
    ClientSettings settings;
    settings.serviceHost = service.host();
    settings.extraCaCertificates = QSslCertificate::fromPath(service.certificateFile());
    settings.settingsFile = clientDir.filePath(u"settings.ini"_s);
    settings.credentialService = u"QuilloraEndToEnd-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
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

        // The stories screen invites a logged-out user to log in.
        QTRY_VERIFY_WITH_TIMEOUT(findItem(window, "logInButton"), 10000);
        QVERIFY(QMetaObject::invokeMethod(findItem(window, "logInButton"), "clicked"));
        QTRY_VERIFY(findItem(window, "emailField"));

        fillAndPress(window, "emailField", email, "requestCodeButton");
        QTRY_VERIFY_WITH_TIMEOUT(findItem(window, "codeField"), 10000);
        fillAndPress(window, "codeField", service.mailedCode(email), "confirmButton");

        // The page closes with "restart": the main area goes back through the splash to a fresh session.
        QTRY_VERIFY_WITH_TIMEOUT(!findItem(window, "codeField"), 10000);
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
            QCOMPARE(filesHolding(folder, token), QStringList());
    }
    for (const QString& line : log.lines())
        QVERIFY2(!line.toUtf8().contains(token), qPrintable(line));
    QVERIFY(!service.log().contains(token));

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
