#pragma once

#include <QString>

#include <stdexcept>

// A fault in the content folder; the text names the file and line at fault.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // "line <n>: <problem>", the line counted from 1.
    static ContentError atLine(qsizetype lineIndex, const QString& problem)
    {
        return ContentError(QStringLiteral("line %1: %2").arg(lineIndex + 1).arg(problem).toStdString());
    }
};
