// What the web backend's C++ calls in the Worker's JavaScript
// (worker_calls.js): each call either changes something the page shows,
// queued for the page and sent when the Worker's event ends, or asks the
// Worker itself (timers, text measuring, the clock).
#pragma once

#include <cstdint>

extern "C" {

// The page's form and its controls.
void gd_window_new(int32_t window);
void gd_window_delete(int32_t window);
void gd_window_caption(int32_t window, const char16_t* text, int32_t length);
void gd_window_size(int32_t window, int32_t width, int32_t height);
void gd_window_color(int32_t window, uint32_t rgb);
void gd_window_font(int32_t window, const char16_t* family, int32_t length, int32_t pixels);
void gd_window_tab_order(int32_t window, const int32_t* controls, int32_t count);
void gd_window_show(int32_t window);
void gd_window_surface(int32_t window, int32_t width, int32_t height);
// The scale every surface is drawn at: the page shows a canvas of `width`
// device pixels `width / scale` CSS pixels wide, which is pixel for pixel
// where the scale is the page's own ratio, and stretched where the ratio
// is beyond the scales the program draws at.
void gd_page_scale(double scale);
// Copies the area of the pixels (0xffRRGGBB, `stride` pixels a row) for the
// page, which paints it at its next display frame.
void gd_window_frame(int32_t window, const uint32_t* pixels, int32_t stride, int32_t left,
                     int32_t top, int32_t right, int32_t bottom);

void gd_control_new(int32_t window, int32_t control, int32_t kind);
void gd_control_delete(int32_t control);
void gd_control_bounds(int32_t control, int32_t left, int32_t top, int32_t width, int32_t height);
void gd_control_text(int32_t control, const char16_t* text, int32_t length);
void gd_control_visible(int32_t control, int32_t visible);
void gd_control_time(int32_t control, int32_t millisecondsOfDay);
void gd_control_name(int32_t control, const char16_t* text, int32_t length);
void gd_control_label_for(int32_t control, int32_t named);
void gd_control_language(int32_t control, const char16_t* tag, int32_t length);
void gd_control_announced(int32_t control);
// The size of a text in the window's font, measured in the Worker at once:
// the line's width and height in device pixels at `ratio` device pixels a
// logical one, rounded up so that the text is never cut short.
void gd_measure_text(int32_t window, const char16_t* text, int32_t length, double ratio,
                     int32_t* size);

// The error dialog with its title; the page answers with the "errorClosed"
// message.
void gd_show_error(const char16_t* title, int32_t titleLength, const char16_t* text,
                   int32_t length);
// The program has ended; the page says so.
void gd_program_ended();

// A periodic timer of the Worker: each period calls gd_timer_fired(timer).
void gd_timer_start(int32_t timer, int32_t milliseconds);
void gd_timer_stop(int32_t timer);
// Asks for gd_run_posted() as an event of its own, after the one now handled.
void gd_request_posted();
// The local time of day in milliseconds since midnight.
double gd_local_milliseconds();
}
