/*
 * Keeps a count per address under the mutex, with an entry only while that count is above zero.
 */
#include "AddressConnections.h"

AddressConnections::AddressConnections(int perAddress)
    : perAddress(perAddress)
{
}

bool AddressConnections::take(const QHostAddress &address)
{
    const std::lock_guard lock(mutex);
    int &count = counts[address];
    if (count >= perAddress) {
        // The lookup has just inserted this zero when perAddress is below one; a refusal leaves no
        // entry behind.
        if (count == 0)
            counts.remove(address);
        return false;
    }
    ++count;
    return true;
}

void AddressConnections::release(const QHostAddress &address)
{
    const std::lock_guard lock(mutex);
    const auto found = counts.find(address);
    if (found != counts.end() && --*found <= 0)
        counts.erase(found);
}
