/*
 * Carries Unix signals out of the handler, where hardly any function may be called, to the event
 * loop. The handler writes the signal's number as one byte into a socket pair shared at file
 * level; the notifier on the other end wakes the loop, and the byte is read and emitted as a Qt
 * signal.
 */
#include "signal_watcher.h"

#include <QSocketNotifier>

#include <csignal>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = { -1, -1 }; // [0] read by the notifier, [1] written by the handler

void onSignal(int signalNumber)
{
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
}

} // namespace

SignalWatcher::SignalWatcher(std::initializer_list<int> signalNumbers, QObject* parent)
    : QObject(parent)
    , m_signalNumbers(signalNumbers)
{
    // The pair must exist before the handlers are installed, since they write to it.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        throw std::runtime_error("cannot make the signal socket pair");
    m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalWatcher::readSignal);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : m_signalNumbers)
        ::sigaction(signalNumber, &action, nullptr);
}

SignalWatcher::~SignalWatcher()
{
    // Default handling comes back first, so that no later signal makes the handler write to a
    // closed descriptor.
    for (const int signalNumber : m_signalNumbers)
        std::signal(signalNumber, SIG_DFL);
    delete m_notifier;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void SignalWatcher::readSignal()
{
    unsigned char number = 0;
    // One byte is taken per activation; the notifier fires again while more are waiting.
    if (::read(signalPipe[0], &number, 1) == 1)
        Q_EMIT received(number);
}
