// Opens the words list in a window over 5 000 collected words that all have schedules, then the review screen over
// it as the list's button does, the words coming from the tests' scripted service (on a thread of its own, as a real
// service is another process), and prints:
// - the time from the words answer's last byte arriving to the first frame that shows the first card: on the first
//   opening, on later ones, and on openings whose words changed since the list read them (read again in full);
// - the time an answer takes on the window's thread (the next card included) and the frame after it.
// Usage (inside a D-Bus session with a keyring, see README): review_bench [--words N] [--runs N] [--changed N]
//   [--answers N]
#include "app/client_settings.h"
#include "app/setup_di.h"
#include "base/clock.h"
#include "base/service_registry.h"
#include "data/remote_data_source.h"
#include "data/review_store.h"
#include "data/user_repo.h"
#include "support/await.h"
#include "support/fake_service.h"
#include "support/session_answer.h"
#include "ui/components/tinted_svg_provider.h"
#include "ui/review/review_bloc.h"
#include "ui/words/words_list_screen_bloc.h"

#include "measures.h"
#include "real_window.h"
#include "scripted_client.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

using namespace Qt::StringLiterals;
using testsupport::envelope;
using testsupport::FakeService;

namespace {

const QDate today(2026, 12, 14);

// `edition` changes the first word's translation: the same words, another answer.
QByteArray wordsJson(int count, int edition = 0)
{
    QByteArray json = "[";
    for (int index = 0; index < count; ++index) {
        const QByteArray word = "word" + QByteArray::number(index);
        if (index > 0)
            json += ',';
        json += R"({"word":")" + word + R"(","translations":["слово )" + QByteArray::number(index)
            + (index == 0 && edition > 0 ? " v" + QByteArray::number(edition) : QByteArray())
            + R"(","перевод"],"examples":[{"text":"A )" + word + R"( here.","translation":"Пример."},)"
            + R"({"storyId":"7","text":"The )" + word + R"( in a story.","translation":"Из истории."}],)"
            + R"("infinitive":"","singleForm":"","isUsedInStory":false})";
    }
    return json + ']';
}

// Notes when a words answer's last byte arrives: the reply, a child of the network access manager, is found once it
// exists.
class ArrivalWatch : public QObject {
public:
    explicit ArrivalWatch(QNetworkAccessManager& network) { network.installEventFilter(this); }

    qint64 arrivedNs = 0;
    QElapsedTimer* clock = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            QPointer<QObject> child = static_cast<QChildEvent*>(event)->child();
            QMetaObject::invokeMethod(
                this,
                [this, child] {
                    auto* reply = qobject_cast<QNetworkReply*>(child.data());
                    if (reply && reply->url().path().endsWith(u"/words"_s))
                        connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
                            if (received == total)
                                arrivedNs = clock->nsecsElapsed();
                        });
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    bench::requireRealWindow();
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QQuickStyle::setStyle(u"Material"_s);
    QCommandLineParser parser;
    parser.addOption({ u"words"_s, u"Collected words, each with a schedule."_s, u"N"_s, u"5000"_s });
    parser.addOption(
        { u"runs"_s, u"Openings of the review over the list's words, each a fresh screen."_s, u"N"_s, u"10"_s });
    parser.addOption({ u"changed"_s, u"Openings whose words changed since the list read them."_s, u"N"_s, u"5"_s });
    parser.addOption({ u"answers"_s, u"Answers timed."_s, u"N"_s, u"500"_s });
    parser.process(app);
    const int wordCount = parser.value(u"words"_s).toInt();

    QThread serviceThread;
    serviceThread.start();
    FakeService* service = nullptr;
    QObject serviceContext;
    serviceContext.moveToThread(&serviceThread);
    const auto onServiceThread
        = [&](auto call) { QMetaObject::invokeMethod(&serviceContext, call, Qt::BlockingQueuedConnection); };
    const auto answerWords = [&](int edition) {
        const QByteArray words = envelope(wordsJson(wordCount, edition));
        onServiceThread([&] { service->answer("GET", "/api/stories/en/words", { .body = words }); });
    };
    onServiceThread([&] {
        service = new FakeService;
        service->answer("GET", "/api/auth/session", testsupport::SessionAnswer().coins(500).answer());
        service->answer("GET", "/api/auth/coins", { .body = envelope(R"({"coins":500})") });
    });
    answerWords(0);

    // Every word scheduled, due over the last days and the coming ones: about half of them due today.
    QTemporaryDir directory;
    {
        ReviewStore store(directory.filePath(u"data"_s));
        for (int index = 0; index < wordCount; ++index) {
            const QDate last = today.addDays(-10 - index % 20);
            store.save(u"a@b.c"_s, u"en"_s, u"word"_s + QString::number(index),
                { { 10.0 + index % 7, 5.0 }, last, last, last.addDays(10 + index % 20 - 5 + index % 11) });
        }
    }

    setupDi(bench::scriptedClientSettings(service->host(), service->caFile(), directory));
    containerDI().get<Clock>().set(QDateTime(today, QTime(9, 0)));
    testsupport::await(containerDI().get<UserRepository>().startSession());

    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    engine.addImageProvider(u"svg"_s, new TintedSvgProvider);
    QQmlComponent window(&engine);
    window.setData("import QtQuick\nimport Quillora\nWindow { width: 1000; height: 700; visible: true }", QUrl());
    std::unique_ptr<QQuickWindow> host(qobject_cast<QQuickWindow*>(window.create()));
    QQmlComponent listPage(&engine);
    listPage.setData("import QtQuick\nimport Quillora\nWordsListSceeen { width: 1000; height: 700 }", QUrl());
    QQmlComponent page(&engine);
    page.setData("import QtQuick\nimport Quillora\nReviewScreen { width: 1000; height: 700 }", QUrl());
    if (!host || listPage.isError() || page.isError())
        qFatal("review_bench: %s%s", qPrintable(listPage.errorString()), qPrintable(page.errorString()));

    QElapsedTimer clock;
    clock.start();
    ArrivalWatch arrival(containerDI().get<RemoteDataSource>().network());
    arrival.clock = &clock;

    // The words list first, as the review opens from its button: it reads the words and, on workers, the schedules
    // and today's count; the stack view then hides it under the review.
    std::unique_ptr<QQuickItem> list(qobject_cast<QQuickItem*>(listPage.create()));
    list->setParentItem(host->contentItem());
    const auto* listBloc = list->property("bloc").value<WordsListScreenBloc*>();
    while (listBloc->reviewCount() == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    std::printf("words list: answer → today's count %.1f ms (%d cards)\n",
        double(clock.nsecsElapsed() - arrival.arrivedNs) / 1e6, listBloc->reviewCount());
    list->setVisible(false);

    std::unique_ptr<QQuickItem> item;
    ReviewBloc* bloc = nullptr;
    // Opens a fresh review screen and waits for its first card's frame: the time from the words answer to it.
    const auto openReview = [&] {
        arrival.arrivedNs = 0;
        qint64 framedNs = 0;
        QQuickItem* card = nullptr;
        bloc = nullptr;
        item.reset();
        QTest::qWait(100);
        const auto frame = QObject::connect(host.get(), &QQuickWindow::frameSwapped, [&] {
            if (!framedNs && card && card->isVisible())
                framedNs = clock.nsecsElapsed();
        });
        item.reset(qobject_cast<QQuickItem*>(page.create()));
        bloc = item->property("bloc").value<ReviewBloc*>();
        card = item->findChild<QQuickItem*>(u"reviewCard"_s);
        item->setParentItem(host->contentItem());
        QElapsedTimer waited;
        waited.start();
        while (!framedNs && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        QObject::disconnect(frame);
        if (!framedNs)
            qFatal("review_bench: no card shown within 10 s (state %d)", int(bloc->state().kind));
        if (!arrival.arrivedNs)
            qFatal("review_bench: the words answer was not seen");
        return double(framedNs - arrival.arrivedNs) / 1e6;
    };

    QList<double> toFrame;
    for (int run = 0; run < parser.value(u"runs"_s).toInt(); ++run) {
        toFrame.append(openReview());
        std::printf("opening %d: answer → first card's frame %.1f ms (%d cards)\n", run + 1, toFrame.last(),
            bloc->state().remaining);
    }
    QList<double> changedToFrame;
    for (int run = 0; run < parser.value(u"changed"_s).toInt(); ++run) {
        answerWords(run + 1);
        changedToFrame.append(openReview());
        std::printf("opening with changed words %d: answer → first card's frame %.1f ms (%d cards)\n", run + 1,
            changedToFrame.last(), bloc->state().remaining);
    }

    QList<double> answers;
    QList<double> answerToFrame;
    for (int answer = 0; answer < parser.value(u"answers"_s).toInt() && bloc->state().kind == ReviewKind::Reviewing;
         ++answer) {
        bloc->showAnswer();
        QTest::qWait(5);
        qint64 framedNs = 0;
        const auto frame = QObject::connect(host.get(), &QQuickWindow::frameSwapped, [&] {
            if (!framedNs)
                framedNs = clock.nsecsElapsed();
        });
        const qint64 start = clock.nsecsElapsed();
        bloc->answer(1 + answer % 4);
        answers.append(double(clock.nsecsElapsed() - start) / 1e6);
        while (!framedNs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        QObject::disconnect(frame);
        answerToFrame.append(double(framedNs - start) / 1e6);
    }
    std::printf("answer → first card's frame: first %.1f ms, median %.1f ms, max %.1f ms; words changed: median "
                "%.1f ms, max %.1f ms\n",
        toFrame.value(0), bench::median(toFrame.mid(1)), bench::maximum(toFrame.mid(1)), bench::median(changedToFrame),
        bench::maximum(changedToFrame));
    std::printf("answer written and next card made (%lld answers): median %.2f ms, p95 %.2f ms, max %.2f ms\n",
        qlonglong(answers.size()), bench::median(answers), bench::percentile(answers, 0.95), bench::maximum(answers));
    std::printf("answer → next card's frame: median %.1f ms, p95 %.1f ms\n", bench::median(answerToFrame),
        bench::percentile(answerToFrame, 0.95));
    std::printf("schedules written to the file: %s\n",
        containerDI().get<ReviewStore>().isPersistent() ? "yes" : "no (given up)");
    std::printf("| review, words → first card, first opening | one frame (16.7 ms) | %.2f × |\n",
        toFrame.value(0) / bench::frameMs);
    std::printf("| review, words → first card, later openings | one frame (16.7 ms) | %.2f × |\n",
        bench::median(toFrame.mid(1)) / bench::frameMs);
    std::printf("| review, words → first card, words changed since the list | one frame (16.7 ms) | %.2f × |\n",
        bench::median(changedToFrame) / bench::frameMs);
    std::printf("| review, answer written, p95 | 5 ms | %.2f × |\n", bench::percentile(answers, 0.95) / 5.0);
    std::printf("| review, answer → next card's frame, p95 | one frame (16.7 ms) | %.2f × |\n",
        bench::percentile(answerToFrame, 0.95) / bench::frameMs);

    item.reset();
    list.reset();
    host.reset();
    containerDI().clear();
    onServiceThread([&] { delete service; });
    serviceThread.quit();
    serviceThread.wait();
    return 0;
}
