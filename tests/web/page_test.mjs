// The page in headless Chromium, played as a player would and checked against the desktop
// build: the demo's screens equal the headless program's screenshots at the same keys, a
// save outlives a reload, ?game= opens a game, and a folder that is no game says so.
// node page_test.mjs WEB_OUT NATIVE_BUILD          (ONLY=TEXT: the checks whose names hold TEXT)
import { spawnSync } from "node:child_process";
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, renameSync, rmSync, statSync, truncateSync, writeFileSync } from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { Browser } from "./cdp.mjs";
import { pngPixels } from "./png_pixels.mjs";

const [webOut, build] = process.argv.slice(2).map((p) => path.resolve(p));
const work = mkdtempSync(path.join(os.tmpdir(), "tarnwick-page-"));

const pixelsOf = (shot) => shot.subarray(shot.indexOf(":") + 1);

// ---- The desktop program's screens at the keys the page will be given ----
const steps = [
  { name: "title", script: "wait 20" },
  { name: "meadow", script: "key SPACE\nwait 105", keys: ["SPACE"] },
  { name: "answer", modal: true, script: "type look\nkey ENTER\nwait 1", keys: ["type:look", "ENTER"] },
  { name: "menu", modal: true, script: "key ENTER\nwait 1\nkey ESC\nwait 1", keys: ["ENTER", "ESC"] },
  { name: "saved", modal: true, script: "key ENTER\nwait 1\nkey DOWN\nkey DOWN\nkey ENTER\ntype On the moor\nkey ENTER\nwait 5",
    keys: ["ENTER", "DOWN", "DOWN", "ENTER", "type:On the moor", "ENTER"] },
];
const restoreSteps = [
  steps[0], steps[1],
  { name: "restore", modal: true, script: "key ESC\nwait 1\nkey DOWN\nkey ENTER\nwait 1", keys: ["ESC", "DOWN", "ENTER"] },
];
function nativeShots(list, dir, saves = "../saves", game = `${webOut}/demo`) {
  mkdirSync(dir, { recursive: true });
  const script = list.map((s) => `${s.script}\nshot ${s.name}.png`).join("\n") + "\nquit\n";
  writeFileSync(path.join(dir, "script.txt"), script);
  const r = spawnSync(`${build}/tarnwick`, ["--headless", "--save-dir", saves, "--script", "script.txt", game],
                      { cwd: dir, encoding: "latin1" });
  if (r.status !== 0) throw new Error(`the desktop program failed:\n${r.stderr}`);
  const windows = r.stderr.split("\n").filter((l) => l.startsWith("window: ")).map((l) => l.slice(8));
  const shots = Object.fromEntries(list.map((s) => [s.name, pngPixels(readFileSync(path.join(dir, `${s.name}.png`)))]));
  return { shots, windows };
}
const first = nativeShots(steps, path.join(work, "native-1"));
const second = nativeShots(restoreSteps, path.join(work, "native-2"));  // sees the first run's save
// A save brought from the desktop into another slot: the restore window lists both.
mkdirSync(path.join(work, "saves-uploaded"));
cpSync(path.join(work, "saves", "slot3.sav"), path.join(work, "saves-uploaded", "slot3.sav"));
cpSync(path.join(work, "saves", "slot3.sav"), path.join(work, "slot7.sav"));
cpSync(path.join(work, "slot7.sav"), path.join(work, "saves-uploaded", "slot7.sav"));
const uploaded = nativeShots(restoreSteps, path.join(work, "native-4"), "../saves-uploaded");
if (pixelsOf(uploaded.shots.restore).equals(pixelsOf(second.shots.restore)))
  throw new Error("the restore window looks the same with the uploaded save as without it");
// What moves by itself on the meadow (the player's figure cycles its cels): four cycles in a row.
const still = [steps[0], steps[1], ...[1, 2, 3, 4].map((n) => ({ name: `cycle${n}`, script: "wait 1" }))];
const cycles = nativeShots(still, path.join(work, "native-3")).shots;
const moving = Buffer.alloc(64000);
for (const n of [2, 3, 4]) {
  const a = pixelsOf(cycles.cycle1), b = pixelsOf(cycles[`cycle${n}`]);
  for (let i = 0; i < 64000; ++i)
    if (a[3 * i] !== b[3 * i] || a[3 * i + 1] !== b[3 * i + 1] || a[3 * i + 2] !== b[3 * i + 2]) moving[i] = 1;
}
if (!moving.includes(1)) throw new Error("nothing moves on the meadow: the still screens need no mask");

// Pages before the saves were filed by the game's id kept every game's files in a folder
// named "game", and a game that set no id was saved as "game". The demo without its id,
// saved by the desktop program from such a folder, gives that save; restored there, the
// desktop shows what the page must show restoring it in the same game beside the page.
const noIdSource = path.join(work, "noid-src");
cpSync(new URL("../../games/demo", import.meta.url).pathname, noIdSource, { recursive: true });
const logic0 = path.join(noIdSource, "logic", "0.tws");
writeFileSync(logic0, readFileSync(logic0, "latin1").replace(/^\s*set\.game\.id\("demo"\);\s*$/m, ""), "latin1");
const oldFolder = path.join(work, "old", "game");
for (const out of [oldFolder, path.join(work, "games", "noid")])
  if (spawnSync(`${build}/tarnwick-build`, [noIdSource, out]).status !== 0) throw new Error("the demo without its id did not build");
const restoreChosen = [...restoreSteps, { name: "restored", modal: true, script: "key ENTER\nwait 5", keys: ["ENTER"] }];
nativeShots(steps, path.join(work, "native-old"), "../saves-old", oldFolder);
const unnamedSave = readFileSync(path.join(work, "saves-old", "slot3.sav"));
const oldRestore = nativeShots(restoreChosen, path.join(work, "native-old-restore"), "../saves-old", oldFolder);
if (oldRestore.windows.some((w) => w.includes("not restored"))) throw new Error("the desktop refused the save in its own folder");
// The demo's own save recorded as "game": the demo sets its id, so it is another game's.
function recordedAs(save, id) {
  const at = 8 + 2;  // after the magic and the version: the id's length and bytes
  const head = Buffer.alloc(2);
  head.writeUInt16LE(id.length);
  const body = Buffer.concat([save.subarray(0, at), head, Buffer.from(id, "latin1"), save.subarray(at + 2 + save.readUInt16LE(at), save.length - 4)]);
  let crc = ~0;
  for (const b of body) { crc ^= b; for (let k = 0; k < 8; ++k) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1)); }
  const tail = Buffer.alloc(4);
  tail.writeUInt32LE(~crc >>> 0);
  return Buffer.concat([body, tail]);
}

// ---- Games beside the page: one in upper-case names, a folder of none, a damaged one ----
const games = path.join(work, "games");
mkdirSync(path.join(games, "nothing"), { recursive: true });
writeFileSync(path.join(games, "nothing", "readme.txt"), "no game here\n");
const fixture = path.join(games, "upper");
if (spawnSync(`${build}/tarnwick-fixture`, [fixture]).status !== 0) throw new Error("tarnwick-fixture failed");
for (const n of readdirSync(fixture)) renameSync(path.join(fixture, n), path.join(fixture, n.toUpperCase()));
cpSync(path.join(webOut, "demo"), path.join(games, "damaged"), { recursive: true });
cpSync(path.join(webOut, "demo"), path.join(games, "renamed"), { recursive: true });  // its id: demo
truncateSync(path.join(games, "damaged", "vol.0"), 40);

// The fixture as a player may have it: a folder, and a .zip of a folder in it with names
// in mixed case, some members deflated and some stored.
const zipPath = path.join(work, "Packed.zip");
const zipped = spawnSync("python3", ["-c", `
import os, sys, zipfile
src, out = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(out, "w") as z:
    for i, n in enumerate(sorted(os.listdir(src))):
        z.write(os.path.join(src, n), "Packed Game/" + (n.upper() if i % 2 else n),
                zipfile.ZIP_DEFLATED if i % 2 == 0 else zipfile.ZIP_STORED)
`, path.join(games, "upper"), zipPath], { encoding: "utf8" });
if (zipped.status !== 0) throw new Error(`the .zip was not made:\n${zipped.stderr}`);

// ---- A static server on the loopback address ----
const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm" };
const server = http.createServer((req, res) => {
  const url = decodeURIComponent(new URL(req.url, "http://x").pathname);
  const file = url.startsWith("/games/") ? path.join(games, url.slice(7)) : path.join(webOut, url);
  if (file.includes("..") || !existsSync(file) || !statSync(file).isFile()) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
  res.end(readFileSync(file));
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const base = `http://127.0.0.1:${server.address().port}/`;

// ---- The checks ----
const browser = await Browser.launch();
const problems = [];
browser.on((m) => { if (m.method === "Runtime.exceptionThrown") problems.push(JSON.stringify(m.params.exceptionDetails.exception?.description)); });
const keys = { ENTER: ["Enter", "Enter", 13, "\r"], ESC: ["Escape", "Escape", 27], SPACE: [" ", "Space", 32, " "],
               DOWN: ["ArrowDown", "ArrowDown", 40], UP: ["ArrowUp", "ArrowUp", 38] };
async function press(list) {
  for (const k of list) {
    if (k.startsWith("type:")) await browser.type(k.slice(5));
    else await browser.key(...keys[k]);
    await new Promise((r) => setTimeout(r, 150));  // the game takes one key a cycle
  }
}
const canvasPixels = `(() => { const c = document.getElementById("screen");
  const d = c.getContext("2d").getImageData(0, 0, 320, 200).data; let s = "";
  for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]); return btoa(s); })()`;
// Waits until the canvas shows exactly the desktop program's screen. Once a window waits
// for the player, the game stands still where real time had taken it, which may not be
// where the cycles of the headless run did (the figure may show another cel): such a step
// is compared where the desktop's screen changed from the step before, the pixels it drew,
// but for those that move by themselves.
async function screenIs(shot, what, before) {
  const want = pixelsOf(shot);
  const mask = before ? pixelsOf(before) : null;
  const counts = (i) => !mask || (!moving[i / 3] && (mask[i] !== want[i] || mask[i + 1] !== want[i + 1] || mask[i + 2] !== want[i + 2]));
  const same = (got) => {
    for (let i = 0; i < want.length; i += 3)
      if (counts(i) && (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2])) return false;
    return true;
  };
  const end = Date.now() + 20000;
  let got;
  while (Date.now() < end) {
    got = Buffer.from(await browser.eval(canvasPixels), "base64");
    if (same(got)) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  let differ = 0, x0 = 320, y0 = 200, x1 = -1, y1 = -1;
  for (let i = 0; i < want.length; i += 3) {
    if (!counts(i) || (want[i] === got[i] && want[i + 1] === got[i + 1] && want[i + 2] === got[i + 2])) continue;
    ++differ;
    const x = (i / 3) % 320, y = Math.floor(i / 3 / 320);
    x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
  }
  writeFileSync(path.join(work, `${what}.page.rgb`), got);
  throw new Error(`${what}: ${differ} pixels differ from the desktop program's screen, in (${x0},${y0})-(${x1},${y1})`);
}

const checks = [];
const check = (name, body) => checks.push({ name, body });
const exact = `${base}index.html?embed=1&scale=1&aspect=0`;

check("the demo's screens follow the keys as on the desktop, and a save is kept", async () => {
  await browser.navigate(exact);
  const box = await browser.eval(`JSON.stringify(document.getElementById("screen").getBoundingClientRect())`);
  const r = JSON.parse(box);
  if (r.x !== 0 || r.y !== 0 || r.width !== 320 || r.height !== 200) throw new Error(`the exact screen lies at ${box}`);
  // The canvas this browser shows for the least work: opaque and desynchronised (a composed
  // canvas made a waiting room cost about twice as much).
  const made = await browser.eval(`(() => { const a = document.getElementById("screen").getContext("2d").getContextAttributes();
    return [a.alpha, a.desynchronized].join(); })()`);
  if (made !== "false,true") throw new Error(`the canvas is made with alpha,desynchronized = ${made}`);
  let windows = 0;
  for (const [n, s] of steps.entries()) {
    if (s.keys) await press(s.keys);
    await screenIs(first.shots[s.name], s.name, s.modal ? first.shots[steps[n - 1].name] : null);
    if (s.name === "answer") {
      await browser.until("tarnwickPage.windows.length > 0", 5000, "the answer's window text");
      // The desktop program writes a window's line breaks as \n.
      const text = (await browser.eval("tarnwickPage.windows[tarnwickPage.windows.length - 1]")).replace(/\n/g, "\\n");
      if (!first.windows.includes(text)) throw new Error(`the window says ${JSON.stringify(text)}, not one of the desktop's`);
      windows++;
    }
  }
  if (!windows) throw new Error("no answer window was checked");
  await browser.until("tarnwickPage.savesSynced && tarnwickPage.saveFiles().length > 0", 5000, "the save in IndexedDB");
});

check("the save is there after a reload, in the restore window", async () => {
  await browser.navigate(exact);
  await browser.until(`tarnwickPage.state === "running"`);
  const files = await browser.eval("tarnwickPage.saveFiles()");
  if (files.length !== 1) throw new Error(`saves after the reload: ${JSON.stringify(files)}`);
  for (const [n, s] of restoreSteps.entries()) {
    if (s.keys) await press(s.keys);
    await screenIs(second.shots[s.name], s.name, s.modal ? second.shots[restoreSteps[n - 1].name] : null);
  }
});

check("Download save gives the browser's save, and an uploaded one is restored from", async () => {
  const downloads = path.join(work, "downloads");
  mkdirSync(downloads);
  await browser.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  await browser.eval(`document.getElementById("download-save").click()`);
  const end = Date.now() + 10000;
  while (!existsSync(path.join(downloads, "slot3.sav")) && Date.now() < end) await new Promise((r) => setTimeout(r, 100));
  const got = existsSync(path.join(downloads, "slot3.sav")) ? readFileSync(path.join(downloads, "slot3.sav")) : Buffer.alloc(0);
  if (!got.includes("On the moor")) throw new Error(`the download is not the save: ${got.length} bytes`);
  await browser.setFiles("#upload-save", [path.join(work, "slot7.sav")]);
  await browser.until(`tarnwickPage.saveFiles().includes("slot7.sav") && tarnwickPage.savesSynced`, 5000, "the upload");
  await browser.navigate(exact);
  await browser.until(`tarnwickPage.state === "running"`);
  for (const [n, s] of restoreSteps.entries()) {
    if (s.keys) await press(s.keys);
    await screenIs(uploaded.shots[s.name], s.name, s.modal ? uploaded.shots[restoreSteps[n - 1].name] : null);
  }
});

// A window that waits for a key leaves the page asleep until the key comes (the old wait
// woke it every 30 ms to look), and one that closes by itself wakes it once a 50 ms tick
// (it woke every 10 ms).
check("windows waiting for a key wake the page only when the key comes or their time is up", async () => {
  await browser.navigate(exact);
  await browser.until(`tarnwickPage.state === "running"`);
  await browser.eval(`window.wakes = 0; { const set = window.setTimeout; window.setTimeout = (...a) => { ++wakes; return set(...a); }; }`);
  const wakesOver = async (ms) => {
    await browser.eval("wakes = 0");
    await new Promise((r) => setTimeout(r, ms));
    return browser.eval("wakes");
  };
  await screenIs(first.shots.title, "title");
  await press(["SPACE"]);
  await browser.until("tarnwickPage.windows.length > 0", 5000, "the welcome window, which closes by itself");
  const timed = await wakesOver(1000);
  if (timed > 30) throw new Error(`the page woke ${timed} times in 1 s of the welcome window`);
  await screenIs(first.shots.meadow, "meadow");
  await press(["type:look", "ENTER"]);
  await browser.until("tarnwickPage.windows.length > 1", 5000, "the answer's window");
  await new Promise((r) => setTimeout(r, 300));
  const wakes = await wakesOver(2000);
  if (wakes > 8) throw new Error(`the page woke ${wakes} times in 2 s of waiting`);
  await press(["ENTER"]);
  await screenIs(first.shots.meadow, "meadow after the window", null);
});

check("the demo published with tarnwick-build --web plays from its own folder", async () => {
  await browser.navigate(`${base}demo/index.html?embed=1&scale=1&aspect=0`);
  await browser.until(`tarnwickPage.state === "running" && tarnwickPage.game === "demo"`);
  await screenIs(first.shots.title, "published title");
});

// A game's saves are filed by the id it sets, as on the desktop; saves that pages before
// kept under the game's folder name are found there and listed with the id's.
check("saves follow the game's id, and those kept under its folder's name are still listed", async () => {
  const renamed = `${base}index.html?game=games/renamed/`;
  await browser.navigate(renamed);
  await browser.until(`tarnwickPage.state === "running" && tarnwickPage.saves === "/saves/demo"`, 20000, "the id's save folder");
  const save = readFileSync(path.join(work, "saves", "slot3.sav")).toString("base64");
  await browser.eval(`(async () => { const FS = tarnwickPage.fs();
    try { FS.mkdir("/saves/renamed"); } catch (e) { /* made as the game started */ }
    FS.writeFile("/saves/renamed/slot5.sav", Uint8Array.from(atob("${save}"), (c) => c.charCodeAt(0)));
    await new Promise((done) => FS.syncfs(false, done)); })()`);
  if ((await browser.eval("tarnwickPage.saveFiles()")).includes("slot5.sav")) throw new Error("the folder name's save is listed before it was looked for");
  await browser.navigate(renamed);
  await browser.until(`tarnwickPage.state === "running" && tarnwickPage.saves === "/saves/demo" && tarnwickPage.saveFiles().includes("slot5.sav")`,
                      20000, "the save kept under the folder's name, in the id's folder");
  const copied = await browser.eval(`btoa(String.fromCharCode(...tarnwickPage.fs().readFile("/saves/demo/slot5.sav")))`);
  if (copied !== save) throw new Error("the save found is not the one kept");
});

// A save that pages before recorded as "game" is restored by a game that sets no id, and
// refused, as another game's, by one that sets an id, even in the folder of that name.
const unnamedCases = [
  { what: "a game that sets no id restores it", url: `${exact}&game=games/noid/`, folder: "/saves/noid", save: unnamedSave,
    restores: true, shots: oldRestore.shots },
  { what: "a game that sets an id refuses it", url: exact, folder: "/saves/demo", save: recordedAs(readFileSync(path.join(work, "saves", "slot3.sav")), "game"),
    shots: { title: first.shots.title, meadow: first.shots.meadow } },
];
for (const c of unnamedCases) {
  check(`a save recorded as "game" by pages before: ${c.what}`, async () => {
    await browser.navigate(c.url);
    await browser.until(`tarnwickPage.state === "running" && tarnwickPage.saves === ${JSON.stringify(c.folder)}`, 20000, "the save folder");
    // Alone in the folder: with none of the game's own, the restore window lists it and says
    // why it is refused.
    await browser.eval(`(async () => { const FS = tarnwickPage.fs(), dir = ${JSON.stringify(c.folder)};
      for (const n of FS.readdir(dir)) if (n !== "." && n !== "..") FS.unlink(dir + "/" + n);
      FS.writeFile(dir + "/slot3.sav", Uint8Array.from(atob("${c.save.toString("base64")}"), (ch) => ch.charCodeAt(0)));
      await new Promise((done) => FS.syncfs(false, done)); })()`);
    await browser.navigate(c.url);
    await browser.until(`tarnwickPage.state === "running"`);
    for (const [n, s] of restoreChosen.entries()) {
      if (s.keys) await press(s.keys);
      if (c.shots[s.name]) await screenIs(c.shots[s.name], s.name, s.modal ? c.shots[restoreChosen[n - 1].name] : null);
    }
    const refusal = "tarnwickPage.windows.some((w) => w.includes(\"It is a save of another game\"))";
    if (c.restores && (await browser.eval(refusal))) throw new Error("the save was refused");
    if (!c.restores) await browser.until(refusal, 5000, "the refusal");
  });
}

// The title's tune through Web Audio with either mixer, once a click has allowed sound.
for (const sound of ["sample", "chip"]) {
  check(`the title's tune plays through Web Audio with the ${sound} mixer after a click`, async () => {
    await browser.navigate(`${exact}&sound=${sound}`);
    await browser.until(`tarnwickPage.state === "running"`);
    if ((await browser.eval("PageAudio.state")) !== "none") throw new Error("sound started before the player did anything");
    await screenIs(first.shots.title, "title");
    for (const type of ["mousePressed", "mouseReleased"])
      await browser.page("Input.dispatchMouseEvent", { type, x: 160, y: 100, button: "left", clickCount: 1 });
    await browser.until(`PageAudio.state === "running" && PageAudio.stats.peak > 1000`, 10000, "the tune");
  });
}

check("?game= opens a game whose files have upper-case names", async () => {
  await browser.navigate(`${base}index.html?game=games/upper/`);
  await browser.until(`tarnwickPage.state === "running" && tarnwickPage.game === "upper"`);
  await browser.until(`(() => { const d = document.getElementById("screen").getContext("2d").getImageData(0, 0, 320, 200).data;
    let n = 0; for (let i = 0; i < d.length; i += 4) if (d[i] | d[i + 1] | d[i + 2]) ++n; return n > 10000; })()`, 10000, "the fixture's picture");
});

// On a touch screen: a tap is ENTER (any key leaves the title), the box sends a typed line,
// and the arrow buttons are the arrow keys.
check("touch: a tap, a line sent from the box and the arrows reach the game", async () => {
  await browser.page("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 1 });
  try {
    await browser.navigate(`${base}index.html?scale=1&aspect=0`);
    await browser.until(`tarnwickPage.state === "running" && !document.getElementById("touch").hidden`, 20000, "the touch controls");
    const at = JSON.parse(await browser.eval(`JSON.stringify(document.getElementById("screen").getBoundingClientRect())`));
    await screenIs(first.shots.title, "title");
    const tap = async (x, y) => {
      await browser.page("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
      await browser.page("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    };
    await tap(at.x + 160, at.y + 100);
    await screenIs(first.shots.meadow, "meadow");
    await browser.eval(`document.getElementById("line-text").value = "look"; document.querySelector("#line button").click()`);
    await browser.until(`tarnwickPage.windows.length > 0`, 5000, "the answer's window");
    const text = (await browser.eval("tarnwickPage.windows[tarnwickPage.windows.length - 1]")).replace(/\n/g, "\\n");
    if (!first.windows.includes(text)) throw new Error(`the window says ${JSON.stringify(text)}`);
    await new Promise((r) => setTimeout(r, 300));  // the window empties the key queue as it opens
    await tap(at.x + 160, at.y + 100);  // ENTER closes it
    await screenIs(first.shots.meadow, "meadow again", null);
    const before = await browser.eval(canvasPixels);
    const up = JSON.parse(await browser.eval(`JSON.stringify(document.querySelector('#arrows [data-key="UP"]').getBoundingClientRect())`));
    await tap(up.x + up.width / 2, up.y + up.height / 2);
    // The figure cycles its cels where it stands; walking, it leaves the rows it stood on.
    const rowsChanged = async () => {
      const a = Buffer.from(before, "base64"), b = Buffer.from(await browser.eval(canvasPixels), "base64");
      let top = 200, bottom = -1;
      for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) { const y = Math.floor(i / 960); top = Math.min(top, y); bottom = Math.max(bottom, y); }
      return bottom - top;
    };
    const end = Date.now() + 5000;
    while ((await rowsChanged()) < 24) {
      if (Date.now() > end) throw new Error("the figure did not walk up");
      await new Promise((r) => setTimeout(r, 100));
    }
  } finally {
    await browser.page("Emulation.setTouchEmulationEnabled", { enabled: false });
  }
});

// Keys the browser would take for itself (help, saving the page, scrolling, moving the
// focus, going back) are the game's: the page keeps them from the browser.
check("the keys the games use are kept from the browser", async () => {
  await browser.navigate(exact);
  await browser.until(`tarnwickPage.state === "running"`);
  await browser.eval(`window.keysTaken = []; addEventListener("keydown", (e) => keysTaken.push(e.defaultPrevented))`);
  const taken = [
    ["F1", "F1", 112], ["s", "KeyS", 83, "", 2], ["ArrowDown", "ArrowDown", 40], ["Tab", "Tab", 9, "\t"],
    ["Backspace", "Backspace", 8], [" ", "Space", 32, " "], ["F10", "F10", 121], ["Escape", "Escape", 27],
  ];
  for (const k of taken) await browser.key(...k);
  const got = await browser.eval("keysTaken");
  if (got.length !== taken.length || got.includes(false)) throw new Error(`kept from the browser: ${JSON.stringify(got)}`);
});

const opened = [
  { what: "a folder chosen with Open a game…", input: "#open-folder", files: [path.join(games, "upper")], game: "upper" },
  { what: "a .zip chosen with Open a .zip…", input: "#open-zip", files: [zipPath], game: "Packed Game" },
];
for (const o of opened) {
  check(`${o.what} runs in place of the demo`, async () => {
    await browser.navigate(`${base}index.html`);
    await browser.until(`tarnwickPage.state === "running" && tarnwickPage.game === "demo"`);
    await browser.setFiles(o.input, o.files);
    await browser.until(`tarnwickPage.state === "running" && tarnwickPage.game === ${JSON.stringify(o.game)}`, 20000, `the game ${o.game}`);
    await browser.until(`(() => { const d = document.getElementById("screen").getContext("2d").getImageData(0, 0, 320, 200).data;
      let n = 0; for (let i = 0; i < d.length; i += 4) if (d[i] | d[i + 1] | d[i + 2]) ++n; return n > 10000; })()`, 10000, "the fixture's picture");
  });
}

// Dropped on the page, as from a file manager: a folder is read through its entries, a
// .zip is unpacked, and what holds no game says so.
const dropped = [
  { what: "a folder", files: [path.join(games, "upper")], game: "upper" },
  { what: "a .zip", files: [zipPath], game: "Packed Game" },
  { what: "a folder that holds no game", files: [path.join(games, "nothing")], says: "holds no game" },
];
for (const d of dropped) {
  check(`${d.what} dropped on the page ${d.game ? "runs in place of the demo" : "shows its error"}`, async () => {
    await browser.navigate(`${base}index.html`);
    await browser.until(`tarnwickPage.state === "running" && tarnwickPage.game === "demo"`);
    const data = { items: [], files: d.files, dragOperationsMask: 1 };
    const drag = (type) => browser.page("Input.dispatchDragEvent", { type, x: 200, y: 200, data });
    await drag("dragEnter");
    await drag("dragOver");
    await browser.until(`!document.getElementById("drop-hint").hidden`, 5000, "the hint while dragging over the page");
    await drag("dragOver");  // over the hint, which now lies under the pointer
    await drag("drop");
    if (d.game) {
      await browser.until(`tarnwickPage.state === "running" && tarnwickPage.game === ${JSON.stringify(d.game)}`, 20000, `the game ${d.game}`);
      await browser.until(`(() => { const d = document.getElementById("screen").getContext("2d").getImageData(0, 0, 320, 200).data;
        let n = 0; for (let i = 0; i < d.length; i += 4) if (d[i] | d[i + 1] | d[i + 2]) ++n; return n > 10000; })()`, 10000, "the fixture's picture");
    } else {
      await browser.until(`tarnwickPage.state === "error"`, 20000, "the error");
      const text = await browser.eval(`document.getElementById("message").textContent`);
      if (!text.includes(d.says)) throw new Error(`the page says ${JSON.stringify(text)}`);
    }
    if (!(await browser.eval(`document.getElementById("drop-hint").hidden`))) throw new Error("the drop hint stays");
  });
}

// The full screen by its button or by Alt+Enter, and back by Alt+Enter (the bar is not
// shown in it); a click or a key is the player's, as browsers allow the full screen only then.
async function clickOn(selector) {
  const r = JSON.parse(await browser.eval(`JSON.stringify(document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect())`));
  for (const type of ["mousePressed", "mouseReleased"])
    await browser.page("Input.dispatchMouseEvent", { type, x: r.x + r.width / 2, y: r.y + r.height / 2, button: "left", clickCount: 1 });
}
const altEnter = () => browser.key("Enter", "Enter", 13, "", 1);
const toggles = { "the Full screen button": () => clickOn("#fullscreen"), "Alt+Enter": altEnter };
for (const [name, enter] of Object.entries(toggles)) {
  check(`${name} puts the screen in full screen, scaled to it, and Alt+Enter back`, async () => {
    await browser.navigate(`${base}index.html`);
    await browser.until(`tarnwickPage.state === "running"`);
    const width = `document.getElementById("screen").getBoundingClientRect().width`;
    const before = await browser.eval(width);
    await enter();
    await browser.until(`document.fullscreenElement === document.getElementById("stage")`, 5000, "the full screen");
    const screen = JSON.parse(await browser.eval(`JSON.stringify([innerWidth, innerHeight])`));
    const fits = Math.floor(Math.min(screen[0] / 320, screen[1] / 240)) * 320;  // whole multiples, 4:3
    if (fits === before) throw new Error(`the full screen (${screen}) holds no larger screen than the page's ${before}`);
    await browser.until(`${width} === ${fits}`, 5000, `the screen ${fits} wide in the full screen`);
    await altEnter();
    await browser.until(`document.fullscreenElement === null && ${width} === ${before}`, 5000, "the full screen left");
  });
}

// Mute silences what the page plays and says so on its button, whether sound has started
// yet or not; pressed again, the sound comes back.
for (const when of ["before the first sound", "while the tune plays"]) {
  check(`Mute pressed ${when} silences the sound, and Unmute brings it back`, async () => {
    await browser.navigate(`${base}index.html`);
    await browser.until(`tarnwickPage.state === "running"`);
    const start = () => clickOn("#screen");
    if (when !== "before the first sound") await start();
    await clickOn("#mute");
    const button = `[document.getElementById("mute").textContent, document.getElementById("mute").getAttribute("aria-pressed")].join()`;
    if ((await browser.eval(button)) !== "Unmute,true") throw new Error(`the button shows ${await browser.eval(button)}`);
    if (when === "before the first sound") await start();
    await browser.until(`PageAudio.state === "running" && PageAudio.stats.peak > 1000`, 10000, "the tune");
    if ((await browser.eval("PageAudio.volume")) !== 0) throw new Error(`muted, the volume is ${await browser.eval("PageAudio.volume")}`);
    await clickOn("#mute");
    if ((await browser.eval(button)) !== "Mute,false") throw new Error(`the button shows ${await browser.eval(button)}`);
    if ((await browser.eval("PageAudio.volume")) !== 1) throw new Error(`unmuted, the volume is ${await browser.eval("PageAudio.volume")}`);
  });
}

const errorCases = [
  { game: "games/nothing/", says: "no LOGDIR file" },
  { game: "games/missing/", says: "no LOGDIR file" },
];
for (const c of errorCases) {
  check(`?game=${c.game} shows its error`, async () => {
    await browser.navigate(`${base}index.html?game=${c.game}`);
    await browser.until(`tarnwickPage.state === "error"`, 20000, "the error");
    const text = await browser.eval(`(() => { const m = document.getElementById("message"); return m.hidden ? "" : m.textContent; })()`);
    if (!text.includes(c.says)) throw new Error(`the page says ${JSON.stringify(text)}`);
  });
}

check("a damaged game shows the interpreter's disk error, and ESC ends it in words", async () => {
  await browser.navigate(`${base}index.html?game=games/damaged/`);
  await browser.until(`tarnwickPage.windows.some((w) => w.startsWith("Disk error"))`, 20000, "the disk error window");
  await press(["ESC"]);
  await browser.until(`tarnwickPage.state === "ended" && !document.getElementById("message").hidden`, 10000, "the end");
});

let failed = 0;
for (const c of checks) {
  if (process.env.ONLY && !c.name.includes(process.env.ONLY)) continue;
  try {
    await c.body();
    console.log(`ok   ${c.name}`);
  } catch (e) {
    ++failed;
    console.log(`FAIL ${c.name}: ${e.message}`);
  }
}
if (problems.length) { ++failed; console.log(`FAIL the page threw: ${problems.join("\n")}`); }
await browser.close();
server.close();
if (!failed) rmSync(work, { recursive: true, force: true });
else console.log(`the files are kept in ${work}`);
process.exit(failed ? 1 : 0);
