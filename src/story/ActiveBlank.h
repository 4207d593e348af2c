#pragma once

#include "BlankField.h"

#include <QPointer>
#include <QString>

// The blank being answered, or the last one that was.
struct ActiveBlank
{
    long tag = 0;
    QPointer<BlankField> field;
    // What the story's record holds for it.
    QString answer;
};
