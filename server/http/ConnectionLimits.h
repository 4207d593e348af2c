#pragma once

#include <QtGlobal>

#include <chrono>

// What one client connection may hold of the server: Qt's HTTP server keeps
// a request whole in memory until it has all of it, and waits for it without
// end, so these bounds are kept below it.
struct ConnectionLimits
{
    // Headers and body together; a photo of a few megapixels fits.
    qint64 largestRequest = 2 * 1024 * 1024;
    // From a request's first byte to its last; also how long a connection
    // is kept open for the next request.
    std::chrono::milliseconds requestTimeout{30000};
    int connectionsPerAddress = 32;
};
