// What the browser tests share: the site served from this machine on a
// port of its own, and headless Chromium started as a user's would be,
// with its throttling of hidden pages left on (puppeteer's defaults turn
// it off, and a hidden page's test would then prove nothing).
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const siteDir = process.env.GYRODIAL_SITE ||
    path.resolve(import.meta.dirname ?? path.dirname(new URL(import.meta.url).pathname),
                 '../../build-web/site');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// A plain static server of the folder (the site) under `prefix`, as any
// host would serve it: no special headers. `files` serves other files in
// place of the folder's or beside them, by name: a path, or a function
// that answers the request itself, given the folder's file (a host that
// fails). Resolves to its base address.
export function serve(prefix = '/', dir = siteDir, files = {}) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    if (!url.pathname.startsWith(prefix)) return response.writeHead(404).end();
    const name = url.pathname.slice(prefix.length) || 'index.html';
    const own = path.join(dir, path.normalize('/' + name));
    if (typeof files[name] === 'function') return files[name](request, response, own);
    const file = Object.hasOwn(files, name) ? files[name] : own;
    fs.readFile(file, (error, data) => {
      if (error) return response.writeHead(404).end();
      response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
      response.end(data);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({server, base: `http://127.0.0.1:${server.address().port}${prefix}`});
    });
  });
}

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  return '/usr/bin/chromium';
}

export async function launch({scale = 1} = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gyrodial-chromium-'));
  const args = [
    '--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic',
    `--user-data-dir=${profile}`, `--force-device-scale-factor=${scale}`,
  ];
  // Chromium will not start as root with its sandbox; users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    args,
    ignoreDefaultArgs: [
      '--disable-background-timer-throttling',
      '--disable-backgrounding-occluded-windows',
      '--disable-renderer-backgrounding',
    ],
    defaultViewport: null,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// A page with every console message and page error kept, for the tests
// that say none came.
export async function open(browser, url, {before} = {}) {
  const page = await browser.newPage();
  page.problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warn' || m.type() === 'warning')
      page.problems.push(`${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => page.problems.push(`pageerror: ${e.message}`));
  if (before) await before(page);
  await page.goto(url, {waitUntil: 'load'});
  return page;
}

// What the form's labels show: the hour, minute and second beside their
// captions ("h:", "min:", "sec:", which name them), and LabelTime.
export async function labels(page) {
  return page.evaluate(() => {
    const spans = [...document.querySelectorAll('.form .label')];
    const named = (caption) => {
      const label = spans.find((s) => s.textContent === caption);
      const value = label && spans.find((s) => s !== label &&
          (s.getAttribute('aria-labelledby') || '').split(' ')[0] === label.id);
      return value ? value.textContent : null;
    };
    return {h: named('h:'), min: named('min:'), sec: named('sec:'),
            time: spans[spans.length - 1].textContent};
  });
}

export function seconds(l) {
  return (Number(l.h) * 60 + Number(l.min)) * 60 + Number(l.sec);
}

// What the form's canvas shows: how many pixels are not the background
// (the top left one), and whether the black tip mark and the navy digits
// are there. It reads a copy, on a canvas of its own made to be read, so
// that a test may look as often as it waits (a page that reads its own
// canvas often is warned by Chromium).
export async function canvasPixels(page) {
  return page.evaluate(() => {
    const canvas = document.querySelector('.form canvas');
    if (!canvas?.width || !canvas.height) return {drawn: 0};
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d', {willReadFrequently: true});
    context.drawImage(canvas, 0, 0);
    const d = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let drawn = 0, black = false, navy = false;
    for (let i = 0; i < d.length; i += 4) {
      const rgb = (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
      if (rgb !== ((d[0] << 16) | (d[1] << 8) | d[2])) ++drawn;
      black ||= rgb === 0;
      navy ||= rgb === 0x000080;
    }
    return {drawn, black, navy, face: (d[0] << 16) | (d[1] << 8) | d[2]};
  });
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// How long a test waits for what it checks before it fails: generous, for
// a loaded machine.
export const deadline = 30000;

// Waits until `probe` in the page gives something true, or fails after
// `ms`, saying what it waited for.
export async function until(page, probe, ms = deadline, ...args) {
  try {
    await page.waitForFunction(probe, {timeout: ms, polling: 50}, ...args);
  } catch (e) {
    if (e.name !== 'TimeoutError') throw e;
    throw new Error(`waited ${ms / 1000} s in vain for ${probe}`);
  }
}

// Asks `check` (the test's, which may look at the page) every 50 ms until
// it gives something true, which it returns; fails after `ms` with `what`
// did not happen and the last answer.
export async function eventually(check, what, ms = deadline) {
  const end = Date.now() + ms;
  for (;;) {
    const answer = await check();
    if (answer) return answer;
    if (Date.now() > end)
      throw new Error(`${what}: not within ${ms / 1000} s (last answer ${JSON.stringify(answer)})`);
    await sleep(50);
  }
}
