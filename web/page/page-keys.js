// The browser's keys as the engine's key names (ENTER, CTRL+s, F1, a, ...): the events a
// desktop keyboard gives. The page keeps every key the games use from the browser.
"use strict";
const PageKeys = (() => {
  const kNamed = {
    Enter: "ENTER", Escape: "ESC", Backspace: "BACKSPACE", Delete: "DELETE", Tab: "TAB",
    ArrowUp: "UP", ArrowDown: "DOWN", ArrowLeft: "LEFT", ArrowRight: "RIGHT", Home: "HOME",
    End: "END", PageUp: "PGUP", PageDown: "PGDN", ScrollLock: "SCROLLLOCK", Clear: "KP5",
    F1: "F1", F2: "F2", F3: "F3", F4: "F4", F5: "F5", F6: "F6", F7: "F7", F8: "F8", F9: "F9", F10: "F10",
  };

  // The unshifted character of the key, for Ctrl and Alt combinations.
  function baseChar(e) {
    if (/^Key[A-Z]$/.test(e.code)) return e.code.slice(3).toLowerCase();
    if (/^Digit[0-9]$/.test(e.code)) return e.code.slice(5);
    return e.key.length === 1 ? e.key.toLowerCase() : null;
  }

  // The name of a key event, or null for a key no game sees (Shift alone, F11, ...).
  function name(e) {
    const prefix = (e.altKey ? "ALT+" : "") + (e.ctrlKey ? "CTRL+" : "");
    if (e.code === "NumpadEnter") return prefix + "KPENTER";
    if (kNamed[e.key]) return prefix + (e.shiftKey ? "SHIFT+" : "") + kNamed[e.key];
    if (e.key === " ") return prefix + (e.shiftKey ? "SHIFT+" : "") + "SPACE";
    if (e.key.length !== 1 || e.metaKey) return null;
    if (!prefix) return e.key;  // the typed character, Shift already in it
    const base = baseChar(e);
    return base ? prefix + (e.shiftKey ? "SHIFT+" : "") + base : null;
  }

  return { name };
})();
