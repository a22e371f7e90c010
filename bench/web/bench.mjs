// The web page's budgets, measured side by side with a plain web painting
// timer (reference/): ticks a second with the tab in front and behind
// another, CPU of all the browser's processes meanwhile, the site's size
// gzipped and the first frame's time after the page's load. Chromium's
// throttling of hidden pages stays on, as for a user.
//   node bench/web/bench.mjs [seconds per stretch, 60 unless given] [rounds, 4 unless given]
//
// The two pages run at the same time, each in a browser of its own held to
// its own half of the cores this process may use, and the halves change
// places from round to round: what the machine does meanwhile (other
// builds, its own moods) then weighs on both alike, and neither keeps the
// better half. One after the other, the same page measured minutes apart
// differed by a tenth, as much as the budget's margin. Which browser starts
// first changes every two rounds, so that in four rounds each page starts
// first on each half once: two copies of one page, side by side and
// always started in the same order, differed by 2 % over eight rounds, the
// first started using more. With fewer than four cores the pages take
// turns, unpinned.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {serve, launch, open, siteDir, sleep, chromiumPath} from '../../tests/web/harness.mjs';

const stretch = Number(process.argv[2] || 60);
const rounds = Number(process.argv[3] || 4);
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

// The cores this process may run on (its affinity), in order.
function allowedCores() {
  const line = fs.readFileSync('/proc/self/status', 'utf8').match(/^Cpus_allowed_list:\s*(.*)$/m);
  const cores = [];
  for (const part of (line ? line[1] : '').split(',').filter(Boolean)) {
    const [a, b] = part.split('-').map(Number);
    for (let c = a; c <= (b ?? a); ++c) cores.push(c);
  }
  return cores;
}

// A browser held to `cores` (a list such as "2-7"), through a wrapper that
// puppeteer starts in its place; none where cores is empty.
async function launchOn(cores, dir) {
  if (!cores) return launch();
  const wrapper = path.join(dir, `chromium-${cores}.sh`);
  fs.writeFileSync(wrapper,
                   `#!/bin/sh\nexec taskset -c ${cores} ${JSON.stringify(chromiumPath())} "$@"\n`,
                   {mode: 0o755});
  const saved = process.env.CHROMIUM;
  process.env.CHROMIUM = wrapper;
  try {
    return await launch();
  } finally {
    if (saved === undefined) delete process.env.CHROMIUM;
    else process.env.CHROMIUM = saved;
  }
}

// Each page in its browser, started and past its start.
async function start(url, cores, dir) {
  const browser = await launchOn(cores, dir);
  const page = await open(browser, url, {before: (p) => p.evaluateOnNewDocument(countPaints)});
  while (!page.workers().length) await sleep(50);
  return {browser, page, pid: browser.process().pid};
}

// The pages at once, started in the order of `first` (indexes into urls):
// visible, then each behind another tab of its browser.
async function runTogether(urls, cores, dir, first = urls.map((_, i) => i)) {
  const runs = [];
  try {
    for (const i of first) runs[i] = await start(urls[i], cores[i], dir);
    await sleep(3000);  // past the start
    const visible = await Promise.all(runs.map((r) => measure(r.page, r.pid)));
    for (const r of runs) await (await r.browser.newPage()).bringToFront();
    const states = await Promise.all(runs.map((r) => r.page.evaluate(() => document.visibilityState)));
    const hidden = await Promise.all(runs.map((r) => measure(r.page, r.pid)));
    return runs.map((r, i) => ({visible: visible[i], hidden: hidden[i], state: states[i]}));
  } finally {
    for (const r of runs) if (r) await r.browser.close();
  }
}

// The pages side by side, `rounds` times, their halves of the cores
// swapped each round; with too few cores, one after the other.
async function sideBySide(urls) {
  const cores = allowedCores();
  const half = Math.floor(cores.length / 2);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'gyrodial-bench-'));
  const span = (list) => list.map(String).join(',');
  const halves = half >= 2 ? [span(cores.slice(0, half)), span(cores.slice(half, 2 * half))] : null;
  const all = urls.map(() => []);
  try {
    for (let round = 0; round < rounds; ++round) {
      let found;
      if (halves) {
        const order = urls.map((_, i) => halves[(i + round) % 2]);
        const first = urls.map((_, i) => i);
        if (Math.floor(round / 2) % 2) first.reverse();
        found = await runTogether(urls, order, dir, first);
      } else {
        found = [];
        for (const url of urls) found.push((await runTogether([url], [null], dir))[0]);
      }
      found.forEach((m, i) => all[i].push(m));
    }
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
  return {all, pinned: halves};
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
  const {all, pinned} = await sideBySide([site.base, reference.base]);
  const mean = (list, pick) => list.reduce((sum, m) => sum + pick(m), 0) / list.length;
  const average = (list) => ({
    visible: {ticks: mean(list, (m) => m.visible.ticks), cpu: mean(list, (m) => m.visible.cpu),
              paints: mean(list, (m) => m.visible.paints)},
    hidden: {ticks: mean(list, (m) => m.hidden.ticks), cpu: mean(list, (m) => m.hidden.cpu),
             paints: mean(list, (m) => m.hidden.paints)},
    state: list.map((m) => m.state).join('/'),
  });
  const g = average(all[0]), r = average(all[1]);
  // The display's rate (60 a second in headless Chromium) is the most a
  // page can paint: the painting timer at that rate too, for comparison,
  // on its own.
  const r60 = (await runTogether([reference.base + '?fps=60'], [null], os.tmpdir()))[0];
  const row = (name, m) => `${name.padEnd(16)} ${m.visible.ticks.toFixed(1).padStart(7)} ` +
      `${m.hidden.ticks.toFixed(1).padStart(7)} ${m.visible.cpu.toFixed(3).padStart(9)} ` +
      `${m.hidden.cpu.toFixed(3).padStart(9)} ${m.visible.paints.toFixed(1).padStart(8)} ` +
      `${m.hidden.paints.toFixed(1).padStart(6)}   (${m.state} behind a tab)`;
  console.log(pinned ? `side by side on cores ${pinned[0]} and ${pinned[1]}, swapped each round`
                     : 'one after the other (fewer than four cores)');
  for (let i = 0; i < all[0].length; ++i) {
    const a = all[0][i], b = all[1][i];
    console.log(`round ${i + 1}: CPU ratio visible ${(a.visible.cpu / b.visible.cpu).toFixed(2)}, ` +
                `hidden ${(a.hidden.cpu / b.hidden.cpu).toFixed(2)}; ticks ` +
                `${a.visible.ticks.toFixed(1)} / ${a.hidden.ticks.toFixed(1)}`);
  }
  console.log(`over ${stretch} s each, mean of ${all[0].length} rounds:   ticks/s          CPU s/s          paints/s`);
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
