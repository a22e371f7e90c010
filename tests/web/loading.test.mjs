// How Gyrodial's page loads. When it cannot: each way a file of it can
// fail to come (the connection, a damaged body, a host's error page
// instead), the page opened as a file, and JavaScript off each end in a
// sentence that says what the visitor can do, never in "Loading" left
// standing. Brought back from the back/forward cache, it starts afresh;
// after one visit it loads offline, and a new build replaces the kept one.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {serve, launch, open, until, sleep, labels, seconds, siteDir, deadline} from './harness.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// How a host fails a file: the connection dropped before an answer, half
// of its body, a host's HTML page in its place.
const faults = {
  dropped: (request) => request.socket.destroy(),
  truncated: (request, response, file) => {
    const data = fs.readFileSync(file);
    response.writeHead(200, {'Content-Type': contentType(file)});
    response.end(data.subarray(0, data.length >> 1));
  },
  html: (request, response) => {
    response.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'});
    response.end('<!DOCTYPE html><title>Not found</title><p>This page is not here.</p>');
  },
};
function contentType(file) {
  return {'.js': 'text/javascript', '.wasm': 'application/wasm'}[path.extname(file)];
}

const network = (file) => new RegExp(
    `^Gyrodial could not be loaded: the connection failed while it fetched ${file}\\. ` +
    'Check the connection and reload the page\\.$');
const damaged = (file) => new RegExp(
    `^Gyrodial could not start: a file of the page is damaged or missing \\(${file}\\)\\. ` +
    'Reload the page\\.$');
// page.js itself did not run: the page cannot tell why.
const pageLost = /^Gyrodial could not load its page: the connection failed, or a file of the page is damaged or missing\. Check the connection and reload the page\.$/;

// What the visitor sees of the page's status: the text shown (hidden text
// is not in innerText).
const shownStatus = (page) => page.$eval('#status', (s) => (s.hidden ? '' : s.innerText.trim()));

async function endsIn(page, sentence, what) {
  await until(page, () => {
    const s = document.getElementById('status');
    return !s.hidden && s.innerText.trim() && !/Loading/.test(s.innerText);
  }, 10000).catch((e) => { throw new Error(`${what}: ${e.message}`); });
  assert.match(await shownStatus(page), sentence, what);
  assert.equal(await page.$('.form:not([hidden])'), null, `${what}: no form shows`);
}

// A server for one test, closed with it however it ends.
async function serveFor(t, ...args) {
  const site = await serve(...args);
  t.after(() => {
    site.server.closeAllConnections();
    site.server.close();
  });
  return site;
}

test('each file that fails to load ends in a sentence within 10 s', async (t) => {
  const cases = [
    ['gyrodial.wasm', 'dropped', network], ['gyrodial.wasm', 'truncated', damaged],
    ['gyrodial.wasm', 'html', damaged],
    ['gyrodial.js', 'dropped', network], ['gyrodial.js', 'truncated', damaged],
    ['gyrodial.js', 'html', damaged],
    ['picker.js', 'dropped', network], ['picker.js', 'truncated', damaged],
    ['picker.js', 'html', damaged],
    ['page.js', 'dropped', () => pageLost], ['page.js', 'truncated', () => pageLost],
    ['page.js', 'html', () => pageLost],
  ];
  for (const [file, fault, sentence] of cases) {
    const site = await serveFor(t, '/some/where/', siteDir, {[file]: faults[fault]});
    const page = await open(browser, site.base);
    await endsIn(page, sentence(file), `${file} ${fault}`);
    await page.close();
  }
});

test('a request the browser fails ends in a sentence within 10 s', async (t) => {
  // The page's own requests, failed by the browser (the Worker's are not
  // the page's to intercept).
  const site = await serveFor(t, '/some/where/');
  for (const [file, sentence] of [['gyrodial.js', network('gyrodial.js')],
                                  ['picker.js', network('picker.js')], ['page.js', pageLost]]) {
    const page = await open(browser, site.base, {
      before: async (p) => {
        // The site's service worker, kept from the case before, would
        // answer the page's requests before the browser sees them.
        await p.setBypassServiceWorker(true);
        await p.setRequestInterception(true);
        p.on('request', (r) => (r.url().endsWith('/' + file) ? r.abort() : r.continue()));
      },
    });
    await endsIn(page, sentence, `${file} aborted`);
    await page.close();
  }
});

test('a file that never comes gets a word after 20 s, and the load goes on', async (t) => {
  // The program's WebAssembly held back until the test lets it go.
  const held = [];
  const site = await serveFor(t, '/some/where/', siteDir, {
    'gyrodial.wasm': (request, response, file) => held.push(() => {
      response.writeHead(200, {'Content-Type': 'application/wasm'});
      response.end(fs.readFileSync(file));
    }),
  });
  const page = await open(browser, site.base);
  await until(page, () => /taking long/.test(document.getElementById('status').innerText));
  assert.equal(await shownStatus(page),
               'Gyrodial is taking long to load: check the connection, or reload the page.');
  for (const answer of held) answer();
  await until(page, () => document.querySelector('.form:not([hidden]) .label') &&
                          document.getElementById('status').hidden);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// Opened in a background tab and shown before its WebAssembly has come: the
// program, once ready, knows it is shown and sends its frames at once, not
// at the next switch of tabs.
test('a page shown before its program is ready draws at once', async (t) => {
  const held = [];
  const site = await serveFor(t, '/some/where/', siteDir, {
    'gyrodial.wasm': (request, response, file) => held.push(() => {
      response.writeHead(200, {'Content-Type': 'application/wasm'});
      response.end(fs.readFileSync(file));
    }),
  });
  const page = await open(browser, site.base, {
    before: (p) => p.evaluateOnNewDocument(() => {
      let state = 'hidden';
      Object.defineProperty(document, 'visibilityState', {get: () => state});
      Object.defineProperty(document, 'hidden', {get: () => state !== 'visible'});
      window.gdShow = () => {
        state = 'visible';
        document.dispatchEvent(new Event('visibilitychange'));
      };
      window.gdFrames = 0;
      const PageWorker = window.Worker;
      window.Worker = class extends PageWorker {
        constructor(...args) {
          super(...args);
          window.gdWorkerMade = true;
          this.addEventListener('message', (event) => {
            for (const [name] of event.data) if (name === 'frame') ++window.gdFrames;
          });
        }
      };
    }),
  });
  await until(page, () => window.gdWorkerMade);
  for (const limit = Date.now() + deadline; !held.length;) {  // the Worker asks for its program
    assert.ok(Date.now() < limit, 'the Worker never asked for its WebAssembly');
    await sleep(50);
  }
  await page.evaluate(() => window.gdShow());
  for (const answer of held) answer();
  await until(page, () => window.gdFrames > 20);  // frame after frame, as the clock ticks
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the page opened as a file says to open it through a web server', async () => {
  const page = await open(browser, 'file://' + path.join(siteDir, 'index.html'));
  await endsIn(page, /^Gyrodial cannot run opened as a file: open it through a web server \(tools\/web\.sh serves it on http:\/\/127\.0\.0\.1:8000\/\)\.$/,
               'file://');
  await page.close();
});

test('with JavaScript off the page shows only that it needs JavaScript', async (t) => {
  const site = await serveFor(t, '/some/where/');
  const page = await open(browser, site.base, {before: (p) => p.setJavaScriptEnabled(false)});
  // (The test's own look at the page runs with the page's scripts off.)
  assert.equal(await page.evaluate(() => document.body.innerText.trim()),
               'Gyrodial needs JavaScript to run its clock.');
  await page.close();
});

test('Back after 30 s on another page: the clock is within 1 s of the local time', async (t) => {
  const site = await serveFor(t, '/some/where/', siteDir, {
    'elsewhere.html': (request, response) => {
      response.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'});
      response.end('<!DOCTYPE html><title>Elsewhere</title><p>Another page.</p>');
    },
  });
  // Each document of the page notes whether it was brought back from the
  // back/forward cache, where the next document can read it.
  const page = await open(browser, site.base, {
    before: (p) => p.evaluateOnNewDocument(() => {
      addEventListener('pageshow', (e) => {
        if (e.persisted) sessionStorage.setItem('restored', '1');
      });
    }),
  });
  const ticking = () => until(page, () => document.querySelector('.form:not([hidden])') &&
                                   document.querySelector('.label[aria-labelledby]')?.textContent);
  await ticking();
  await page.goto(site.base + 'elsewhere.html');
  await sleep(30000);
  await page.goBack();
  // Mostly the browser brings the page back from its back/forward cache,
  // and the page then loads itself anew ('reload'); a browser short of
  // memory or time may have dropped the kept page and load it afresh
  // ('back_forward'). Either way the clock must be right; the document
  // first opened, brought back for a moment, is neither.
  await until(page, () => document.readyState === 'complete' &&
                          ['reload', 'back_forward'].includes(
                              performance.getEntriesByType('navigation')[0]?.type));
  const how = await page.evaluate(() => performance.getEntriesByType('navigation')[0].type);
  const restored = await page.evaluate(() => sessionStorage.getItem('restored') === '1');
  assert.equal(how === 'reload', restored, 'a page brought back from the cache loads itself anew');
  t.diagnostic(restored ? 'brought back from the cache' : 'loaded afresh by the browser');
  await ticking();
  const shown = seconds(await labels(page));
  const local = await page.evaluate(() => {
    const d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) + d.getMilliseconds() / 1000;
  });
  const behind = ((local - shown) % 86400 + 86400 + 43200) % 86400 - 43200;
  // The labels show whole seconds: the clock is between `shown` and one more.
  assert.ok(behind > -1 && behind < 2, `the clock is ${behind.toFixed(1)} s behind the local time`);
  await page.close();
});

test('after one visit the page loads and ticks offline, and a new build replaces the kept one',
     async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'gyrodial-site-'));
  t.after(() => fs.rmSync(dir, {recursive: true, force: true}));
  fs.cpSync(siteDir, dir, {recursive: true});
  const site = await serveFor(t, '/some/where/', dir);
  const page = await open(browser, site.base);
  // The service worker has kept the site's files once it controls the page.
  await until(page, () => navigator.serviceWorker.controller);
  // The form shows, and its labels change.
  const ticking = async (what) => {
    const shown = () => page.$$eval('.form:not([hidden]) .label', (l) =>
                                       l.map((x) => x.textContent).join());
    try {
      await until(page, () => document.querySelector('.form:not([hidden]) .label'));
      await until(page, (first) => [...document.querySelectorAll('.form .label')]
                                       .map((x) => x.textContent).join() !== first,
                  undefined, await shown());
    } catch (e) {
      throw new Error(`${what}: ${e.message}`);
    }
  };
  await ticking('the first visit');
  // A new build of the site: its page differs.
  const index = path.join(dir, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>', '<meta name="build" content="2"><title>'));
  const build = () => page.$eval('meta[name=build]', (m) => m.content).catch(() => 'first');
  await page.goto(site.base, {waitUntil: 'load'});
  assert.equal(await build(), '2', 'the next visit has the new build');
  await ticking('the second visit');
  // No network at all: the page's and the server's.
  await page.setOfflineMode(true);
  site.server.closeAllConnections();
  site.server.close();
  await page.reload({waitUntil: 'load'});
  await ticking('offline');
  assert.equal(await build(), '2', 'offline, the kept copy is the new build');
  assert.deepEqual(page.problems, []);
  await page.close();
});
