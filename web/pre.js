// Joined to the front of tessera.js. SDL's audio start-up asks the runtime to resume its
// AudioContext once the person presses a key, clicks or touches (browsers allow sound only after
// one, and for a touch only once the finger lifts);
// this Emscripten has no such helper, so the page supplies it. The context is also kept on
// Module so the page can pause the sound while it is hidden.
function autoResumeAudioContext(ctx) {
  Module.tesseraAudioContext = ctx;
  var events = ['keydown', 'mousedown', 'pointerdown', 'pointerup', 'touchstart', 'touchend'];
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
