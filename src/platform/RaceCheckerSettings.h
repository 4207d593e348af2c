#pragma once

// What the race checker is told in every program of the game built for it
// (the game itself, started by the tests, and the test programs): included
// by exactly one source of each program, its main.

#if defined(__SANITIZE_THREAD__)
// The Qt and GLib libraries of the system are not built for the race
// checker: their own locking is invisible to it, so what they allocate on
// one thread and free on another looks like a race. Their interceptor calls
// are left out, and so is a queued call's slot object, made on the posting
// thread and then called and freed with its event on the receiving one,
// after a hand-over through Qt's event queue the checker cannot see; every
// access made by the game's own code is still checked.
extern "C" const char *__tsan_default_suppressions()
{
    return "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Network.so.6\n"
           "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libQt6Widgets.so.6\n"
           "called_from_lib:libglib-2.0.so.0\n"
           "race:QMetaCallEvent::~QMetaCallEvent\n"
           "race:QtPrivate::QSlotObject\n";
}

// A race stops the program that shows it, and so fails its test.
extern "C" const char *__tsan_default_options()
{
    return "halt_on_error=1";
}
#endif
