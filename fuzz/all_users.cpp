// The all-users answer, a bare JSON array of loosely typed user records, read by the reader
// RemoteDataSource::getAllUsers uses and shown through the users table: every row and role, filtered by queries taken
// from the records.
#include "fuzz_input.h"

#include "data/models/result_readers.h"
#include "data/service_errors.h"
#include "ui/analytics/user_table_model.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

void readEveryRow(const UserTableModel& model)
{
    const QList<int> roles = model.roleNames().keys();
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int role : roles)
            model.data(model.index(row), role);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QList<QJsonObject> users;
    try {
        users = wire::allUsersAnswer(QJsonDocument::fromJson(fuzzBytes(data, size)));
    } catch (const FormatError&) {
        return 0; // not an array
    }

    UserTableModel model;
    model.setUsers(users);
    model.setExpanded(0, true);
    readEveryRow(model);
    // Queries that keep some rows and drop others, then all rows again.
    for (const QJsonObject& user : std::as_const(users).first(std::min<qsizetype>(users.size(), 4))) {
        const QString email = user.value("email"_L1).toString();
        model.setQuery(email.left(email.size() / 2 + 1));
        FUZZ_CHECK(model.rowCount() <= users.size());
        readEveryRow(model);
    }
    model.setQuery(QString());
    FUZZ_CHECK(model.rowCount() == users.size());
    // A reload of the same users keeps the rows.
    model.setUsers(QList<QJsonObject>(users));
    readEveryRow(model);
    return 0;
}
