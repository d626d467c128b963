// Opens ClickableText with a story of 20 000 words in a 700 px wide scroll view and prints the time to its
// first frame, the time a tap takes to reach its word and line, the time to the next frame after a change of
// text size half way down the story, and the memory the text takes. It ends with ratio rows: the first frame
// against a one-line text's, and the size change against the story's first frame, openings alternating.
// Usage: clickable_text_bench [--layout paragraphs|giant] [--runs N] [--taps N]
// Without --layout it runs itself once per layout, so that each starts in a fresh process.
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
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

using namespace Qt::StringLiterals;

namespace {

constexpr int storyWords = 20000;

QVariantList makeStory(int paragraphCount, int words = storyWords)
{
    QVariantList story;
    for (const QStringList& lines : bench::spanishProse(words, paragraphCount))
        story.append(lines);
    return story;
}

// Notes when a tap arrived and what it carried.
class TapRecorder : public QObject {
    Q_OBJECT

public:
    explicit TapRecorder(const QElapsedTimer& clock)
        : m_clock(clock)
    {
    }

    qint64 at = -1;
    QString word;
    QString sentence;

public Q_SLOTS:
    void record(const QString& tappedWord, const QString& tappedSentence)
    {
        at = m_clock.nsecsElapsed();
        word = tappedWord;
        sentence = tappedSentence;
    }

private:
    const QElapsedTimer& m_clock;
};

class Bench {
public:
    Bench()
    {
        m_engine.addImportPath(u"qrc:/qt/qml"_s);
        // As in the reader: the text inside a scroll view.
        m_page.setData("import QtQuick\nWindow { width: 700; height: 800; visible: true; color: \"#263238\"\n"
                       "  Flickable { objectName: \"page\"; anchors.fill: parent; clip: true\n"
                       "    contentWidth: width; contentHeight: contentItem.childrenRect.height } }",
            QUrl());
        m_window.reset(qobject_cast<QQuickWindow*>(m_page.create()));
        if (!m_window)
            qFatal("clickable_text_bench: %s", qPrintable(m_page.errorString()));
        m_flickable = m_window->findChild<QQuickItem*>(u"page"_s);
        m_text.setData("import Quillora\nClickableText { width: 700 }", QUrl());
        if (m_text.isError())
            qFatal("clickable_text_bench: %s", qPrintable(m_text.errorString()));
        m_frames.emplace(*m_window, m_clock);
        m_clock.start();
    }

    // Nanoseconds from creating a ClickableText with `story` to the first frame that shows it.
    qint64 open(const QVariantList& story)
    {
        close();
        const qint64 start = m_clock.nsecsElapsed();
        m_item.reset(qobject_cast<QQuickItem*>(m_text.createWithInitialProperties({ { u"paragraphs"_s, story } })));
        m_item->setParentItem(m_flickable->property("contentItem").value<QQuickItem*>());
        m_window->requestUpdate();
        return m_frames->firstSwapAfter(start) - start;
    }

    // Nanoseconds from a change of the text's size, with the view half way down the story, to the next frame.
    qint64 sizeChange(qreal scale)
    {
        m_flickable->setProperty("contentY", std::max(0.0, m_item->height() / 2 - m_window->height() / 2));
        settle();
        const qint64 start = m_clock.nsecsElapsed();
        m_item->setProperty("textScale", scale);
        m_window->requestUpdate();
        return m_frames->firstSwapAfter(start) - start;
    }

    // A new story opens at its top, as in the reader: the view half way down a closed story would otherwise make the
    // next opening lay out everything above that place first.
    void close()
    {
        m_item.reset();
        m_flickable->setProperty("contentY", 0);
        settle();
    }

    // Lets the rest of the story be laid out and the frames it asks for pass.
    static void settle() { QTest::qWait(300); }

    // Nanoseconds of each tap, from the mouse press to the signal carrying the word and its line, at random
    // places of the story.
    QList<double> taps(int count)
    {
        QRandomGenerator random(7);
        QList<double> times;
        TapRecorder recorder(m_clock);
        QObject::connect(m_item.get(), SIGNAL(wordTapped(QString, QString)), &recorder, SLOT(record(QString, QString)));
        const double scroll = std::max(0.0, m_item->height() - m_window->height());
        int missed = 0;
        for (int i = 0; i < count; ++i) {
            m_flickable->setProperty("contentY", random.bounded(scroll + 1));
            const QPoint at(random.bounded(690), random.bounded(m_window->height()));
            recorder.at = -1;
            const qint64 start = m_clock.nsecsElapsed();
            QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, at);
            if (recorder.at < 0)
                ++missed;
            else
                times.append(double(recorder.at - start));
            QTest::qWait(0);
        }
        if (missed)
            std::printf("  (%d of %d taps fell between paragraphs)\n", missed, count);
        std::printf(
            "  last tap: \"%s\" in \"%s…\"\n", qPrintable(recorder.word), qPrintable(recorder.sentence.left(50)));
        return times;
    }

private:
    QQmlEngine m_engine;
    QQmlComponent m_page { &m_engine };
    QQmlComponent m_text { &m_engine };
    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem* m_flickable = nullptr;
    std::unique_ptr<QQuickItem> m_item;
    QElapsedTimer m_clock;
    std::optional<bench::FrameLog> m_frames;
};

int runLayout(const QString& layout, int runs, int tapCount)
{
    const bool giant = layout == u"giant";
    const QVariantList story = makeStory(giant ? 1 : 200);
    const QVariantList line = makeStory(1, 10);
    Bench bench;
    // The reader opens in a running client: the engine, the module and the fonts are warm.
    bench.open(makeStory(10, 1000));
    bench.open(line);
    bench.close();

    const double rssBefore = bench::residentMb();
    const double heapBefore = bench::heapInUseMb();
    const qint64 cold = bench.open(story);
    Bench::settle();
    const double rssAfter = bench::residentMb();
    const double heapAfter = bench::heapInUseMb();
    const QList<double> taps = bench.taps(tapCount);

    // Openings of the one-line text and of the story alternate, each story opening followed by a change of size
    // half way down, larger and smaller in turn: each pair gives its ratios.
    QList<double> bare;
    QList<double> warm;
    QList<double> sizes;
    QList<double> openingRatios;
    QList<double> sizeRatios;
    for (int i = 0; i < runs; ++i) {
        bare.append(double(bench.open(line)));
        warm.append(double(bench.open(story)));
        Bench::settle();
        sizes.append(double(bench.sizeChange(i % 2 == 0 ? 1.15 : 0.85)));
        openingRatios.append(warm.last() / bare.last());
        sizeRatios.append(sizes.last() / warm.last());
    }

    std::printf(
        "%s (%s):\n", qPrintable(layout), giant ? "one paragraph of 20000 words" : "200 paragraphs of 100 words");
    std::printf("  first frame: %.1f ms at the first opening; median %.1f ms, max %.1f ms over %lld more\n",
        double(cold) / 1e6, bench::median(warm) / 1e6, bench::maximum(warm) / 1e6, qsizetype(warm.size()));
    std::printf("  (first frame of a one-line text in the same window: median %.1f ms)\n", bench::median(bare) / 1e6);
    std::printf("  tap to word and line: median %.3f ms, 95th percentile %.3f ms, max %.3f ms over %lld taps\n",
        bench::median(taps) / 1e6, bench::percentile(taps, 0.95) / 1e6, bench::maximum(taps) / 1e6,
        qsizetype(taps.size()));
    std::printf("  text size changed half way down, to the next frame: median %.1f ms, max %.1f ms over %lld changes\n",
        bench::median(sizes) / 1e6, bench::maximum(sizes) / 1e6, qsizetype(sizes.size()));
    std::printf("  memory once laid out: heap %+.2f MB, RSS %+.1f MB (%.1f -> %.1f MB)\n", heapAfter - heapBefore,
        rssAfter - rssBefore, rssBefore, rssAfter);
    std::printf("| 20 000-word story (%s), first frame | a one-line text | %.2f × |\n", qPrintable(layout),
        bench::median(openingRatios));
    std::printf(
        "| 20 000-word story (%s), size change half way down, next frame | the story's first frame | %.2f × |\n",
        qPrintable(layout), bench::median(sizeRatios));
    std::fflush(stdout);
    bench.close();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    bench::requireRealWindow();
    QCommandLineParser parser;
    parser.addOption({ u"layout"_s, u"paragraphs or giant; both, each in its own process, if absent"_s, u"layout"_s });
    parser.addOption({ u"runs"_s, u"openings per layout"_s, u"n"_s, u"6"_s });
    parser.addOption({ u"taps"_s, u"taps per layout"_s, u"n"_s, u"200"_s });
    parser.process(app);

    if (!parser.isSet(u"layout"_s))
        return bench::runEachInFreshProcess(u"layout"_s, { u"paragraphs"_s, u"giant"_s },
            { u"--runs"_s, parser.value(u"runs"_s), u"--taps"_s, parser.value(u"taps"_s) });
    return runLayout(
        parser.value(u"layout"_s), std::max(1, parser.value(u"runs"_s).toInt()), parser.value(u"taps"_s).toInt());
}

#include "clickable_text_bench.moc"
