// The web page's budgets, measured side by side with a plain web painting
// timer (reference/): ticks a second with the tab in front and behind
// another, CPU of all the browser's processes meanwhile, the site's size
// gzipped and the first frame's time after the page's load. Chromium's
// throttling of hidden pages stays on, as for a user.
//   node bench/web/bench.mjs [seconds per stretch, 60 unless given]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {serve, launch, open, siteDir, sleep} from '../../tests/web/harness.mjs';

const stretch = Number(process.argv[2] || 60);
const here = path.dirname(new URL(import.meta.url).pathname);

// CPU seconds used so far by the browser and every process it started.
function browserCpu(rootPid) {
  const parent = new Map(), cpu = new Map();
  for (const pid of fs.readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(Number(pid), Number(fields[1]));
      cpu.set(Number(pid), (Number(fields[11]) + Number(fields[12])) / 100);
    } catch {
      // gone meanwhile
    }
  }
  let total = 0;
  for (const [pid, seconds] of cpu) {
    for (let p = pid; p > 1; p = parent.get(p) ?? 0) {
      if (p === rootPid) {
        total += seconds;
        break;
      }
    }
  }
  return total;
}

async function ticks(page) {
  const worker = page.workers()[0];
  return worker.evaluate(() => Math.max(...Object.values(self.gdTimerEvents)));
}

// The areas the page paints (its putImageData calls), counted in the page.
function countPaints() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  window.gdPaints = 0;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    ++window.gdPaints;
    return put.apply(this, args);
  };
}
const paints = (page) => page.evaluate(() => window.gdPaints);

async function measure(page, pid) {
  const t0 = performance.now(), n0 = await ticks(page), c0 = browserCpu(pid), p0 = await paints(page);
  await sleep(stretch * 1000);
  const t1 = performance.now(), n1 = await ticks(page), c1 = browserCpu(pid), p1 = await paints(page);
  const seconds = (t1 - t0) / 1000;
  return {ticks: (n1 - n0) / seconds, cpu: (c1 - c0) / seconds, paints: (p1 - p0) / seconds};
}

async function run(url) {
  const browser = await launch();
  try {
    const page = await open(browser, url, {before: (p) => p.evaluateOnNewDocument(countPaints)});
    await page.waitForFunction(() => true);
    while (!page.workers().length) await sleep(50);
    await sleep(3000);  // past the start
    const pid = browser.process().pid;
    const visible = await measure(page, pid);
    const cover = await browser.newPage();
    await cover.bringToFront();
    const state = await page.evaluate(() => document.visibilityState);
    const hidden = await measure(page, pid);
    return {visible, hidden, state};
  } finally {
    await browser.close();
  }
}

async function firstFrames(url, times = 5) {
  const browser = await launch();
  const found = [];
  try {
    for (let i = 0; i < times; ++i) {
      const page = await open(browser, url);
      await page.waitForFunction(() => performance.getEntriesByName('gyrodial-first-frame').length,
                                 {timeout: 10000});
      found.push(await page.evaluate(() => {
        const load = performance.getEntriesByType('navigation')[0].loadEventEnd;
        return performance.getEntriesByName('gyrodial-first-frame')[0].startTime - load;
      }));
      await page.close();
    }
  } finally {
    await browser.close();
  }
  return found.sort((a, b) => a - b);
}

function siteGzipped() {
  let total = 0;
  for (const name of fs.readdirSync(siteDir))
    total += zlib.gzipSync(fs.readFileSync(path.join(siteDir, name)), {level: 9}).length;
  return total;
}

const site = await serve('/gyrodial/');
const reference = await serve('/reference/', path.join(here, 'reference'));
try {
  const kb = siteGzipped() / 1024;
  console.log(`site gzipped: ${kb.toFixed(1)} KiB (budget 150 KB)`);
  const frames = await firstFrames(site.base);
  console.log(`first frame after load: ${frames.map((f) => f.toFixed(0)).join(', ')} ms (budget 1000)`);
  const g = await run(site.base);
  const r = await run(reference.base);
  // The display's rate (60 a second in headless Chromium) is the most a
  // page can paint: the painting timer at that rate too, for comparison.
  const r60 = await run(reference.base + '?fps=60');
  const row = (name, m) => `${name.padEnd(16)} ${m.visible.ticks.toFixed(1).padStart(7)} ` +
      `${m.hidden.ticks.toFixed(1).padStart(7)} ${m.visible.cpu.toFixed(3).padStart(9)} ` +
      `${m.hidden.cpu.toFixed(3).padStart(9)} ${m.visible.paints.toFixed(1).padStart(8)} ` +
      `${m.hidden.paints.toFixed(1).padStart(6)}   (${m.state} behind a tab)`;
  console.log(`over ${stretch} s each:   ticks/s          CPU s/s          paints/s`);
  console.log('                 visible  hidden   visible    hidden  visible hidden');
  console.log(row('Gyrodial', g));
  console.log(row('painting timer', r));
  console.log(row('  at 60 a second', r60));
  console.log(`CPU ratio: visible ${(g.visible.cpu / r.visible.cpu).toFixed(2)}, ` +
              `hidden ${(g.hidden.cpu / r.hidden.cpu).toFixed(2)} (budget 1.1); ` +
              `against 60 a second: visible ${(g.visible.cpu / r60.visible.cpu).toFixed(2)}`);
} finally {
  site.server.close();
  reference.server.close();
}
