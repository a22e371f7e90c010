// Qt's messages, from just before Qt starts to the end of the program,
// through one handler (Qt has room for one), which decides what each
// means at that moment:
// - a fatal message ends the program with the one line and status 1, never
//   Qt's abort: during Qt's start "needs a graphical display: Qt could not
//   start ...", afterwards "Qt failed on <display>: <Qt's reason>";
// - during Qt's start (the start-up guard) the other messages are held
//   back; when the platform has started they are passed on, and when Qt
//   reports the connection broken there (its Wayland side then calls
//   _exit), the one line says so before Qt can end the program silently;
// - while Qt runs on a display, Qt's warning that the connection broke is
//   followed by "lost the display: ..." and the end (exit_from_inside.h);
// - a warning Qt repeats (the same text but for its numbers) reaches
//   standard error once; how many more times it came is written at the
//   end (WriteRepeatCounts), so that a fault that repeats at every tick
//   cannot fill the log.
#pragma once

#include <string>

namespace toolkit {

// From here on every message of Qt goes through the filter; once is
// enough, and more calls change nothing.
void InstallMessageFilter();

// The start-up guard: Qt is about to try `platforms` ("xcb (the X server on
// DISPLAY :1)"; empty when Qt chooses alone). Messages are held until
// ReleaseHeldMessages, which passes them on.
void HoldMessagesDuringStart(std::string platforms);
void ReleaseHeldMessages();

// Qt runs on `shownOn` ("the X server on DISPLAY :1"): a broken connection
// ends the program, a fatal message names the display.
void WatchConnection(std::string shownOn);
// What WatchConnection was last told the program shows on.
std::string WatchedDisplay();
void StopWatchingConnection();

// Writes, for each warning that came more than once, its first line and
// how many more times it came, and starts counting afresh.
void WriteRepeatCounts();

}  // namespace toolkit
