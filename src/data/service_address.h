#pragma once

#include <QByteArray>
#include <QString>

// An endpoint's path: literal parts split at "/", parameters (language, story id, word) always one segment each.
class ServicePath {
public:
    explicit ServicePath(QStringView literal);

    ServicePath& literal(QStringView literal);
    // RequestError for "." and "..": no parameter may name another path.
    ServicePath& parameter(const QString& value);

    // Absolute and percent-encoded (UTF-8), e.g. "/api/stories/es/words/se%C3%B1or".
    QByteArray encoded() const;

private:
    QByteArray m_encoded;
};

// One query value, form-encoded: UTF-8 percent-encoding with a space as "+".
QByteArray formEncoded(const QString& value);
