// What the user types and the client checks or reformats: the log-in screen's e-mail check and the promo-code
// field's formatter.
#include "fuzz_input.h"

#include "ui/account/email_pattern.h"
#include "ui/coins/upper_case_no_space_formatter.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(fuzzBytes(data, size));
    // An accepted address is ASCII only, with one "@".
    if (isEmail(text)) {
        FUZZ_CHECK(std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; }));
        FUZZ_CHECK(text.count(u'@') == 1);
    }
    FUZZ_CHECK(!UpperCaseNoSpaceFormatter::format(text).contains(u' '));
    return 0;
}
