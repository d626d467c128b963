#pragma once

#include "base/service_config.h"

#include <stdexcept>

class OptionsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The command line of quillora-service.
struct ServiceOptions {
    quint16 port = 8443; // 0 picks a free port
    ServiceConfig config;

    // Reads the arguments (the program name first); throws OptionsError with a message for the user.
    // "--help" prints the usage and ends the process.
    static ServiceOptions parse(const QStringList& arguments);
    // ~/.local/share/quillora-service on Linux.
    static QString defaultDataDir();
};
