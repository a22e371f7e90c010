// The form's time picker on the page: a 24-hour HH:mm:ss editor of three
// fields, typed as on the desktop whatever the browser's locale (the
// browser's own time input shows 12 hours in some): a click selects a
// field, digits fill it and move on to the next, Up and Down step it, Left
// and Right choose another. One Tab stop, the selected field.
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
      f.tabIndex = i === 0 ? 0 : -1;
      f.addEventListener('mousedown', (e) => {
        e.preventDefault();  // no text selection; the field is selected instead
        this.select(i);
      });
      f.addEventListener('keydown', (e) => this.key(e));
      // Tab brings the focus to the hours, as a desktop picker does.
      f.addEventListener('focus', (e) => {
        if (this.selecting) return;
        this.select(this.element.contains(e.relatedTarget) ? i : 0);
      });
      if (i > 0) this.element.append(':');
      this.element.append(f);
      return f;
    });
    this.show();
  }

  static largest(field) {
    return field === 0 ? 23 : 59;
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

  key(e) {
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    const range = TimePicker.largest(this.field) + 1;
    if (/^[0-9]$/.test(e.key)) {
      this.type(Number(e.key));
    } else if (e.key === 'ArrowUp' || e.key === 'ArrowDown') {
      this.typed = 0;
      this.change((this.values[this.field] + (e.key === 'ArrowUp' ? 1 : range - 1)) % range);
    } else if (e.key === 'ArrowLeft' && this.field > 0) {
      this.select(this.field - 1);
    } else if (e.key === 'ArrowRight' && this.field < 2) {
      this.select(this.field + 1);
    } else {
      return;
    }
    e.preventDefault();
  }
}
