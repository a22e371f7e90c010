// The test program's lines (GoogleTest's output) go to the page as they
// come, in a message of their own each, for the browser test to show.
Module.print = function (text) {
  postMessage([['contractPrint', text]]);
};
Module.printErr = Module.print;
