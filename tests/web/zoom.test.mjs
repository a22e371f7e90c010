// Zoom changes while the clock runs: each re-makes the surface at the new
// device pixel ratio, and none leaves anything on the dial that the blade,
// the hands, the digits and the tip mark of now do not account for; the
// browser warns of nothing. A ratio past the scales the program draws at
// (a page zoomed far on a dense screen, or far out) is drawn at the
// nearest one, the canvas stretched over the client area.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {serve, launch, open, until, eventually, labels, seconds} from './harness.mjs';

let site, browser;
before(async () => {
  site = await serve('/zoom/');
  browser = await launch();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

const ticks = (page) =>
  page.workers()[0].evaluate(() => Math.max(0, ...Object.values(self.gdTimerEvents)));

async function waitTicks(page, count) {
  const from = await ticks(page), deadline = Date.now() + 30000;
  while ((await ticks(page)) < from + count) {
    assert.ok(Date.now() < deadline, `${count} ticks within 30 s`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The black pixels on the canvas (the tip mark's colour, which nothing else
// draws), read through a copy of its own so that the page's canvas is never
// read back by the test.
const blackPixels = (page) => page.evaluate(() => {
  const shown = document.querySelector('.form canvas');
  const copy = new OffscreenCanvas(shown.width, shown.height);
  const context = copy.getContext('2d');
  context.drawImage(shown, 0, 0);
  const d = context.getImageData(0, 0, copy.width, copy.height).data, black = [];
  for (let i = 0; i < d.length; i += 4)
    if (d[i] === 0 && d[i + 1] === 0 && d[i + 2] === 0) black.push(i / 4);
  return black;
});

test('ten zoom changes while running, then a full turn: no stray pixel, no warning', async () => {
  const page = await open(browser, site.base);
  await until(page, () => document.querySelector('.form:not([hidden]) canvas')?.width > 0);
  const viewport = page.viewport() ?? {width: 800, height: 600};
  for (const ratio of [1.5, 2, 1, 1.25, 1.75, 1.5, 2, 1, 1.25, 2]) {
    await page.setViewport({...viewport, deviceScaleFactor: ratio});
    await until(page, (w) => document.querySelector('.form canvas').width === w, 10000,
                Math.round(300 * ratio));
    await waitTicks(page, 60);  // the blade goes on a way at each
  }
  // A full turn is 387 ticks; then half a turn apart, the tip mark has
  // moved: a black pixel found both times belongs to no tip mark of now.
  await waitTicks(page, 450);
  const first = new Set(await blackPixels(page));
  await waitTicks(page, 190);
  const stray = (await blackPixels(page)).filter((p) => first.has(p));
  assert.ok(first.size > 0, 'the tip mark is drawn');
  assert.deepEqual(stray.map((p) => [p % 600, Math.floor(p / 600)]), [], 'stray pixels (x, y)');
  assert.deepEqual(page.problems, []);
  await page.close();
});

// Where the dial's pixels lie on the canvas, in the form's logical pixels
// at `scale` device pixels a logical one: how far from the hub (the client
// area's centre, 150, 149) the black tip mark reaches in and out and
// anything reaches at all, and how many logical pixels are drawn (not the
// top left one's colour, the form's); whether the navy digits and a blue
// hand are there.
const dialPlace = (page, scale) => page.evaluate((scale) => {
  const shown = document.querySelector('.form canvas');
  const copy = new OffscreenCanvas(shown.width, shown.height);
  const context = copy.getContext('2d');
  context.drawImage(shown, 0, 0);
  const d = new Uint32Array(context.getImageData(0, 0, copy.width, copy.height).data.buffer);
  // The colours as the bytes red, green, blue, alpha read in this order.
  const black = 0xff000000, navy = 0xff800000, blue = 0xffff0000;
  let tipIn = Infinity, tipOut = 0, reach = 0, drawn = 0;
  const seen = new Set();
  for (let i = 0; i < d.length; ++i) {
    if (d[i] === d[0]) continue;
    ++drawn;
    seen.add(d[i]);
    const x = (i % copy.width + 0.5) / scale - 150, y = (Math.floor(i / copy.width) + 0.5) / scale - 149;
    const r = Math.hypot(x, y);
    reach = Math.max(reach, r);
    if (d[i] !== black) continue;
    tipIn = Math.min(tipIn, r);
    tipOut = Math.max(tipOut, r);
  }
  return {tipIn, tipOut, reach, drawn: drawn / scale / scale, navy: seen.has(navy),
          blue: seen.has(blue)};
}, scale);

// What the page shows of the form: the canvas's backing store, the room it
// takes on the page (CSS pixels), the form's own; whether an error or a
// sentence in place of the clock shows.
const shownSizes = (page) => page.evaluate(() => {
  const c = document.querySelector('.form canvas'), f = document.querySelector('.form');
  const r = c.getBoundingClientRect();
  return {device: [c.width, c.height], css: [r.width, r.height], form: [f.offsetWidth, f.offsetHeight],
          error: document.getElementById('error').open,
          status: !document.getElementById('status').hidden};
});

// The tip mark stands from 100 to 110 logical pixels from the hub (20 and
// 22 times the LEDs' pitch of 5), and is the farthest of the dial: each to
// within a logical pixel and a device pixel's diagonal at the scale.
function inPlace(dial, scale, what) {
  const near = 1 + 1.5 / scale, reached = [dial.tipIn, dial.tipOut, dial.reach];
  assert.ok(reached.every((r, i) => Math.abs(r - [100, 110, 110][i]) <= near),
            `${what}: the tip mark from ${dial.tipIn} to ${dial.tipOut}, the farthest at ${dial.reach}`);
}

test('at a ratio of 10 and of 0.2 the dial is drawn whole at 800 % and 25 %, and ticks', async () => {
  const viewport = {width: 800, height: 600};
  const at = (ratio) => (page) => page.setViewport({...viewport, deviceScaleFactor: ratio});
  // The dial at 100 %, after a full turn of the blade (387 ticks).
  const reference = await open(browser, site.base, {before: at(1)});
  await until(reference, () => document.querySelector('.form:not([hidden]) canvas')?.width > 0);
  await waitTicks(reference, 400);
  const whole = await dialPlace(reference, 1);
  await reference.close();
  inPlace(whole, 1, 'at 100 %');
  // The client area is 300 x 298: its backing store at 800 % and 25 % is
  // each side times the scale, rounded up.
  const cases = [
    {ratio: 10, scale: 8, device: [2400, 2384], when: 'at the start'},
    {ratio: 0.2, scale: 0.25, device: [75, 75], when: 'at the start'},
    {ratio: 10, scale: 8, device: [2400, 2384], when: 'after a zoom while running'},
    {ratio: 0.2, scale: 0.25, device: [75, 75], when: 'after a zoom while running'},
  ];
  for (const c of cases) {
    const what = `at a ratio of ${c.ratio} ${c.when}`;
    const page = await open(browser, site.base, {before: at(c.when === 'at the start' ? c.ratio : 1)});
    await until(page, () => document.querySelector('.form:not([hidden]) canvas')?.width > 0);
    if (c.when !== 'at the start') {
      await waitTicks(page, 20);
      await at(c.ratio)(page);
    }
    // (Chromium holds the factor as a float: 0.2 is 0.20000000298.)
    assert.ok(Math.abs(await page.evaluate(() => devicePixelRatio) - c.ratio) < 1e-6, what);
    await eventually(async () => (await shownSizes(page)).device[0] === c.device[0],
                     `the backing store ${c.device[0]} pixels wide ${what}`);
    const first = seconds(await labels(page));
    await waitTicks(page, 400);
    await eventually(async () => seconds(await labels(page)) !== first, `the clock ticks ${what}`);
    // The canvas stretched over the client area (the form's box, which at
    // 0.2 the browser lays out 300 pixels high), nothing in the clock's place.
    const {form, ...sizes} = await shownSizes(page);
    assert.deepEqual(sizes, {device: c.device, css: c.device.map((v) => v / c.scale),
                             error: false, status: false}, what);
    assert.ok(sizes.css[0] >= form[0] && sizes.css[1] >= form[1], `${what}: the form ${form}`);
    // The dial's parts where they are at 100 %, and about as much of it drawn.
    const dial = await dialPlace(page, c.scale);
    assert.deepEqual({navy: dial.navy, blue: dial.blue}, {navy: true, blue: true}, what);
    inPlace(dial, c.scale, what);
    assert.ok(dial.drawn > whole.drawn / 2 && dial.drawn < whole.drawn * 2,
              `${what}: ${dial.drawn} logical pixels drawn, at 100 % ${whole.drawn}`);
    assert.deepEqual(page.problems, [], what);
    await page.close();
  }
});
