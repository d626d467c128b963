#include "platform/store_error.h"
#include "data/settings_data_source.h"
#include "platform/credential_store.h"
#include "support/await.h"
#include "support/test_runner.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace Qt::StringLiterals;
using testsupport::await;

namespace {

QString uniqueService()
{
    return u"QuilloraTest-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class SettingsDataSourceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void startsEmpty();
    void tokenLivesOnlyInTheCredentialStore();
    void valuesSurviveARestart();
    void legacyTokenMovesOnce();
    void readsMeanwhileShareAnswerButNotAcrossAWrite();
    void unusableSettingsFileFailsTheOperation();

private:
    QTemporaryDir m_directory;
    QString m_file;
    QString m_service;
};

void SettingsDataSourceTest::init()
{
    m_file = m_directory.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + u".ini"_s);
    m_service = uniqueService();
}

void SettingsDataSourceTest::startsEmpty()
{
    SettingsDataSource settings(m_file, m_service);
    QCOMPARE(await(settings.getAuthToken()), QString());
    QCOMPARE(await(settings.getCurrentLandCode()), QString());
}

void SettingsDataSourceTest::tokenLivesOnlyInTheCredentialStore()
{
    SettingsDataSource settings(m_file, m_service);
    await(settings.saveCurrentLandCode(u"es"_s));
    await(settings.saveAuthToken(u"secret-token-123"_s));

    QCOMPARE(await(settings.getAuthToken()), u"secret-token-123");
    QCOMPARE(await(CredentialStore(m_service).read(u"authToken"_s)), u"secret-token-123"_s);
    const QByteArray stored = fileBytes(m_file);
    QVERIFY(stored.contains("currentLandCode=es"));
    QVERIFY(!stored.contains("secret-token-123"));
    QVERIFY(!stored.contains("authToken"));

    // Log-out stores the empty token.
    await(settings.saveAuthToken(QString()));
    QCOMPARE(await(settings.getAuthToken()), QString());
}

void SettingsDataSourceTest::valuesSurviveARestart()
{
    {
        SettingsDataSource before(m_file, m_service);
        await(before.saveAuthToken(u"kept"_s));
        await(before.saveCurrentLandCode(u"en"_s));
    }
    SettingsDataSource after(m_file, m_service);
    QCOMPARE(await(after.getAuthToken()), u"kept");
    QCOMPARE(await(after.getCurrentLandCode()), u"en");
}

void SettingsDataSourceTest::legacyTokenMovesOnce()
{
    {
        QSettings legacy(m_file, QSettings::IniFormat);
        legacy.setValue(u"authToken"_s, u"old-token"_s);
        legacy.setValue(u"currentLandCode"_s, u"es"_s);
    }
    SettingsDataSource settings(m_file, m_service);
    QCOMPARE(await(settings.getAuthToken()), u"old-token");
    QVERIFY(!fileBytes(m_file).contains("old-token"));
    QCOMPARE(await(CredentialStore(m_service).read(u"authToken"_s)), u"old-token"_s);
    QCOMPARE(await(settings.getCurrentLandCode()), u"es");

    // Once moved, the credential store wins over anything written to the plain store later.
    {
        QSettings stray(m_file, QSettings::IniFormat);
        stray.setValue(u"authToken"_s, u"stray"_s);
    }
    QCOMPARE(await(SettingsDataSource(m_file, m_service).getAuthToken()), u"old-token");
}

void SettingsDataSourceTest::readsMeanwhileShareAnswerButNotAcrossAWrite()
{
    SettingsDataSource settings(m_file, m_service);
    await(settings.saveAuthToken(u"old"_s));

    // All started before any answer, as a screen's requests are.
    QCoro::Task<QString> first = settings.getAuthToken();
    QCoro::Task<QString> joined = settings.getAuthToken();
    QCoro::Task<> written = settings.saveAuthToken(u"new"_s);
    QCoro::Task<QString> afterWrite = settings.getAuthToken();
    QCOMPARE(await(std::move(first)), u"old");
    QCOMPARE(await(std::move(joined)), u"old");
    await(std::move(written));
    QCOMPARE(await(std::move(afterWrite)), u"new");
    QCOMPARE(await(settings.getAuthToken()), u"new");
}

void SettingsDataSourceTest::unusableSettingsFileFailsTheOperation()
{
    // The store's folder is a plain file, so nothing can ever be written there.
    QFile blocker(m_directory.filePath(u"blocker"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsDataSource settings(blocker.fileName() + u"/settings.ini"_s, m_service);
    QVERIFY_THROWS_EXCEPTION(StoreError, await(settings.saveCurrentLandCode(u"en"_s)));
}

QUILLORA_TEST_CLASS(SettingsDataSourceTest, Core);
#include "tst_settings_data_source.moc"
