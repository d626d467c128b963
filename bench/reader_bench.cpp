// Opens the whole StoryReaderScreen with a story of 20 000 words in a 1200 × 800 window and prints the time to its
// first frame and the memory the screen takes (RSS delta). The reader is logged out, so it sends no request.
// Usage: reader_bench [--layout paragraphs|giant] [--runs N]
// Without --layout it runs itself once per layout, so each gets a fresh process.
#include "app/client_settings.h"
#include "app/setup_di.h"
#include "base/service_registry.h"
#include "ui/components/story_value.h"

#include "frame_log.h"
#include "fresh_process.h"
#include "measures.h"
#include "prose.h"
#include "real_window.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <optional>

Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

using namespace Qt::StringLiterals;

namespace {

constexpr int storyWords = 20000;

Story makeStory(int words, int paragraphCount)
{
    Story story;
    story.id = u"bench"_s;
    story.title = u"El pueblo de las montañas"_s;
    story.verbs = { u"caminar"_s, u"decir"_s };
    story.adjectives = { u"pequeño"_s, u"antiguo"_s };
    for (const QStringList& lines : bench::spanishProse(words, paragraphCount))
        story.paragraphs.append(Paragraph { lines });
    return story;
}

class Bench {
public:
    Bench()
        : m_window(&m_engine)
        , m_reader(&m_engine)
    {
        m_engine.addImportPath(u"qrc:/qt/qml"_s);
        m_window.setData("import QtQuick\nWindow { width: 1200; height: 800; visible: true }", QUrl());
        m_windowObject.reset(qobject_cast<QQuickWindow*>(m_window.create()));
        if (!m_windowObject)
            qFatal("reader_bench: %s", qPrintable(m_window.errorString()));
        m_reader.setData("import Quillora\nStoryReaderScreen { width: 1200; height: 800 }", QUrl());
        if (m_reader.isError())
            qFatal("reader_bench: %s", qPrintable(m_reader.errorString()));
        m_frames.emplace(*m_windowObject, m_clock);
        if (!QTest::qWaitForWindowExposed(m_windowObject.get()))
            qFatal("reader_bench: the window was not shown");
        m_clock.start();
    }

    // Nanoseconds from creating the reader with `story` to the first frame that shows it.
    qint64 open(const Story& story)
    {
        close();
        const qint64 start = m_clock.nsecsElapsed();
        m_item = qobject_cast<QQuickItem*>(
            m_reader.createWithInitialProperties({ { u"story"_s, QVariant::fromValue(StoryValue(story)) } }));
        if (!m_item)
            qFatal("reader_bench: %s", qPrintable(m_reader.errorString()));
        m_item->setParentItem(m_windowObject->contentItem());
        m_windowObject->requestUpdate();
        return m_frames->firstSwapAfter(start) - start;
    }

    void close()
    {
        delete m_item;
        m_item = nullptr;
        QTest::qWait(100);
    }

private:
    QQmlEngine m_engine;
    QQmlComponent m_window;
    QQmlComponent m_reader;
    std::unique_ptr<QQuickWindow> m_windowObject;
    QQuickItem* m_item = nullptr;
    QElapsedTimer m_clock;
    std::optional<bench::FrameLog> m_frames;
};

int runLayout(const QString& layout, int runs)
{
    QTemporaryDir directory;
    ClientSettings settings;
    settings.serviceHost = u"localhost:1"_s; // never reached: a logged-out reader of an unread story asks nothing
    settings.settingsFile = directory.filePath(u"settings.ini"_s);
    setupDi(settings);

    const Story story = makeStory(storyWords, layout == u"giant" ? 1 : 200);
    {
        Bench bench;
        // The reader opens in a running client: the engine, the module and the fonts are warm.
        bench.open(makeStory(storyWords / 20, 10));
        bench.close();

        const double before = bench::residentMb();
        const qint64 cold = bench.open(story);
        QTest::qWait(200);
        const double after = bench::residentMb();
        QList<double> warm;
        for (int i = 1; i < runs; ++i)
            warm.append(double(bench.open(story)));

        std::printf("%s (%s):\n", qPrintable(layout),
            layout == u"giant" ? "one paragraph of 20000 words" : "200 paragraphs of 100 words");
        std::printf("  reader first frame: %.1f ms (first opening), median %.1f ms, max %.1f ms over %lld more\n",
            double(cold) / 1e6, bench::median(warm) / 1e6, bench::maximum(warm) / 1e6, qsizetype(warm.size()));
        std::printf("  memory: RSS %+.1f MB after the first opening (%.1f → %.1f MB)\n", after - before, before, after);
        bench.close();
    }
    containerDI().clear();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    bench::requireRealWindow();
    QQuickStyle::setStyle(u"Material"_s);
    QCommandLineParser parser;
    parser.addOption({ u"layout"_s, u"paragraphs or giant; both, each in its own process, if absent"_s, u"layout"_s });
    parser.addOption({ u"runs"_s, u"openings per layout"_s, u"n"_s, u"6"_s });
    parser.process(app);

    if (!parser.isSet(u"layout"_s))
        return bench::runEachInFreshProcess(
            u"layout"_s, { u"paragraphs"_s, u"giant"_s }, { u"--runs"_s, parser.value(u"runs"_s) });
    return runLayout(parser.value(u"layout"_s), std::max(1, parser.value(u"runs"_s).toInt()));
}
