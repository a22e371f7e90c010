// The form's time picker on the page: a 24-hour HH:mm:ss editor of three
// fields, typed as on the desktop whatever the browser's locale (the
// browser's own time input shows 12 hours in some): a click selects a
// field, digits fill it and move on to the next, Up and Down step it, Left
// and Right choose another; Backspace and Delete clear the field's digits,
// Home and End give its least and greatest value, PageUp and PageDown step
// it by ten. For fingers and mice: up and down buttons beside the fields as
// on the desktop, the wheel steps the field under the pointer, and each
// field is editable text with a numeric on-screen keyboard (its input is
// taken here digit by digit, never left to the browser). One Tab stop, the
// selected field.
'use strict';

class TimePicker {
  // `edited(milliseconds)` hears every change the user makes.
  constructor(edited) {
    this.edited = edited;
    this.values = [0, 0, 0];
    this.field = 0;
    this.typed = 0;  // digits typed into the field so far (0 or 1)
    this.first = 0;  // the first of them
    this.selecting = false;
    this.pointed = -1;  // the field a press is on, while it focuses it
    this.wheel = 0;     // the wheel's travel not yet made a step, in pixels
    this.element = document.createElement('div');
    this.element.className = 'picker';
    this.element.setAttribute('role', 'group');
    const names = ['Hours', 'Minutes', 'Seconds'];
    this.fields = names.map((name, i) => {
      const f = document.createElement('span');
      f.className = 'field';
      f.setAttribute('role', 'spinbutton');
      f.setAttribute('aria-label', name);
      f.setAttribute('aria-valuemin', '0');
      f.setAttribute('aria-valuemax', String(TimePicker.largest(i)));
      // Editable, so that a tap brings up the numeric keyboard.
      f.contentEditable = 'true';
      f.setAttribute('inputmode', 'numeric');
      f.setAttribute('enterkeyhint', 'next');
      f.spellcheck = false;
      f.tabIndex = i === 0 ? 0 : -1;
      f.addEventListener('keydown', (e) => this.key(e));
      f.addEventListener('beforeinput', (e) => this.input(e));
      // A composition (some keyboards' way) cannot be refused beforehand:
      // whatever it wrote goes, and the field shows its value again.
      f.addEventListener('input', () => this.show());
      // Tab brings the focus to the hours, as a desktop picker does; a
      // press brings it to the field pressed.
      f.addEventListener('focus', (e) => {
        if (this.selecting) return;
        const to = this.pointed >= 0 ? this.pointed : this.element.contains(e.relatedTarget) ? i : 0;
        this.select(to);
      });
      if (i > 0) {
        const colon = document.createElement('span');
        colon.className = 'colon';
        colon.textContent = ':';
        this.element.append(colon);
      }
      this.element.append(f);
      return f;
    });
    // The up-down buttons step the selected field, as on the desktop; they
    // take no focus of their own. A screen reader steps the spin buttons
    // themselves, so it is not told of these.
    const buttons = document.createElement('span');
    buttons.className = 'spin';
    buttons.setAttribute('aria-hidden', 'true');
    for (const by of [1, -1]) {
      const b = document.createElement('span');
      b.className = 'step';
      b.dataset.step = String(by);
      buttons.append(b);
    }
    this.element.append(buttons);
    // A press anywhere in the box focuses it: on a field, that field; on a
    // button, the field selected, which it steps; elsewhere, the nearest
    // field.
    this.element.addEventListener('mousedown', (e) => {
      if (e.button !== 0) return;
      e.preventDefault();  // no caret, no text selection; the field is selected instead
      const step = e.target.closest('.step');
      const to = step ? this.field : this.fieldAt(e.clientX);
      this.pointed = to;
      this.select(to);
      this.pointed = -1;
      if (step) this.step(Number(step.dataset.step));
    });
    this.element.addEventListener('wheel', (e) => {
      if (e.ctrlKey) return;  // the browser's zoom
      e.preventDefault();
      const over = e.target.closest('.field');
      const to = over ? this.fields.indexOf(over) : e.target.closest('.step') ? this.field
                                                                             : this.fieldAt(e.clientX);
      if (to !== this.field || document.activeElement !== this.fields[to]) this.select(to);
      const unit = e.deltaMode === 1 ? 33 : e.deltaMode === 2 ? 100 : 1;
      this.wheel += e.deltaY * unit;
      // A notch of a mouse's wheel is a step; a touchpad's travel, by the notch's length.
      while (Math.abs(this.wheel) >= 50) {
        const by = this.wheel < 0 ? 1 : -1;
        this.wheel += by * 100;
        if (Math.abs(this.wheel) < 50) this.wheel = 0;
        this.step(by);
      }
    }, {passive: false});
    this.show();
  }

  static largest(field) {
    return field === 0 ? 23 : 59;
  }

  // The field nearest to a point across the box.
  fieldAt(x) {
    let best = 0, distance = Infinity;
    this.fields.forEach((f, i) => {
      const r = f.getBoundingClientRect();
      const d = x < r.left ? r.left - x : x > r.right ? x - r.right : 0;
      if (d < distance) [best, distance] = [i, d];
    });
    return best;
  }

  // The time shown, set by the program: no edit by the user.
  set(milliseconds) {
    const s = Math.floor(milliseconds / 1000);
    this.values = [Math.floor(s / 3600) % 24, Math.floor(s / 60) % 60, s % 60];
    this.show();
  }

  milliseconds() {
    return ((this.values[0] * 60 + this.values[1]) * 60 + this.values[2]) * 1000;
  }

  select(field) {
    this.field = field;
    this.typed = 0;
    this.fields.forEach((f, i) => (f.tabIndex = i === field ? 0 : -1));
    this.selecting = true;
    if (document.activeElement !== this.fields[field]) this.fields[field].focus();
    this.selecting = false;
  }

  show() {
    this.fields.forEach((f, i) => {
      const text = String(this.values[i]).padStart(2, '0');
      if (f.textContent !== text) f.textContent = text;
      f.setAttribute('aria-valuenow', String(this.values[i]));
    });
  }

  change(value) {
    this.values[this.field] = value;
    this.show();
    this.edited(this.milliseconds());
  }

  // Up and Down, the buttons and the wheel: a step, round the field's range.
  step(by) {
    const range = TimePicker.largest(this.field) + 1;
    this.typed = 0;
    this.change(((this.values[this.field] + by) % range + range) % range);
  }

  // Two digits fill a field, and so does one that no second could follow
  // (a 3 in the hours); a second digit that makes no time is refused.
  type(digit) {
    const largest = TimePicker.largest(this.field);
    let value = digit;
    if (this.typed === 1) {
      value = this.first * 10 + digit;
      if (value > largest) return;
      this.typed = 2;
    } else {
      this.first = digit;
      this.typed = 1;
    }
    this.change(value);
    if (this.typed === 2 || value * 10 > largest) {
      this.typed = 0;
      if (this.field < 2) this.select(this.field + 1);
    }
  }

  // The digits typed so far go; the field shows none (zero), and the next
  // digit starts it afresh.
  clear() {
    this.typed = 0;
    this.change(0);
  }

  key(e) {
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    if (/^[0-9]$/.test(e.key)) {
      this.type(Number(e.key));
    } else if (e.key === 'ArrowUp' || e.key === 'ArrowDown') {
      this.step(e.key === 'ArrowUp' ? 1 : -1);
    } else if (e.key === 'PageUp' || e.key === 'PageDown') {
      this.step(e.key === 'PageUp' ? 10 : -10);
    } else if (e.key === 'Home' || e.key === 'End') {
      this.typed = 0;
      this.change(e.key === 'Home' ? 0 : TimePicker.largest(this.field));
    } else if (e.key === 'Backspace' || e.key === 'Delete') {
      this.clear();
    } else if (e.key === 'ArrowLeft' && this.field > 0) {
      this.select(this.field - 1);
    } else if (e.key === 'ArrowRight' && this.field < 2) {
      this.select(this.field + 1);
    } else if (e.key === 'Tab' || e.key === 'Escape' || e.key === 'Enter' || /^F\d+$/.test(e.key)) {
      return;  // the page's: the focus moves on, the form's keys
    } else if (e.key.length === 1 || e.key === 'ArrowLeft' || e.key === 'ArrowRight') {
      // No other character is typed into a field, and the caret stays.
    } else {
      return;
    }
    e.preventDefault();
  }

  // What an on-screen keyboard (or a paste, or a dictation) would write
  // into the field: its digits are typed, its deletions clear the field,
  // and the field's text stays the picker's own.
  input(e) {
    e.preventDefault();
    if (e.inputType.startsWith('delete')) return this.clear();
    const text = e.data ?? e.dataTransfer?.getData('text/plain') ?? '';
    for (const c of text) if (c >= '0' && c <= '9') this.type(Number(c));
  }
}
