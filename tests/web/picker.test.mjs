// The time picker in headless Chromium beyond typing digits: its editing
// keys, a press anywhere in its box, its up-down buttons and the wheel for
// a mouse, taps and the on-screen keyboard's digits for a finger, and the
// size of what a finger presses.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {serve, launch, open, labels, until} from './harness.mjs';

let site, browser;
before(async () => {
  site = await serve('/picker/');
  browser = await launch();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

async function started(viewport) {
  const page = await open(browser, site.base, {before: viewport && ((p) => p.setViewport(viewport))});
  await until(page, () => document.querySelector('.form:not([hidden]) canvas')?.width > 0 &&
                          document.querySelector('.label[aria-labelledby]')?.textContent);
  return page;
}

const shown = (page) => page.$eval('.picker', (p) => p.textContent);
const focused = (page) => page.evaluate(() => document.activeElement.getAttribute('aria-label'));

// The middle of an element of the picker, in CSS pixels of the viewport.
async function middle(page, selector, index = 0) {
  return page.$$eval(selector, (all, i) => {
    const r = all[i].getBoundingClientRect();
    return {x: r.left + r.width / 2, y: r.top + r.height / 2};
  }, index);
}

// Sets the time at the end: the sentence and the hour label follow.
async function setTimeAndCheck(page, press) {
  await press('button.control');
  const sentence = 'Heure réglé à 17 heures, 5 minutes et 12 secondes.';
  await until(page, (s) => document.body.textContent.includes(s), 5000, sentence);
  await until(page, () => [...document.querySelectorAll('.label')].some((s) => s.textContent === '17'));
  assert.equal((await labels(page)).time, sentence);
}

test('the picker\'s editing keys: Backspace, Delete, Home, End, PageUp, PageDown', async () => {
  const page = await started();
  const cases = [
    // keys after a click on the hours of 00:00:00 -> what the picker shows
    {keys: ['1', 'Backspace', '5'], shown: '05:00:00'},  // the 1 is gone, the 5 fills the hours
    {keys: ['1', 'Delete', '2', '3'], shown: '23:00:00'},
    {keys: ['ArrowRight', '4', 'Backspace'], shown: '00:00:00'},
    {keys: ['End'], shown: '23:00:00'},
    {keys: ['ArrowRight', 'End', 'ArrowRight', 'End'], shown: '00:59:59'},
    {keys: ['End', 'Home'], shown: '00:00:00'},
    {keys: ['PageUp', 'PageUp'], shown: '20:00:00'},
    {keys: ['PageDown'], shown: '14:00:00'},  // round the day, as the arrows go
    {keys: ['ArrowRight', 'PageDown', 'ArrowRight', 'PageUp'], shown: '00:50:10'},
    {keys: ['PageUp', '7'], shown: '07:00:00'},  // a step ends the typing: 7 starts afresh
    {keys: ['a', 'Enter', ' ', '1', '2'], shown: '12:00:00'},  // no other character is written
  ];
  for (const c of cases) {
    await page.click('.picker .field');
    await page.keyboard.type('000000');
    await page.click('.picker .field');
    for (const k of c.keys) await page.keyboard.press(k);
    assert.equal(await shown(page), c.shown, String(c.keys));
  }
  await page.close();
});

test('a press anywhere in the picker\'s box focuses it', async () => {
  const page = await started();
  const box = await page.$eval('.picker', (p) => {
    const r = p.getBoundingClientRect(), s = p.querySelector('.spin').getBoundingClientRect();
    return {left: r.left, right: s.left, top: r.top, bottom: r.bottom};
  });
  const y = (box.top + box.bottom) / 2;
  for (const [x, field] of [[box.left + 1, 'Hours'], [box.right - 1, 'Seconds']]) {
    await page.mouse.click(10, 200);  // the page, away from the form's controls
    assert.notEqual(await focused(page), field);
    await page.mouse.click(x, y);
    assert.equal(await focused(page), field, `a press at x = ${x}`);
  }
  // The up-down buttons step the field selected and leave the focus there.
  await page.click('.picker .field');
  await page.keyboard.type('00');  // the hours filled, the minutes selected
  await page.click('.picker .step[data-step="1"]');
  assert.equal(await focused(page), 'Minutes');
  await page.close();
});

test('a mouse alone sets 17:05:12 by the up-down buttons and the wheel', async () => {
  const page = await started();
  const [hours, minutes, seconds] = [0, 1, 2];
  // From whatever the picker shows: the buttons down to 17 hours...
  const value = (i) => page.$$eval('.picker .field', (f, i) => Number(f[i].textContent), i);
  await page.click('.picker .field');
  const up = await middle(page, '.picker .step', 0), down = await middle(page, '.picker .step', 1);
  const deadline = Date.now() + 20000;
  const going = (v, want) => {
    assert.ok(Date.now() < deadline, `the field is at ${v}, not at ${want}`);
    return v !== want;
  };
  for (let h = await value(hours); going(h, 17); h = await value(hours)) {
    const at = (h - 17 + 24) % 24 < 12 ? down : up;
    await page.mouse.click(at.x, at.y);
  }
  // ... the wheel over the minutes and over the seconds, a notch a step.
  for (const [field, want] of [[minutes, 5], [seconds, 12]]) {
    const at = await middle(page, '.picker .field', field);
    await page.mouse.move(at.x, at.y);
    for (let v = await value(field); going(v, want); v = await value(field))
      await page.mouse.wheel({deltaY: (v - want + 60) % 60 < 30 ? 100 : -100});
  }
  assert.equal(await shown(page), '17:05:12');
  await setTimeAndCheck(page, (s) => page.click(s));
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a finger sets 17:05:12 by taps and the on-screen keyboard\'s digits', async () => {
  const page = await started({width: 390, height: 700, deviceScaleFactor: 3, isMobile: true,
                              hasTouch: true});
  // Each field brings up a numeric keyboard: it is editable, in numeric mode.
  assert.deepEqual(await page.$$eval('.picker .field', (all) =>
                     all.map((f) => [f.isContentEditable, f.inputMode])),
                   [[true, 'numeric'], [true, 'numeric'], [true, 'numeric']]);
  const tap = async (selector, index = 0) => {
    const at = await middle(page, selector, index);
    await page.touchscreen.tap(at.x, at.y);
  };
  await tap('.picker .field', 1);
  assert.equal(await focused(page), 'Minutes');
  await page.keyboard.type('0512');
  await tap('.picker .field', 0);
  assert.equal(await focused(page), 'Hours');
  await page.keyboard.type('17');
  assert.equal(await shown(page), '17:05:12');
  // The keyboard's text reaches the fields as input too, and stays the picker's.
  await tap('.picker .field', 2);
  await page.keyboard.sendCharacter('4');
  await page.keyboard.sendCharacter('x');
  await page.keyboard.sendCharacter('2');
  assert.equal(await shown(page), '17:05:42');
  await page.keyboard.press('Backspace');
  await page.keyboard.sendCharacter('12');
  assert.equal(await shown(page), '17:05:12');
  await setTimeAndCheck(page, tap);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('what a finger presses in the picker is at least 24 CSS pixels a side', async () => {
  const page = await started();
  const sizes = await page.$$eval('.picker .field, .picker .step', (all) =>
    all.map((e) => {
      const r = e.getBoundingClientRect();
      return [e.getAttribute('aria-label') ?? e.dataset.step, r.width >= 24 && r.height >= 24];
    }));
  assert.deepEqual(sizes, [['Hours', true], ['Minutes', true], ['Seconds', true], ['1', true],
                           ['-1', true]]);
  // The box stands where the form puts it.
  assert.deepEqual(await page.$eval('.picker', (p) => [p.style.left, p.style.top]), ['88px', '8px']);
  await page.close();
});

test('text a keyboard writes into a field in spite of the picker goes again', async () => {
  const page = await started();
  await page.click('.picker .field');
  await page.keyboard.type('000000');
  // As a composition that could not be refused leaves it: text in the field.
  await page.$eval('.picker .field', (f) => {
    f.firstChild.appendData('7x');
    f.dispatchEvent(new InputEvent('input', {inputType: 'insertCompositionText', data: '7x'}));
  });
  assert.equal(await shown(page), '00:00:00');
  await page.close();
});
