// The web build's figures for bench/README.md: download size, time from opening the page to
// the title screen, CPU of a waiting game in headless Chromium, and a cycle's cost under
// node against the desktop build.
//   node bench/web_figures.mjs [BUILD_DIR] [WEB_OBJ_DIR]     (after make web)
// WEB_IDLE_SECONDS (20) sets how long each CPU figure is measured; WEB_TRACE=1 adds a trace
// of the browser's threads in the room.
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { Browser } from "../tests/web/cdp.mjs";
import { pngPixels } from "../tests/web/png_pixels.mjs";

const build = path.resolve(process.argv[2] || "build");
const webObj = path.resolve(process.argv[3] || "build-web-obj");
const webOut = path.join(build, "web");
const seconds = Number(process.env.WEB_IDLE_SECONDS || 20);
const work = mkdtempSync(path.join(os.tmpdir(), "tarnwick-web-figures-"));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- Download size ----
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
let raw = 0, packed = 0;
for (const f of ["tarnwick.wasm", "tarnwick.js"]) {
  const bytes = readFileSync(path.join(webOut, f));
  const gz = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += gz;
  console.log(`size ${f}: ${kb(bytes.length)}, gzip ${kb(gz)}`);
}
const page = readdirSync(webOut).filter((f) => statSync(path.join(webOut, f)).isFile() && !/^tarnwick\.(wasm|js)$/.test(f));
const pageBytes = page.reduce((n, f) => n + readFileSync(path.join(webOut, f)).length, 0);
console.log(`size wasm+js: ${kb(raw)}, gzip ${kb(packed)}; the page's other files ${kb(pageBytes)}`);

// ---- A cycle's cost: the fixture for many cycles, desktop build against node ----
spawnSync(`${build}/tarnwick-fixture`, [`${work}/fixture`]);
writeFileSync(`${work}/tone50.pcm`, readFileSync(`${build}/tone50.pcm`));
function runTime(cmd, args) {
  const start = process.hrtime.bigint();
  const r = spawnSync(cmd, args, { cwd: work, stdio: "ignore" });
  if (r.status !== 0) throw new Error(`${cmd} failed`);
  return Number(process.hrtime.bigint() - start) / 1e6;
}
const programs = {
  native: (n) => runTime(`${build}/tarnwick`, ["--headless", "--cycles", String(n), "fixture"]),
  node: (n) => runTime(process.execPath, ["--no-experimental-fetch", `${webObj}/tarnwick-node.js`, "--headless", "--cycles", String(n), "fixture"]),
};
spawnSync(`${build}/tarnwick-build`, [path.resolve(path.dirname(new URL(import.meta.url).pathname), "../games/demo"), `${work}/demo`]);
const win = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../games/demo/playthrough/win.txt");
const playthrough = {
  native: () => runTime(`${build}/tarnwick`, ["--headless", "--save-dir", "saves", "--script", win, "demo"]),
  node: () => runTime(process.execPath, ["--no-experimental-fetch", `${webObj}/tarnwick-node.js`, "--headless", "--save-dir", "saves", "--script", win, "demo"]),
};
for (const [name, run] of Object.entries(programs)) {
  const best = (n) => Math.min(run(n), run(n), run(n));
  const base = best(1), long = best(100001);
  const play = Math.min(playthrough[name](), playthrough[name](), playthrough[name]());
  console.log(`cycle ${name}: start-up ${base.toFixed(0)} ms, ${((long - base) / 100000 * 1000).toFixed(2)} µs a cycle (fixture), ` +
              `demo playthrough ${play.toFixed(0)} ms`);
}

// ---- In Chromium: time to the title, CPU while the game waits ----
writeFileSync(`${work}/title.txt`, `wait 20\nshot ${work}/title.png\nquit\n`);
const r = spawnSync(`${build}/tarnwick`, ["--headless", "--script", `${work}/title.txt`, `${webOut}/demo`], { cwd: work });
if (r.status !== 0) throw new Error("the title screenshot failed");
const title = pngPixels(readFileSync(`${work}/title.png`));
const want = title.subarray(title.indexOf(":") + 1);
const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm" };
const server = http.createServer((req, res) => {
  const file = path.join(webOut, decodeURIComponent(new URL(req.url, "http://x").pathname));
  if (file.includes("..") || !existsSync(file) || !statSync(file).isFile()) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
  res.end(readFileSync(file));
});
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const url = `http://127.0.0.1:${server.address().port}/index.html?embed=1&scale=1&aspect=0`;
const browser = await Browser.launch();

// CPU seconds of the browser and every process under it, by process id, with the kind of
// process: the renderer runs the page, the GPU process the compositor that puts its frames
// on the screen.
function treeCpu(root) {
  const hz = 100;
  const stats = readdirSync("/proc").filter((d) => /^\d+$/.test(d)).map((pid) => {
    try {
      const s = readFileSync(`/proc/${pid}/stat`, "utf8");
      const f = s.slice(s.lastIndexOf(")") + 2).split(" ");
      const kind = /--type=([a-z-]+)/.exec(readFileSync(`/proc/${pid}/cmdline`, "utf8"));
      return { pid: Number(pid), ppid: Number(f[1]), cpu: (Number(f[11]) + Number(f[12])) / hz, kind: kind ? kind[1] : "browser" };
    } catch (e) { return null; }
  }).filter(Boolean);
  const inTree = new Set([root]);
  for (let grew = true; grew;) {
    grew = false;
    for (const p of stats) if (!inTree.has(p.pid) && inTree.has(p.ppid)) { inTree.add(p.pid); grew = true; }
  }
  return new Map(stats.filter((p) => inTree.has(p.pid)).map((p) => [p.pid, p]));
}
// Only the processes that live through the whole time are counted: the browser starts a
// spare renderer now and then, and ends the page before's, at a cost no page makes.
async function cpuShare(what) {
  const before = treeCpu(browser.process.pid);
  await sleep(seconds * 1000);
  const used = { all: 0, renderer: 0, "gpu-process": 0 };
  for (const [pid, p] of treeCpu(browser.process.pid)) {
    if (!before.has(pid)) continue;
    const d = p.cpu - before.get(pid).cpu;
    used.all += d;
    used[p.kind] = (used[p.kind] || 0) + d;
  }
  const share = (k) => (used[k] / seconds * 100).toFixed(2);
  console.log(`idle ${what}: ${(used.all * 1000).toFixed(0)} ms over ${seconds} s, ${share("all")} % of a core ` +
              `(all of Chromium; its renderer ${share("renderer")} %, its GPU process ${share("gpu-process")} %)`);
}

// WEB_TRACE=1: where the browser's time goes in the room, from its own trace: each thread's
// CPU and the events that took most of it (nested events are counted in their parents too).
async function traceFrames(traceSeconds) {
  const events = [];
  const done = new Promise((resolve) => browser.on((m) => {
    if (m.method === "Tracing.dataCollected") events.push(...m.params.value);
    else if (m.method === "Tracing.tracingComplete") resolve();
  }));
  const includedCategories = ["toplevel", "cc", "viz", "gpu", "blink", "disabled-by-default-devtools.timeline"];
  await browser.send("Tracing.start", { traceConfig: { includedCategories }, transferMode: "ReportEvents" });
  await sleep(traceSeconds * 1000);
  await browser.send("Tracing.end");
  await done;
  const names = {};
  for (const e of events) if (e.ph === "M") names[`${e.name}:${e.pid}:${e.name === "thread_name" ? e.tid : ""}`] = e.args.name;
  const threads = new Map();
  for (const e of events.filter((e) => e.ph === "X" && e.tdur !== undefined).sort((a, b) => a.ts - b.ts)) {
    const key = `${names[`process_name:${e.pid}:`] || e.pid} / ${names[`thread_name:${e.pid}:${e.tid}`] || e.tid}`;
    if (!threads.has(key)) threads.set(key, { cpu: 0, end: 0, by: {} });
    const t = threads.get(key);
    if (e.ts >= t.end) { t.cpu += e.tdur; t.end = e.ts + e.dur; }  // a top-level event
    t.by[e.name] = (t.by[e.name] || 0) + e.tdur;
  }
  const ms = (us) => `${(us / 1000).toFixed(1)} ms`;
  for (const [key, t] of [...threads].sort((a, b) => b[1].cpu - a[1].cpu).filter(([, t]) => t.cpu > 2000)) {
    const top = Object.entries(t.by).sort((a, b) => b[1] - a[1]).slice(0, 6).map(([n, us]) => `${n} ${ms(us)}`);
    console.log(`trace over ${traceSeconds} s, ${key}: ${ms(t.cpu)}; ${top.join(", ")}`);
  }
}

await browser.navigate("about:blank");
await sleep(5000);  // the browser's own start-up settles
await cpuShare("an empty page, for comparison");
// What any page that shows a figure cycling its cels costs this browser: no engine, a timer
// 20 times a second that puts a changed 16x32 rectangle on a canvas like the page's.
const floor = `<body style="margin:0;background:#000"><canvas width=320 height=200></canvas><script>
  const c = document.querySelector("canvas").getContext("2d", { alpha: false, desynchronized: true });
  const im = c.createImageData(320, 200); let n = 0;
  (function tick() { ++n; for (let i = 0; i < im.data.length; i += 4) { im.data[i] = (n * 7 + i) & 255; im.data[i + 3] = 255; }
    c.putImageData(im, 0, 0, 100, 100, 16, 32); setTimeout(tick, 50); })();</script>`;
await browser.navigate("data:text/html," + encodeURIComponent(floor));
await sleep(2000);
await cpuShare("a page of no engine drawing a 16x32 rectangle 20 times a second, for comparison");
// Read only once the page has made its canvas's context: asked for sooner, the context
// would be made here with the default attributes, not the page's opaque desynchronised
// one, and the page would be measured drawing the slower way.
const pixels = `(() => { if (!window.tarnwickPage) return ""; const d = document.getElementById("screen").getContext("2d").getImageData(0, 0, 320, 200).data;
  let s = ""; for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]); return btoa(s); })()`;
const start = Date.now();
await browser.page("Page.navigate", { url });
for (;;) {
  try { if (Buffer.from(await browser.eval(pixels), "base64").equals(want)) break; } catch (e) { /* not loaded yet */ }
  if (Date.now() - start > 30000) throw new Error("no title");
  await sleep(10);
}
console.log(`title: ${Date.now() - start} ms from opening the page (served on the loopback address)`);
await cpuShare("at the title (its tune mixed, no sound device started)");
await browser.key(" ", "Space", 32, " ");
await sleep(8000);  // the welcome window closes by itself
await cpuShare("in a room (the meadow)");
if (process.env.WEB_TRACE) await traceFrames(5);
await browser.type("look");
await browser.key("Enter", "Enter", 13, "\r");
await sleep(1000);
await cpuShare("in a message window");
// The engine alone: the same room with the page's canvas calls made to do nothing, so that
// the browser makes no frames; what the room costs beyond this is the browser's frames.
await browser.page("Page.addScriptToEvaluateOnNewDocument", { source: "CanvasRenderingContext2D.prototype.putImageData = () => {};" });
await browser.page("Page.navigate", { url });
await browser.until(`window.tarnwickPage && tarnwickPage.state === "running"`);
await sleep(2000);
await browser.key(" ", "Space", 32, " ");
await sleep(8000);
await cpuShare("in a room, no frames shown (the canvas drawn on by nothing)");
await browser.close();
server.close();
rmSync(work, { recursive: true, force: true });
