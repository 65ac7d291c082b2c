// The browser's key events as the engine's key names: the table of what a desktop keyboard
// gives, checked against the page's own mapping (page-keys.js, loaded as the page loads it).
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import vm from "node:vm";

const here = path.dirname(fileURLToPath(import.meta.url));
const context = {};
vm.runInNewContext(`${readFileSync(path.join(here, "../../web/page/page-keys.js"), "utf8")}\nthis.PageKeys = PageKeys;`, context);
const { PageKeys } = context;

const key = (k, code, mods = "") => ({ key: k, code, shiftKey: mods.includes("s"), ctrlKey: mods.includes("c"),
                                       altKey: mods.includes("a"), metaKey: mods.includes("m") });
const cases = [
  [key("a", "KeyA"), "a"],
  [key("A", "KeyA", "s"), "A"],                 // Shift is in the character typed
  [key("?", "Slash", "s"), "?"],
  [key(" ", "Space"), "SPACE"],
  [key("Enter", "Enter"), "ENTER"],
  [key("Enter", "NumpadEnter"), "KPENTER"],
  [key("Escape", "Escape"), "ESC"],
  [key("Backspace", "Backspace"), "BACKSPACE"],
  [key("Tab", "Tab"), "TAB"],
  [key("Tab", "Tab", "s"), "SHIFT+TAB"],
  [key("ArrowLeft", "ArrowLeft"), "LEFT"],
  [key("PageDown", "PageDown"), "PGDN"],
  [key("Clear", "Numpad5"), "KP5"],             // the keypad's middle key without Num Lock
  [key("F1", "F1"), "F1"],
  [key("F10", "F10"), "F10"],
  [key("s", "KeyS", "c"), "CTRL+s"],
  [key("c", "KeyC", "c"), "CTRL+c"],
  [key("ß", "KeyS", "a"), "ALT+s"],             // Alt with a layout that gives another character
  [key("z", "KeyZ", "ac"), "ALT+CTRL+z"],
  [key("1", "Digit1", "a"), "ALT+1"],
  [key("Enter", "Enter", "c"), "CTRL+ENTER"],
  [key("Shift", "ShiftLeft", "s"), null],       // a modifier alone reaches no game
  [key("F11", "F11"), null],                    // the browser's full screen stays the browser's
  [key("v", "KeyV", "m"), null],                // the system's own combinations
  [key("Unidentified", ""), null],
];
let failed = 0;
for (const [event, want] of cases) {
  const got = PageKeys.name(event);
  if (got !== want) {
    console.log(`FAIL ${JSON.stringify(event)}: ${JSON.stringify(got)}, not ${JSON.stringify(want)}`);
    ++failed;
  }
}
console.log(failed ? `${failed} keys mapped wrongly` : "ok   the browser's keys map to the desktop's");
process.exit(failed ? 1 : 0);
