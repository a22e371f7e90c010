// The painting timer's page: copies each area in as it arrives and paints
// the latest at the display's next frame.
'use strict';
const context = document.querySelector('canvas').getContext('2d', {alpha: false});
let latest = null, scheduled = false;
const worker = new Worker('reference-worker.js' + location.search);
worker.onmessage = (event) => {
  latest = event.data;
  if (scheduled) return;
  scheduled = true;
  requestAnimationFrame(() => {
    scheduled = false;
    context.putImageData(new ImageData(latest.bytes, 70, 70), latest.x, latest.y);
  });
};
