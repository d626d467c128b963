#pragma once

#include <QProcess>
#include <QTemporaryDir>

// The quillora-service program run as a child process on a free port, with a data folder of its own.
class ServiceProcess {
public:
    // Runs the program with "--port 0 --data-dir <a new folder>" and then the arguments.
    explicit ServiceProcess(QStringList arguments = {});
    ~ServiceProcess();

    // Waits for the line that names the address; false when the program ended or printed none in time. Once stopped,
    // starts it again on the same data (on another port).
    bool start();
    // Sends the signal and waits for the end; the exit code, or -1 when the program did not end normally.
    int stop(int signalNumber);

    QString host() const; // "localhost:<port>"
    QString dataDir() const { return m_dataDir.path(); }
    QString certificateFile() const;
    QString mailedCode(const QString& email) const { return mailedCode(dataDir(), email); }
    // What the program wrote to its standard error so far: its log.
    QByteArray log();
    int exitCode() const { return m_process.exitCode(); }

    // The last log-in code mailed to the address by a service with that data folder.
    static QString mailedCode(const QString& dataDir, const QString& email);

private:
    QTemporaryDir m_dataDir;
    QProcess m_process;
    QByteArray m_log;
    quint16 m_port = 0;
};
