#pragma once

#include <QString>

// Where the service "mails" log-in codes: one file per address in a folder, holding the latest message, and a line
// in the log.
class Mailbox {
public:
    explicit Mailbox(QString folder);

    // "<address>.txt", or "<SHA-1 of the address>.txt" when that would be too long a file name.
    static QString fileNameFor(const QString& address);
    // The address must be a valid e-mail address (it names a file).
    void sendLogInCode(const QString& address, const QString& code, int validSeconds) const;

private:
    QString m_folder;
};
