/*
 * Checks how a story list model goes from one list of stories to the next and which fields it
 * hands out by role. The main test is table-driven: each row gives the ids before and after and
 * the number of signals expected, and the test builds both lists, passes them to the model in turn
 * and counts what it emits on the second call. Short specs such as "Br" stand for whole stories,
 * so a row stays readable. A second test fills in one story and reads it back role by role.
 */
#include "support/test_runner.h"
#include "ui/stories/story_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

Story makeStory(const QString& id, bool isRead)
{
    Story story;
    story.id = id;
    story.title = u"Title "_s + id;
    story.isRead = isRead;
    return story;
}

// Stories named by their ids; a trailing "r" marks a story read.
QList<Story> stories(const QStringList& specs)
{
    QList<Story> list;
    // Only the first character becomes the id, so ids in the tables must be one character long:
    // "Br" gives id "B" marked read, "B" the same id unread.
    for (const QString& spec : specs)
        list.append(makeStory(spec.left(1), spec.endsWith(u'r')));
    return list;
}

// Reads the ids through index() and data(), as a view would, so it checks the rows the model
// presents and not just the list it holds.
QStringList shownIds(const StoryListModel& model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.data(model.index(row), StoryListModel::IdRole).toString());
    return ids;
}

} // namespace

class StoryListModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void updatesInPlaceWherePossible_data();
    void updatesInPlaceWherePossible();
    void exposesTheCoverFields();
};

void StoryListModelTest::updatesInPlaceWherePossible_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    // The three row columns count signals, one for each row touched: the first load of two stories
    // expects two insertions, not one that spans both.
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("changed");
    QTest::addColumn<int>("resets");

    QTest::newRow("same list") << QStringList { "A", "B" } << QStringList { "A", "B" } << 0 << 0 << 0 << 0;
    QTest::newRow("read mark") << QStringList { "A", "B", "C" } << QStringList { "A", "Br", "C" } << 0 << 0 << 1 << 0;
    QTest::newRow("removal") << QStringList { "A", "B", "C" } << QStringList { "A", "C" } << 1 << 0 << 0 << 0;
    QTest::newRow("insertion in the middle")
        << QStringList { "Ar", "B" } << QStringList { "Ar", "N", "B" } << 0 << 1 << 0 << 0;
    QTest::newRow("first load") << QStringList {} << QStringList { "A", "B" } << 0 << 2 << 0 << 0;
    QTest::newRow("emptied") << QStringList { "A", "B" } << QStringList {} << 2 << 0 << 0 << 0;
    // The same ids in another order are expected to reset the model instead of being removed and
    // inserted.
    QTest::newRow("new order") << QStringList { "A", "B", "C" } << QStringList { "A", "C", "B" } << 0 << 0 << 0 << 1;
    QTest::newRow("other language") << QStringList { "A", "B" } << QStringList { "X", "Y", "Z" } << 2 << 3 << 0 << 0;
}

void StoryListModelTest::updatesInPlaceWherePossible()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(int, removed);
    QFETCH(int, inserted);
    QFETCH(int, changed);
    QFETCH(int, resets);

    StoryListModel model;
    // Watches the model from its empty state on and reports any breach of the item model contract
    // as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Comes before the spies are made, so that loading the first list adds nothing to their
    // counts.
    model.setStories(stories(before));

    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy insertions(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setStories(stories(after));

    QStringList expectedIds;
    for (const QString& spec : after)
        expectedIds.append(spec.left(1));
    QCOMPARE(shownIds(model), expectedIds);
    QCOMPARE(model.stories(), stories(after));
    QCOMPARE(reset.size(), resets);
    // After a reset the row signals are not compared, so those columns mean nothing in a row that
    // expects one.
    if (resets == 0) {
        QCOMPARE(removals.size(), removed);
        QCOMPARE(insertions.size(), inserted);
        QCOMPARE(changes.size(), changed);
    }
}

void StoryListModelTest::exposesTheCoverFields()
{
    StoryListModel model;
    Story story = makeStory(u"7"_s, true);
    story.title = u"Faro"_s;
    story.level = 4;
    story.image = u"https://x/c.png"_s;
    story.isPrivate = true;
    model.setStories({ story });
    const QModelIndex row = model.index(0);
    QCOMPARE(model.data(row, StoryListModel::TitleRole).toString(), u"Faro");
    QCOMPARE(model.data(row, StoryListModel::ImageRole).toString(), u"https://x/c.png");
    // The level is stored as a number and shown by name: 4 reads as "C1".
    QCOMPARE(model.data(row, StoryListModel::LevelNameRole).toString(), u"C1");
    QCOMPARE(model.data(row, StoryListModel::IsReadRole).toBool(), true);
    QCOMPARE(model.data(row, StoryListModel::IsPrivateRole).toBool(), true);
    QCOMPARE(model.roleNames().value(StoryListModel::IdRole), "storyId");
}

QUILLORA_TEST_CLASS(StoryListModelTest, Core);
#include "tst_story_list_model.moc"
