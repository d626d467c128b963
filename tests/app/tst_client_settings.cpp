/*
 * Checks how ClientSettings::fromArguments turns a command line and a set of environment variables
 * into either settings or an Invalid value. The tests hand both over as plain values instead of
 * changing the process's own environment. Two of the tests are driven by tables whose `valid`
 * column says which alternative to expect, and the remaining fields are compared for valid input
 * only. The certificate test works with paths in a temporary directory instead.
 */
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
    void colorSchemeForTheRun_data();
    void colorSchemeForTheRun();
};

void ClientSettingsTest::commandLineBeatsEnvironment_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("webAddress");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("timeoutSeconds");
    // Rows that leave the timeout out expect 30 seconds. Refused rows pass empty strings for the
    // host and the address, which are not compared.
    const auto row = [](const char* name, QStringList arguments, QStringList environment, QString host,
                         QString webAddress, bool valid, int timeoutSeconds = 30) {
        QTest::newRow(name) << arguments << environment << host << webAddress << valid << timeoutSeconds;
    };
    const QString localHost = u"localhost:8443"_s;
    const QString localWeb = u"https://localhost:8443"_s;
    row("defaults", {}, {}, localHost, localWeb, true);
    row("environment", {}, { u"QUILLORA_SERVICE_HOST=env.example:9"_s }, u"env.example:9"_s, u"https://env.example:9"_s,
        true);
    // An address given explicitly is kept as it is and not derived from the host, so the two
    // differ here.
    row("command line wins",
        { u"--service-host"_s, u"cli.example"_s, u"--public-web-address"_s, u"https://web.example"_s },
        { u"QUILLORA_SERVICE_HOST=env.example"_s }, u"cli.example"_s, u"https://web.example"_s, true);
    row("a link argument is allowed", { u"quillora://story/en/1"_s }, {}, localHost, localWeb, true);
    row("a host with a path", { u"--service-host"_s, u"h.example/api"_s }, {}, {}, {}, false);
    // Set but empty is not the same as unset: the "defaults" row without the variable is valid,
    // this one is refused.
    row("an empty host", {}, { u"QUILLORA_SERVICE_HOST="_s }, {}, {}, false);
    row("an unknown option", { u"--bogus"_s }, {}, {}, {}, false);
    row("timeout from the environment", {}, { u"QUILLORA_REQUEST_TIMEOUT=5"_s }, localHost, localWeb, true, 5);
    row("timeout from the command line wins", { u"--request-timeout"_s, u"90"_s }, { u"QUILLORA_REQUEST_TIMEOUT=5"_s },
        localHost, localWeb, true, 90);
    // The limit is tried from both sources: zero comes from the command line here, the negative
    // value from the environment in the next row.
    row("a zero timeout", { u"--request-timeout"_s, u"0"_s }, {}, {}, {}, false);
    row("a negative timeout", {}, { u"QUILLORA_REQUEST_TIMEOUT=-3"_s }, {}, {}, false);
    row("a timeout that is not a whole number", { u"--request-timeout"_s, u"1.5"_s }, {}, {}, {}, false);
}

void ClientSettingsTest::commandLineBeatsEnvironment()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QString, host);
    QFETCH(QString, webAddress);
    QFETCH(bool, valid);
    QFETCH(int, timeoutSeconds);
    QProcessEnvironment variables;
    // Splits at the first "=" only: the value is everything from section 1 on, so "A=b=c" gives A
    // and "b=c". For "QUILLORA_SERVICE_HOST=" the variable is still inserted, with an empty value.
    for (const QString& variable : environment)
        variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    // The program's name goes first, as in a real argument list, where the first entry is not an
    // option.
    const auto parsed = ClientSettings::fromArguments(QStringList { u"quillora"_s } + arguments, variables);
    QCOMPARE(std::holds_alternative<ClientSettings>(parsed), valid);
    // An Invalid result holds no settings, and std::get below would throw on it.
    if (!valid)
        return;
    const ClientSettings& settings = std::get<ClientSettings>(parsed);
    QCOMPARE(settings.serviceHost, host);
    QCOMPARE(settings.publicWebAddress, webAddress);
    QVERIFY(settings.extraCaCertificates.isEmpty());
    QCOMPARE(settings.requestTimeout, std::chrono::seconds(timeoutSeconds));
}

void ClientSettingsTest::caFileMustHoldACertificate()
{
    QTemporaryDir directory;
    const QString notACertificate = directory.filePath(u"empty.pem"_s);
    // Opening for writing creates the file with no content. The temporary QFile closes it at the
    // end of the statement, so it exists, empty, when the settings are parsed.
    QFile(notACertificate).open(QIODevice::WriteOnly);
    // Two failures through two sources: a path that does not exist given as an option, then an
    // existing file without a certificate given by the variable.
    const auto missing = ClientSettings::fromArguments(
        { u"quillora"_s, u"--ca-file"_s, directory.filePath(u"absent.pem"_s) }, QProcessEnvironment());
    QVERIFY(std::holds_alternative<ClientSettings::Invalid>(missing));
    QProcessEnvironment environment;
    environment.insert(u"QUILLORA_CA_FILE"_s, notACertificate);
    QVERIFY(
        std::holds_alternative<ClientSettings::Invalid>(ClientSettings::fromArguments({ u"quillora"_s }, environment)));
}

void ClientSettingsTest::colorSchemeForTheRun_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("valid");
    // An empty optional stands for "no choice made for this run", which differs from choosing
    // System explicitly.
    QTest::addColumn<std::optional<Appearance::Choice>>("choice");
    QTest::newRow("not given") << QStringList() << true << std::optional<Appearance::Choice>();
    QTest::newRow("light") << QStringList { u"--color-scheme"_s, u"light"_s } << true
                           << std::optional(Appearance::Choice::Light);
    // Written with "=", while the rows beside it pass the value as a separate argument: both forms
    // must work.
    QTest::newRow("dark") << QStringList { u"--color-scheme=dark"_s } << true << std::optional(Appearance::Choice::Dark);
    QTest::newRow("system") << QStringList { u"--color-scheme"_s, u"system"_s } << true
                            << std::optional(Appearance::Choice::System);
    // The value is matched by case: "dark" is accepted above, "Dark" is refused.
    QTest::newRow("another word") << QStringList { u"--color-scheme"_s, u"Dark"_s } << false
                                  << std::optional<Appearance::Choice>();
    QTest::newRow("empty") << QStringList { u"--color-scheme="_s } << false << std::optional<Appearance::Choice>();
}

void ClientSettingsTest::colorSchemeForTheRun()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, valid);
    QFETCH(std::optional<Appearance::Choice>, choice);
    const auto parsed = ClientSettings::fromArguments(QStringList { u"quillora"_s } + arguments, {});
    QCOMPARE(std::holds_alternative<ClientSettings>(parsed), valid);
    // Without the option this compares two empty optionals, so a default filled in by the parser
    // would fail the "not given" row.
    if (valid)
        QCOMPARE(std::get<ClientSettings>(parsed).colorScheme, choice);
}

QUILLORA_TEST_CLASS(ClientSettingsTest, Core);
#include "tst_client_settings.moc"
