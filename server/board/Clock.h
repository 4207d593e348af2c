#pragma once

#include <QDateTime>

#include <functional>

// What time it is, in UTC: the server's clock, or a test's.
using Clock = std::function<QDateTime()>;
