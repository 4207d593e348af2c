#pragma once

// What a fuzz target sets up once, from LLVMFuzzerInitialize: the Qt
// application its code expects and a quiet log. Log lines are still
// formatted, so the game's formatting of hostile text is exercised, and
// then dropped; set QUORRIN_FUZZ_LOG=1 to see them while reproducing a
// finding.
class FuzzProcess
{
public:
    enum class Application {
        Core,    // QCoreApplication
        Widgets, // QApplication, on the offscreen platform unless another is asked for
    };

    static void start(const char *programName, Application application);
};
