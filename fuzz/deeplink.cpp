// The story links the client receives: from another start of the client (encoded bytes) and from the command
// line (text), each parsed as those paths do; a story found is shared, and its link names the same story.
#include "fuzz_input.h"

#include "data/story_share_link.h"
#include "deeplink/deeplink_parser.h"

using namespace Qt::StringLiterals;

namespace {

void parse(const QUrl& link)
{
    const std::optional<StoryDeeplink> story = parseStoryDeeplinkFromUri(link);
    if (!story)
        return;
    FUZZ_CHECK(story->langCode == u"en" || story->langCode == u"es");
    const QString shared = storyShareLink(u"https://quillora.example"_s, story->langCode, story->storyId);
    FUZZ_CHECK(parseStoryDeeplinkFromUri(QUrl(shared)) == story);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    parse(QUrl::fromEncoded(bytes, QUrl::StrictMode));
    parse(QUrl(QString::fromUtf8(bytes), QUrl::StrictMode));
    return 0;
}
