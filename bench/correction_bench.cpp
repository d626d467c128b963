// Opens the correction page in a window, checks a text against the tests' scripted service (on a thread of its own,
// as a real service is another process) and prints what the answer costs the window: the time from the check to the
// first frame of the results (or of the failure view), the longest stretch the window's thread went without
// returning to its event loop meanwhile (by the clock and in its own processor time), and the peak resident memory
// above the idle page's.
// Usage (inside a D-Bus session with a keyring, see README): correction_bench [--chars N] [--source N] [--runs N]
//   --chars: the corrected text, as many characters again in the translation; --source: the checked text.
#include "app/client_settings.h"
#include "app/setup_di.h"
#include "base/service_registry.h"
#include "data/user_repo.h"
#include "support/await.h"
#include "support/fake_service.h"
#include "support/session_answer.h"
#include "ui/components/tinted_svg_provider.h"
#include "ui/grammar/correction/correction_bloc.h"

#include "frame_log.h"
#include "measures.h"
#include "real_window.h"
#include "scripted_client.h"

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
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <ctime>

Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

using namespace Qt::StringLiterals;
using testsupport::envelope;
using testsupport::FakeService;
using testsupport::SessionAnswer;

namespace {

// Prose of about this many characters: words of 2 to 9 letters; every fifth word differs in the two spellings.
QString prose(qsizetype length, bool corrected)
{
    QString text;
    text.reserve(length + 10);
    for (int word = 0; text.size() < length; ++word) {
        if (!text.isEmpty())
            text += u' ';
        text += QString(2 + word % 8, QChar(u'a' + word % 26));
        if (corrected && word % 5 == 0)
            text += u's';
    }
    return text;
}

// The process's peak resident set since the last resetPeak(), from /proc.
double peakResidentMb()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

void resetPeak()
{
    QFile clearRefs(u"/proc/self/clear_refs"_s);
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// Processor time this thread has used, in nanoseconds: unlike the clock, it leaves out waiting and other processes.
qint64 threadCpuNs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

QByteArray quoted(const QString& text)
{
    return '"' + text.toUtf8() + '"';
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    bench::requireRealWindow();
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QQuickStyle::setStyle(u"Material"_s);
    QCommandLineParser parser;
    parser.addOption({ u"chars"_s, u"Characters of the corrected text and of the translation."_s, u"N"_s, u"3000"_s });
    parser.addOption({ u"source"_s, u"Characters of the checked text."_s, u"N"_s, u"3000"_s });
    parser.addOption({ u"runs"_s, u"Checks, each from a fresh page."_s, u"N"_s, u"5"_s });
    parser.process(app);
    const qsizetype chars = parser.value(u"chars"_s).toLongLong();
    const QString source = prose(parser.value(u"source"_s).toLongLong(), false);

    QThread serviceThread;
    serviceThread.start();
    FakeService* service = nullptr;
    QObject serviceContext;
    serviceContext.moveToThread(&serviceThread);
    const auto onServiceThread
        = [&](auto call) { QMetaObject::invokeMethod(&serviceContext, call, Qt::BlockingQueuedConnection); };
    const QByteArray answer = envelope(R"({"text":)" + quoted(prose(chars, true)) + R"(,"tips":["«a» → «as»"],)"
        + R"("translation":)" + quoted(prose(chars, false)) + '}');
    onServiceThread([&] {
        service = new FakeService;
        service->answer("GET", "/api/auth/session", SessionAnswer().coins(500).features({ u"correction"_s }).answer());
        service->answer("GET", "/api/auth/coins", { .body = envelope(R"({"coins":500})") });
        service->answer("POST", "/api/translate/correct", { .body = answer });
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
    QQmlComponent page(&engine);
    page.setData("import QtQuick\nimport Quillora\nCorrectionScreen { width: 1200; height: 800 }", QUrl());
    if (!host || page.isError())
        qFatal("correction_bench: %s", qPrintable(page.errorString()));

    // The window's thread: a tick every millisecond while it is free; a longer gap is a stretch of work.
    QElapsedTimer clock;
    clock.start();
    bench::FrameLog frames(*host, clock);
    qint64 lastTick = 0;
    qint64 lastTickCpu = 0;
    qint64 longestGap = 0;
    qint64 longestCpu = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
        const qint64 cpu = threadCpuNs();
        longestCpu = std::max(longestCpu, cpu - lastTickCpu);
        lastTickCpu = cpu;
    });
    ticks.start();

    QList<double> toFrame;
    QList<double> busiest;
    QList<double> busiestCpu;
    QList<double> memory;
    bool failed = false;
    for (int run = 0; run < parser.value(u"runs"_s).toInt(); ++run) {
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(page.create()));
        item->setParentItem(host->contentItem());
        QTest::qWait(300); // the page and its balance
        auto* bloc = item->property("bloc").value<CorrectionBloc*>();
        auto* field = item->findChild<QQuickItem*>(u"correctionField"_s);
        field->setProperty("text", source);
        QTest::qWait(100);
        const double idleMb = bench::residentMb();

        resetPeak();
        const qint64 start = clock.nsecsElapsed();
        lastTick = start;
        lastTickCpu = threadCpuNs();
        longestGap = 0;
        longestCpu = 0;
        bloc->correct(source);
        const qint64 shownAt
            = frames.firstShownWhen([bloc] { return !bloc->state().isLoading && bloc->state().showsResults(); });
        toFrame.append(double(shownAt - start) / 1e6);
        QTest::qWait(200); // whatever the frame left to do
        busiest.append(double(longestGap) / 1e6);
        busiestCpu.append(double(longestCpu) / 1e6);
        memory.append(peakResidentMb() - idleMb);
        failed = bloc->state().isFailed;
    }
    std::printf("checked text %lld characters, answer %lld characters (%.1f MB of JSON), %s:\n",
        qsizetype(source.size()), 2 * chars, double(answer.size()) / 1e6, failed ? "refused" : "shown");
    std::printf("  check to the first frame of the results: median %.0f ms, max %.0f ms\n", bench::median(toFrame),
        bench::maximum(toFrame));
    std::printf("  longest stretch of work on the window's thread: median %.1f ms, max %.1f ms\n",
        bench::median(busiest), bench::maximum(busiest));
    std::printf("  the same in the thread's processor time: median %.1f ms, max %.1f ms\n", bench::median(busiestCpu),
        bench::maximum(busiestCpu));
    std::printf("| correction, longest stretch on the window's thread | one frame (16.7 ms) | %.2f × |\n",
        bench::median(busiest) / bench::frameMs);
    std::printf("  peak resident memory above the idle page: median %.0f MB, max %.0f MB\n", bench::median(memory),
        bench::maximum(memory));
    containerDI().clear();
    onServiceThread([&] { delete service; });
    serviceThread.quit();
    serviceThread.wait();
    return 0;
}
