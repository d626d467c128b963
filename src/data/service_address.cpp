#include "service_address.h"

#include "data/service_errors.h"

#include <QUrl>

using namespace Qt::StringLiterals;

ServicePath::ServicePath(QStringView literal)
{
    this->literal(literal);
}

ServicePath& ServicePath::literal(QStringView literal)
{
    for (QStringView segment : literal.split(u'/', Qt::SkipEmptyParts))
        parameter(segment.toString());
    return *this;
}

ServicePath& ServicePath::parameter(const QString& value)
{
    if (value == u"." || value == u"..")
        throw RequestError(u"the path parameter \"%1\" would name another path"_s.arg(value));
    m_encoded += '/' + QUrl::toPercentEncoding(value);
    return *this;
}

QByteArray ServicePath::encoded() const
{
    return m_encoded.isEmpty() ? QByteArray("/") : m_encoded;
}

QByteArray formEncoded(const QString& value)
{
    return QUrl::toPercentEncoding(value, " ").replace(' ', '+');
}
