#include "app/client_settings.h"
#include "support/test_runner.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class ClientSettingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void commandLineBeatsEnvironment_data();
    void commandLineBeatsEnvironment();
    void caFileMustHoldACertificate();
};

void ClientSettingsTest::commandLineBeatsEnvironment_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("webAddress");
    QTest::addColumn<bool>("valid");
    QTest::newRow("defaults") << QStringList() << QStringList() << u"localhost:8443"_s << u"https://localhost:8443"_s
                              << true;
    QTest::newRow("environment") << QStringList() << QStringList { u"QUILLORA_SERVICE_HOST=env.example:9"_s }
                                 << u"env.example:9"_s << u"https://env.example:9"_s << true;
    QTest::newRow("command line wins") << QStringList { u"--service-host"_s, u"cli.example"_s,
        u"--public-web-address"_s, u"https://web.example"_s }
                                       << QStringList { u"QUILLORA_SERVICE_HOST=env.example"_s } << u"cli.example"_s
                                       << u"https://web.example"_s << true;
    QTest::newRow("a link argument is allowed") << QStringList { u"quillora://story/en/1"_s } << QStringList()
                                                << u"localhost:8443"_s << u"https://localhost:8443"_s << true;
    QTest::newRow("a host with a path") << QStringList { u"--service-host"_s, u"h.example/api"_s } << QStringList()
                                        << QString() << QString() << false;
    QTest::newRow("an empty host") << QStringList() << QStringList { u"QUILLORA_SERVICE_HOST="_s } << QString()
                                   << QString() << false;
    QTest::newRow("an unknown option") << QStringList { u"--bogus"_s } << QStringList() << QString() << QString()
                                       << false;
}

void ClientSettingsTest::commandLineBeatsEnvironment()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QString, host);
    QFETCH(QString, webAddress);
    QFETCH(bool, valid);
    QProcessEnvironment variables;
    for (const QString& variable : environment)
        variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    const auto parsed = ClientSettings::fromArguments(QStringList { u"quillora"_s } + arguments, variables);
    QCOMPARE(std::holds_alternative<ClientSettings>(parsed), valid);
    if (!valid)
        return;
    const ClientSettings& settings = std::get<ClientSettings>(parsed);
    QCOMPARE(settings.serviceHost, host);
    QCOMPARE(settings.publicWebAddress, webAddress);
    QVERIFY(settings.extraCaCertificates.isEmpty());
}

void ClientSettingsTest::caFileMustHoldACertificate()
{
    QTemporaryDir directory;
    const QString notACertificate = directory.filePath(u"empty.pem"_s);
    QFile(notACertificate).open(QIODevice::WriteOnly);
    const auto missing = ClientSettings::fromArguments(
        { u"quillora"_s, u"--ca-file"_s, directory.filePath(u"absent.pem"_s) }, QProcessEnvironment());
    QVERIFY(std::holds_alternative<ClientSettings::Invalid>(missing));
    QProcessEnvironment environment;
    environment.insert(u"QUILLORA_CA_FILE"_s, notACertificate);
    QVERIFY(
        std::holds_alternative<ClientSettings::Invalid>(ClientSettings::fromArguments({ u"quillora"_s }, environment)));
}

QUILLORA_TEST_CLASS(ClientSettingsTest, Core);
#include "tst_client_settings.moc"
