#pragma once

#include "storage/story_store.h"

#include <stdexcept>

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a story file of the content folder: "key: value" header lines up to the first blank line, then the text.
// Header keys: title and level (A1 … C2) required, verbs and adjectives optional (comma-separated). In the text,
// blank lines separate paragraphs and each other line is one line of its paragraph. Lines starting with "#" are
// comments.
class StoryFile {
public:
    // The story's title, level, paragraphs, verbs and adjectives; throws ContentError naming the line at fault.
    static StoryRecord parse(const QString& text);
};
