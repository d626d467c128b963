// A story paragraph as the reader splits it into tappable runs and cleans the tapped word: the input's lines
// (split at "\n") make one paragraph, and every character position, and those just outside, is tapped.
#include "fuzz_input.h"

#include "ui/reader/story_paragraph.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList lines = QString::fromUtf8(fuzzBytes(data, size)).split(u'\n');
    const StoryParagraph paragraph(lines);
    for (qsizetype position = -1; position <= paragraph.text().size() + 1; ++position) {
        const std::optional<TappedWord> tapped = paragraph.wordAt(position);
        FUZZ_CHECK(tapped.has_value() == (position >= 0 && position <= paragraph.text().size()));
        if (!tapped)
            continue;
        FUZZ_CHECK(lines.contains(tapped->sentence));
        FUZZ_CHECK(clearWord(tapped->word) == tapped->word);
    }
    return 0;
}
