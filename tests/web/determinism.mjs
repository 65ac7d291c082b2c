// The same runs of the desktop build and of the WebAssembly build under node, each in a
// folder of its own: exit status, message windows, screenshots (their pixels), states,
// audio and saved games must be the same, byte for byte.
// node determinism.mjs NATIVE_BUILD WEB_OBJ_DIR
import { spawnSync } from "node:child_process";
import { cpSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { pngPixels } from "./png_pixels.mjs";

const [build, webObj] = process.argv.slice(2).map((p) => path.resolve(p));
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const work = mkdtempSync(path.join(os.tmpdir(), "tarnwick-determinism-"));

function must(result, what) {
  if (result.status !== 0) throw new Error(`${what} failed (${result.status}):\n${result.stderr}`);
}
must(spawnSync(`${build}/tarnwick-fixture`, [`${work}/fixture`], { encoding: "utf8" }), "tarnwick-fixture");
must(spawnSync(`${build}/tarnwick-build`, [`${root}/games/demo`, `${work}/demo`], { encoding: "utf8" }), "tarnwick-build");

const play = (name) => `${root}/games/demo/playthrough/${name}`;
// Each run: the game, and the options after --headless (paths relative to the run's folder).
const runs = [
  { name: "fixture-200", game: "fixture", args: ["--cycles", "200", "--screenshot", "end.png", "--state", "end.json", "--wav", "out.wav"] },
  { name: "fixture-chip", game: "fixture", args: ["--sound", "chip", "--cycles", "400", "--state", "end.json", "--wav", "out.wav"] },
  { name: "demo-win", game: "demo", args: ["--script", play("win.txt"), "--wav", "out.wav", "--state", "end.json"] },
  { name: "demo-save-restore", game: "demo", args: ["--script", play("save_restore.txt"), "--sound", "chip", "--wav", "out.wav"] },
];

const programs = {
  native: (args) => [`${build}/tarnwick`, args],
  node: (args) => [process.execPath, ["--no-experimental-fetch", `${webObj}/tarnwick-node.js`, ...args]],
};

function filesUnder(dir, prefix = "") {
  const out = [];
  for (const n of readdirSync(dir).sort()) {
    const p = path.join(dir, n);
    if (statSync(p).isDirectory()) out.push(...filesUnder(p, `${prefix}${n}/`));
    else out.push(`${prefix}${n}`);
  }
  return out;
}

// A run's output: what it wrote (the game's own files left out), and its window lines.
function runIn(program, run) {
  const dir = path.join(work, run.name, program);
  mkdirSync(dir, { recursive: true });
  cpSync(path.join(work, run.game), path.join(dir, "game"), { recursive: true });
  cpSync(`${build}/tone50.pcm`, path.join(dir, "tone50.pcm"));
  const [exe, args] = programs[program](["--headless", "--save-dir", "saves", ...run.args, "game"]);
  const r = spawnSync(exe, args, { cwd: dir, encoding: "latin1", maxBuffer: 1 << 28 });
  const windows = r.stderr.split("\n").filter((l) => l.startsWith("window: ") || l.startsWith("headless: "));
  const files = filesUnder(dir).filter((f) => !f.startsWith("game/") && f !== "tone50.pcm");
  return { dir, status: r.status, stderr: r.stderr, windows, files };
}

let failures = 0;
const fail = (text) => { console.log(`FAIL ${text}`); ++failures; };
for (const run of runs) {
  const a = runIn("native", run), b = runIn("node", run);
  if (a.status !== 0) fail(`${run.name}: the native run ended with ${a.status}:\n${a.stderr}`);
  if (a.status !== b.status) fail(`${run.name}: status ${a.status} native, ${b.status} node:\n${b.stderr}`);
  if (a.windows.join("\n") !== b.windows.join("\n")) fail(`${run.name}: the message windows differ`);
  if (a.files.join() !== b.files.join()) fail(`${run.name}: files written differ:\n  ${a.files.join(" ")}\n  ${b.files.join(" ")}`);
  let compared = 0;
  for (const f of a.files.filter((f) => b.files.includes(f))) {
    // A state names the save folder by its whole path, which holds the run's own folder.
    const own = (dir) => (bytes) => f.endsWith(".json") ? Buffer.from(bytes.toString("latin1").split(dir).join("RUN"), "latin1") : bytes;
    const x = own(a.dir)(readFileSync(path.join(a.dir, f))), y = own(b.dir)(readFileSync(path.join(b.dir, f)));
    // The two builds compress PNGs differently: their pixels are what must agree.
    const same = f.endsWith(".png") ? pngPixels(x).equals(pngPixels(y)) : x.equals(y);
    if (!same) fail(`${run.name}: ${f} differs`);
    ++compared;
  }
  if (!a.files.some((f) => f.endsWith(".wav"))) fail(`${run.name}: no audio was written`);
  console.log(`${run.name}: ${compared} files and ${a.windows.length} window lines compared`);
}
if (failures === 0) rmSync(work, { recursive: true, force: true });
else console.log(`the runs are kept in ${work}`);
process.exit(failures === 0 ? 0 : 1);
