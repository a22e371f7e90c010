// The scheduler hint for the GUI thread: it runs briefly and often (a tick
// every 5 ms), so it asks for a short time slice, which lets it run soon
// after it wakes, also when every core is busy with longer-running work.
#pragma once

namespace toolkit {

// Where the kernel offers no such hint (before Linux 6.12, other systems)
// the thread stays as it was; a policy or nice value the user chose stays.
void PreferShortSlices();

}  // namespace toolkit
