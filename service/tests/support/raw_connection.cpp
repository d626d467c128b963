/*
 * Opens a TLS connection, gathers what arrives in one buffer and cuts whole HTTP answers off its
 * front. answerSize decides where the first answer ends, and both hasAnswer and takeAnswer rest on
 * it, so a partly received answer stays in the buffer until the rest has come.
 */
#include "raw_connection.h"

using namespace Qt::StringLiterals;

namespace {

constexpr QByteArrayView headEnd = "\r\n\r\n";

QByteArray headerValue(QByteArrayView head, QByteArrayView name)
{
    // Splitting at the line feed leaves a carriage return on the lines, which trimmed() takes off.
    // The first header with the name wins.
    for (const QByteArray& line : head.toByteArray().split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.first(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.sliced(colon + 1).trimmed();
    }
    return {};
}

} // namespace

RawConnection::RawConnection(const QSslConfiguration& tls, quint16 port, const QHostAddress& source)
{
    // The source address has to be bound before connecting.
    m_socket.setSslConfiguration(tls);
    if (!m_socket.bind(source))
        qFatal("cannot bind to %s", qPrintable(source.toString()));
    QObject::connect(&m_socket, &QIODevice::readyRead, [this] { m_received += m_socket.readAll(); });
    m_socket.connectToHostEncrypted(QHostAddress(QHostAddress::LocalHost).toString(), port, u"localhost"_s);
}

qsizetype RawConnection::answerSize() const
{
    const qsizetype bodyStart = m_received.indexOf(headEnd);
    if (bodyStart < 0)
        return 0;
    // With a head of 80 bytes and a Content-Length of 20 this is 80 + 4 + 20 = 104. Without that
    // header the length counts as 0, and the answer ends with its head.
    const qsizetype size = bodyStart + headEnd.size()
        + headerValue(QByteArrayView(m_received).first(bodyStart), "Content-Length").toLongLong();
    return m_received.size() >= size ? size : 0;
}

Answer RawConnection::takeAnswer()
{
    const qsizetype size = answerSize();
    if (size == 0)
        return {};
    const QByteArray answer = m_received.first(size);
    m_received.remove(0, size);
    // head is a view into answer, the copy, so removing the bytes from m_received does not disturb
    // it.
    const QByteArrayView head = QByteArrayView(answer).first(answer.indexOf(headEnd));
    // "HTTP/1.1 200 OK"
    return { answer.mid(9, 3).toInt(), headerValue(head, "Content-Type"), answer.sliced(head.size() + headEnd.size()) };
}
