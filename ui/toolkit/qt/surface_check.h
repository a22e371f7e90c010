// Whether Qt can paint the window's surface on the display it started on,
// checked once at start: the display has a screen (linuxfb without a
// framebuffer starts with none, and Qt would abort at the first window),
// every screen's scale is one the window can be drawn at (scale.h;
// the product of two factors, or the display's own resolution, can still
// be absurd), and a window's backing store there can be painted at all (an
// 8-bit X screen gives a store without a paint engine). Where it cannot be
// painted, every tick would only have Qt warn.
#pragma once

#include <string>

namespace toolkit {

// What stands in the way, in one line; empty when nothing does. `shownOn`
// names the display ("the X server on DISPLAY :1").
std::string WhySurfaceCannotBePainted(const std::string& shownOn);

// Ends the program with "needs a graphical display: <why>" and status 1
// when the surface cannot be painted. Call it once Qt has started, under
// the start-up guard, which holds back what Qt warns meanwhile.
void EnsureSurfaceCanBePainted(const std::string& shownOn);

}  // namespace toolkit
