#pragma once

#include <QObject>
#include <QString>

#include <functional>

// Speaks texts with espeak-ng into WAV files kept in a folder. A file is named after a hash of the language and the
// text, so saying the same text again reuses its file. The text reaches espeak-ng on its standard input, never on a
// command line; the language picks its voice.
class SpeechSynthesizer : public QObject {
    Q_OBJECT
public:
    // The longest text spoken, in characters.
    static constexpr qsizetype longestText = 500;

    // Gets the name of the audio file; an empty name when the speech could not be made.
    using Done = std::function<void(const QString& fileName)>;

    explicit SpeechSynthesizer(QString folder, QObject* parent = nullptr);
    // Stops the speech still being made; its done is not called.
    ~SpeechSynthesizer() override;

    // Makes the audio of the text, unless made before, and then calls done; never from within this call.
    void synthesize(const QString& lang, const QString& text, Done done);
    // The path of a file made here; empty for any other name.
    QString pathOf(const QString& fileName) const;

private:
    QString m_folder;
};
