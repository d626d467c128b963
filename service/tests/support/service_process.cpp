#include "service_process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

extern const char serviceProgram[]; // the built quillora-service, from the build

ServiceProcess::ServiceProcess(QStringList arguments)
{
    m_process.setProgram(QString::fromUtf8(serviceProgram));
    // Given first, so the caller's arguments win (the last value of an option counts).
    m_process.setArguments(QStringList { u"--port"_s, u"0"_s, u"--data-dir"_s, m_dataDir.path() } + arguments);
    // A session of its own, as a daemon has: Linux shares the processor between sessions first, so the clients of a
    // test or benchmark, however busy, do not spend the service's share. It still ends with the program that ran it.
    m_process.setChildProcessModifier([] {
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
}

ServiceProcess::~ServiceProcess()
{
    if (m_process.state() != QProcess::NotRunning)
        stop(SIGTERM);
}

bool ServiceProcess::start()
{
    static const QRegularExpression listening(u"^listening on https://localhost:(\\d+)$"_s);
    m_process.start();
    const QDeadlineTimer deadline(30000); // the first start makes a key pair
    while (!deadline.hasExpired() && m_process.waitForReadyRead(int(deadline.remainingTime()))) {
        while (m_process.canReadLine()) {
            const QRegularExpressionMatch match = listening.match(QString::fromUtf8(m_process.readLine()).trimmed());
            if (match.hasMatch()) {
                m_port = match.captured(1).toUShort();
                return true;
            }
        }
    }
    m_process.waitForFinished(5000);
    return false;
}

int ServiceProcess::stop(int signalNumber)
{
    ::kill(pid_t(m_process.processId()), signalNumber);
    if (!m_process.waitForFinished(15000)) {
        m_process.kill();
        m_process.waitForFinished();
        return -1;
    }
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

QString ServiceProcess::host() const
{
    return u"localhost:%1"_s.arg(m_port);
}

QString ServiceProcess::certificateFile() const
{
    return QDir(dataDir()).filePath(u"tls/cert.pem"_s);
}

QByteArray ServiceProcess::log()
{
    m_log += m_process.readAllStandardError();
    return m_log;
}

QString ServiceProcess::mailedCode(const QString& dataDir, const QString& email)
{
    QFile mail(QDir(dataDir).filePath(u"mailbox/%1.txt"_s.arg(email.toLower())));
    if (!mail.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression code(u"\\b\\d{6}\\b"_s);
    return code.match(QString::fromUtf8(mail.readAll())).captured();
}
