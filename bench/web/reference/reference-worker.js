// The painting timer's Worker: a tick every 5 ms; 50 times a second (or
// as often as ?fps= says) it draws a 70 x 70 area and hands it to the page.
'use strict';
var gdTimerEvents = {1: 0};
const fps = Number(new URLSearchParams(self.location.search).get('fps')) || 50;
let angle = 0, frames = 0;
setInterval(() => {
  const tick = ++gdTimerEvents[1];
  angle += 0.01;
  if (Math.floor(tick * 5 * fps / 1000) === frames) return;
  frames = Math.floor(tick * 5 * fps / 1000);
  const bytes = new Uint8ClampedArray(70 * 70 * 4);
  const shade = (Math.sin(angle) * 127 + 128) | 0;
  for (let i = 0; i < bytes.length; i += 4) {
    bytes[i] = shade;
    bytes[i + 1] = 0;
    bytes[i + 2] = 128;
    bytes[i + 3] = 255;
  }
  postMessage({bytes, x: 115, y: 114}, [bytes.buffer]);
}, 5);
