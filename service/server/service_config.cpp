/*
 * Supplies the content folder fixed at build time by the QUILLORA_SERVICE_CONTENT_DIR macro.
 */
#include "service_config.h"

QString shippedContentDir()
{
    return QStringLiteral(QUILLORA_SERVICE_CONTENT_DIR);
}
