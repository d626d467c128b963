#pragma once

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

// Where a secret could leak: the lines the process logs, and the files under a folder.
namespace testsupport {

// Every line the process logs while it lives, debug lines of the client's categories included.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QStringList& lines() const { return m_lines; }

private:
    static void capture(QtMsgType type, const QMessageLogContext& context, const QString& text);

    static inline LogCapture* s_current = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

// The files under the folder (hidden ones included) whose bytes hold the secret.
QStringList filesHolding(const QString& folder, const QByteArray& secret);

} // namespace testsupport
