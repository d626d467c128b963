#include "platform/store_error.h"
#include "support/service_fixture.h"

#include <QTest>

using namespace Qt::StringLiterals;
using testsupport::await;

// Run with no reachable D-Bus session: the credential store cannot be opened.
class CredentialStoreUnreachableTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyTokenOperationFails();
    void requestsFailBeforeReachingTheService();
};

void CredentialStoreUnreachableTest::everyTokenOperationFails()
{
    ServiceFixture fixture;
    QVERIFY_THROWS_EXCEPTION(StoreError, await(fixture.settings.getAuthToken()));
    QVERIFY_THROWS_EXCEPTION(StoreError, await(fixture.settings.saveAuthToken(u"t"_s)));
    // The language code lives in the key-value store and still works.
    await(fixture.settings.saveCurrentLandCode(u"es"_s));
    QCOMPARE(await(fixture.settings.getCurrentLandCode()), u"es");
}

void CredentialStoreUnreachableTest::requestsFailBeforeReachingTheService()
{
    ServiceFixture fixture;
    fixture.service.enqueue({ .status = 200, .body = testsupport::envelope(R"({"coins":1})") });
    QVERIFY_THROWS_EXCEPTION(StoreError, await(fixture.remote.getCoins()));
    QCOMPARE(await(fixture.remote.isCreatePrivateInProgress()), true);
    QVERIFY(fixture.service.requests().isEmpty());
}

QTEST_GUILESS_MAIN(CredentialStoreUnreachableTest)
#include "tst_credential_store_unreachable.moc"
