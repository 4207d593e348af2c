#pragma once

#include <QByteArray>
#include <QtGlobal>

// XDG_RUNTIME_DIR as a test sets it (unset for a null value), and as it was
// once the test is done.
class RuntimeFolder
{
public:
    explicit RuntimeFolder(const QByteArray &value)
        : saved(qgetenv(name))
        , wasSet(qEnvironmentVariableIsSet(name))
    {
        set(value);
    }
    ~RuntimeFolder() { set(wasSet ? saved : QByteArray()); }
    RuntimeFolder(const RuntimeFolder &) = delete;
    RuntimeFolder &operator=(const RuntimeFolder &) = delete;

private:
    static void set(const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    static constexpr const char *name = "XDG_RUNTIME_DIR";
    QByteArray saved;
    bool wasSet;
};
