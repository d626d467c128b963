#pragma once

#include <QObject>

class QCoreApplication;

// Return and Enter press the focused button of every Qt Quick window as Space does: Qt Quick's buttons, the
// standard ones and those built on AbstractButton, take only Space.
class ButtonKeys : public QObject {
    Q_OBJECT

public:
    // Filters the application's key events from now on; installing again changes nothing.
    static void install(QCoreApplication& application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
