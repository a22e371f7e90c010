// The web backend's own tests (contract_test.cpp: the backend contract and
// a handler's error through the page's dialog), run by the real page in its
// Worker: page.js starts the test program in place of the clock's. This
// side plays the user: it clicks the dialog's OK when the program says,
// noting what the dialog showed, and shows GoogleTest's lines.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import {serve, launch, open, deadline, siteDir} from './harness.mjs';

// Built beside the site's folder, with the exceptions ASYNCIFY can keep
// (tools/test-web.sh).
const programDir = path.resolve(siteDir, '../../build-web-tests/tests/web');

let site, browser;
before(async () => {
  site = await serve('/contract/', siteDir, {
    'gyrodial.js': path.join(programDir, 'web_contract_tests.js'),
    'web_contract_tests.wasm': path.join(programDir, 'web_contract_tests.wasm'),
  });
  browser = await launch();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

// The page's operations for the test program, added to page.js's table as
// the page starts its Worker (before any message can come from it); and
// what the labels showed as each error dialog opened.
function addOperations() {
  const showModal = HTMLDialogElement.prototype.showModal;
  HTMLDialogElement.prototype.showModal = function () {
    window.contractLabelsAtOpen =
        [...document.querySelectorAll('.form .label')].map((l) => l.textContent);
    showModal.call(this);
  };
  const PageWorker = window.Worker;
  window.Worker = class extends PageWorker {
    constructor(...args) {
      super(...args);
      // An abort (the page's own `failed`, which it still shows) ends the
      // run at once.
      const failed = operations.failed;  // eslint-disable-line no-undef
      Object.assign(operations, {  // eslint-disable-line no-undef
        contractPrint: (text) => window.contractPrint(text),
        contractPressOk: () => window.contractPressOk(),
        contractExit: (status) => window.contractExit(status),
        failed: (why) => {
          failed(why);
          window.contractExit(`aborted: ${why}`);
        },
      });
    }
  };
}

test('the web backend keeps the backend contract, and a handler\'s error shows in the dialog',
     async () => {
  const lines = [], dialogs = [];
  let exited, pressing = Promise.resolve();
  const status = new Promise((resolve) => { exited = resolve; });
  const page = await open(browser, site.base, {
    before: async (p) => {
      await p.exposeFunction('contractPrint', (text) => {
        lines.push(text);
        if (process.env.GYRODIAL_WEB_TESTS_VERBOSE) console.log(text);
      });
      await p.exposeFunction('contractExit', (code) => exited(code));
      // One press at a time, each on the dialog then open: what it shows,
      // and whether the labels behind it changed since it opened (the
      // program asks for the press after its timer has written them under
      // the dialog for a while), then a real click on OK.
      await p.exposeFunction('contractPressOk', () => {
        pressing = pressing.then(async () => {
          await p.waitForSelector('#error[open]', {timeout: deadline});
          const shown = await p.evaluate(() => ({
            title: document.getElementById('error-title').textContent,
            text: document.getElementById('error-text').textContent,
            before: window.contractLabelsAtOpen,
            labels: [...document.querySelectorAll('.form .label')].map((l) => l.textContent),
          }));
          await p.click('#error-ok');
          dialogs.push({title: shown.title, text: shown.text, open: true,
                        ticking: shown.before.join() !== shown.labels.join() &&
                            shown.labels.length > 0});
        }).catch((e) => dialogs.push({error: String(e)}));
      });
      await p.evaluateOnNewDocument(addOperations);
    },
  });
  let limit;
  const code = await Promise.race([
    status, new Promise((resolve) => { limit = setTimeout(resolve, 120000, 'no end in 120 s'); })]);
  clearTimeout(limit);
  await pressing;
  const output = lines.join('\n');
  assert.equal(code, 0, `the test program failed:\n${output}`);
  assert.match(output, /\[  PASSED  \] (\d+) tests?\./);
  assert.ok(Number(/\[  PASSED  \] (\d+)/.exec(output)[1]) >= 9, output);
  assert.doesNotMatch(output, /FAILED|SKIPPED/, output);
  // The contract's box and the handler's, as the user saw them, each
  // closed by its OK; then the next box, which that OK let complete.
  const byText = (text) => dialogs.find((d) => d.text === text);
  assert.deepEqual(byText('Heure réglé à 9 heures: ça ne va pas.')?.title, 'Gyrodial',
                   JSON.stringify(dialogs));
  assert.deepEqual(byText('Le réglage a échoué : ça ne va pas.'),
                   {title: 'Gyrodial', text: 'Le réglage a échoué : ça ne va pas.', open: true,
                    ticking: true}, JSON.stringify(dialogs));
  assert.ok(byText('Une autre erreur.'), JSON.stringify(dialogs));
  assert.equal(dialogs.length, 3, JSON.stringify(dialogs));
  assert.equal(await page.$eval('#error', (d) => d.open), false);
  assert.deepEqual(page.problems, []);
  await page.close();
});
