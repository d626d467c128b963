#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// The fuzzer's bytes as a QByteArray of its own (a copy: the readers may keep it beyond the call).
inline QByteArray fuzzBytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A fault the sanitizers cannot see (a broken promise of the code under test): stop as a crash would.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            qFatal("fuzz check failed: %s", #condition);                                                               \
    } while (false)
