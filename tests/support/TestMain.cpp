#include "RaceCheckerSettings.h"

#include <QApplication>

#include <gtest/gtest.h>

// Every test program runs inside a QApplication, headless unless the caller
// asked for a real platform (xvfb-run with QT_QPA_PLATFORM=xcb to look).
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
