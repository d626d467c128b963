#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A local store (key-value settings or the OS credential store) could not be used.
class StoreError : public std::exception {
public:
    explicit StoreError(QString detail)
        : detail(std::move(detail))
        , m_what(QStringLiteral("local store: %1").arg(this->detail).toUtf8())
    {
    }
    const char* what() const noexcept override { return m_what.constData(); }

    const QString detail;

private:
    QByteArray m_what;
};
