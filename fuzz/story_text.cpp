// A story paragraph as the reader splits it into tappable runs and cleans the tapped word: the input's lines
// (split at "\n") make one paragraph, tapped at both ends of every run, at both ends of the text and just outside.
#include "fuzz_input.h"

#include "ui/reader/story_paragraph.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList lines = QString::fromUtf8(fuzzBytes(data, size)).split(u'\n');
    const QSet<QString> sentences(lines.cbegin(), lines.cend());
    const StoryParagraph paragraph(lines);
    const QString& text = paragraph.text();
    for (qsizetype position = -1; position <= text.size() + 1; ++position) {
        // Within a run every position gives the same; only its ends (next to a blank) and the text's ends differ.
        const bool nearBlank = (position >= 0 && position < text.size() && text[position] == u' ')
            || (position > 0 && position <= text.size() && text[position - 1] == u' ');
        if (!nearBlank && position > 1 && position < text.size() - 1)
            continue;
        const std::optional<TappedWord> tapped = paragraph.wordAt(position);
        FUZZ_CHECK(tapped.has_value() == (position >= 0 && position <= text.size()));
        if (!tapped)
            continue;
        FUZZ_CHECK(sentences.contains(tapped->sentence));
        FUZZ_CHECK(clearWord(tapped->word) == tapped->word);
    }
    return 0;
}
