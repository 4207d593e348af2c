#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh, empty player profile folder that disappears with the test.
class TempProfile
{
public:
    TempProfile() { dir.setAutoRemove(true); }
    QString path() const { return dir.path(); }
    QString file(const QString &name) const { return dir.filePath(name); }

private:
    QTemporaryDir dir;
};

inline QString fixturePath(const QString &name)
{
    return QStringLiteral(QUORRIN_FIXTURES_DIR "/") + name;
}
