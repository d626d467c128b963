/*
 * Logs in to a service process as its administrator, then drives one RemoteDataSource through
 * session, story, word, coin and administration calls and compares what comes back. Qt Test runs
 * the slots in the order they are declared, and they share one account whose state builds up: the
 * token from the log-in, the coins spent, the words collected. Later slots count on that state, so
 * they can't be reordered freely. Each call is waited for with await, so the steps run strictly
 * one after another.
 */
#include "data/remote_data_source.h"
#include "data/settings_data_source.h"
#include "support/await.h"
#include "support/service_process.h"

#include <QSslCertificate>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <csignal>

using namespace Qt::StringLiterals;
using testsupport::await;

namespace {

const QString adminEmail = u"admin@example.com"_s;

QSslConfiguration trusting(const QString& caFile)
{
    // Adds to a copy of the default configuration, so its authorities stay in force and the
    // process-wide default is untouched: only connections given the result accept a certificate
    // from caFile.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(QSslCertificate::fromPath(caFile));
    return tls;
}

} // namespace

// Every operation of the client's RemoteDataSource, run against the stand-in service: each must complete and its
// records must parse. The service runs as its own process with a fresh data folder; the client's data layer has
// stores of its own.
class ServiceContractTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void logInStoresTheToken();
    void sessionDescribesTheAdministrator();
    void storiesAreListedAndMarked();
    void toolsAnswerAndCollectWords();
    void personalStoryIsWritten();
    void coinsAndPromoCodes();
    void administration();

private:
    std::unique_ptr<ServiceProcess> m_service;
    QTemporaryDir m_clientDir;
    std::unique_ptr<SettingsDataSource> m_settings;
    std::unique_ptr<RemoteDataSource> m_remote;
};

void ServiceContractTest::initTestCase()
{
    m_service = std::make_unique<ServiceProcess>(
        QStringList { u"--admin-email"_s, adminEmail, u"--private-story-seconds"_s, u"1"_s });
    QVERIFY2(m_service->start(), m_service->log().constData());
    m_settings = std::make_unique<SettingsDataSource>(m_clientDir.filePath(u"settings.ini"_s),
        u"QuilloraContract-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces));
    m_remote
        = std::make_unique<RemoteDataSource>(m_service->host(), *m_settings, trusting(m_service->certificateFile()));
}

void ServiceContractTest::cleanupTestCase()
{
    // m_settings is still null when the service failed to start and initTestCase returned early;
    // cleanup runs even then.
    if (m_settings)
        await(m_settings->saveAuthToken(QString()));
    m_remote.reset();
    // Exit status 0 after SIGTERM is required: the service has to shut down in order, not merely
    // die. Checked last, as a failed comparison leaves the function.
    QCOMPARE(m_service->stop(SIGTERM), 0);
}

void ServiceContractTest::logInStoresTheToken()
{
    // Holds only before the first log-in, so this slot has to come first.
    QCOMPARE(await(m_remote->startSession()).isAuthValid, false);

    const LogInResult request = await(m_remote->sendVerificationCode(adminEmail));
    QCOMPARE(request.digitsCount, 6);
    QCOMPARE(request.codeExpirationSeconds, 300);
    const QString code = m_service->mailedCode(adminEmail);
    QCOMPARE(code.size(), 6);

    const LogInVerificationResult verified = await(m_remote->verifyCode(code, request.sessionId));
    QVERIFY(!verified.authKey.isEmpty());
    // Nothing here saves the token: verifyCode has to have stored it, and the slots below stay
    // logged in through it.
    QCOMPARE(await(m_settings->getAuthToken()), verified.authKey);
}

void ServiceContractTest::sessionDescribesTheAdministrator()
{
    const SessionResult session = await(m_remote->startSession());
    QCOMPARE(session.isAuthValid, true);
    QCOMPARE(session.userEmail, adminEmail);
    QCOMPARE(session.isAdmin, true);
    // Holds only while nothing has been paid for; coinsAndPromoCodes later takes 50 as its upper
    // bound.
    QCOMPARE(session.coins, 50);
    QCOMPARE(session.langs, (QList<Lang> { { u"en"_s, u"Английский"_s }, { u"es"_s, u"Испанский"_s } }));
    QCOMPARE(session.features,
        (QStringList { u"audio"_s, u"correction"_s, u"dictionary"_s, u"word-lookup"_s, u"private_stories"_s }));
    QCOMPARE(session.featureCosts.size(), 5);
    QCOMPARE(session.macOsVersion, -1);

    const ReadingInfo reading = await(m_remote->getReadingInfo(u"en"_s));
    QCOMPARE(reading.readStoriesCount, 0);
    QCOMPARE(reading.newWordsFound, 0);
}

void ServiceContractTest::storiesAreListedAndMarked()
{
    const QList<Story> stories = await(m_remote->getStories(u"en"_s));
    QVERIFY(stories.size() >= 2);
    QVERIFY(await(m_remote->getStories(u"es"_s)).size() >= 2);
    const QString id = stories.first().id;

    // The story is looked for again at the front of the list, so marking must not change the
    // order. It is unmarked afterwards and ends the slot unread.
    await(m_remote->markAsRead(u"en"_s, id));
    QCOMPARE(await(m_remote->getStories(u"en"_s)).first().isRead, true);
    QCOMPARE(await(m_remote->getReadingInfo(u"en"_s)).readStoriesCount, 1);
    await(m_remote->markAsUnRead(u"en"_s, id));
    QCOMPARE(await(m_remote->getStories(u"en"_s)).first().isRead, false);
    QCOMPARE(await(m_remote->isCreatePrivateInProgress()), false);
}

void ServiceContractTest::toolsAnswerAndCollectWords()
{
    const QString storyId = await(m_remote->getStories(u"es"_s)).first().id;
    // Seven different words, each looked up in a sentence of its own such as "El faro está aquí.",
    // give the count of 7 below.
    for (const QString& word : { u"señor"_s, u"faro"_s, u"barco"_s, u"luz"_s, u"noche"_s, u"mar"_s, u"puerto"_s }) {
        const TranslationResult translation
            = await(m_remote->translate(u"es"_s, word, u"El %1 está aquí."_s.arg(word), storyId));
        QVERIFY(translation.examples.isEmpty() || !translation.examples.first().example.isEmpty());
    }
    QCOMPARE(await(m_remote->getWords(u"es"_s, storyId)).size(), 7);
    QCOMPARE(await(m_remote->getWords(u"es"_s, QString())).size(), 7);
    QCOMPARE(await(m_remote->getWords(u"es"_s, storyId)).first().examples.first().storyId, storyId);

    // The word with the ñ goes, so a spelling that changed on the way would leave seven.
    await(m_remote->deleteWord(u"es"_s, u"señor"_s));
    QCOMPARE(await(m_remote->getWords(u"es"_s, QString())).size(), 6);

    QVERIFY(await(m_remote->synthesize(u"es"_s, u"faro.El faro está aquí."_s)).audioUrl.startsWith(u"https://"_s));
    QVERIFY(!await(m_remote->correct(u"el faro esta aqui"_s, u"es"_s)).text.isEmpty());
    const QList<Dictionary> entries = await(m_remote->lookUpInDictionary(u"lighthouse"_s, u"en"_s));
    QVERIFY(!entries.isEmpty());
    // Adds a dictionary entry without a translation or a story; being the first English word
    // collected, it is also the first in the list.
    await(m_remote->addWord(u"en"_s, entries.first()));
    QCOMPARE(await(m_remote->getWords(u"en"_s, QString())).first().word, u"lighthouse"_s);
}

void ServiceContractTest::personalStoryIsWritten()
{
    const Story story = await(m_remote->createPrivateStory(u"es"_s, 2));
    QCOMPARE(story.isPrivate, true);
    QCOMPARE(story.level, 2);
    QCOMPARE(await(m_remote->isCreatePrivateInProgress()), false);
    // The six Spanish words left by toolsAnswerAndCollectWords are what this loop checks: the new
    // story has to use each of them.
    for (const LookedUpWord& word : await(m_remote->getWords(u"es"_s, QString())))
        QVERIFY(word.isUsedInStory);
}

void ServiceContractTest::coinsAndPromoCodes()
{
    const qint64 balance = await(m_remote->getCoins()).coins;
    // The tools above have been paid for out of the 50, without using them up.
    QVERIFY(balance > 0 && balance < 50);

    const QList<PromoCode> codes = await(m_remote->generatePromoCode(25));
    QCOMPARE(codes.size(), 1);
    QCOMPARE(codes.first().numberOfCoins, 25);
    QCOMPARE(await(m_remote->getPromoCodes()), codes);
    QCOMPARE(await(m_remote->addCoins(codes.first().promoCode)).coins, balance + 25);
    QVERIFY(await(m_remote->getPromoCodes()).isEmpty());
}

void ServiceContractTest::administration()
{
    const QList<QJsonObject> users = await(m_remote->getAllUsers());
    QCOMPARE(users.size(), 1);
    QCOMPARE(users.first().value(u"email"_s).toString(), adminEmail);
    QVERIFY(users.first().value(u"coinAqusitions"_s).isArray());

    const QStringList titles = await(m_remote->getTitles());
    QVERIFY(!titles.isEmpty());
    const QStringList recreated = await(m_remote->recreateTitles());
    QVERIFY(!recreated.isEmpty());

    const Story published = await(m_remote->createPublicStory(u"en"_s, 5));
    // A public story takes the first of the titles just made, so recreateTitles has to come before
    // it.
    QCOMPARE(published.title, recreated.first());
    QCOMPARE(published.isPrivate, false);
    await(m_remote->deleteStory(u"en"_s, published.id));
    for (const Story& story : await(m_remote->getStories(u"en"_s)))
        QVERIFY(story.id != published.id);

    const SettingsResponse settings = await(m_remote->getSettings());
    QVERIFY(!settings.model.models.isEmpty());
    // Picks a model the service itself offered, and cuts the features to two.
    // sessionDescribesTheAdministrator expects five, so this stays at the end of the run.
    const SettingsResponse saved
        = await(m_remote->saveSettings(settings.model.models.last().id, { u"audio"_s, u"word-lookup"_s }));
    QCOMPARE(saved.model.current, settings.model.models.last().id);
    QCOMPARE(saved.features.enabled, (QStringList { u"audio"_s, u"word-lookup"_s }));
    QCOMPARE(await(m_remote->startSession()).features, saved.features.enabled);
}

QTEST_MAIN(ServiceContractTest)
#include "tst_service_contract.moc"
