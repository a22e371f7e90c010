// Gyrodial's page in headless Chromium, served from a sub-path by a plain
// static server: it starts without a console message, ticks, draws, sets
// the time from the picker by mouse and keyboard, keeps time behind
// another tab, draws at device pixels, shows errors in a dialog and says
// so when the program cannot start.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {serve, launch, open, labels, seconds, canvasPixels, sleep, until, eventually, siteDir}
    from './harness.mjs';

let site, browser;
before(async () => {
  site = await serve('/some/where/');
  browser = await launch();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

// A page on which the clock has ticked: its labels show the time.
async function started(url = site.base) {
  const page = await open(browser, url);
  await until(page, () => document.querySelector('.form:not([hidden]) canvas')?.width > 0 &&
                          document.querySelector('.label[aria-labelledby]')?.textContent);
  return page;
}

test('the page starts with no console message, its labels tick and the dial is drawn', async () => {
  const page = await started();
  const first = await labels(page);
  assert.match(first.sec, /^\d{1,2}$/);
  await eventually(async () => seconds(await labels(page)) !== seconds(first),
                   `the seconds move on from ${first.sec}`);
  assert.equal(await page.title(), 'Gyrodial');
  // The dial in the form's colours: the black tip mark, the navy digits.
  const {drawn, ...colours} = await eventually(async () => {
    const pixels = await canvasPixels(page);
    return pixels.drawn > 500 && pixels;
  }, 'the blade draws the dial (more than 500 pixels)');
  assert.deepEqual(page.problems, []);
  assert.deepEqual(colours, {black: true, navy: true, face: 0xf0f0f0});
  await page.close();
});

// In the page: a copy of the surface built from the Worker's messages as
// they come (a new surface keeps the old one's overlap, black elsewhere;
// each frame's bytes go where it says), and after each display frame that
// painted, the canvas against it.
function mirrorTheSurface() {
  const m = window.gdMirror = {paints: 0, wrong: 0};
  let pixels = null, width = 0, height = 0;
  const PageWorker = window.Worker;
  window.Worker = class extends PageWorker {
    constructor(...args) {
      super(...args);
      this.addEventListener('message', (event) => {
        for (const [name, , ...a] of event.data) {
          if (name === 'surface') {
            const old = pixels, oldWidth = width;
            [width, height] = a;
            pixels = new Uint32Array(width * height).fill(0xff000000);
            for (let y = 0; old && y < Math.min(old.length / oldWidth, height); ++y)
              pixels.set(old.subarray(y * oldWidth, y * oldWidth + Math.min(oldWidth, width)),
                         y * width);
          } else if (name === 'frame' && pixels) {
            const [left, top, w, h, bytes] = a, from = new Uint32Array(bytes.buffer.slice(0));
            for (let y = 0; y < h && top + y < height; ++y)
              pixels.set(from.subarray(y * w, y * w + Math.min(w, width - left)),
                         (top + y) * width + left);
          }
        }
      });
    }
  };
  let inDisplayFrame = false, checking = false;
  const request = window.requestAnimationFrame;
  window.requestAnimationFrame = (callback) => request((t) => {
    inDisplayFrame = true;
    try { callback(t); } finally { inDisplayFrame = false; }
  });
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    if (!inDisplayFrame || checking) return;
    checking = true;
    queueMicrotask(() => {
      checking = false;
      const c = this.canvas;
      const shown = new Uint32Array(this.getImageData(0, 0, c.width, c.height).data.buffer);
      ++m.paints;
      if (shown.length !== pixels.length || shown.some((p, i) => p !== pixels[i])) ++m.wrong;
    });
  };
}

test('after each paint the canvas holds the surface as the Worker\'s frames built it', async () => {
  const page = await open(browser, site.base,
                          {before: (p) => p.evaluateOnNewDocument(mirrorTheSurface)});
  await until(page, () => window.gdMirror.paints >= 100);
  const m = await page.evaluate(() => window.gdMirror);
  assert.equal(m.wrong, 0, `${m.wrong} of ${m.paints} paints differ from the surface`);
  await page.close();
});

test('Set Time: a click on the hours, 170512 typed, then the button', async () => {
  const page = await started();
  await page.click('.picker .field');
  await page.keyboard.type('170512');
  assert.equal(await page.$eval('.picker', (p) => p.textContent), '17:05:12');
  await page.click('button.control');
  await until(page, () => document.body.textContent.includes('Heure réglé'));
  const l = await labels(page);
  assert.equal(l.time, 'Heure réglé à 17 heures, 5 minutes et 12 secondes.');
  await until(page, () => [...document.querySelectorAll('.label')].some((s) => s.textContent === '17'));
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the picker types as on the desktop and steps with the arrows', async () => {
  const page = await started();
  const cases = [
    // keys after a click on the hours of 00:00:00 -> what the picker shows
    {keys: '093000', shown: '09:30:00'},
    {keys: '345', shown: '03:45:00'},  // a 3 fills the hours: no 3x hour
    {keys: '2915', shown: '21:05:00'}, // 29 is no hour: the 9 is refused, the 1 makes 21
    {keys: ['ArrowDown'], shown: '23:00:00'},
    {keys: ['ArrowRight', 'ArrowUp', 'ArrowUp', 'ArrowLeft', '7'], shown: '07:02:00'},
  ];
  for (const c of cases) {
    await page.click('.picker .field');
    await page.keyboard.type('000000');
    await page.click('.picker .field');
    for (const k of c.keys) await page.keyboard.press(k);
    assert.equal(await page.$eval('.picker', (p) => p.textContent), c.shown, String(c.keys));
  }
  await page.close();
});

test('Tab goes to the button, then the picker; Return, Enter and Space click the button', async () => {
  const page = await started();
  await page.keyboard.press('Tab');
  for (const [time, key, sentence] of [
    ['080910', 'Enter', 'Heure réglé à 8 heures, 9 minutes et 10 secondes.'],
    ['235959', 'NumpadEnter', 'Heure réglé à 23 heures, 59 minutes et 59 secondes.'],
    ['000001', 'Space', 'Heure réglé à 0 heures, 0 minutes et 1 secondes.'],
  ]) {
    assert.equal(await page.evaluate(() => document.activeElement.tagName), 'BUTTON');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')),
                 'Hours');
    await page.keyboard.type(time);
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    await page.keyboard.press(key);
    await until(page, (s) => document.body.textContent.includes(s), undefined, sentence);
  }
  // What a screen reader finds, in the order the eye sees it (Tab's order
  // is the form's, above): the top row first, the button by its caption and
  // the picker by its name, then each time value by the label before it.
  const tree = await page.accessibility.snapshot({interestingOnly: false});
  const named = [];
  (function walk(node) {
    if (['button', 'group', 'spinbutton'].includes(node.role) && node.name)
      named.push(`${node.role} ${node.name}`);
    for (const child of node.children ?? []) walk(child);
  })(tree);
  assert.deepEqual(named, ['button Set Time', 'group Time to set', 'spinbutton Hours',
                           'spinbutton Minutes', 'spinbutton Seconds', 'group h:', 'group min:',
                           'group sec:']);
  await page.close();
});

// The clock counts ticks, never makes up a late one (as on the desktop), so
// on a loaded machine it falls behind the wall clock by the ticks the
// Worker did not get: a throttled timer would deliver a few a second. The
// test checks both: the Worker's timer events over the minute behind the
// tab, and the clock against them and against the wall clock.
const tickEvents = (page) =>
  page.workers()[0].evaluate(() => Math.max(...Object.values(self.gdTimerEvents)));

test('behind another tab for 60 s the clock keeps time, and shows the dial on return', async () => {
  const page = await started();
  await page.click('.picker .field');
  await page.keyboard.type('000000');
  const t0 = Date.now(), n0 = await tickEvents(page);
  await page.click('button.control');
  // The frames the Worker sends once it has heard that the page is hidden
  // (what it sent before may come after the page hid), by their size: the
  // Worker answers the page's word on its visibility, after handling it.
  await page.workers()[0].evaluate(() => {
    const handle = self.onmessage;
    self.onmessage = (e) => {
      handle(e);
      if (e.data.type === 'visible') postMessage([['heardVisible', e.data.on]]);
    };
  });
  // The names of all it sends meanwhile, too.
  await page.evaluate(() => {
    const show = worker.onmessage;
    window.frameSizes = null;
    window.hiddenSent = new Set();
    operations.heardVisible = (on) => { if (!on) window.frameSizes = []; };
    worker.onmessage = (e) => {
      for (const op of e.data) {
        if (op[0] === 'frame') frameSizes?.push(`${op[4]}x${op[5]}`);
        if (frameSizes && document.visibilityState === 'hidden') hiddenSent.add(op[0]);
      }
      show(e);
    };
  });
  const cover = await browser.newPage();
  await cover.bringToFront();
  assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
  await until(page, () => window.frameSizes);
  await sleep(60000);
  assert.deepEqual(await page.evaluate(() => frameSizes), [], 'no frame is sent while hidden');
  // Only the labels' texts, and their places as their texts change width.
  const sent = await page.evaluate(() => [...hiddenSent].filter((n) => n !== 'heardVisible'));
  assert.ok(sent.every((n) => n === 'text' || n === 'bounds'), `sent while hidden: ${sent}`);
  await page.bringToFront();
  await until(page, () => document.visibilityState === 'visible');
  await until(page, () => frameSizes.includes('300x298'));  // the whole surface on return
  const shown = seconds(await labels(page)), n1 = await tickEvents(page);
  const passed = (Date.now() - t0) / 1000, ticked = (n1 - n0) * 0.005;
  // The labels show whole seconds: the clock is between `shown` and one more.
  const near = (s) => shown - 1 < s && s < shown + 2;
  assert.ok(ticked > 0.97 * passed, `${n1 - n0} ticks in ${passed} s behind the tab`);
  assert.ok(near(ticked), `the clock shows ${shown} s after ${n1 - n0} ticks`);
  if (!near(passed)) console.log(`# the clock is ${passed - shown} s behind: ticks lost to the load`);
  await eventually(async () => (await canvasPixels(page)).drawn > 500,
                   'the dial is drawn on return (more than 500 pixels)');
  await cover.close();
  await page.close();
});

test('at 150 % the surface has device pixels and the form its logical size', async () => {
  const scaled = await launch({scale: 1.5});
  try {
    const page = await open(scaled, site.base);
    await until(page, () => document.querySelector('.form:not([hidden]) canvas')?.width > 0);
    const sizes = await page.evaluate(() => {
      const c = document.querySelector('.form canvas'), f = document.querySelector('.form');
      return {device: [c.width, c.height], css: [c.style.width, c.style.height],
              form: [f.offsetWidth, f.offsetHeight]};
    });
    assert.deepEqual(sizes, {device: [450, 447], css: ['300px', '298px'], form: [300, 298]});
    await eventually(async () => (await canvasPixels(page)).drawn > 1500,
                     'the dial is drawn at 150 % (more than 1500 pixels)');
    assert.deepEqual(page.problems, []);
  } finally {
    await scaled.close();
  }
});

test('the form\'s colour shows where no surface covers its client area, and only there', async () => {
  const page = await started();
  const colour = () => page.$eval('.form', (f) => getComputedStyle(f).backgroundColor);
  assert.equal(await colour(), 'rgba(0, 0, 0, 0)', 'nothing beneath the surface');
  // The client area grows: until its own surface comes, the strip beside
  // the old one is the form's colour, as on the desktop.
  await page.evaluate(() => operations.size([...windows.keys()][0], 340, 298));
  assert.equal(await colour(), 'rgb(240, 240, 240)');
  await page.evaluate(() => operations.surface([...windows.keys()][0], 340, 298));
  assert.equal(await colour(), 'rgba(0, 0, 0, 0)');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a change of the device pixel ratio (a zoom) re-makes the surface at the new one', async () => {
  const cases = [
    {what: 'as the browser reports it'},
    {
      // A zoom's events may all come before its new ratio holds.
      what: 'with no resize or media query event after it',
      before: (page) => page.evaluateOnNewDocument(() => {
        const listen = EventTarget.prototype.addEventListener;
        window.addEventListener = function (type, ...rest) {
          if (type !== 'resize') listen.call(this, type, ...rest);
        };
        MediaQueryList.prototype.addEventListener = () => {};
      }),
    },
  ];
  for (const c of cases) {
    const page = await open(browser, site.base, {before: c.before});
    await until(page, () => document.querySelector('.form:not([hidden]) canvas')?.width > 0);
    const size = () => page.$eval('.form canvas', (c) => [c.width, c.height, c.style.width]);
    assert.deepEqual(await size(), [300, 298, '300px'], c.what);
    const viewport = page.viewport() ?? {width: 800, height: 600};
    await page.setViewport({...viewport, deviceScaleFactor: 2});
    await until(page, () => document.querySelector('.form canvas').width === 600);
    assert.deepEqual(await size(), [600, 596, '300px'], c.what);
    await eventually(async () => (await canvasPixels(page)).drawn > 2000,
                     `the dial is drawn again at 200 % ${c.what} (more than 2000 pixels)`);
    await page.close();
  }
});

test('an error shows in a dialog with OK while the clock goes on ticking', async () => {
  const page = await started();
  // The Worker's own message for an error box, as a handler's error sends it.
  await page.evaluate(() => worker.onmessage({data: [['error', 'Something went wrong', 'Gyrodial']]}));
  assert.equal(await page.$eval('#error', (d) => d.open), true);
  assert.equal(await page.$eval('#error-title', (h) => h.textContent), 'Gyrodial');
  assert.equal(await page.$eval('#error-text', (p) => p.textContent), 'Something went wrong');
  const first = seconds(await labels(page));
  await eventually(async () => seconds(await labels(page)) !== first,
                   'the clock ticks behind the dialog');
  assert.equal(await page.$eval('#error', (d) => d.open), true);
  await page.click('#error-ok');
  assert.equal(await page.$eval('#error', (d) => d.open), false);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a page whose program cannot load, or a browser without Workers or WebAssembly, says so', async () => {
  const partial = fs.mkdtempSync(path.join(os.tmpdir(), 'gyrodial-site-'));
  for (const name of fs.readdirSync(siteDir))
    if (name !== 'gyrodial.wasm') fs.copyFileSync(path.join(siteDir, name), path.join(partial, name));
  const withoutWasm = await serve('/', partial);
  const cases = [
    {
      what: 'the program is not there',
      prepare: async (page) => {
        // The site's service worker would answer before the browser sees it.
        await page.setBypassServiceWorker(true);
        await page.setRequestInterception(true);
        page.on('request', (r) => (r.url().endsWith('/gyrodial.js') ? r.abort() : r.continue()));
      },
      sentence: /could not be loaded/,
    },
    {
      // (The Worker's own requests are not the page's to intercept.)
      what: 'the program loads, its WebAssembly is not there',
      url: withoutWasm.base,
      sentence: /could not start/,
    },
    {
      what: 'no Workers',
      prepare: (page) => page.evaluateOnNewDocument(() => { delete window.Worker; }),
      sentence: /needs a browser with .*; this one has no Web Workers\.$/,
    },
    {
      what: 'no WebAssembly',
      prepare: (page) => page.evaluateOnNewDocument(() => { delete window.WebAssembly; }),
      sentence: /needs a browser with .*; this one has no WebAssembly\.$/,
    },
  ];
  for (const c of cases) {
    const page = await open(browser, c.url ?? site.base, {before: c.prepare});
    await until(page, () => !document.getElementById('status').hidden &&
                             !/Loading/.test(document.getElementById('status').textContent));
    assert.match(await page.$eval('#status', (s) => s.textContent), c.sentence, c.what);
    await page.close();
  }
  withoutWasm.server.close();
  fs.rmSync(partial, {recursive: true});
});
