/*
 * Starts the service, prints its port and runs the event loop until SIGINT or SIGTERM quits it. A
 * standard exception on the way, such as a port that cannot be taken, is printed and gives exit
 * code 1.
 */
#include "domain/clock.h"
#include "server/service.h"
#include "server/service_options.h"
#include "server/signal_watcher.h"

#include <QGuiApplication>
#include <QTextStream>

#include <csignal>

int main(int argc, char* argv[])
{
    // Pictures are drawn with fonts, which need a GUI platform; the service never opens a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Reads QT_QPA_PLATFORM while being constructed, so the variable is set above.
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("quillora-service"));

    try {
        const ServiceOptions options = ServiceOptions::parse(QGuiApplication::arguments());
        const SignalWatcher stopSignals({ SIGINT, SIGTERM });
        QObject::connect(&stopSignals, &SignalWatcher::received, &application, &QGuiApplication::quit);

        // Declared before the service, which keeps a reference to it and so must be destroyed
        // first.
        const Clock clock;
        Service service(options.config, clock);
        const quint16 port = service.listen(options.port);
        QTextStream(stdout) << "listening on https://localhost:" << port << Qt::endl;
        return QGuiApplication::exec();
    } catch (const std::exception& error) {
        QTextStream(stderr) << "quillora-service: " << error.what() << Qt::endl;
        return 1;
    }
}
