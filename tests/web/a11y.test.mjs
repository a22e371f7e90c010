// What a screen reader finds on the page, from Chromium's accessibility
// tree: the confirmation in a polite live region, in French; each time
// value with its caption; all of it in the order the eye sees it.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {serve, launch, open, until} from './harness.mjs';

let site, browser;
before(async () => {
  site = await serve('/a11y/');
  browser = await launch();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

// The tree's nodes in their reading order, each as role, name and the text
// inside it.
async function readingOrder(page) {
  const tree = await page.accessibility.snapshot({interestingOnly: false});
  const nodes = [];
  const text = (node) => (node.role === 'StaticText' ? node.name : '') +
                         (node.children ?? []).map(text).join('');
  (function walk(node) {
    if (node.role !== 'generic' && node.role !== 'StaticText' && node.role !== 'none')
      nodes.push({role: node.role, name: node.name ?? '', text: text(node)});
    else if (node.role === 'StaticText') nodes.push({role: 'text', name: node.name, text: node.name});
    if (node.role !== 'StaticText') for (const child of node.children ?? []) walk(child);
  })(tree);
  return nodes;
}

test('the confirmation is a polite live region in French; each value is read with its caption; all in the order the eye sees', async () => {
  const page = await open(browser, site.base);
  await until(page, () => document.querySelector('.label[aria-labelledby]')?.textContent);
  // Before the first Set Time the region shows what the form shows.
  let nodes = await readingOrder(page);
  const status = () => nodes.find((n) => n.role === 'status');
  assert.equal(status()?.text, 'LabelTime');
  const region = () => page.$eval('[role=status].label', (s) =>
    [s.getAttribute('aria-live') ?? 'polite', s.closest('[lang]').lang]);
  assert.deepEqual(await region(), ['polite', 'fr']);  // a status is polite unless told
  // Each value follows its caption as one thing read, "h: 9"; no caption
  // is read apart from its value.
  const values = nodes.filter((n) => n.role === 'group' && /^(h|min|sec):$/.test(n.name));
  assert.deepEqual(values.map((n) => n.name), ['h:', 'min:', 'sec:']);
  for (const v of values) assert.match(v.text, /^\d{1,2}$/, v.name);
  assert.deepEqual(nodes.filter((n) => n.role === 'text' && /^(h|min|sec):$/.test(n.name)), []);
  // Read in the order the eye sees: the top row (the button, the picker and
  // its fields), then each value with its caption, then the sentence at the
  // bottom; Tab still takes the form's order, the button then the picker.
  assert.deepEqual(
      nodes.filter((n) => ['button', 'group', 'spinbutton', 'status'].includes(n.role))
          .map((n) => n.role === 'group' && values.includes(n) ? `${n.name} ${n.text}`
                                                               : `${n.role} ${n.name || n.text}`),
      ['button Set Time', 'group Time to set', 'spinbutton Hours', 'spinbutton Minutes',
       'spinbutton Seconds', ...values.map((v) => `${v.name} ${v.text}`), 'status LabelTime']);
  const focused = () => page.evaluate(() =>
    document.activeElement.getAttribute('aria-label') ?? document.activeElement.textContent);
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'Set Time');
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'Hours');
  // Set Time: the sentence comes in the region.
  await page.click('.picker .field');
  await page.keyboard.type('170512');
  await page.click('button.control');
  const sentence = 'Heure réglé à 17 heures, 5 minutes et 12 secondes.';
  await until(page, (s) => document.querySelector('[role=status].label')?.textContent === s, 5000,
              sentence);
  nodes = await readingOrder(page);
  assert.equal(status()?.text, sentence);
  assert.deepEqual(await region(), ['polite', 'fr']);
  // The page's own line for loading and errors stays in English.
  assert.equal(await page.$eval('#status', (s) => s.closest('[lang]').lang), 'en');
  assert.deepEqual(page.problems, []);
  await page.close();
});
