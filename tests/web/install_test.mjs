// make install puts the page and engine of make web where tarnwick-build --web finds them:
// an installed tarnwick-build publishes a game with the very engine the web build made.
// node install_test.mjs NATIVE_BUILD
import { spawnSync } from "node:child_process";
import { copyFileSync, existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";

const build = path.resolve(process.argv[2]);
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const work = mkdtempSync(path.join(os.tmpdir(), "tarnwick-install-"));
// cmake --install writes the build's install_manifest.txt, which make uninstall reads: the
// one of a real install is put back afterwards.
const manifest = path.join(build, "install_manifest.txt");
const kept = existsSync(manifest) ? path.join(work, "manifest") : null;
if (kept) copyFileSync(manifest, kept);
let failed = false;
try {
  const prefix = path.join(work, "usr");
  const install = spawnSync("cmake", ["--install", build, "--prefix", prefix], { encoding: "utf8" });
  if (install.status !== 0) throw new Error(`cmake --install failed:\n${install.stderr}`);
  const out = path.join(work, "published");
  const publish = spawnSync(path.join(prefix, "bin", "tarnwick-build"), [path.join(root, "games", "demo"), out, "--web"],
                            { encoding: "utf8" });
  if (publish.status !== 0) throw new Error(`the installed tarnwick-build --web failed:\n${publish.stderr}`);
  for (const f of ["tarnwick.wasm", "tarnwick.js", "page.js"]) {
    if (!readFileSync(path.join(out, f)).equals(readFileSync(path.join(build, "web", f))))
      throw new Error(`the published ${f} is not the web build's`);
  }
  if (!readFileSync(path.join(out, "index.html"), "utf8").includes('<meta name="tarnwick-game" content="./">'))
    throw new Error("the published page does not open its own folder");
  console.log("ok   an installed tarnwick-build --web publishes with the installed engine");
} catch (e) {
  failed = true;
  console.log(`FAIL ${e.message}`);
} finally {
  if (kept) copyFileSync(kept, manifest);
  else rmSync(manifest, { force: true });
  rmSync(work, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
