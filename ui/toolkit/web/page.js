// The page's side of Gyrodial: it starts the program in a dedicated Worker
// (gyrodial.js), which keeps ticking while the tab is hidden, and holds
// what a user sees: the form's client area, its canvas and its controls.
// The Worker sends what changed, one message per event of its own; the
// page sends back clicks, edits, its visibility, its device pixel ratio
// and refresh rate, and the closing of an error dialog.
'use strict';

const app = document.getElementById('app');
const statusLine = document.getElementById('status');
// This script runs: the page's own sentence for its not running (shown by
// page.css after a while) is not needed.
document.getElementById('stalled').remove();

// A sentence in the page, where the user looks, for what stops the clock.
function say(sentence) {
  statusLine.textContent = sentence;
  statusLine.hidden = false;
}

// What a visitor can do when a file of the page did not load.
const loadSentences = {
  network: (file) => `Gyrodial could not be loaded: the connection failed while it fetched ${
      file}. Check the connection and reload the page.`,
  damaged: (file) => `Gyrodial could not start: a file of the page is damaged or missing (${
      file}). Reload the page.`,
};
// How long a second look at a file that failed may take: past it, the
// connection is taken to have failed.
const kLookMs = 5000;
// A file that did not load, or not as a working file: a second look tells
// why. No answer, or a body cut short, is the connection; an answer is a
// file that is damaged or missing (a broken body, an error page, a 404).
let loadFailedOnce = false;
function unloadable(file) {
  if (loadFailedOnce) return;
  loadFailedOnce = true;
  clearTimeout(slowLoad);
  if (worker) worker.terminate();
  worker = null;
  const stop = new AbortController();
  const limit = setTimeout(() => stop.abort(), kLookMs);
  fetch(file, {cache: 'no-store', signal: stop.signal})
      .then((response) => response.arrayBuffer())
      .then(() => 'damaged', () => 'network')
      .then((why) => {
        clearTimeout(limit);
        say(loadSentences[why](file));
      });
}
// A load that takes this long gets a word meanwhile; the form replaces it
// when it comes.
const kSlowLoadMs = 20000;
let slowLoad = 0;

const windows = new Map();   // id -> form
// The scale the Worker draws every surface at, as it last said.
let drawnScale = 1;
const controls = new Map();  // id -> control
let worker = null;
let programStarted = false;  // the Worker has sent its first changes

function send(message) {
  if (worker) worker.postMessage(message);
}

const kLabel = 0, kButton = 1, kEdit = 2, kTimePicker = 3;
// The least side of what a finger presses, in CSS pixels.
const kTarget = 24;

class Form {
  constructor(id) {
    this.id = id;
    this.element = document.createElement('div');
    this.element.className = 'form';
    this.element.hidden = true;
    this.canvas = document.createElement('canvas');
    this.canvas.width = this.canvas.height = 0;
    this.canvas.setAttribute('aria-hidden', 'true');
    this.context = this.canvas.getContext('2d', {alpha: false});
    this.element.append(this.canvas);
    this.width = this.height = 0;  // the client area, in CSS pixels
    this.color = '';
    // The frames come not yet on the canvas, in their order, each as the
    // Worker sent it: painted as they are, the canvas is the surface.
    this.frames = [];
    this.orderQueued = false;  // the reading order is to be made again (orderLater)
    app.append(this.element);
  }

  // A new surface keeps what of the old one it overlaps, until the Worker
  // sends its own pixels (the rest is black, as an opaque canvas starts).
  // The overlap is copied canvas to canvas: read back into the page's
  // memory at each zoom, it made the browser warn of repeated readbacks.
  surface(width, height) {
    this.paint();
    const w = Math.min(this.canvas.width, width), h = Math.min(this.canvas.height, height);
    let kept = null;
    if (w > 0 && h > 0) {
      kept = new OffscreenCanvas(w, h);
      kept.getContext('2d', {alpha: false}).drawImage(this.canvas, 0, 0);
    }
    this.canvas.width = Math.max(width, 0);
    this.canvas.height = Math.max(height, 0);
    this.fitCanvas();
    if (kept) this.context.drawImage(kept, 0, 0);
  }

  // The surface's device pixels at the scale the Worker draws at: the
  // screen's own ratio, pixel for pixel, or where the ratio is beyond the
  // scales the program draws at, the nearest of them, the canvas stretched
  // by the browser.
  fitCanvas() {
    this.canvas.style.width = this.canvas.width / drawnScale + 'px';
    this.canvas.style.height = this.canvas.height / drawnScale + 'px';
    this.fitSmoothing();
    this.fitBackground();
  }

  // A stretched canvas is smoothed (page.css), as pixel for pixel it no
  // longer is.
  fitSmoothing() {
    this.canvas.classList.toggle('stretched', drawnScale !== pixelRatio);
  }

  // The form's colour is shown only where the surface does not cover the
  // client area: before the first surface comes, and while a new size waits
  // for its own. Beneath an opaque canvas it shows nowhere, yet the browser
  // drew it again under every frame painted.
  fitBackground() {
    const covered = this.canvas.width / drawnScale >= this.width &&
        this.canvas.height / drawnScale >= this.height;
    this.element.style.backgroundColor = covered ? '' : this.color;
  }

  // Each frame is painted from its own pixels at the display's next frame:
  // a copy into a picture of the whole surface, painted from there, cost the
  // browser a fifth more than the frames themselves. A frame over the whole
  // surface (the one that comes when the page shows again) makes those
  // before it needless; where no display frame comes for long (an iframe
  // scrolled out of sight has none while the page shows), they go onto the
  // canvas meanwhile rather than pile up.
  frame(left, top, width, height, bytes) {
    if (width <= 0 || height <= 0) return;
    if (left <= 0 && top <= 0 && left + width >= this.canvas.width &&
        top + height >= this.canvas.height)
      this.frames.length = 0;
    this.frames.push({pixels: new ImageData(bytes, width, height), left, top});
    if (this.frames.length > kFramesHeld) this.paint();
    else schedulePaint();
  }

  // A screen reader reads the controls as the eye sees them, row by row
  // from the top and each row from the left, whatever order Tab takes
  // (the order of the page's elements): the form owns them in that order.
  // A control is in a row while its top is above the bottom of the row's
  // first one. Made once after a message that places or removes controls
  // (at the start, and a label's new width when its text changes), never
  // at a tick.
  orderLater() {
    if (this.orderQueued) return;
    this.orderQueued = true;
    queueMicrotask(() => {
      this.orderQueued = false;
      const placed = [...controls.values()].filter((c) => c.form === this && c.box);
      placed.sort((a, b) => a.box.top - b.box.top);
      const rows = [];
      for (const c of placed) {
        const row = rows[rows.length - 1];
        if (row && c.box.top < row[0].box.top + row[0].box.height) row.push(c);
        else rows.push([c]);
      }
      const order = rows.flatMap((row) => row.sort((a, b) => a.box.left - b.box.left))
                        .map((c) => c.element.id).join(' ');
      // A label's new width moves nothing in the order: the tree is left be.
      if (this.element.getAttribute('aria-owns') !== order)
        this.element.setAttribute('aria-owns', order);
    });
  }

  paint() {
    if (!this.frames.length) return;
    // The canvas clips what lies outside it, as the surface does.
    for (const f of this.frames) this.context.putImageData(f.pixels, f.left, f.top);
    this.frames.length = 0;
    // For the benchmarks: how long after the page's start the dial first showed.
    if (!firstFramePainted) performance.mark('gyrodial-first-frame');
    firstFramePainted = true;
  }
}

// At most this many frames wait for the display (a fifth of a second).
const kFramesHeld = 10;

// Frames are painted at the display's next frame; a hidden page paints
// nothing (and gets the whole surface on return).
let paintScheduled = false, firstFramePainted = false;
function schedulePaint() {
  if (paintScheduled) return;
  paintScheduled = true;
  requestAnimationFrame(() => {
    paintScheduled = false;
    pixelRatioChanged();
    for (const form of windows.values()) form.paint();
  });
}

function makeControl(form, id, kind) {
  let element, picker = null;
  if (kind === kButton) {
    element = document.createElement('button');
    element.type = 'button';
    element.addEventListener('click', () => send({type: 'click', control: id}));
    // Held down, Return clicks once, as on the desktop.
    element.addEventListener('keydown', (e) => {
      if (e.key === 'Enter' && e.repeat) e.preventDefault();
    });
  } else if (kind === kEdit) {
    element = document.createElement('input');
    element.type = 'text';
  } else if (kind === kTimePicker) {
    picker = new TimePicker((ms) => send({type: 'time', control: id, ms}));
    element = picker.element;
  } else {
    element = document.createElement('span');
    element.className = 'label';
  }
  element.id = 'control' + id;
  element.classList.add('control');
  form.element.append(element);
  return {element, picker, kind, form, box: null};
}

// The error dialogs, one at a time, in the order they came.
const errors = [];
function showNextError() {
  const dialog = document.getElementById('error');
  if (dialog.open || !errors.length) return;
  document.getElementById('error-title').textContent = errors[0].title;
  document.getElementById('error-text').textContent = errors[0].text;
  dialog.showModal();
}
function errorClosed() {
  errors.shift();
  send({type: 'errorClosed'});
  showNextError();
}

const operations = {
  window(id) {
    windows.set(id, new Form(id));
  },
  windowGone(id) {
    const form = windows.get(id);
    if (form) form.element.remove();
    windows.delete(id);
  },
  caption(id, text) {
    if (windows.get(id) === windows.values().next().value) document.title = text;
  },
  size(id, width, height) {
    const form = windows.get(id);
    form.element.style.width = width + 'px';
    form.element.style.height = height + 'px';
    form.width = width;
    form.height = height;
    form.fitBackground();
  },
  color(id, css) {
    const form = windows.get(id);
    form.color = css;
    form.fitBackground();
  },
  font(id, css) {
    windows.get(id).element.style.font = css;
  },
  // Tab goes through the controls in the order of the page's elements
  // (a screen reader reads them in the order of their places, orderLater).
  tabOrder(id, order) {
    const form = windows.get(id);
    for (const c of order) {
      const control = controls.get(c);
      if (control) form.element.append(control.element);
    }
  },
  show(id) {
    windows.get(id).element.hidden = false;
    statusLine.hidden = true;
    clearTimeout(slowLoad);
  },
  surface(id, width, height) {
    windows.get(id).surface(width, height);
  },
  // The Worker's answer to a new device pixel ratio: the scale it draws at.
  scale(scale) {
    drawnScale = scale;
    for (const form of windows.values()) form.fitCanvas();
  },
  frame(id, left, top, width, height, bytes) {
    windows.get(id).frame(left, top, width, height, bytes);
  },
  control(windowId, id, kind) {
    controls.set(id, makeControl(windows.get(windowId), id, kind));
  },
  controlGone(id) {
    const control = controls.get(id);
    if (control) control.element.remove();
    controls.delete(id);
    if (control) control.form.orderLater();
  },
  // The picker keeps its place and grows to hold targets for a finger
  // (page.css).
  bounds(id, left, top, width, height) {
    const control = controls.get(id), s = control.element.style;
    control.box = {left, top, width, height};
    control.form.orderLater();
    s.left = left + 'px';
    s.top = top + 'px';
    if (control.picker) {
      s.minWidth = width + 'px';
      s.height = Math.max(height, kTarget + 2) + 'px';  // within its border
    } else {
      s.width = width + 'px';
      s.height = height + 'px';
    }
  },
  text(id, text) {
    const control = controls.get(id);
    if (control.kind === kEdit) control.element.value = text;
    else control.element.textContent = text;
  },
  visible(id, visible) {
    controls.get(id).element.hidden = !visible;
  },
  time(id, ms) {
    const control = controls.get(id);
    if (control.picker) control.picker.set(ms);
  },
  name(id, text) {
    controls.get(id).element.setAttribute('aria-label', text);
  },
  // A label names another control for screen readers; a text that is
  // named (a time value by its "h:") becomes a group, which a name may have,
  // and is read with its caption: the caption is not read apart from it.
  labelFor(id, named) {
    const label = controls.get(id), control = controls.get(named);
    if (!label || !control) return;
    if (control.kind === kLabel) {
      control.element.setAttribute('role', 'group');
      label.element.setAttribute('aria-hidden', 'true');
    }
    control.element.setAttribute('aria-labelledby', label.element.id);
  },
  language(id, tag) {
    controls.get(id).element.lang = tag;
  },
  // A polite live region: each new text is read out after what is being said.
  announced(id) {
    controls.get(id).element.setAttribute('role', 'status');
  },
  error(text, title) {
    errors.push({text, title});
    showNextError();
  },
  ended() {
    for (const form of windows.values()) form.element.hidden = true;
    say('Gyrodial has ended. Reload the page to start it again.');
  },
  failed(why) {
    clearTimeout(slowLoad);
    say((programStarted ? 'Gyrodial stopped: ' : 'Gyrodial could not start: ') + why +
        '. Reload the page.');
  },
  // The Worker could not fetch or compile the program's WebAssembly.
  unloadable(file) {
    unloadable(file);
  },
};

// The refresh rate, from the page's display frames, for the program's
// frame pacing: the median of 30 frames' periods.
function measureRefreshRate() {
  const times = [];
  function frame(t) {
    times.push(t);
    if (times.length < 31) return requestAnimationFrame(frame);
    const periods = times.slice(1).map((v, i) => v - times[i]).sort((a, b) => a - b);
    const period = periods[15];
    if (period > 0) send({type: 'rate', hz: 1000 / period});
  }
  requestAnimationFrame(frame);
}

// A zoom or a move to another screen changes the device pixel ratio: a
// media query on the ratio says so, and a zoom also resizes the viewport.
// Neither is sure to come after the new ratio (Chromium may send a zoom's
// resize while the old one holds, and then nothing), so every painted frame
// looks again too: it costs a comparison at a frame the page paints anyway.
// The canvas is fitted to it when the Worker answers with the scale it
// draws at (the scale operation), which only it decides.
let pixelRatio = window.devicePixelRatio || 1;
function pixelRatioChanged() {
  const ratio = window.devicePixelRatio || 1;
  if (ratio === pixelRatio) return;
  pixelRatio = ratio;
  for (const form of windows.values()) form.fitSmoothing();
  send({type: 'ratio', ratio});
  watchPixelRatio();
}
let ratioQuery = null;
function watchPixelRatio() {
  if (ratioQuery) ratioQuery.removeEventListener('change', pixelRatioChanged);
  ratioQuery = matchMedia('(resolution: ' + pixelRatio + 'dppx)');
  ratioQuery.addEventListener('change', pixelRatioChanged);
}

function start() {
  try {
    worker = new Worker('gyrodial.js');
  } catch (e) {
    say('Gyrodial could not start its Worker: ' + e.message);
    return;
  }
  slowLoad = setTimeout(
      () => say('Gyrodial is taking long to load: check the connection, or reload the page.'),
      kSlowLoadMs);
  worker.onmessage = (event) => {
    for (const op of event.data) operations[op[0]](...op.slice(1));
    programStarted = true;
  };
  // Before the program's first message, its script did not load or would
  // not run; after it, the program met an error it did not handle.
  worker.onerror = (event) => {
    event.preventDefault();
    if (programStarted) {
      say('Gyrodial met an error: ' + (event.message || 'unknown') + '. Reload the page.');
      return;
    }
    unloadable('gyrodial.js');
  };
  document.getElementById('error-ok').addEventListener('click', () => {
    document.getElementById('error').close();
  });
  document.getElementById('error').addEventListener('close', errorClosed);
  document.addEventListener('visibilitychange', () => {
    send({type: 'visible', on: document.visibilityState === 'visible'});
  });
  worker.postMessage({type: 'start', ratio: pixelRatio,
                      visible: document.visibilityState === 'visible', rate: 60});
  watchPixelRatio();
  window.addEventListener('resize', pixelRatioChanged);
  measureRefreshRate();
}

// A page kept in the browser's back/forward cache is frozen with its
// Worker for the whole time away, its clock with them: brought back, it
// starts afresh from the local time, as a new load does, and shows none of
// the frozen form meanwhile.
window.addEventListener('pagehide', (event) => {
  if (event.persisted) app.hidden = true;
});
window.addEventListener('pageshow', (event) => {
  if (event.persisted) location.reload();
});

// What the program needs of the browser: its Worker measures text on an
// OffscreenCanvas.
const missing = [
  typeof Worker !== 'function' && 'Web Workers',
  typeof WebAssembly !== 'object' && 'WebAssembly',
  typeof OffscreenCanvas !== 'function' && 'OffscreenCanvas',
].filter(Boolean);
if (location.protocol === 'file:') {
  // A page opened as a file may start no Worker.
  say('Gyrodial cannot run opened as a file: open it through a web server ' +
      '(tools/web.sh serves it on http://127.0.0.1:8000/).');
} else if (missing.length) {
  say('Gyrodial needs a browser with Web Workers, WebAssembly and OffscreenCanvas; this one has no ' +
      missing.join(' and no ') + '.');
} else if (typeof TimePicker !== 'function') {
  // picker.js did not come, or not as a working script.
  unloadable('picker.js');
} else {
  start();
  // The site's files kept for offline use, once the page has loaded; a
  // browser or an address that allows no service worker goes without.
  window.addEventListener('load', () => {
    navigator.serviceWorker?.register('service-worker.js').catch(() => {});
  });
}
