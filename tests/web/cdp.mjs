// A small driver of headless Chromium through its DevTools protocol: starts the browser,
// speaks WebSocket over a plain socket (node has no client of its own) and sends commands.
import { spawn } from "node:child_process";
import { randomBytes } from "node:crypto";
import { mkdtempSync, rmSync } from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";

// One WebSocket connection: text messages in and out, the client's frames masked.
class Socket {
  constructor(url) {
    this.url = new URL(url);
    this.buffer = Buffer.alloc(0);
    this.parts = [];
    this.onmessage = () => {};
  }
  open() {
    return new Promise((resolve, reject) => {
      const s = (this.socket = net.connect(Number(this.url.port), this.url.hostname));
      let upgraded = false;
      s.on("error", reject);
      s.on("connect", () => {
        const key = randomBytes(16).toString("base64");
        s.write(`GET ${this.url.pathname} HTTP/1.1\r\nHost: ${this.url.host}\r\nUpgrade: websocket\r\n` +
                `Connection: Upgrade\r\nSec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n\r\n`);
      });
      s.on("data", (chunk) => {
        this.buffer = Buffer.concat([this.buffer, chunk]);
        if (!upgraded) {
          const end = this.buffer.indexOf("\r\n\r\n");
          if (end < 0) return;
          const head = this.buffer.subarray(0, end).toString();
          if (!/^HTTP\/1\.1 101/.test(head)) return reject(new Error(`no WebSocket: ${head.split("\r\n")[0]}`));
          this.buffer = this.buffer.subarray(end + 4);
          upgraded = true;
          resolve();
        }
        this.frames();
      });
    });
  }
  frames() {
    for (;;) {
      const b = this.buffer;
      if (b.length < 2) return;
      let len = b[1] & 0x7f, at = 2;
      if (len === 126) { if (b.length < 4) return; len = b.readUInt16BE(2); at = 4; }
      else if (len === 127) { if (b.length < 10) return; len = Number(b.readBigUInt64BE(2)); at = 10; }
      if (b.length < at + len) return;
      const opcode = b[0] & 0x0f, fin = (b[0] & 0x80) !== 0;
      const payload = b.subarray(at, at + len);
      this.buffer = b.subarray(at + len);
      if (opcode === 1 || opcode === 0) {
        this.parts.push(Buffer.from(payload));
        if (fin) {
          const text = Buffer.concat(this.parts).toString();
          this.parts = [];
          this.onmessage(text);
        }
      }
    }
  }
  send(text) {
    const data = Buffer.from(text);
    const head = data.length < 126 ? Buffer.from([0x81, 0x80 | data.length])
      : data.length < 65536 ? Buffer.from([0x81, 0x80 | 126, data.length >> 8, data.length & 0xff])
      : Buffer.concat([Buffer.from([0x81, 0x80 | 127]), (() => { const l = Buffer.alloc(8); l.writeBigUInt64BE(BigInt(data.length)); return l; })()]);
    const mask = randomBytes(4);
    const body = Buffer.alloc(data.length);
    for (let i = 0; i < data.length; ++i) body[i] = data[i] ^ mask[i & 3];
    this.socket.write(Buffer.concat([head, mask, body]));
  }
  close() { this.socket.destroy(); }
}

// The browser and one page in it.
export class Browser {
  static async launch() {
    const b = new Browser();
    b.profile = mkdtempSync(path.join(os.tmpdir(), "tarnwick-chromium-"));
    const flags = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--hide-scrollbars", "--mute-audio", "--remote-debugging-port=0", `--user-data-dir=${b.profile}`,
      "--window-size=800,600"];
    if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");  // root only
    b.process = spawn("chromium", [...flags, "about:blank"], { stdio: ["ignore", "ignore", "pipe"] });
    // A script that ends on an error must not leave the browser behind.
    process.on("exit", () => {
      if (b.process.exitCode === null) b.process.kill("SIGKILL");
      rmSync(b.profile, { recursive: true, force: true });
    });
    const url = await new Promise((resolve, reject) => {
      let err = "";
      const timer = setTimeout(() => reject(new Error(`chromium did not start:\n${err}`)), 30000);
      b.process.stderr.on("data", (d) => {
        err += d;
        const m = /DevTools listening on (ws:\/\/\S+)/.exec(err);
        if (m) { clearTimeout(timer); resolve(m[1]); }
      });
      b.process.on("exit", (code) => reject(new Error(`chromium ended (${code}):\n${err}`)));
    });
    b.socket = new Socket(url);
    b.next = 1;
    b.waiting = new Map();
    b.listeners = [];
    b.socket.onmessage = (text) => {
      const m = JSON.parse(text);
      if (m.id && b.waiting.has(m.id)) {
        const { resolve, reject } = b.waiting.get(m.id);
        b.waiting.delete(m.id);
        if (m.error) reject(new Error(`${m.error.message} ${m.error.data || ""}`));
        else resolve(m.result);
      } else if (m.method) {
        for (const l of b.listeners) l(m);
      }
    };
    await b.socket.open();
    const { targetId } = await b.send("Target.createTarget", { url: "about:blank" });
    b.session = (await b.send("Target.attachToTarget", { targetId, flatten: true })).sessionId;
    await b.page("Runtime.enable");
    await b.page("Page.enable");
    return b;
  }
  send(method, params = {}, sessionId) {
    const id = this.next++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject });
      this.socket.send(JSON.stringify(message));
    });
  }
  page(method, params = {}) { return this.send(method, params, this.session); }
  on(listener) { this.listeners.push(listener); }

  async navigate(url) {
    const loaded = new Promise((resolve) => {
      const l = (m) => { if (m.method === "Page.loadEventFired") { this.listeners = this.listeners.filter((x) => x !== l); resolve(); } };
      this.on(l);
    });
    await this.page("Page.navigate", { url });
    await loaded;
  }
  // The value of an expression in the page (promises awaited).
  async eval(expression) {
    const r = await this.page("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error(`in the page: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    return r.result.value;
  }
  // Waits until the expression is true in the page; fails after `ms`.
  async until(expression, ms = 20000, what = expression) {
    const end = Date.now() + ms;
    for (;;) {
      if (await this.eval(`!!(${expression})`)) return;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }
  // A key pressed and released, as a keyboard gives it.
  async key(key, code, keyCode, text, modifiers = 0) {
    const base = { key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode, modifiers };
    await this.page("Input.dispatchKeyEvent", { type: text ? "keyDown" : "rawKeyDown", text, ...base });
    await this.page("Input.dispatchKeyEvent", { type: "keyUp", ...base });
  }
  async type(text) {
    for (const c of text) {
      const upper = c.toUpperCase();
      const letter = /[a-z]/i.test(c);
      await this.key(c, c === " " ? "Space" : letter ? `Key${upper}` : "", upper.charCodeAt(0), c, c !== c.toLowerCase() ? 8 : 0);
    }
  }
  // Chooses files (or a folder) for the page's file input found by `selector`.
  async setFiles(selector, files) {
    const { root } = await this.page("DOM.getDocument", { depth: 0 });
    const { nodeId } = await this.page("DOM.querySelector", { nodeId: root.nodeId, selector });
    await this.page("DOM.setFileInputFiles", { nodeId, files });
  }
  async close() {
    try { await this.send("Browser.close"); } catch (e) { /* already gone */ }
    this.socket.close();
    await new Promise((r) => { if (this.process.exitCode !== null) r(); else this.process.on("exit", r); setTimeout(r, 5000); });
    if (this.process.exitCode === null) this.process.kill("SIGKILL");
    rmSync(this.profile, { recursive: true, force: true });
  }
}
