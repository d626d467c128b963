#pragma once

#include <QList>
#include <QObject>

#include <initializer_list>

class QSocketNotifier;

// Turns Unix signals into a Qt signal on the event loop: the handler only writes to a socket pair, which a
// notifier reads on the main thread. One per process; the signals get their default handling back when it goes.
class SignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit SignalWatcher(std::initializer_list<int> signalNumbers, QObject* parent = nullptr);
    ~SignalWatcher() override;

Q_SIGNALS:
    void received(int signalNumber);

private:
    void readSignal();

    QList<int> m_signalNumbers;
    QSocketNotifier* m_notifier = nullptr;
};
