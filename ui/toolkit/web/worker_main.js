// The Worker's start and its half of the conversation with the page: the
// program runs here, on the backend's GUI thread, and its changes reach the
// page as one message per event; the page's input reaches the program as
// calls, each an event of its own.

// What the program changed during the event now handled, for the page.
var gdOut = [], gdTransfer = [];
function gdQueue(operation, transfer) {
  gdOut.push(operation);
  if (transfer) gdTransfer.push(transfer);
}
function gdFlush() {
  if (!gdOut.length) return;
  postMessage(gdOut, gdTransfer);
  gdOut = [];
  gdTransfer = [];
}
// Every call into the program from an event of the Worker's loop.
function gdCall(action) {
  try {
    action();
  } finally {
    gdFlush();
  }
}

function gdText(pointer, length) {
  var units = HEAPU16.subarray(pointer >> 1, (pointer >> 1) + length), text = '';
  for (var i = 0; i < units.length; i += 4096)
    text += String.fromCharCode.apply(null, units.subarray(i, i + 4096));
  return text;
}
function gdCssColor(rgb) {
  return '#' + ('00000' + (rgb & 0xffffff).toString(16)).slice(-6);
}
// The form's font, as the page and the measuring below both use it: no
// family is the desktop's own font, the browser's sans-serif face.
var gdFonts = {};
function gdCssFont(family, pixels) {
  var face = !family ? 'sans-serif' : JSON.stringify(family) + ', sans-serif';
  return (pixels > 0 ? pixels : 11) + 'px ' + face;
}
var gdMeasurer = null;
function gdMeasure(font, text, ratio) {
  if (!gdMeasurer) gdMeasurer = new OffscreenCanvas(1, 1).getContext('2d');
  gdMeasurer.font = font || gdCssFont('', 0);
  var m = gdMeasurer.measureText(text);
  return [Math.ceil(m.width * ratio),
          Math.ceil((m.fontBoundingBoxAscent + m.fontBoundingBoxDescent) * ratio)];
}

// The Worker's clock, kept (worker_calls.js).
var gdPerformance = self.performance;

// Each timer's events delivered, read by the benchmarks through the Worker.
var gdTimerEvents = {};
var gdTimers = {};
function gdTimerStart(timer, milliseconds) {
  gdTimerStop(timer);
  gdTimers[timer] = setInterval(function () {
    gdTimerEvents[timer] = (gdTimerEvents[timer] || 0) + 1;
    gdCall(function () { _gd_timer_fired(timer); });
  }, Math.max(milliseconds, 1));
}
function gdTimerStop(timer) {
  if (!(timer in gdTimers)) return;
  clearInterval(gdTimers[timer]);
  delete gdTimers[timer];
}
// Posted actions run as a task of their own, not clamped as timers are.
var gdPosted = new MessageChannel();
gdPosted.port1.onmessage = function () {
  gdCall(_gd_run_posted);
};
function gdRequestPosted() {
  gdPosted.port2.postMessage(0);
}

// The program starts once the page has said how it is shown. What the page
// says before the program is ready (shown at last in a tab that was in the
// background, another refresh rate measured) is kept and told in order
// once it is: dropped, it left a page shown before its WebAssembly came
// believing itself hidden until the next switch of tabs.
var gdPage = null, gdReady = false, gdWaiting = false, gdEarly = [];
Module.preRun = [function () {
  if (gdPage) return;
  gdWaiting = true;
  addRunDependency('gd-page');
}];
Module.onRuntimeInitialized = function () {
  gdReady = true;
  _gd_page_pixel_ratio(gdPage.ratio);
  _gd_page_refresh_rate(gdPage.rate);
  _gd_page_visible(gdPage.visible ? 1 : 0);
  var early = gdEarly;
  gdEarly = [];
  early.forEach(gdPageSaid);
};
Module.postRun = [gdFlush];
// The program's WebAssembly, fetched and compiled here: emscripten's own
// loader leaves a failed download unanswered. Whatever fails goes to the
// page, which tells the visitor what to do. Compiled as it downloads where
// it is served as WebAssembly; any other type as a whole.
Module.instantiateWasm = function (imports, received) {
  var file = wasmBinaryFile;
  fetch(file, {credentials: 'same-origin'}).then(function (response) {
    if (!response.ok) throw new Error('HTTP ' + response.status);
    if (/^application\/wasm\b/.test(response.headers.get('Content-Type') || ''))
      return WebAssembly.instantiateStreaming(response, imports);
    return response.arrayBuffer().then(function (bytes) {
      return WebAssembly.instantiate(bytes, imports);
    });
  }).then(function (result) {
    received(result.instance, result.module);
  }, function () {
    postMessage([['unloadable', file.slice(file.lastIndexOf('/') + 1)]]);
  });
  return {};
};
Module.onAbort = function (what) {
  postMessage([['failed', String(what)]]);
};

self.onmessage = function (event) {
  var m = event.data;
  if (m.type === 'start') {
    gdPage = m;
    if (gdWaiting) removeRunDependency('gd-page');
    gdWaiting = false;
    return;
  }
  if (!gdReady) {
    gdEarly.push(m);
    return;
  }
  gdCall(function () { gdPageSaid(m); });
};
function gdPageSaid(m) {
  switch (m.type) {
    case 'click': _gd_clicked(m.control); break;
    case 'time': _gd_time_edited(m.control, m.ms); break;
    case 'visible': _gd_page_visible(m.on ? 1 : 0); break;
    case 'ratio': _gd_page_pixel_ratio(m.ratio); break;
    case 'rate': _gd_page_refresh_rate(m.hz); break;
    case 'errorClosed': _gd_error_closed(); break;
  }
}
