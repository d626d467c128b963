#pragma once

#include "base/service_config.h"

#include <memory>

class Clock;

// One stand-in service: its data, its endpoints and its HTTPS listener on 127.0.0.1.
class Service {
public:
    // Opens (or makes) the data folder, the certificate and the database, and loads the content into it. Throws
    // std::runtime_error subclasses naming what failed.
    Service(ServiceConfig config, const Clock& clock);
    ~Service();

    // Starts listening; returns the port, a free one when port is 0. Throws when the port cannot be had.
    quint16 listen(quint16 port);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
