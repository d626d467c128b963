#include "app/client_settings.h"
#include "app/client_window.h"
#include "app/setup_di.h"
#include "base/service_registry.h"
#include "data/settings_data_source.h"
#include "data/user_repo.h"
#include "support/await.h"
#include "support/service_process.h"
#include "ui/main/main_screen_bloc.h"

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

// The item of that name in the window's visual tree (pushed pages have no QObject parent to search).
QQuickItem* findItem(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem* findItem(QObject* window, const char* name)
{
    return findItem(qobject_cast<QQuickWindow*>(window)->contentItem(), QLatin1String(name));
}

// Types the text into the labelled field and presses the button, as a user of the page would.
void fillAndPress(QObject* window, const char* fieldName, const QString& text, const char* buttonName)
{
    QQuickItem* field = findItem(window, fieldName);
    QVERIFY(field);
    findItem(field, u"field"_s)->setProperty("text", text);
    QQuickItem* button = findItem(window, buttonName);
    QVERIFY(button);
    QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
}

} // namespace

// The whole client against the stand-in service: log-in by a mailed code from the account opener.
class LogInEndToEndTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void logInRestartsTheApplicationLoggedIn();
};

void LogInEndToEndTest::logInRestartsTheApplicationLoggedIn()
{
    ServiceProcess service;
    QVERIFY2(service.start(), service.log().constData());
    QTemporaryDir clientDir;
    ClientSettings settings;
    settings.serviceHost = service.host();
    settings.extraCaCertificates = QSslCertificate::fromPath(service.certificateFile());
    settings.settingsFile = clientDir.filePath(u"settings.ini"_s);
    settings.credentialService = u"QuilloraEndToEnd-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    setupDi(settings);
    {
        QQmlApplicationEngine engine;
        loadClientWindow(engine, settings);
        QCOMPARE(engine.rootObjects().size(), 1);
        QObject* window = engine.rootObjects().first();
        auto* mainBloc = window->findChild<MainScreenBloc*>();
        QVERIFY(mainBloc);
        QTRY_COMPARE_WITH_TIMEOUT(mainBloc->state().kind(), MainScreenKind::LoadedState, 15000);
        QVERIFY(!containerDI().get<UserRepository>().isAuthValid());

        // The stories screen invites a logged-out user to log in.
        QTRY_VERIFY_WITH_TIMEOUT(findItem(window, "logInButton"), 10000);
        QVERIFY(QMetaObject::invokeMethod(findItem(window, "logInButton"), "clicked"));
        QTRY_VERIFY(findItem(window, "emailField"));

        fillAndPress(window, "emailField", email, "requestCodeButton");
        QTRY_VERIFY_WITH_TIMEOUT(findItem(window, "codeField"), 10000);
        fillAndPress(window, "codeField", service.mailedCode(email), "confirmButton");

        // The page closes with "restart": the main area goes back through the splash to a fresh session.
        QTRY_VERIFY_WITH_TIMEOUT(!findItem(window, "codeField"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(containerDI().get<UserRepository>().isAuthValid(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(mainBloc->state().kind(), MainScreenKind::LoadedState, 15000);
        QCOMPARE(containerDI().get<UserRepository>().userEmail(), email);
    }
    QVERIFY(!await(containerDI().get<SettingsDataSource>().getAuthToken()).isEmpty());
    QVERIFY(await(containerDI().get<UserRepository>().startSession()));

    await(containerDI().get<SettingsDataSource>().saveAuthToken(QString()));
    containerDI().clear();
    QCOMPARE(service.stop(SIGTERM), 0);
}

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(u"Material"_s);
    LogInEndToEndTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_log_in_end_to_end.moc"
