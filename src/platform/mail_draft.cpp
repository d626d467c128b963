/*
 * Builds mailto links whose percent-encoded values keep an "&" in the text from starting a new
 * field, and opens them through QDesktopServices.
 */
#include "mail_draft.h"

#include <QDesktopServices>

using namespace Qt::StringLiterals;

QUrl mailDraftUrl(const QString& subject, const QString& body)
{
    QUrl url(u"mailto:"_s);
    url.setQuery(
        "subject=" + QUrl::toPercentEncoding(subject) + "&body=" + QUrl::toPercentEncoding(body), QUrl::StrictMode);
    return url;
}

bool openMailDraft(const QString& subject, const QString& body)
{
    return QDesktopServices::openUrl(mailDraftUrl(subject, body));
}
