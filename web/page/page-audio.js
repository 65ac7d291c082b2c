// Web Audio for the engine: a node that asks the engine for each block of samples. Browsers
// let sound start only after the player's first key or tap, so start() is called then.
"use strict";
const PageAudio = (() => {
  const kBlock = 4096;  // samples per block: about 93 ms at 44,100 Hz, 11 calls a second
  let engine = null, rate = 0, context = null, gain = null, buffer = 0, muted = false;
  let paused = true, rest = 0;  // the engine's device opens paused; rest: the timer to suspend
  const stats = { blocks: 0, peak: 0 };  // what the engine gave since it was attached

  // The context outlives the games: once the player has allowed sound, the next game
  // plays it too.
  function attach(module, sampleRate) {
    if (context && sampleRate !== rate) { context.close().catch(() => {}); context = null; }
    engine = module;
    rate = sampleRate;
    paused = true;
    buffer = 0;  // a block in the last engine's memory is not this one's
    stats.blocks = stats.peak = 0;
    if (context) context.suspend().catch(() => {});
  }

  function detach(module) {
    if (engine !== module) return;
    engine = null;
    buffer = 0;
    if (context) context.suspend().catch(() => {});
  }

  function start() {
    if (!engine || !rate) return;
    if (context) {
      if (!paused && context.state === "suspended") context.resume().catch(() => {});
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try { context = new Context({ sampleRate: rate }); } catch (e) { context = new Context(); }
    const node = context.createScriptProcessor(kBlock, 0, 1);
    const step = rate / context.sampleRate;  // 1 unless the browser refused the engine's rate
    const source = new Int16Array(Math.ceil(kBlock * step) + 1);
    node.onaudioprocess = (ev) => {
      const out = ev.outputBuffer.getChannelData(0);
      if (!engine) { out.fill(0); return; }
      const n = Math.ceil(out.length * step);
      if (!buffer) buffer = engine._malloc(source.length * 2);
      engine._web_audio_fill(buffer, n * 2);
      source.set(new Int16Array(engine.HEAPU8.buffer, buffer, n));
      let peak = 0;
      for (let i = 0; i < out.length; ++i) {
        const v = source[Math.floor(i * step)];
        out[i] = v / 32768;
        peak = Math.max(peak, Math.abs(v));
      }
      stats.blocks++;
      stats.peak = Math.max(stats.peak, peak);
    };
    gain = context.createGain();
    gain.gain.value = muted ? 0 : 1;
    node.connect(gain);
    gain.connect(context.destination);
    if (paused) context.suspend().catch(() => {});
    else if (context.state === "suspended") context.resume().catch(() => {});
  }

  // The engine pauses its device when no sound plays. The context rests a little later, so
  // that the last block still sounds, and wakes at once when a sound starts.
  function pause(on) {
    paused = on;
    clearTimeout(rest);
    if (!context) return;
    if (on) rest = setTimeout(() => { if (paused && context) context.suspend().catch(() => {}); }, 300);
    else context.resume().catch(() => {});
  }

  function setMuted(on) {
    muted = on;
    if (gain) gain.gain.value = on ? 0 : 1;
  }

  return { attach, detach, start, pause, setMuted, stats, get muted() { return muted; },
           get state() { return context ? context.state : "none"; },
           get volume() { return gain ? gain.gain.value : null; } };
})();
