#include "support/service_fixture.h"

#include <QSettings>
#include <QTest>

using namespace Qt::StringLiterals;
using testsupport::await;

// Run with no reachable D-Bus session: the credential store cannot be used, so the token lives in memory.
class CredentialStoreUnreachableTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tokenLivesInMemoryForTheRun();
    void requestsGoOutWithTheTokenInMemory();
    void legacyTokenHoldsForTheRunUntilReplaced();
};

void CredentialStoreUnreachableTest::tokenLivesInMemoryForTheRun()
{
    ServiceFixture fixture;
    int losses = 0;
    fixture.settings.setCredentialStoreLostHandler([&losses] { ++losses; });
    QVERIFY(fixture.settings.remembersAuthToken());

    // A store that cannot be read counts as no token, and is reported once.
    QCOMPARE(await(fixture.settings.getAuthToken()), QString());
    QVERIFY(!fixture.settings.remembersAuthToken());
    QCOMPARE(await(fixture.settings.getAuthToken()), QString());
    await(fixture.settings.saveAuthToken(u"secret-token-1"_s));
    QCOMPARE(await(fixture.settings.getAuthToken()), u"secret-token-1");
    QCOMPARE(await(fixture.settings.getAuthToken()), u"secret-token-1"); // every request reads it
    await(fixture.settings.saveAuthToken(QString()));
    QCOMPARE(await(fixture.settings.getAuthToken()), QString());
    QCOMPARE(losses, 1);

    // The language code lives in the key-value store and still works; the token never reaches it.
    await(fixture.settings.saveAuthToken(u"secret-token-2"_s));
    await(fixture.settings.saveCurrentLandCode(u"es"_s));
    QCOMPARE(await(fixture.settings.getCurrentLandCode()), u"es");
    QFile file(fixture.settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("secret-token"));
}

void CredentialStoreUnreachableTest::requestsGoOutWithTheTokenInMemory()
{
    ServiceFixture fixture;
    fixture.service.answer(
        "GET", "/api/auth/coins", { .status = 200, .body = testsupport::envelope(R"({"coins":1})") });
    QCOMPARE(await(fixture.remote.getCoins()).coins, 1);
    await(fixture.settings.saveAuthToken(u"t-1"_s)); // a log-in
    QCOMPARE(await(fixture.remote.getCoins()).coins, 1);
    QCOMPARE(fixture.service.requests().size(), 2);
    QCOMPARE(fixture.service.requests().at(0).header("auth_key"), QByteArray(""));
    QCOMPARE(fixture.service.requests().at(1).header("auth_key"), QByteArray("t-1"));
}

void CredentialStoreUnreachableTest::legacyTokenHoldsForTheRunUntilReplaced()
{
    ServiceFixture fixture;
    {
        QSettings legacy(fixture.settingsFile(), QSettings::IniFormat);
        legacy.setValue(u"authToken"_s, u"old-token"_s);
    }
    QCOMPARE(await(fixture.settings.getAuthToken()), u"old-token");
    QCOMPARE(await(fixture.settings.getAuthToken()), u"old-token");

    // A log-out ends it for good: the next start finds no token.
    await(fixture.settings.saveAuthToken(QString()));
    QCOMPARE(await(fixture.settings.getAuthToken()), QString());
    QVERIFY(!QSettings(fixture.settingsFile(), QSettings::IniFormat).contains(u"authToken"_s));
}

QTEST_GUILESS_MAIN(CredentialStoreUnreachableTest)
#include "tst_credential_store_unreachable.moc"
