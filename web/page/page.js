// The page: starts the engine on a game, lays out its screen, takes the keys and taps,
// keeps the saves in the browser and shows what went wrong in plain words.
"use strict";
(() => {
  const params = new URLSearchParams(location.search);
  const embed = params.get("embed") === "1";
  const fixedScale = Math.max(0, Math.floor(Number(params.get("scale")) || 0));
  const aspect = params.get("aspect") !== "0";
  const $ = (id) => document.getElementById(id);
  const canvas = $("screen"), stage = $("stage"), message = $("message");
  // Opaque and desynchronised: the browser may put each change on the screen without
  // composing the page around it, which cost a third of a waiting room's CPU.
  const context2d = canvas.getContext("2d", { alpha: false, desynchronized: true });
  const image = context2d.createImageData(320, 200);

  // What tests and the live region read: the state of the run and the windows shown.
  const page = (window.tarnwickPage = { state: "loading", status: null, windows: [], game: null });
  const live = document.createElement("div");
  live.setAttribute("aria-live", "polite");
  live.style.cssText = "position:absolute;width:1px;height:1px;overflow:hidden;clip:rect(0 0 0 0)";
  document.body.appendChild(live);

  if (embed) document.body.classList.add("embed");
  if (embed && fixedScale === 1 && !aspect) document.body.classList.add("exact");

  // ---- The screen's size: whole multiples where they fit, else smoothly smaller ----
  function layout() {
    const rowScale = aspect ? 1.2 : 1;  // 4:3: rows 1.2 times as tall
    let w, h;
    if (fixedScale) {
      w = 320 * fixedScale;
      h = Math.round(200 * rowScale * fixedScale);
    } else {
      const r = stage.getBoundingClientRect();
      const fit = Math.min(r.width / 320, r.height / (200 * rowScale));
      const n = fit >= 1 ? Math.floor(fit) : fit;
      w = Math.floor(320 * n);
      h = Math.floor(200 * rowScale * n);
    }
    canvas.classList.toggle("smooth", !fixedScale && w < 320);
    canvas.style.width = w + "px";
    canvas.style.height = h + "px";
  }
  window.addEventListener("resize", layout);
  document.addEventListener("fullscreenchange", layout);
  layout();

  function show(text, kind = "error", buttons = []) {
    message.textContent = text;
    message.className = kind === "info" ? "info" : "";
    for (const [label, action] of buttons) {
      const b = document.createElement("button");
      b.textContent = label;
      b.type = "button";
      b.style.marginTop = "0.8em";
      b.style.marginRight = "0.6em";
      b.onclick = action;
      message.appendChild(document.createElement("br"));
      message.appendChild(b);
    }
    message.hidden = false;
  }
  function hide() { message.hidden = true; }

  // ---- The engine: one instance a game ----
  let engine = null, ended = null, lastGame = null, tone = null;
  let lines = [];  // what the engine printed since the game loop began
  // The game's folder keeps the game's name, which names its saves when it sets no id.
  const folderName = (name) => (name && name !== "." && name !== ".." ? name : "game");
  const soundMode = () => params.get("sound") || localStorage.getItem("tarnwick.sound") || "sample";

  function syncSaves() {
    if (!engine) return Promise.resolve();
    const e = engine;
    return new Promise((done) => e.FS.syncfs(false, () => done()));
  }

  async function stop() {
    if (!engine) return;
    engine._web_quit();
    await ended;
  }

  async function run(game) {
    await stop();
    hide();
    lastGame = game;
    context2d.fillStyle = "#000";  // nothing of the game before stays on the screen
    context2d.fillRect(0, 0, 320, 200);
    page.state = "loading";
    page.windows = [];
    page.game = game.name;
    lines = [];
    let loop = false;
    const keep = (text) => {
      if (text.startsWith("JUMPING TO GAME LOOP")) loop = true;
      else if (text.startsWith("Waiting for")) return;  // the shutdown's own report
      else if (loop || text.startsWith("tarnwick:")) lines.push(text);
      if (lines.length > 12) lines.shift();
    };
    let finish;
    ended = new Promise((done) => (finish = done));
    if (!tone) tone = fetch("tone50.pcm").then((r) => (r.ok ? r.arrayBuffer() : null)).catch(() => null);
    const toneBytes = await tone;
    const instance = await createTarnwick({
      print: keep,
      printErr: keep,
      // The engine's whole RGBA image lies at ptr; the rectangle (x, y, w, h) changed.
      twPresent(ptr, x, y, w, h) {
        const heap = instance.HEAPU8;
        for (let row = y; row < y + h; ++row) {
          const at = (row * 320 + x) * 4;
          image.data.set(heap.subarray(ptr + at, ptr + at + w * 4), at);
        }
        context2d.putImageData(image, 0, 0, x, y, w, h);
      },
      twTitle(name) { if (!embed) document.title = `Tarnwick - ${name}`; },
      twWindow(text) {
        page.windows.push(text);
        live.textContent = text.replace(/\n|\\n/g, " ");
      },
      twSaves(dir) { page.saves = dir; },
      twAudioOpen(rate) { PageAudio.attach(instance, rate); },
      twAudioPause(on) { PageAudio.pause(on); },
      twEnded(status) {
        page.status = status;
        page.state = status === 0 ? "ended" : "error";
        PageAudio.detach(instance);
        syncSaves().then(() => {
          if (engine === instance) engine = null;
          finish();
        });
        if (status === 0) {
          show("The game has ended.", "info", [["Play again", () => run(lastGame)]]);
        } else {
          const why = lines.filter((l) => l.trim() !== "").join("\n") || "The game stopped.";
          show(`The game could not go on (status ${status}):\n\n${why}`);
        }
      },
      onAbort(what) {
        page.state = "error";
        show(`The engine stopped: ${what}`);
        finish();
      },
    });
    engine = instance;
    const FS = instance.FS;
    // A save is written to a temporary file and renamed: either step in /saves has the
    // browser's copy brought up to date soon after, so that closing the page loses nothing.
    for (const op of ["close", "rename", "unlink"]) {
      const original = FS[op];
      FS[op] = function (...args) {
        const r = original.apply(this, args);
        const p = op === "close" ? args[0] && args[0].path : args[0];
        if (typeof p === "string" && p.startsWith("/saves/")) savesChanged();
        return r;
      };
    }
    const folder = "/games/" + folderName(game.name);
    FS.mkdirTree(folder);
    for (const f of game.files) FS.writeFile(`${folder}/${f.name}`, f.bytes);
    if (toneBytes) FS.writeFile("/tone50.pcm", new Uint8Array(toneBytes));
    FS.mkdir("/saves");
    FS.mount(instance.IDBFS, {}, "/saves");
    await new Promise((done) => FS.syncfs(true, () => done()));
    page.saves = null;  // told by the engine as the game starts, and when it sets its id
    page.state = "running";
    canvas.focus();
    instance.callMain([folder, "/saves", soundMode()]);
  }

  async function open(loader) {
    try {
      await run(await loader());
    } catch (e) {
      page.state = "error";
      show(e instanceof GameFiles.NoGame ? e.message : `The game could not be read: ${e.message}`);
    }
  }

  // ---- Keys: the engine gets every key the games use; the browser gets none of them ----
  const held = new Map();  // key code -> the name sent when it went down
  function send(name, down) {
    if (engine) engine.ccall("web_key", null, ["string", "number"], [name, down ? 1 : 0]);
  }
  const typing = (e) => e.target instanceof HTMLInputElement || e.target instanceof HTMLSelectElement;
  window.addEventListener("keydown", (e) => {
    if (typing(e) || !engine) return;  // with no game running, the keys are the browser's
    PageAudio.start();
    if (e.key === "Enter" && e.altKey) {  // as on the desktop: the full screen
      e.preventDefault();
      fullscreen();
      return;
    }
    const name = PageKeys.name(e);
    if (!name) return;
    e.preventDefault();
    held.set(e.code, name);
    send(name, true);
  });
  window.addEventListener("keyup", (e) => {
    const name = held.get(e.code);
    if (!name) return;
    e.preventDefault();
    held.delete(e.code);
    send(name, false);
  });
  const press = (name) => { send(name, true); send(name, false); };

  // ---- Touch: arrows, a line typed in a box, a tap for ENTER ----
  if (!embed && ("ontouchstart" in window || matchMedia("(pointer: coarse)").matches)) $("touch").hidden = false;
  for (const b of document.querySelectorAll("#touch [data-key]")) {
    b.addEventListener("pointerdown", (e) => { e.preventDefault(); PageAudio.start(); send(b.dataset.key, true); });
    for (const end of ["pointerup", "pointerleave", "pointercancel"])
      b.addEventListener(end, () => send(b.dataset.key, false));
  }
  $("line").addEventListener("submit", (e) => {
    e.preventDefault();
    PageAudio.start();
    const text = $("line-text").value;
    for (const c of text) if (c >= " " && c <= "~") press(c === " " ? "SPACE" : c);
    press("ENTER");
    $("line-text").value = "";
  });
  canvas.addEventListener("pointerdown", (e) => {
    PageAudio.start();
    canvas.focus();
    if (e.pointerType === "touch") press("ENTER");
  });

  // ---- The bar ----
  function fullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen().catch(() => {});
  }
  $("fullscreen").onclick = fullscreen;
  $("mute").onclick = () => {
    PageAudio.setMuted(!PageAudio.muted);
    $("mute").setAttribute("aria-pressed", String(PageAudio.muted));
    $("mute").textContent = PageAudio.muted ? "Unmute" : "Mute";
  };
  $("sound").value = soundMode();
  $("sound").onchange = () => {
    localStorage.setItem("tarnwick.sound", $("sound").value);
    if (lastGame) run(lastGame);  // the mixer is chosen when a game starts
  };
  $("open-folder").onchange = (e) => open(() => GameFiles.fromFileList(e.target.files));
  $("open-zip").onchange = (e) => e.target.files[0] && open(() => GameFiles.fromZip(e.target.files[0]));

  // The saves in the browser: the same files as the desktop's, taken out or put in.
  page.saveFiles = () => saveFiles();
  page.fs = () => (engine ? engine.FS : null);  // the engine's files, for tests
  function saveFiles() {
    if (!engine || !page.saves) return [];
    return engine.FS.readdir(page.saves).filter((n) => n !== "." && n !== ".." && !/\.txt$|\.tmp/.test(n));
  }
  function download(name) {
    const bytes = engine.FS.readFile(`${page.saves}/${name}`);
    const a = document.createElement("a");
    a.href = URL.createObjectURL(new Blob([bytes]));
    a.download = name;
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }
  $("download-save").onclick = () => {
    const names = saveFiles();
    if (names.length === 0) show("This game has no saved games in this browser yet.", "info", [["Close", hide]]);
    else if (names.length === 1) download(names[0]);
    else show("Which saved game?", "info", names.map((n) => [n, () => { hide(); download(n); }]).concat([["Close", hide]]));
  };
  $("upload-save").onchange = async (e) => {
    const file = e.target.files[0];
    e.target.value = "";
    if (!file || !engine || !page.saves) return;
    const name = file.name.replace(/[^A-Za-z0-9._-]+/g, "_");
    engine.FS.writeFile(`${page.saves}/${name}`, new Uint8Array(await file.arrayBuffer()));
    await syncSaves();
    show(`The saved game ${name} is here now: restore it from the game's restore window.`, "info", [["Close", hide]]);
  };
  let syncTimer = 0;
  function savesChanged() {
    clearTimeout(syncTimer);
    syncTimer = setTimeout(() => syncSaves().then(() => { page.savesSynced = Date.now(); }), 100);
  }
  document.addEventListener("visibilitychange", () => { if (document.hidden) syncSaves(); });

  // ---- Drag and drop of a folder or a .zip ----
  const hint = $("drop-hint");
  document.addEventListener("dragover", (e) => { e.preventDefault(); hint.hidden = false; });
  document.addEventListener("dragleave", (e) => { if (!e.relatedTarget) hint.hidden = true; });
  document.addEventListener("drop", (e) => {
    e.preventDefault();
    hint.hidden = true;
    const transfer = e.dataTransfer;
    open(() => GameFiles.fromDrop(transfer));
  });

  // ---- The game to open: ?game=PATH/ beside the page, else the demo ----
  // The page names the game it opens: demo/ here, its own folder in a published game.
  const meta = document.querySelector('meta[name="tarnwick-game"]');
  const path = params.get("game") || (meta && meta.content) || "demo/";
  const name = new URL(path, location.href).pathname.replace(/\/+$/, "").split("/").pop() || "game";
  open(async () => ({ name, files: await GameFiles.fromUrl(path) }));
})();
