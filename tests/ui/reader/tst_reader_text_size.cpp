/*
 * Exercises the reader's text size, a percentage that moves along fixed steps from 80 to 200 by
 * direct calls, keys or the mouse wheel, and is kept in a settings store. init() names a new file
 * for every run of a test, and settings() opens a store on it, so a size passes from one reader to
 * the next only where a test opens the same file twice. A store that fails costs only the keeping,
 * not the change of size.
 */
#include "data/settings_data_source.h"
#include "support/logged_once.h"
#include "support/test_runner.h"
#include "ui/reader/reader_text_size.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace Qt::StringLiterals;

class ReaderTextSizeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void stepsStopAtTheEnds();
    void keysAndWheelChangeTheSize_data();
    void keysAndWheelChangeTheSize();
    void sizeIsKeptForTheNextReader_data();
    void sizeIsKeptForTheNextReader();
    void anUnusableStoreLeavesTheNormalSize();

private:
    std::unique_ptr<SettingsDataSource> settings();

    QTemporaryDir m_directory;
    QString m_file;
};

void ReaderTextSizeTest::init()
{
    // Runs before each data row too, so no row finds a size kept by an earlier one.
    m_file = m_directory.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + u".ini"_s);
}

std::unique_ptr<SettingsDataSource> ReaderTextSizeTest::settings()
{
    // Each call gives a separate store on the same file. The caller has to keep it alive for as
    // long as the ReaderTextSize made from it.
    return std::make_unique<SettingsDataSource>(m_file, u"QuilloraTextSize"_s);
}

void ReaderTextSizeTest::stepsStopAtTheEnds()
{
    const auto store = settings();
    ReaderTextSize size(*store);
    QCOMPARE(size.percent(), 100);
    QSignalSpy changed(&size, &ReaderTextSize::percentChanged);

    QList<int> up;
    for (int i = 0; i < 6; ++i) {
        size.enlarge();
        up.append(size.percent());
    }
    // The fifth step reaches 200 and the sixth changes nothing, which is why only five signals are
    // counted.
    QCOMPARE(up, (QList<int> { 115, 130, 150, 175, 200, 200 }));
    QVERIFY(!size.canEnlarge());
    QVERIFY(size.canShrink());
    QCOMPARE(size.scale(), 2.0);
    QCOMPARE(changed.size(), 5); // nothing past the end

    size.reset();
    QList<int> down;
    for (int i = 0; i < 4; ++i) {
        size.shrink();
        down.append(size.percent());
    }
    QCOMPARE(down, (QList<int> { 90, 80, 80, 80 }));
    QVERIFY(!size.canShrink());
    QVERIFY(size.canEnlarge());
    // 5 from enlarging, 1 from reset() and 2 from the steps to 90 and 80; the two calls at the
    // lower end add none.
    QCOMPARE(changed.size(), 8);
}

void ReaderTextSizeTest::keysAndWheelChangeTheSize_data()
{
    // Pairs in a flat list, so its length must be even: the test reads the entry after each key as
    // its modifiers.
    QTest::addColumn<QList<int>>("keys"); // key, modifiers, key, modifiers…
    QTest::addColumn<QList<int>>("wheel"); // angle deltas
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("handled"); // the last key

    const int control = Qt::ControlModifier;
    QTest::newRow("Ctrl +") << QList<int> { Qt::Key_Plus, control } << QList<int>() << 115 << true;
    QTest::newRow("Ctrl = (the plus key without Shift)") << QList<int> { Qt::Key_Equal, control } << QList<int>() << 115
                                                         << true;
    QTest::newRow("Ctrl + on the keypad")
        << QList<int> { Qt::Key_Plus, control | Qt::KeypadModifier } << QList<int>() << 115 << true;
    QTest::newRow("Ctrl -") << QList<int> { Qt::Key_Minus, control } << QList<int>() << 90 << true;
    QTest::newRow("Ctrl 0 after two steps")
        << QList<int> { Qt::Key_Plus, control, Qt::Key_Plus, control, Qt::Key_0, control } << QList<int>() << 100
        << true;
    QTest::newRow("+ alone is left to others") << QList<int> { Qt::Key_Plus, 0 } << QList<int>() << 100 << false;
    QTest::newRow("Ctrl Alt + is left to others")
        << QList<int> { Qt::Key_Plus, control | Qt::AltModifier } << QList<int>() << 100 << false;
    QTest::newRow("Ctrl with another key") << QList<int> { Qt::Key_A, control } << QList<int>() << 100 << false;

    // Qt reports one notch of a common wheel as an angle delta of 120. The wheel rows press no
    // key, so handled keeps its initial false.
    QTest::newRow("one notch away") << QList<int>() << QList<int> { 120 } << 115 << false;
    QTest::newRow("two notches towards") << QList<int>() << QList<int> { -120, -120 } << 80 << false;
    // 40 + 40 + 39 is 119, one short of a notch; the next row reaches 120 exactly and takes a
    // step.
    QTest::newRow("small steps add up") << QList<int>() << QList<int> { 40, 40, 39 } << 100 << false;
    QTest::newRow("small steps reach a notch") << QList<int>() << QList<int> { 40, 40, 40 } << 115 << false;
    // A plain sum would be 180 and give a step. Turning back clears the 100 gathered so far, and
    // the last 100 alone falls short of 120.
    QTest::newRow("a turn back drops what was gathered") << QList<int>() << QList<int> { 100, -20, 100 } << 100
                                                         << false;
}

void ReaderTextSizeTest::keysAndWheelChangeTheSize()
{
    QFETCH(QList<int>, keys);
    QFETCH(QList<int>, wheel);
    QFETCH(int, percent);
    QFETCH(bool, handled);
    const auto store = settings();
    ReaderTextSize size(*store);
    bool lastHandled = false;
    for (qsizetype i = 0; i < keys.size(); i += 2)
        lastHandled = size.handleKey(keys.at(i), keys.at(i + 1));
    for (const int delta : wheel)
        size.turnWheel(delta);
    QCOMPARE(size.percent(), percent);
    QCOMPARE(lastHandled, handled);
}

void ReaderTextSizeTest::sizeIsKeptForTheNextReader_data()
{
    QTest::addColumn<QVariant>("kept"); // written into the file; invalid: the size is set through a first reader
    QTest::addColumn<int>("percent");
    // Four steps up from 100: 115, 130, 150, 175.
    QTest::newRow("set in an earlier reader") << QVariant() << 175;
    QTest::newRow("a step in the file") << QVariant(90) << 90;
    // 120 lies between the steps 115 and 130; it is not moved to the nearer one but replaced by
    // 100.
    QTest::newRow("not a step") << QVariant(120) << 100;
    QTest::newRow("not a number") << QVariant(u"large"_s) << 100;
}

void ReaderTextSizeTest::sizeIsKeptForTheNextReader()
{
    QFETCH(QVariant, kept);
    QFETCH(int, percent);
    if (kept.isValid()) {
        // The block matters: QSettings writes out its changes when it is destroyed, which happens
        // before the store below opens the file.
        QSettings file(m_file, QSettings::IniFormat);
        file.setValue(u"readerTextSize"_s, kept);
    } else {
        const auto store = settings();
        ReaderTextSize first(*store);
        for (int i = 0; i < 4; ++i)
            first.enlarge();
    }
    // A new start of the client: a store of its own reads the file.
    const auto store = settings();
    QCOMPARE(ReaderTextSize(*store).percent(), percent);
}

void ReaderTextSizeTest::anUnusableStoreLeavesTheNormalSize()
{
    // A folder where the file should be: the store cannot be read or written.
    QVERIFY(QDir().mkpath(m_file));
    const auto store = settings();
    // The failed read is expected before the size object is made, the failed write only before the
    // change, so each message is tied to its own step.
    testsupport::expectFailureLoggedOnce(u"reading the reader's text size"_s);
    ReaderTextSize size(*store);
    QCOMPARE(size.percent(), 100);
    testsupport::expectFailureLoggedOnce(u"keeping the reader's text size"_s);
    size.enlarge();
    QCOMPARE(size.percent(), 115); // it still applies for this run
}

QUILLORA_TEST_CLASS(ReaderTextSizeTest, Core);
#include "tst_reader_text_size.moc"
