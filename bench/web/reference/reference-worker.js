// The painting timer's Worker: a tick every 5 ms; every fourth one draws a
// 70 x 70 area and hands it to the page (50 a second).
'use strict';
var gdTimerEvents = {1: 0};
let angle = 0;
setInterval(() => {
  ++gdTimerEvents[1];
  angle += 0.01;
  if (gdTimerEvents[1] % 4) return;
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
