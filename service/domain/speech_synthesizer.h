#pragma once

#include <QString>

// Makes the audio of a text as a WAV file in a folder. This version writes silence as long as the text would take
// to say. Files are named after the language and the text, so saying the same text again reuses its file.
class SpeechSynthesizer {
public:
    explicit SpeechSynthesizer(QString folder);

    // The name of the audio file of the text.
    QString synthesize(const QString& lang, const QString& text) const;
    // The path of a file made here; empty for any other name.
    QString pathOf(const QString& fileName) const;

private:
    QString m_folder;
};
