#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// Speaks texts with espeak-ng into WAV files kept in a folder. The files are served without credentials, so a file
// is named after an HMAC of the language and the text under the service's own key: nobody can tell the name from
// the text, and saying the same text again reuses its file. The text reaches espeak-ng on its standard input, never
// on a command line; the language picks its voice.
class SpeechSynthesizer : public QObject {
    Q_OBJECT
public:
    // The longest text spoken, in characters.
    static constexpr qsizetype longestText = 500;
    // Speech under way for one user (made or waiting), and espeak-ng processes running at once; more wait their turn.
    static constexpr int mostPerUser = 2;
    static constexpr int mostRunning = 4;

    // Speech made for a text, not yet kept.
    struct Speech {
        QString fileName; // the name it is kept under; empty when the speech could not be made
        QString madeFile; // what espeak-ng wrote; empty when the file was made before
    };
    using Done = std::function<void(const Speech& speech)>;

    // Removes the partial files a killed service left in the folder.
    SpeechSynthesizer(QString folder, QByteArray nameKey, QObject* parent = nullptr);
    // Stops the speech still being made; its done is not called.
    ~SpeechSynthesizer() override;

    // Makes the audio of the text for the user, unless made before, and then calls done; never from within this
    // call. A file made is removed once done returns, unless done kept it. False, and done never called, when the
    // user has mostPerUser speeches under way.
    [[nodiscard]] bool synthesize(const QString& lang, const QString& text, qint64 userId, Done done);
    // Puts the speech under its name; false when it is not there.
    bool keep(const Speech& speech) const;
    // The path of a file kept here; empty for any other name.
    QString pathOf(const QString& fileName) const;

private:
    struct Job {
        QString lang;
        QString text;
        qint64 userId = 0;
        Done done;
    };

    QString fileNameOf(const QString& lang, const QString& text) const;
    // Starts waiting jobs while fewer than mostRunning run.
    void startWaiting();
    void start(const Job& job);
    void finished(const Job& job, const Speech& speech);

    QString m_folder;
    QByteArray m_nameKey;
    QList<Job> m_waiting;
    QHash<qint64, int> m_underWayPerUser;
    int m_running = 0;
};
