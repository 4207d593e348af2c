#pragma once

#include "SettingsStore.h"

#include <QMap>

// Every key of a store with its value, to compare two stores whole.
inline QMap<QString, SettingsStore::Value> storeContents(const SettingsStore &store)
{
    QMap<QString, SettingsStore::Value> all;
    for (const QString &key : store.keys())
        all.insert(key, *store.valueForKey(key));
    return all;
}
