// The Worker's side of web_calls.h, linked into the program as a library
// of JavaScript functions: what changes the page is queued as an operation
// ([name, ...arguments]) and sent with the others when the Worker's event
// ends (worker_main.js); timers, text measuring and the clock answer here.
mergeInto(LibraryManager.library, {
  gd_window_new: function (w) {
    gdQueue(['window', w]);
  },
  gd_window_delete: function (w) {
    gdQueue(['windowGone', w]);
  },
  gd_window_caption: function (w, text, length) {
    gdQueue(['caption', w, gdText(text, length)]);
  },
  gd_window_size: function (w, width, height) {
    gdQueue(['size', w, width, height]);
  },
  gd_window_color: function (w, rgb) {
    gdQueue(['color', w, gdCssColor(rgb)]);
  },
  gd_window_font: function (w, family, length, pixels) {
    gdFonts[w] = gdCssFont(gdText(family, length), pixels);
    gdQueue(['font', w, gdFonts[w]]);
  },
  gd_window_tab_order: function (w, controls, count) {
    gdQueue(['tabOrder', w, Array.from(HEAP32.subarray(controls >> 2, (controls >> 2) + count))]);
  },
  gd_window_show: function (w) {
    gdQueue(['show', w]);
  },
  gd_window_surface: function (w, width, height) {
    gdQueue(['surface', w, width, height]);
  },
  gd_page_scale: function (scale) {
    gdQueue(['scale', scale]);
  },
  // The area in the page's byte order (red, green, blue, alpha), in a
  // buffer of its own that is handed over to the page, not copied again.
  gd_window_frame: function (w, pixels, stride, left, top, right, bottom) {
    var width = right - left, height = bottom - top;
    var bytes = new Uint8ClampedArray(width * height * 4);
    var to = new Uint32Array(bytes.buffer), from = HEAPU32, k = 0;
    for (var y = top; y < bottom; ++y) {
      var row = (pixels >> 2) + y * stride;
      for (var x = left; x < right; ++x) {
        var p = from[row + x];
        to[k++] = (p & 0xff00ff00) | ((p & 0xff) << 16) | ((p >>> 16) & 0xff);
      }
    }
    gdQueue(['frame', w, left, top, width, height, bytes], bytes.buffer);
  },
  gd_control_new: function (w, control, kind) {
    gdQueue(['control', w, control, kind]);
  },
  gd_control_delete: function (control) {
    gdQueue(['controlGone', control]);
  },
  gd_control_bounds: function (control, left, top, width, height) {
    gdQueue(['bounds', control, left, top, width, height]);
  },
  gd_control_text: function (control, text, length) {
    gdQueue(['text', control, gdText(text, length)]);
  },
  gd_control_visible: function (control, visible) {
    gdQueue(['visible', control, visible !== 0]);
  },
  gd_control_time: function (control, milliseconds) {
    gdQueue(['time', control, milliseconds]);
  },
  gd_control_name: function (control, text, length) {
    gdQueue(['name', control, gdText(text, length)]);
  },
  gd_control_label_for: function (control, named) {
    gdQueue(['labelFor', control, named]);
  },
  gd_control_language: function (control, tag, length) {
    gdQueue(['language', control, gdText(tag, length)]);
  },
  gd_control_announced: function (control) {
    gdQueue(['announced', control]);
  },
  gd_measure_text: function (w, text, length, ratio, size) {
    var metrics = gdMeasure(gdFonts[w], gdText(text, length), ratio);
    HEAP32[size >> 2] = metrics[0];
    HEAP32[(size >> 2) + 1] = metrics[1];
  },
  gd_show_error: function (title, titleLength, text, length) {
    gdQueue(['error', gdText(text, length), gdText(title, titleLength)]);
  },
  gd_program_ended: function () {
    gdQueue(['ended']);
  },
  gd_timer_start: function (timer, milliseconds) {
    gdTimerStart(timer, milliseconds);
  },
  gd_timer_stop: function (timer) {
    gdTimerStop(timer);
  },
  gd_request_posted: function () {
    gdRequestPosted();
  },
  // The monotonic clock behind steady_clock, which the form reads at every
  // tick for its frame pacing. Looking `performance` up on the Worker's
  // global object, as the library's own version does at each reading, cost
  // more than the reading itself.
  emscripten_get_now: function () {
    return gdPerformance.now();
  },
  gd_local_milliseconds: function () {
    var d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 +
        d.getMilliseconds();
  },
});
