/*
 * Turns the command line into checked settings, or into an OptionsError whose text names what is
 * wrong. The options are declared with their defaults as text, the parser splits the arguments,
 * and the values are then copied into the config one at a time. Numbers pass through one range
 * check, so a default and a typed value obey the same rule. Help and stray arguments are dealt
 * with before a value is read.
 */
#include "service_options.h"

#include <QCommandLineParser>
#include <QStandardPaths>
#include <QUrl>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Both bounds are allowed values. Text that is no number, such as "8k" or an empty value, clears
// isNumber; a number outside the bounds fails the comparison. With --port 70000 the message reads
// "--port takes a whole number from 0 to 65535".
qint64 number(const QCommandLineParser& parser, const QString& name, qint64 lowest, qint64 highest)
{
    bool isNumber = false;
    const qint64 value = parser.value(name).toLongLong(&isNumber);
    if (!isNumber || value < lowest || value > highest)
        throw OptionsError(
            u"--%1 takes a whole number from %2 to %3"_s.arg(name).arg(lowest).arg(highest).toStdString());
    return value;
}

} // namespace

ServiceOptions ServiceOptions::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(u"The stand-in Quillora service: HTTPS on localhost, data in SQLite."_s);
    parser.addHelpOption();
    // An option whose entry has no value name is a plain switch, so an entry that takes a value
    // needs its third field. The fourth is the default that value() returns when the option is
    // absent.
    parser.addOptions({
        { u"port"_s, u"Port on 127.0.0.1 (default 8443; 0 picks a free one)."_s, u"port"_s, u"8443"_s },
        { u"data-dir"_s, u"Folder of the database, certificate, mailbox and audio."_s, u"dir"_s, defaultDataDir() },
        { u"content-dir"_s, u"Folder of the stories, titles and writing templates."_s, u"dir"_s, shippedContentDir() },
        { u"cert-file"_s, u"PEM certificate to use instead of the one made in the data folder."_s, u"file"_s },
        { u"key-file"_s, u"PEM private key of --cert-file."_s, u"file"_s },
        { u"admin-email"_s, u"Address of an administrator (repeatable)."_s, u"address"_s },
        { u"start-coins"_s, u"Coins of a new account (default 50)."_s, u"coins"_s, u"50"_s },
        { u"private-story-seconds"_s, u"How long writing a personal story takes (default 5)."_s, u"seconds"_s, u"5"_s },
        { u"handshake-seconds"_s, u"How long a client may take for its TLS handshake (default 5)."_s, u"seconds"_s,
            u"5"_s },
        { u"max-body-bytes"_s, u"Longest request body taken (default 1048576)."_s, u"bytes"_s, u"1048576"_s },
        { u"header-seconds"_s, u"How long a client may take to send a request's headers (default 10)."_s, u"seconds"_s,
            u"10"_s },
        { u"idle-seconds"_s, u"How long a connection owed no answer may stay silent (default 60)."_s, u"seconds"_s,
            u"60"_s },
        { u"connections-per-peer"_s, u"Open connections taken from one client address (default 128)."_s, u"count"_s,
            u"128"_s },
        { u"token-idle-days"_s, u"Days a log-in token may go unused before it expires (default 90)."_s, u"days"_s,
            u"90"_s },
        { u"codes-per-requester"_s, u"Log-in codes one client address may ask for in 10 minutes (default 100)."_s,
            u"count"_s, u"100"_s },
        { u"tokens-per-user"_s, u"Live log-in tokens of one user; a new log-in ends the oldest (default 20)."_s,
            u"count"_s, u"20"_s },
        { u"mac-os-version"_s, u"Build number of the current desktop client, announced in the session."_s,
            u"number"_s },
        { u"mac-os-dmg-url"_s, u"Download address of the current desktop client."_s, u"url"_s },
    });
    // parse() reports an unknown option or a missing value by returning false, which becomes an
    // exception here; process() would print the error and end the process itself.
    if (!parser.parse(arguments))
        throw OptionsError(parser.errorText().toStdString());
    // parse() only records that help was asked for, so it is acted on here. showHelp() exits the
    // process and does not return.
    if (parser.isSet(u"help"_s))
        parser.showHelp(0);
    if (!parser.positionalArguments().isEmpty())
        throw OptionsError(u"unexpected argument: %1"_s.arg(parser.positionalArguments().first()).toStdString());

    ServiceOptions options;
    // The bounds passed to number() also keep the narrowing casts here and below from losing
    // digits: 65535 is the largest quint16, and the limits of the int fields lie well inside int.
    options.port = quint16(number(parser, u"port"_s, 0, 65535));
    options.config.dataDir = parser.value(u"data-dir"_s);
    options.config.contentDir = parser.value(u"content-dir"_s);
    options.config.certificateFile = parser.value(u"cert-file"_s);
    options.config.keyFile = parser.value(u"key-file"_s);
    // Empty stands for "not given", so the two tests differ exactly when one file is named without
    // the other.
    if (options.config.certificateFile.isEmpty() != options.config.keyFile.isEmpty())
        throw OptionsError("--cert-file and --key-file go together");
    // values() keeps each repeat of the option, where value() would give only the last one.
    options.config.adminEmails = parser.values(u"admin-email"_s);
    options.config.startCoins = number(parser, u"start-coins"_s, 0, 1000000);
    options.config.privateStoryTime = std::chrono::seconds(number(parser, u"private-story-seconds"_s, 0, 3600));
    options.config.handshakeTime = std::chrono::seconds(number(parser, u"handshake-seconds"_s, 1, 300));
    options.config.longestBody = number(parser, u"max-body-bytes"_s, 1024, 1024 * 1024 * 1024);
    options.config.headerTime = std::chrono::seconds(number(parser, u"header-seconds"_s, 1, 300));
    options.config.idleTime = std::chrono::seconds(number(parser, u"idle-seconds"_s, 1, 3600));
    options.config.connectionsPerPeer = int(number(parser, u"connections-per-peer"_s, 1, 100000));
    // Days become hours: the default of 90 gives 2160 hours, and the upper limit of 36500 gives
    // 876000.
    options.config.tokenIdleTime = std::chrono::hours(24 * number(parser, u"token-idle-days"_s, 1, 36500));
    options.config.liveTokensPerUser = int(number(parser, u"tokens-per-user"_s, 1, 10000));
    options.config.codesPerRequester = int(number(parser, u"codes-per-requester"_s, 1, 1000000));
    // This option has no default text, and number() would reject the empty value. Left out, it
    // leaves the field as ServiceConfig set it.
    if (parser.isSet(u"mac-os-version"_s))
        options.config.macOsVersion = number(parser, u"mac-os-version"_s, 0, std::numeric_limits<int>::max());
    if (parser.isSet(u"mac-os-dmg-url"_s)) {
        // Strict mode makes an address with stray characters invalid instead of repairing it. The
        // scheme test then turns away other kinds of address, and also one without a scheme, such
        // as "example/client.dmg".
        const QUrl url(parser.value(u"mac-os-dmg-url"_s), QUrl::StrictMode);
        if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http"))
            throw OptionsError("--mac-os-dmg-url takes an http or https address");
        options.config.macOsDmgUrl = url.toString();
    }
    return options;
}

QString ServiceOptions::defaultDataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/quillora-service"_s;
}
