#include "support/test_runner.h"
#include "ui/grammar/correction/correction_marks.h"

#include <QMetaEnum>
#include <QTest>

using namespace Qt::StringLiterals;
using CorrectionColor::Role;

// How a failing comparison names a piece: its text in quotes, its colour and whether it is struck.
char* toString(const CorrectionPiece& piece)
{
    const char* role = QMetaEnum::fromType<Role>().valueToKey(piece.role);
    return QTest::toString(
        u"\"%1\" %2%3"_s.arg(piece.text, QLatin1StringView(role), piece.struck ? u" struck"_s : QString()));
}

namespace {

CorrectionPiece same(const QString& text)
{
    return { text, Role::Normal, false };
}
CorrectionPiece replaced(const QString& text)
{
    return { text, Role::Error, true };
}
CorrectionPiece corrected(const QString& text)
{
    return { text, Role::Primary, false };
}
CorrectionPiece dropped(const QString& text)
{
    return { text, Role::Muted, true };
}

} // namespace

class CorrectionMarksTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void marksWordByWord_data();
    void marksWordByWord();
};

void CorrectionMarksTest::marksWordByWord_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("correction");
    QTest::addColumn<QList<CorrectionPiece>>("pieces");

    QTest::newRow("equal words") << u"The cat sleeps."_s << u"The cat sleeps."_s
                                 << QList { same(u"The "_s), same(u"cat "_s), same(u"sleeps. "_s) };
    QTest::newRow("replaced words") << u"I has a apple"_s << u"I have an apple"_s
                                    << QList { same(u"I "_s), replaced(u"has "_s), corrected(u"have "_s),
                                           replaced(u"a "_s), corrected(u"an "_s), same(u"apple "_s) };
    QTest::newRow("one word more") << u"Where is"_s << u"Where is it?"_s
                                   << QList { same(u"Where "_s), same(u"is "_s), corrected(u"it? "_s) };
    QTest::newRow("one word fewer") << u"It is is red"_s << u"It is red"_s
                                    << QList { same(u"It "_s), same(u"is "_s), replaced(u"is "_s), corrected(u"red "_s),
                                           dropped(u"red "_s) };
    QTest::newRow("consecutive spaces") << u"a  b"_s << u"a b"_s
                                        << QList { same(u"a "_s), replaced(u" "_s), corrected(u"b "_s),
                                               dropped(u"b "_s) };
    QTest::newRow("only single spaces split") << u"a\tb\nc"_s << u"a\tb\nc"_s << QList { same(u"a\tb\nc "_s) };
    QTest::newRow("both texts empty") << QString() << QString() << QList { same(u" "_s) };
    QTest::newRow("failed check: nothing corrected")
        << u"I has a"_s << QString()
        << QList { replaced(u"I "_s), corrected(u" "_s), dropped(u"has "_s), dropped(u"a "_s) };
    QTest::newRow("empty source") << QString() << u"Hi"_s << QList { replaced(u" "_s), corrected(u"Hi "_s) };
}

void CorrectionMarksTest::marksWordByWord()
{
    QFETCH(QString, source);
    QFETCH(QString, correction);
    QFETCH(QList<CorrectionPiece>, pieces);
    QCOMPARE(markCorrections(source, correction), pieces);
}

QUILLORA_TEST_CLASS(CorrectionMarksTest, None);
#include "tst_correction_marks.moc"
