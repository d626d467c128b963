/*
 * Builds a LoadView from all eight combinations of its three flags and compares its four show
 * methods with the one name each row expects.
 */
#include "support/test_runner.h"
#include "ui/load_view.h"

#include <QTest>

// What a loading screen shows for each combination of its flags: exactly one of progress, retry and content, and
// the empty content only when nothing is loading or failed.
class LoadViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsOneViewForEachState_data();
    void showsOneViewForEachState();
};

void LoadViewTest::showsOneViewForEachState_data()
{
    QTest::addColumn<LoadView>("view");
    QTest::addColumn<QString>("shown");

    const auto view = [](bool loading, bool failed, bool empty) {
        return LoadView { .isLoading = loading, .isFailed = failed, .isEmpty = empty };
    };
    QTest::newRow("first load") << view(true, false, true) << QStringLiteral("progress");
    QTest::newRow("first load failed") << view(false, true, true) << QStringLiteral("retry");
    // With nothing to show, loading outranks the earlier failure, so the retry gives way to
    // progress while the new attempt runs.
    QTest::newRow("retrying after a failure") << view(true, true, true) << QStringLiteral("progress");
    QTest::newRow("loaded, nothing there") << view(false, false, true) << QStringLiteral("empty");
    // Once there is content the other two flags no longer matter: the four rows with empty false
    // all expect content.
    QTest::newRow("loaded") << view(false, false, false) << QStringLiteral("content");
    QTest::newRow("reloading keeps the content") << view(true, false, false) << QStringLiteral("content");
    QTest::newRow("a failed reload keeps the content") << view(false, true, false) << QStringLiteral("content");
    QTest::newRow("reloading after a failure") << view(true, true, false) << QStringLiteral("content");
}

void LoadViewTest::showsOneViewForEachState()
{
    QFETCH(LoadView, view);
    QFETCH(QString, shown);

    QCOMPARE(view.showsProgress(), shown == "progress");
    QCOMPARE(view.showsRetry(), shown == "retry");
    // The empty view counts as content. For "empty" both showsContent and showsEmpty must be true,
    // and for "content" just the first.
    QCOMPARE(view.showsContent(), shown == "content" || shown == "empty");
    QCOMPARE(view.showsEmpty(), shown == "empty");
}

QUILLORA_TEST_CLASS(LoadViewTest, None);
#include "tst_load_view.moc"
