#include "build_number.h"

#define QUILLORA_TEXT(x) #x
#define QUILLORA_EXPANDED_TEXT(x) QUILLORA_TEXT(x)

QCoro::Task<QString> buildNumber()
{
    co_return QStringLiteral(QUILLORA_EXPANDED_TEXT(QUILLORA_BUILD_NUMBER));
}
