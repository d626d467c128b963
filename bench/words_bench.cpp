// Opens the words list in a window with many collected words from the tests' scripted service (on a thread of its
// own, as a real service is another process) and prints what a learner waits for: the time from opening the list to
// the first frame that shows its words, and the memory the list holds, each beside the same figure for a list of one
// word in the same run (runs alternate; the ratio is the median of the pairs' ratios). Then it scrolls through the
// whole list a frame at a time and counts the word cards made on the way: a list that makes a card per word fails.
// Usage (inside a D-Bus session with a keyring, see README): words_bench [--words N] [--runs N]
#include "app/client_settings.h"
#include "app/setup_di.h"
#include "base/service_registry.h"
#include "data/user_repo.h"
#include "support/await.h"
#include "support/fake_service.h"
#include "support/session_answer.h"
#include "ui/components/tinted_svg_provider.h"

#include "frame_log.h"
#include "measures.h"
#include "real_window.h"
#include "scripted_client.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

using namespace Qt::StringLiterals;
using testsupport::envelope;
using testsupport::FakeService;
using testsupport::SessionAnswer;

namespace {

// Words as the service lists them: two or three translations, two examples, every third from a story.
QByteArray wordsJson(int count)
{
    QByteArrayList words;
    words.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray story = i % 3 == 0 ? R"("storyId":"story-)" + n + R"(",)" : QByteArray();
        words.append(R"({"word":"word)" + n + R"(","translations":["слово )" + n + R"(","речь",)"
            + (i % 2 == 0 ? R"("выражение")" : R"("термин")") + R"(],"infinitive":"","singleForm":"",)"
            + R"("isUsedInStory":false,"examples":[{)" + story + R"("translation":"Это пример )" + n
            + R"( с переводом.","text":"This is example )" + n + R"( of the word in a sentence."},)"
            + R"({"translation":"Второй пример.","text":"A second, somewhat longer example of word)" + n
            + R"( in use."}]})");
    }
    return envelope('[' + words.join(',') + ']');
}

double msSince(const QElapsedTimer& clock, qint64 start)
{
    return double(clock.nsecsElapsed() - start) / 1e6;
}

struct Opening {
    double toFrameMs = 0;
    double residentMb = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    bench::requireRealWindow();
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QQuickStyle::setStyle(u"Material"_s);
    QCommandLineParser parser;
    parser.addOption({ u"words"_s, u"Collected words."_s, u"N"_s, u"5000"_s });
    parser.addOption({ u"runs"_s, u"Openings of each list."_s, u"N"_s, u"6"_s });
    parser.process(app);
    const int count = parser.value(u"words"_s).toInt();
    const QByteArray many = wordsJson(count);
    const QByteArray one = wordsJson(1);

    QThread serviceThread;
    serviceThread.start();
    FakeService* service = nullptr;
    QObject serviceContext;
    serviceContext.moveToThread(&serviceThread);
    const auto onServiceThread
        = [&](auto call) { QMetaObject::invokeMethod(&serviceContext, call, Qt::BlockingQueuedConnection); };
    const auto answerWords = [&](const QByteArray& body) {
        onServiceThread([&] { service->answer("GET", "/api/stories/en/words", { .body = body }); });
    };
    onServiceThread([&] {
        service = new FakeService;
        service->answer("GET", "/api/auth/session", SessionAnswer().coins(500).features({ u"audio"_s }).answer());
        service->answer("GET", "/api/auth/coins", { .body = envelope(R"({"coins":500})") });
    });

    QTemporaryDir directory;
    setupDi(bench::scriptedClientSettings(service->host(), service->caFile(), directory));
    testsupport::await(containerDI().get<UserRepository>().startSession());

    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    engine.addImageProvider(u"svg"_s, new TintedSvgProvider);
    QQmlComponent window(&engine);
    window.setData("import QtQuick\nimport Quillora\nWindow { width: 1200; height: 800; visible: true }", QUrl());
    std::unique_ptr<QQuickWindow> host(qobject_cast<QQuickWindow*>(window.create()));
    QQmlComponent screen(&engine);
    screen.setData("import QtQuick\nimport Quillora\nWordsListSceeen { width: 1200; height: 800 }", QUrl());
    if (!host || screen.isError())
        qFatal("words_bench: %s", qPrintable(screen.errorString()));
    QTest::qWait(200);

    QElapsedTimer clock;
    clock.start();
    bench::FrameLog swaps(*host, clock);
    // Opens the list and waits for the frame that shows its cards; the screen stays open for the caller.
    const auto open = [&](std::unique_ptr<QQuickItem>& item) {
        const qint64 start = clock.nsecsElapsed();
        item.reset(qobject_cast<QQuickItem*>(screen.create()));
        item->setParentItem(host->contentItem());
        const QQuickItem* list = item->findChild<QQuickItem*>(u"wordsList"_s);
        if (!list)
            qFatal("words_bench: the screen has no wordsList");
        const qint64 shownAt
            = swaps.firstShownWhen([list] { return list->isVisible() && list->property("count").toInt() > 0; });
        Opening opening { double(shownAt - start) / 1e6, 0 };
        QTest::qWait(300); // whatever the frame left to do
        opening.residentMb = bench::residentMb();
        return opening;
    };

    // One opening of each first, so that neither pays for the first use of the screen's types.
    for (const QByteArray* body : { &one, &many }) {
        answerWords(*body);
        std::unique_ptr<QQuickItem> item;
        open(item);
    }
    QList<double> toFrame[2];
    QList<double> resident[2];
    QList<double> ratios;
    QList<double> memoryRatios;
    for (int run = 0; run < parser.value(u"runs"_s).toInt(); ++run) {
        Opening pair[2];
        for (int size = 0; size < 2; ++size) {
            answerWords(size == 0 ? one : many);
            std::unique_ptr<QQuickItem> item;
            pair[size] = open(item);
            item.reset();
            QTest::qWait(100);
            toFrame[size].append(pair[size].toFrameMs);
            resident[size].append(pair[size].residentMb);
        }
        ratios.append(pair[1].toFrameMs / pair[0].toFrameMs);
        memoryRatios.append(pair[1].residentMb / pair[0].residentMb);
    }
    std::printf("%d collected words, %.1f MB of JSON, %lld runs alternating with a list of one word:\n", count,
        double(many.size()) / 1e6, qsizetype(ratios.size()));
    std::printf("  opening to the first frame with words: one word %.0f ms, %d words %.0f ms (medians)\n",
        bench::median(toFrame[0]), count, bench::median(toFrame[1]));
    std::printf("  resident memory with the list open: one word %.0f MB, %d words %.0f MB (medians)\n",
        bench::median(resident[0]), count, bench::median(resident[1]));
    std::printf("| words list, first frame | a list of one word | %.2f × |\n", bench::median(ratios));
    std::printf("| words list, resident memory | a list of one word | %.2f × |\n", bench::median(memoryRatios));

    // Scrolls from top to bottom a little less than a screen per frame, counting every card that comes to life.
    answerWords(many);
    std::unique_ptr<QQuickItem> item;
    open(item);
    auto* list = item->findChild<QQuickItem*>(u"wordsList"_s);
    QSet<QObject*> alive;
    QObject cardWatch; // goes before the set, taking the connections with it
    int made = 0;
    qsizetype mostAtOnce = 0;
    const auto countCards = [&] {
        // Cards are the list's content items; the list's section and highlight items are not counted.
        const QList<QQuickItem*> items = list->property("contentItem").value<QQuickItem*>()->childItems();
        qsizetype cards = 0;
        for (QQuickItem* card : items) {
            if (card->objectName() != u"wordCard"_s)
                continue;
            ++cards;
            if (alive.contains(card))
                continue;
            alive.insert(card);
            ++made;
            QObject::connect(card, &QObject::destroyed, &cardWatch, [&alive, card] { alive.remove(card); });
        }
        mostAtOnce = std::max(mostAtOnce, cards);
    };
    countCards();
    QList<double> frames;
    const double step = list->height() * 0.8;
    // Bounded: an estimated content height may move the end while the list scrolls.
    for (int frame = 0; frame < 100 * count; ++frame) {
        const double contentY = list->property("contentY").toDouble();
        const double end
            = list->property("contentHeight").toDouble() - list->height() + list->property("originY").toDouble();
        if (contentY >= end)
            break;
        const qint64 start = clock.nsecsElapsed();
        list->setProperty("contentY", std::min(contentY + step, end));
        host->grabWindow();
        frames.append(msSince(clock, start));
        countCards();
    }
    std::printf("  scroll to the end in %lld frames: %d cards made, at most %lld at once; frame median %.1f ms, "
                "95th percentile %.1f ms\n",
        qsizetype(frames.size()), made, mostAtOnce, bench::median(frames), bench::percentile(frames, 0.95));
    std::printf("| words list, scroll frame p95 | one frame (16.7 ms) | %.2f × |\n",
        bench::percentile(frames, 0.95) / bench::frameMs);
    item.reset();
    containerDI().clear();
    onServiceThread([&] { delete service; });
    serviceThread.quit();
    serviceThread.wait();
    return made < count ? 0 : 1;
}
