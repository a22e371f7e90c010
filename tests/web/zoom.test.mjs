// Zoom changes while the clock runs: each re-makes the surface at the new
// device pixel ratio, and none leaves anything on the dial that the blade,
// the hands, the digits and the tip mark of now do not account for; the
// browser warns of nothing.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {serve, launch, open, until} from './harness.mjs';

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
