/*
 * Tests UserTableModel and the field parsing beneath it: JSON users go in, and the rows are read
 * back through roles as a view would do. Tables of cases fix the filtering, the newest-first order
 * and the texts. The later tests spy on the model's signals, because a view keeps its items only
 * if rows are removed, inserted or rewritten and the model is not reset. Where a query is changed
 * step by step, the result is compared with that of a fresh model.
 */
#include "support/test_runner.h"
#include "ui/analytics/user_fields.h"
#include "ui/analytics/user_table_model.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Text that is not a JSON array gives an empty list, and an entry that is not an object becomes a
// user without fields.
QList<QJsonObject> usersFrom(const QByteArray& json)
{
    QList<QJsonObject> users;
    for (const QJsonValue& user : QJsonDocument::fromJson(json).array())
        users.append(user.toObject());
    return users;
}

// Goes by row number from the top, so the result shows the filter and the order together.
QStringList shownEmails(const UserTableModel& model)
{
    QStringList emails;
    for (int row = 0; row < model.rowCount(); ++row)
        emails.append(model.index(row).data(UserTableModel::EmailRole).toString());
    return emails;
}

QString role(const UserTableModel& model, int row, UserTableModel::Role role)
{
    return model.index(row).data(role).toString();
}

} // namespace

// The users table: what a query keeps and in which order, the texts of a row, and edits in place on each keystroke.
class UserTableModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filterAndOrder_data();
    void filterAndOrder();
    void dates_data();
    void dates();
    void rowTexts();
    void coinAcquisitions_data();
    void coinAcquisitions();
    void keystrokesEditRowsInPlace();
    void reloadOfTheSameUsersKeepsRows();
    void scatteredChangesRewriteRowsInPlace();
};

void UserTableModelTest::filterAndOrder_data()
{
    QTest::addColumn<QByteArray>("users");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("shown");

    // The dates run in another order than the entries, so sorting shows: April, March, February,
    // January is "ab c", "ABC", "aBc", "xabcx". The blank inside "ab c" also keeps it from
    // matching "abc", while blanks around a query are dropped.
    const QByteArray letters = R"([{"email":"xabcx@mail.io","lastTimeLogged":"2024-01-01"},
        {"email":"ABC@mail.io","lastTimeLogged":"2024-03-01"},{"email":"aBc@Mail.io","lastTimeLogged":"2024-02-01"},
        {"email":"ab c@mail.io","lastTimeLogged":"2024-04-01"}])";
    QTest::newRow("no users") << QByteArray("[]") << QString() << QStringList();
    QTest::newRow("capitals with blanks around, any letter case")
        << letters << u"  ABC "_s << QStringList { u"ABC@mail.io"_s, u"aBc@Mail.io"_s, u"xabcx@mail.io"_s };
    QTest::newRow("empty query keeps all, newest first")
        << letters << QString()
        << QStringList { u"ab c@mail.io"_s, u"ABC@mail.io"_s, u"aBc@Mail.io"_s, u"xabcx@mail.io"_s };
    QTest::newRow("blank query keeps all")
        << letters << u"   "_s
        << QStringList { u"ab c@mail.io"_s, u"ABC@mail.io"_s, u"aBc@Mail.io"_s, u"xabcx@mail.io"_s };
    QTest::newRow("nothing matches") << letters << u"zzz"_s << QStringList();
    // None of these users has a date, so the matches stay in the order received.
    QTest::newRow("Cyrillic in any letter case")
        << QByteArray(R"([{"email":"иван@почта.рф"},{"email":"ИВАНОВ@почта.рф"},{"email":"пётр@почта.рф"}])")
        << u" Иван"_s << QStringList { u"иван@почта.рф"_s, u"ИВАНОВ@почта.рф"_s };
    // The match spans both alphabets; the second address has the Latin half only and drops out.
    QTest::newRow("Latin and Cyrillic mixed") << QByteArray(R"([{"email":"maria.мария@x.io"},{"email":"MARIA@x.io"}])")
                                              << u"MARIA.МАР"_s << QStringList { u"maria.мария@x.io"_s };
    QTest::newRow("a user without e-mail shows only without query")
        << QByteArray(R"([{"coins":1},{"email":"a@b.c"}])") << u"a"_s << QStringList { u"a@b.c"_s };
    // The addresses are searched as one text: a hit may not reach from one address into the next.
    QTest::newRow("no match across two addresses, a match after one")
        << QByteArray(R"([{"email":"xa"},{"email":"bab"},{"email":"b"},{"email":"ab"}])") << u"ab"_s
        << QStringList { u"bab"_s, u"ab"_s };
    // The two users without an address sit between the hits, so a match found in the joined text
    // must still be traced to the right user: the first and the fourth.
    QTest::newRow("empty and missing addresses between matches")
        << QByteArray(R"([{"email":"ab"},{"coins":1},{"email":""},{"email":"AB"}])") << u"ab"_s
        << QStringList { u"ab"_s, u"AB"_s };
    // Unusable dates come last, in the service's order.
    QTest::newRow("missing, empty, null and unreadable dates last")
        << QByteArray(R"([{"email":"missing"},{"email":"empty","lastTimeLogged":""},
            {"email":"old","lastTimeLogged":"2001-05-05T10:00:00Z"},{"email":"null","lastTimeLogged":null},
            {"email":"words","lastTimeLogged":"вчера"},{"email":"feb30","lastTimeLogged":"2024-02-30"},
            {"email":"number","lastTimeLogged":20240101},{"email":"new","lastTimeLogged":"2024-05-05 10:00"}])")
        << QString()
        << QStringList { u"new"_s, u"old"_s, u"missing"_s, u"empty"_s, u"null"_s, u"words"_s, u"feb30"_s, u"number"_s };
    // In UTC these are 10:00, 09:00, 10:00:00.5 and 10:30, in the order given. Sorted as text,
    // "11:00+02:00" would come first instead of last.
    QTest::newRow("offsets and fractions order by the instant")
        << QByteArray(R"([{"email":"utc10","lastTimeLogged":"2024-05-01T10:00:00Z"},
            {"email":"plus2at11","lastTimeLogged":"2024-05-01T11:00:00+02:00"},
            {"email":"utc10ms","lastTimeLogged":"2024-05-01T10:00:00.500Z"},
            {"email":"minus1at9","lastTimeLogged":"2024-05-01T09:30-0100"}])")
        << QString() << QStringList { u"minus1at9"_s, u"utc10ms"_s, u"utc10"_s, u"plus2at11"_s };
}

void UserTableModelTest::filterAndOrder()
{
    QFETCH(QByteArray, users);
    QFETCH(QString, query);
    QFETCH(QStringList, shown);

    // Filtered after loading and loaded after filtering alike.
    UserTableModel model;
    // Checks the model's signals and indexes on every change and reports a violation as a test
    // failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setUsers(usersFrom(users));
    model.setQuery(query);
    QCOMPARE(shownEmails(model), shown);
    // Blanks around the query are cut off, but its letter case is kept as typed.
    QCOMPARE(model.query(), query.trimmed());

    UserTableModel queriedFirst;
    queriedFirst.setQuery(query);
    // The query was set on an empty model and has to be applied to users that arrive later.
    queriedFirst.setUsers(usersFrom(users));
    QCOMPARE(shownEmails(queriedFirst), shown);
}

void UserTableModelTest::dates_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QDateTime>("instant"); // invalid: the epoch

    const QDate may1(2024, 5, 1);
    QTest::newRow("date alone is local midnight") << QJsonValue(u"2024-05-01"_s) << QDateTime(may1, QTime(0, 0));
    QTest::newRow("T and Z") << QJsonValue(u"2024-05-01T10:20:30Z"_s) << QDateTime(may1, QTime(10, 20, 30), Qt::UTC);
    QTest::newRow("blank, minutes only, local") << QJsonValue(u"2024-05-01 10:20"_s) << QDateTime(may1, QTime(10, 20));
    // 10:20 less 2:30 is 07:50 in UTC, and the six-digit fraction is cut to 123 milliseconds.
    QTest::newRow("fraction and offset") << QJsonValue(u"2024-05-01T10:20:30.123456+02:30"_s)
                                         << QDateTime(may1, QTime(7, 50, 30, 123), Qt::UTC);
    QTest::newRow("lower-case z") << QJsonValue(u"2024-05-01T10:20z"_s) << QDateTime(may1, QTime(10, 20), Qt::UTC);
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << QDateTime();
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QDateTime();
    QTest::newRow("empty") << QJsonValue(u""_s) << QDateTime();
    QTest::newRow("not a date") << QJsonValue(u"yesterday"_s) << QDateTime();
    // 2023 is not a leap year, so the text has the right form but names no day.
    QTest::newRow("no such day") << QJsonValue(u"2023-02-29"_s) << QDateTime();
    QTest::newRow("hour 25") << QJsonValue(u"2024-05-01T25:00"_s) << QDateTime();
    QTest::newRow("time without minutes") << QJsonValue(u"2024-05-01T10"_s) << QDateTime();
    QTest::newRow("trailing text") << QJsonValue(u"2024-05-01T10:00Z!"_s) << QDateTime();
    // Only text is read as a date; a JSON number gives 0 like the other unusable values.
    QTest::newRow("a number") << QJsonValue(1714557600) << QDateTime();
}

void UserTableModelTest::dates()
{
    QFETCH(QJsonValue, value);
    QFETCH(QDateTime, instant);

    // The parser returns milliseconds since the epoch and has no separate failure value: 0 stands
    // for an unusable date, which is why such users sort last.
    QCOMPARE(parseUserDate(value), instant.isValid() ? instant.toMSecsSinceEpoch() : 0);
}

void UserTableModelTest::rowTexts()
{
    UserTableModel model;
    model.setUsers(usersFrom(R"([{"email":"full@x.io","lastTimeLogged":"not a date","signedIn":"2023-01-01",
        "coins":12.5,"platform":"macos"},{"email":"bare@x.io","lastTimeLogged":"2024-01-01","coins":12,
        "platform":""},{"email":7,"lastTimeLogged":"2025-01-01","coins":true}])"));

    // Rows below are numbered by date, not by input: 2025 is row 0, 2024 is row 1, and the
    // unreadable date puts the first user in row 2. The address 7 was a number and is shown as
    // text.
    QCOMPARE(shownEmails(model), (QStringList { u"7"_s, u"bare@x.io"_s, u"full@x.io"_s }));
    QCOMPARE(role(model, 2, UserTableModel::LastTimeLoggedRole), u"not a date"); // as received
    QCOMPARE(role(model, 2, UserTableModel::SignedInRole), u"2023-01-01");
    QCOMPARE(role(model, 2, UserTableModel::CoinsRole), u"12.5");
    QCOMPARE(role(model, 2, UserTableModel::PlatformRole), u"macos");
    // A whole number is written without a fraction, whereas 12.5 above keeps its own.
    QCOMPARE(role(model, 1, UserTableModel::CoinsRole), u"12");
    QCOMPARE(role(model, 1, UserTableModel::PlatformRole), u"-"); // empty
    // The dash stands in for a platform only; a missing sign-in date stays empty.
    QCOMPARE(role(model, 1, UserTableModel::SignedInRole), QString());
    QCOMPARE(role(model, 0, UserTableModel::CoinsRole), u"true");
    QCOMPARE(role(model, 0, UserTableModel::PlatformRole), u"-"); // missing
}

void UserTableModelTest::coinAcquisitions_data()
{
    QTest::addColumn<QByteArray>("acquisitions");
    QTest::addColumn<QList<CoinAcquisition>>("shown");

    const auto entry = [](const QString& date, const QString& coins, const QString& code) {
        return CoinAcquisition { .date = date, .coins = coins, .promoCode = code };
    };
    // A null byte array means that the field is left out of the user altogether; the test tells it
    // from other values by isNull().
    QTest::newRow("missing") << QByteArray() << QList<CoinAcquisition>();
    QTest::newRow("not an array") << QByteArray(R"({"date":"2024-01-01"})") << QList<CoinAcquisition>();
    QTest::newRow("an array without objects") << QByteArray(R"([1,"a",null,[]])") << QList<CoinAcquisition>();
    // The text between the two objects is skipped without leaving a gap, and a missing code reads
    // "-".
    QTest::newRow("objects among others, in order")
        << QByteArray(R"([{"date":"d1","coins":50,"promoCode":"WELCOME"},"x",{"date":"d2","coins":7.5}])")
        << QList<CoinAcquisition> { entry(u"d1"_s, u"50"_s, u"WELCOME"_s), entry(u"d2"_s, u"7.5"_s, u"-"_s) };
    // Missing and null codes become "-", but a code that is present and empty is passed on as it
    // is. Null dates and missing coins are empty text.
    QTest::newRow("null code reads -, an empty one stays empty")
        << QByteArray(R"([{"promoCode":null},{"promoCode":"","date":null}])")
        << QList<CoinAcquisition> { entry({}, {}, u"-"_s), entry({}, {}, {}) };
}

void UserTableModelTest::coinAcquisitions()
{
    QFETCH(QByteArray, acquisitions);
    QFETCH(QList<CoinAcquisition>, shown);

    // The key is spelled the way the model reads it; with any other spelling the rows that expect
    // entries would come out empty.
    const QByteArray user = acquisitions.isNull() ? QByteArray(R"({"email":"a"})")
                                                  : R"({"email":"a","coinAqusitions":)" + acquisitions + '}';
    UserTableModel model;
    model.setUsers(usersFrom('[' + user + ']'));
    QCOMPARE(model.index(0).data(UserTableModel::AcquisitionsRole).value<QList<CoinAcquisition>>(), shown);
}

void UserTableModelTest::keystrokesEditRowsInPlace()
{
    QByteArray json = "[";
    // Every third user is at post.io, 20 of 60, and the rest at mail.io. The days run from 1 to 28
    // and start over, so users 0, 28 and 56 share a date and ties occur in the order.
    for (int at = 0; at < 60; ++at) {
        json += (at ? "," : "")
            + u"{\"email\":\"user%1@%2.io\",\"lastTimeLogged\":\"2024-01-%3\"}"_s.arg(at)
                  .arg(at % 3 ? u"mail"_s : u"post"_s)
                  .arg(1 + at % 28, 2, 10, QChar(u'0'))
                  .toUtf8();
    }
    json += ']';
    UserTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setUsers(usersFrom(json));
    // Remembered by address, since its row number changes with the query. Row 5 is dated the 26th,
    // which makes it user 25 or 53; both are at mail.io, so the query "post" takes the opened row
    // away.
    const QString opened = shownEmails(model).at(5);
    model.setExpanded(5, true);
    // The spies are attached after loading, so they count the changes made by queries and not
    // those of the first setUsers().
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy insertions(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy counts(&model, &UserTableModel::countChanged);

    // Each keystroke gives what a fresh filter gives, by removals and insertions only.
    for (const QString& query : { u"p"_s, u"po"_s, u"post"_s, u"user1"_s, u"user1@m"_s, u"zz"_s, u""_s, u"1"_s }) {
        // The steps vary in size: "p" to "post" keeps the same 20 rows, "user1" leaves 11,
        // "user1@m" one, "zz" none, the empty query brings back all 60, and "1" leaves 15.
        model.setQuery(query);
        UserTableModel fresh;
        fresh.setUsers(usersFrom(json));
        fresh.setQuery(query);
        QCOMPARE(shownEmails(model), shownEmails(fresh));
    }
    // A reset would make a view drop all of its items, and with them its place in the list.
    QCOMPARE(resets.size(), 0);
    QVERIFY(removals.size() > 0);
    QVERIFY(insertions.size() > 0);
    QVERIFY(counts.size() > 0);

    // The opened row is still open once it shows again.
    model.setQuery(QString());
    // The last query of the loop may have hidden the user, so the query is cleared before the
    // address is looked up.
    const int row = int(shownEmails(model).indexOf(opened));
    QVERIFY(model.index(row).data(UserTableModel::ExpandedRole).toBool());
    // The neighbour is closed, so the mark follows the user and has not spread to other rows.
    QCOMPARE(model.index(row + 1).data(UserTableModel::ExpandedRole).toBool(), false);
}

void UserTableModelTest::reloadOfTheSameUsersKeepsRows()
{
    const QByteArray json = R"([{"email":"a@x.io","lastTimeLogged":"2024-01-02"},
        {"email":"b@x.io","lastTimeLogged":"2024-01-01"}])";
    UserTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setUsers(usersFrom(json));
    // Row 1 is b, whose log-in is the older one.
    model.setExpanded(1, true);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    model.setUsers(usersFrom(json));
    // Equal users in an equal order leave the rows standing, so the opened row stays open without
    // being set again.
    QCOMPARE(resets.size(), 0);
    QVERIFY(model.index(1).data(UserTableModel::ExpandedRole).toBool());

    // A user who logged in since moves up: the rows are made anew.
    model.setUsers(usersFrom(R"([{"email":"a@x.io","lastTimeLogged":"2024-01-02"},
        {"email":"b@x.io","lastTimeLogged":"2024-01-03"}])"));
    // b moves from January 1 to January 3 and passes a, dated January 2. A changed order is not
    // expressed as row moves but as a single reset.
    QCOMPARE(resets.size(), 1);
    QCOMPARE(shownEmails(model), (QStringList { u"b@x.io"_s, u"a@x.io"_s }));
}

QUILLORA_TEST_CLASS(UserTableModelTest, Core);

// A keystroke that drops or brings back rows in hundreds of places rewrites the rows in place instead: a view gathers
// separate changes in a list sorted by row, which grows quadratic. The rows are still what a fresh filter gives.
void UserTableModelTest::scatteredChangesRewriteRowsInPlace()
{
    QByteArray json = "[";
    // Odd and even alternate and no user has a date, so the given order stays. A query for "odd"
    // then drops every second row, which makes 500 separate places.
    for (int at = 0; at < 1000; ++at)
        json += (at ? "," : "") + u"{\"email\":\"%1@x.io\"}"_s.arg(at % 2 ? u"odd"_s : u"even"_s).toUtf8();
    json += ']';
    UserTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setUsers(usersFrom(json));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy insertions(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy counts(&model, &UserTableModel::countChanged);
    // The first rows change in place, keeping a view's items; only the difference in count goes or comes at the end.
    const auto rewroteInPlace = [&](int before, int after) {
        // Rows that exist both before and after: from 1000 to 500 these are rows 0 to 499, and the
        // same holds on the way back.
        const int common = std::min(before, after);
        // The arguments of rowsRemoved are parent, first and last. Going from 1000 to 500 the one
        // allowed removal covers rows 500 to 999; when rows are added, no removal may occur at
        // all.
        const bool tailRemoved = before > after
            ? removals.size() == 1 && removals[0][1] == common && removals[0][2] == before - 1
            : removals.isEmpty();
        const bool tailInserted = after > before
            ? insertions.size() == 1 && insertions[0][1] == common && insertions[0][2] == after - 1
            : insertions.isEmpty();
        // One dataChanged has to span the common rows from the first to the last, here 0 to 499.
        const bool rewritten = changes.size() == 1 && changes[0][0].toModelIndex().row() == 0
            && changes[0][1].toModelIndex().row() == common - 1;
        const bool ok = tailRemoved && tailInserted && rewritten;
        // Cleared after the verdict is taken, so that the next call judges the next query alone.
        removals.clear();
        insertions.clear();
        changes.clear();
        return ok;
    };

    model.setQuery(u"odd"_s);
    QCOMPARE(model.rowCount(), 500);
    QVERIFY(shownEmails(model).filter(u"even"_s).isEmpty());
    QVERIFY(rewroteInPlace(1000, 500));
    model.setQuery(QString());
    QCOMPARE(model.rowCount(), 1000);
    // The even users are back in their old places: row 0 is the first user again, not one added
    // after the odd ones.
    QVERIFY(shownEmails(model).at(0).startsWith(u"even"_s));
    QVERIFY(rewroteInPlace(500, 1000));
    // The count changed twice, 1000 to 500 and back, with one signal for each.
    QCOMPARE(counts.size(), 2);

    // Typing on that keeps every row changes nothing and signals nothing.
    model.setQuery(u"@x"_s);
    model.setQuery(u"@x.io"_s);
    QCOMPARE(model.rowCount(), 1000);
    // The last rewroteInPlace() emptied these spies, so anything in them now would come from the
    // two queries above.
    QCOMPARE(removals.size() + insertions.size() + changes.size(), 0);
    // This spy was not cleared in between, so it covers all queries of the test.
    QCOMPARE(resets.size(), 0);
}

#include "tst_user_table_model.moc"
