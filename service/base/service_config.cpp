/*
 * Gives the content folder path, fixed by the build, as a QString decoded from UTF-8.
 */
#include "service_config.h"

extern const char shippedContentFolder[]; // from the build

QString shippedContentDir()
{
    return QString::fromUtf8(shippedContentFolder);
}
