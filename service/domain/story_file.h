#pragma once

#include "content_error.h"
#include "storage/story_store.h"

// Reads a story file of the content folder: "key: value" header lines up to the first blank line, then the text.
// Header keys: title and level (A1 … C2) required, verbs and adjectives optional (comma-separated). In the text,
// blank lines separate paragraphs; each other line is one line of its paragraph, followed by its Russian
// translation on a line starting with "=". Lines starting with "#" are comments.
class StoryFile {
public:
    // The story's title, level, paragraphs with their translations, verbs and adjectives; throws ContentError naming
    // the line at fault.
    static StoryRecord parse(const QString& text);
};
