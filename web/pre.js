// Joined to the front of tessera.js. SDL's audio start-up asks the runtime to resume its
// AudioContext once the person presses a key or clicks (browsers allow sound only after one);
// this Emscripten has no such helper, so the page supplies it. The context is also kept on
// Module so the page can pause the sound while it is hidden.
function autoResumeAudioContext(ctx) {
  Module.tesseraAudioContext = ctx;
  var events = ['keydown', 'mousedown', 'pointerdown', 'touchstart'];
  var resume = function () {
    if (ctx.state === 'running' || document.hidden) return;
    ctx.resume().then(function () {
      if (ctx.state !== 'running') return;
      events.forEach(function (e) { document.removeEventListener(e, resume, true); });
    });
  };
  events.forEach(function (e) { document.addEventListener(e, resume, true); });
}

// SDL's audio code calls the runtime's dynCall, which this Emscripten leaves out unless asked.
function dynCall(sig, ptr, args) {
  return wasmTable.get(ptr).apply(null, args || []);
}
