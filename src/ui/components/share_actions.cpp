#include "share_actions.h"

#include "base/service_registry.h"
#include "data/story_share_link.h"
#include "platform/mail_draft.h"
#include "platform/web_address.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcShare, "quillora.ui.share", QtWarningMsg)

QString ShareActions::storyLink(const QString& langCode, const QString& storyId)
{
    return storyShareLink(containerDI().get<PublicWebAddress>().base, langCode, storyId);
}

bool ShareActions::sendByMail(const QString& subject, const QString& text)
{
    if (openMailDraft(subject, text))
        return true;
    qCWarning(lcShare) << "no mail program took the message";
    return false;
}
