#pragma once

#include <QString>
#include <QUrl>

// A mailto: address that opens a new message with this subject and body, both percent-encoded as UTF-8.
QUrl mailDraftUrl(const QString& subject, const QString& body);
// Opens that message in the desktop's mail program; false when none took it.
bool openMailDraft(const QString& subject, const QString& body);
