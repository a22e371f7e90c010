// How the program ends over a display fault: the repeats the message
// filter counted, then the one line on standard error ("gyrodial: ..."),
// then exit status 1 at once, nothing torn down (nothing is saved, and the
// end of the process frees the rest). Faults come from more than one
// thread (Qt's Wayland readers, the start-up deadline), and the end is
// said once: whoever comes second waits here for the process to end.
#pragma once

#include <functional>
#include <string>

namespace toolkit {

// `before`, when given, writes what must stand just before the line (Qt's
// own message about the fault). The text is in the locale's encoding.
[[noreturn]] void EndWithLine(const std::string& localText,
                              const std::function<void()>& before = {});

// Whether a thread is ending the program; what others would write then
// could only stand after the line.
bool EndingNow();

// Waits for the end that another thread is bringing about.
[[noreturn]] void AwaitTheEnd();

// Writes to a standard error that nobody reads any more (a pipe whose
// reader is gone) fail quietly instead of killing the program with
// SIGPIPE, so that it ends with the status it would have had. Call it
// before anything is written.
void IgnoreBrokenPipe();

}  // namespace toolkit
