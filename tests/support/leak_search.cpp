#include "leak_search.h"

#include <QDirIterator>
#include <QFile>
#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace testsupport {

LogCapture::LogCapture()
{
    s_current = this;
    QLoggingCategory::setFilterRules(u"quillora.*=true"_s);
    m_previous = qInstallMessageHandler(&LogCapture::capture);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    QLoggingCategory::setFilterRules(QString());
    s_current = nullptr;
}

void LogCapture::capture(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    s_current->m_lines.append(text);
    s_current->m_previous(type, context, text);
}

QStringList filesHolding(const QString& folder, const QByteArray& secret)
{
    QStringList holding;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(secret))
            holding.append(file.fileName());
    }
    return holding;
}

} // namespace testsupport
