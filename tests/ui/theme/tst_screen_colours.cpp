#include "support/test_runner.h"

#include <QColor>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

extern const char clientSourceFolder[]; // src/, from the build

namespace {

// The colours the screens may write themselves: those fixed whatever the scheme.
struct AllowedLiteral {
    const char* file;
    const char* literal;
};

constexpr AllowedLiteral allowedLiterals[] = {
    // The story reader's own dark page and its white texts.
    { "ui/reader/ReaderTopBar.qml", "\"white\"" },
    { "ui/reader/ReaderTopBar.qml", "Qt.rgba(0" },
    { "ui/reader/StoryView.qml", "\"white\"" },
    { "ui/reader/FinalView.qml", "\"white\"" },
    { "ui/reader/FinalView.qml", "Qt.rgba(1" },
    { "ui/reader/ClickableText.qml", "\"white\"" },
    { "ui/reader/ClickableText.qml", "Qt.rgba(1" }, // the keyboard cursor's light mark on the dark page
    { "ui/components/CollectedWordBlock.qml", "\"white\"" }, // its default: the closing view on the reader's page
    // The story cover's level badge and title band over the picture.
    { "ui/stories/StoryCover.qml", "\"white\"" },
    { "ui/stories/StoryCover.qml", "\"black\"" },
    { "ui/stories/StoryCover.qml", "Qt.rgba(0" },
    // The coin balance's black box with its white figure, and the retry button's white on red.
    { "ui/coins/CoinsWidget.qml", "\"black\"" },
    { "ui/coins/CoinsWidget.qml", "\"white\"" },
    { "ui/components/RetryWidget.qml", "\"white\"" },
};

bool isAllowed(const QString& file, const QString& literal)
{
    return std::any_of(std::begin(allowedLiterals), std::end(allowedLiterals), [&](const AllowedLiteral& allowed) {
        return file == QLatin1StringView(allowed.file) && literal == QLatin1StringView(allowed.literal);
    });
}

// The colours a line writes itself: a quoted colour ("#rrggbb", "white"; "transparent" is no colour) or one made
// of numbers (Qt.rgba(0, …)).
QStringList colourLiterals(const QString& line)
{
    static const QRegularExpression quoted(uR"("[^"\n]*")"_s);
    static const QRegularExpression hexDigits(uR"(^#[0-9a-fA-F]+$)"_s);
    static const QRegularExpression numeric(uR"(Qt\.(rgba|hsla|hsva|rgb|hsl|hsv)\(\s*([0-9.]))"_s);
    QStringList found;
    for (const auto& match : quoted.globalMatch(line)) {
        const QString text = match.captured().mid(1, match.capturedLength() - 2);
        if (text != u"transparent" && (QColor::isValidColorName(text) || hexDigits.match(text).hasMatch()))
            found << match.captured();
    }
    for (const auto& match : numeric.globalMatch(line))
        found << u"Qt.%1(%2"_s.arg(match.captured(1), match.captured(2));
    return found;
}

QString withoutComment(const QString& line)
{
    const qsizetype comment = line.indexOf(u"//");
    return comment < 0 ? line : line.first(comment);
}

} // namespace

// Every screen takes its colours from the theme, so that both schemes reach them.
class ScreenColoursTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findsColourLiterals_data();
    void findsColourLiterals();
    void screensTakeTheirColoursFromTheTheme();
};

void ScreenColoursTest::findsColourLiterals_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("literals");
    QTest::newRow("hex") << u"color: \"#ffc107\""_s << QStringList { u"\"#ffc107\""_s };
    QTest::newRow("hex with alpha") << u"border.color: \"#80000000\""_s << QStringList { u"\"#80000000\""_s };
    QTest::newRow("hex of a length no colour has") << u"color: \"#8000\""_s << QStringList { u"\"#8000\""_s };
    QTest::newRow("name in a condition") << u"color: ok ? \"white\" : Theme.red"_s << QStringList { u"\"white\""_s };
    QTest::newRow("numbers") << u"color: Qt.rgba( 0.5, 0, 0, 1)"_s << QStringList { u"Qt.rgba(0"_s };
    QTest::newRow("theme role with alpha") << u"color: Qt.rgba(Theme.outline.r, Theme.outline.g, 0, 0.6)"_s
                                           << QStringList();
    QTest::newRow("transparent") << u"color: \"transparent\""_s << QStringList();
    QTest::newRow("texts and names") << u"text: \"Ошибка\"; name: \"delete\"; objectName: \"redButton\""_s
                                     << QStringList();
}

void ScreenColoursTest::findsColourLiterals()
{
    QFETCH(QString, line);
    QFETCH(QStringList, literals);
    QCOMPARE(colourLiterals(withoutComment(line)), literals);
}

void ScreenColoursTest::screensTakeTheirColoursFromTheTheme()
{
    const QString root = QString::fromUtf8(clientSourceFolder);
    QStringList written;
    int files = 0;
    QDirIterator screens(root, { u"*.qml"_s }, QDir::Files, QDirIterator::Subdirectories);
    while (screens.hasNext()) {
        QFile file(screens.next());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        ++files;
        const QString path = file.fileName().mid(root.size() + 1);
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            for (const QString& literal : colourLiterals(withoutComment(lines.at(i)))) {
                if (!isAllowed(path, literal))
                    written << u"%1:%2: %3"_s.arg(path).arg(i + 1).arg(literal);
            }
        }
    }
    QVERIFY2(files > 0, clientSourceFolder);
    QVERIFY2(written.isEmpty(), qPrintable(u"colours written into screens instead of theme roles:\n"_s
                                    + written.join(u'\n')));
}

QUILLORA_TEST_CLASS(ScreenColoursTest, Gui);
#include "tst_screen_colours.moc"
