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

} // namespace testsupport
