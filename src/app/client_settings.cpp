/*
 * Builds the client's settings from the command line and the environment, and the TLS
 * configuration from the certificates loaded on the way. Values are gathered first and checked
 * afterwards, and the first one that fails ends the work with an Invalid message that quotes it. A
 * caller therefore gets either complete settings or a text to show.
 */
#include "client_settings.h"

#include "data/settings_data_source.h"

#include <QCommandLineParser>

using namespace Qt::StringLiterals;

QSslConfiguration ClientSettings::tls() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Adds to the system's certificates; setCaCertificates would replace them.
    configuration.addCaCertificates(extraCaCertificates);
    return configuration;
}

std::variant<ClientSettings, ClientSettings::Invalid> ClientSettings::fromArguments(
    const QStringList& arguments, const QProcessEnvironment& environment)
{
    QCommandLineParser parser;
    const QCommandLineOption hostOption(u"service-host"_s, u"Service host, optionally with :port."_s, u"host"_s);
    const QCommandLineOption caOption(u"ca-file"_s, u"Extra trusted CA certificates (PEM)."_s, u"file"_s);
    const QCommandLineOption webOption(u"public-web-address"_s, u"Base address of share links."_s, u"address"_s);
    const QCommandLineOption timeoutOption(
        u"request-timeout"_s, u"Seconds a request may receive nothing before it fails."_s, u"seconds"_s);
    const QCommandLineOption schemeOption(
        u"color-scheme"_s, u"Colour scheme of this run: light, dark or system."_s, u"scheme"_s);
    parser.addOptions({ hostOption, caOption, webOption, timeoutOption, schemeOption });
    parser.addPositionalArgument(u"link"_s, u"A story link to open."_s, u"[link]"_s);
    // parse() reports a bad option here, whereas process() would end the program itself.
    if (!parser.parse(arguments))
        return Invalid { parser.errorText() };

    ClientSettings settings;
    // An option that is set wins even when its value is empty. The fallback applies only when the
    // variable is absent: one set to an empty text gives an empty value.
    auto pick = [&](const QCommandLineOption& option, const QString& variable, const QString& fallback) {
        if (parser.isSet(option))
            return parser.value(option);
        return environment.value(variable, fallback);
    };
    settings.serviceHost = pick(hostOption, u"QUILLORA_SERVICE_HOST"_s, settings.serviceHost);
    settings.caFile = pick(caOption, u"QUILLORA_CA_FILE"_s, QString());
    settings.publicWebAddress
        = parser.isSet(webOption) ? parser.value(webOption) : u"https://"_s + settings.serviceHost;
    const QString timeout = pick(timeoutOption, u"QUILLORA_REQUEST_TIMEOUT"_s, QString());
    settings.settingsFile = SettingsDataSource::defaultSettingsFile();
    // Arguments that are not absolute URIs are passed over without an error.
    for (const QString& argument : parser.positionalArguments()) {
        const QUrl link(argument, QUrl::StrictMode);
        if (link.isValid() && !link.isRelative()) {
            settings.launchLink = link;
            break;
        }
    }

    // The slash check turns away a whole address given in place of a host name.
    if (settings.serviceHost.isEmpty() || settings.serviceHost.contains(u'/'))
        return Invalid { u"The service host is a host name with an optional :port, got \"%1\"."_s.arg(
            settings.serviceHost) };
    if (!timeout.isEmpty()) {
        bool isNumber = false;
        // "1.5" and numbers too large for an int fail the conversion; "0" converts but is below
        // the minimum.
        const int seconds = timeout.toInt(&isNumber);
        if (!isNumber || seconds < 1)
            return Invalid { u"The request timeout is a whole number of seconds, at least 1, got \"%1\"."_s.arg(
                timeout) };
        settings.requestTimeout = std::chrono::seconds(seconds);
    }
    if (parser.isSet(schemeOption)) {
        settings.colorScheme = Appearance::choiceNamed(parser.value(schemeOption));
        if (!settings.colorScheme)
            return Invalid { u"The colour scheme is light, dark or system, got \"%1\"."_s.arg(
                parser.value(schemeOption)) };
    }
    if (!settings.caFile.isEmpty()) {
        settings.extraCaCertificates = QSslCertificate::fromPath(settings.caFile, QSsl::Pem);
        // An unreadable file and one without PEM certificates both end up here, as fromPath
        // returns an empty list for either.
        if (settings.extraCaCertificates.isEmpty())
            return Invalid { u"No certificate could be read from %1."_s.arg(settings.caFile) };
    }
    return settings;
}
