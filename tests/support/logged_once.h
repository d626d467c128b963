#pragma once

#include <QRegularExpression>
#include <QTest>

namespace testsupport {

// A failure is logged once: the warning matching `message` is expected exactly once, and from now on any other
// warning (or the same one again) fails the test.
inline void expectLoggedOnce(const QRegularExpression& message)
{
    QTest::ignoreMessage(QtWarningMsg, message);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
}

// A handler's caught failure is logged once, as logFailure words it: "<doing> failed: <what happened>".
inline void expectFailureLoggedOnce(const QString& doing)
{
    expectLoggedOnce(QRegularExpression(u'^' + QRegularExpression::escape(doing) + QStringLiteral(" failed: ")));
}

} // namespace testsupport
