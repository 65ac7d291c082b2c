// Gathers a game's files for the engine: from a folder served beside the page, a folder the
// player picks or drops, or a .zip of one. A game is a list of {name, bytes}.
"use strict";
const GameFiles = (() => {
  const kDirs = ["logdir", "picdir", "viewdir", "snddir"];
  const kOthers = ["object", "words.tok"];

  class NoGame extends Error {}

  // The volumes the four directories point into: the high nibble of each entry's first byte.
  function volumesUsed(dirs) {
    const used = new Set([0]);
    for (const bytes of dirs) {
      for (let i = 0; i + 2 < bytes.length; i += 3) {
        if (bytes[i] === 0xff && bytes[i + 1] === 0xff && bytes[i + 2] === 0xff) continue;
        used.add(bytes[i] >> 4);
      }
    }
    return [...used].sort((a, b) => a - b);
  }

  // Lower case first, then upper case, as games are copied from any system.
  async function fetchEither(base, name) {
    for (const n of [name, name.toUpperCase()]) {
      let r;
      try { r = await fetch(base + n); } catch (e) { continue; }
      if (r.ok) return { name: n, bytes: new Uint8Array(await r.arrayBuffer()) };
    }
    return null;
  }

  async function fromUrl(base) {
    if (!base.endsWith("/")) base += "/";
    const files = [];
    const dirs = [];
    for (const name of kDirs) {
      const f = await fetchEither(base, name);
      if (!f) {
        if (name === "logdir") throw new NoGame(`There is no game at ${base}: it has no LOGDIR file.`);
        continue;
      }
      files.push(f);
      dirs.push(f.bytes);
    }
    for (const name of kOthers.concat(volumesUsed(dirs).map((v) => `vol.${v}`))) {
      const f = await fetchEither(base, name);
      if (f) files.push(f);
    }
    return files;
  }

  // Of many files with paths, those in the folder that holds the LOGDIR file.
  function gameFolder(entries, what) {
    const logdir = entries.find((e) => e.path.split("/").pop().toLowerCase() === "logdir");
    if (!logdir) throw new NoGame(`${what} holds no game: there is no LOGDIR file in it.`);
    const folder = logdir.path.slice(0, logdir.path.length - "logdir".length);
    const inside = entries.filter((e) => e.path.startsWith(folder) && !e.path.slice(folder.length).includes("/"));
    const name = folder.replace(/\/$/, "").split("/").pop();  // "" for files at the top
    return { name, entries: inside.map((e) => ({ name: e.path.slice(folder.length), file: e.file, bytes: e.bytes })) };
  }

  async function readAll(list) {
    const out = [];
    for (const e of list) out.push({ name: e.name, bytes: e.bytes || new Uint8Array(await e.file.arrayBuffer()) });
    return out;
  }

  // The files of a directory input (each with its webkitRelativePath).
  async function fromFileList(fileList) {
    const entries = [...fileList].map((f) => ({ path: f.webkitRelativePath || f.name, file: f }));
    const g = gameFolder(entries, "The folder");
    return { name: g.name || "game", files: await readAll(g.entries) };
  }

  // ---- .zip archives: the central directory, stored or deflated members ----
  async function inflateRaw(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate-raw"));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  async function zipEntries(buffer, what) {
    const b = new Uint8Array(buffer);
    const v = new DataView(buffer);
    let end = -1;
    for (let i = b.length - 22; i >= Math.max(0, b.length - 65557); --i) {
      if (v.getUint32(i, true) === 0x06054b50) { end = i; break; }
    }
    if (end < 0) throw new NoGame(`${what} is not a .zip archive, or it is damaged.`);
    const count = v.getUint16(end + 10, true);
    let at = v.getUint32(end + 16, true);
    const out = [];
    for (let n = 0; n < count; ++n) {
      if (at + 46 > b.length || v.getUint32(at, true) !== 0x02014b50) throw new NoGame(`${what} is damaged.`);
      const method = v.getUint16(at + 10, true);
      const size = v.getUint32(at + 20, true);
      const nameLen = v.getUint16(at + 28, true), extraLen = v.getUint16(at + 30, true), commentLen = v.getUint16(at + 32, true);
      const local = v.getUint32(at + 42, true);
      const path = new TextDecoder().decode(b.subarray(at + 46, at + 46 + nameLen));
      at += 46 + nameLen + extraLen + commentLen;
      if (path.endsWith("/")) continue;
      if (local + 30 > b.length) throw new NoGame(`${what} is damaged.`);
      const start = local + 30 + v.getUint16(local + 26, true) + v.getUint16(local + 28, true);
      if (start + size > b.length) throw new NoGame(`${what} is damaged.`);
      out.push({ path, method, data: b.subarray(start, start + size) });
    }
    return out;
  }

  async function fromZip(file) {
    const what = `The archive ${file.name}`;
    const members = await zipEntries(await file.arrayBuffer(), what);
    const g = gameFolder(members.map((m) => ({ path: m.path, member: m })), what);
    const files = [];
    for (const e of g.entries) {
      const m = members.find((x) => x.path.endsWith("/" + e.name) || x.path === e.name);
      if (m.method === 0) files.push({ name: e.name, bytes: m.data.slice() });
      else if (m.method === 8) files.push({ name: e.name, bytes: await inflateRaw(m.data) });
      else throw new NoGame(`${what} packs ${e.name} in a way this page cannot unpack.`);
    }
    return { name: g.name || file.name.replace(/\.zip$/i, "") || "game", files };
  }

  // ---- Drag and drop: a folder (read through its entries) or a .zip ----
  function readEntries(reader) {
    return new Promise((ok, fail) => reader.readEntries(ok, fail));
  }
  async function walk(entry, prefix, out) {
    if (entry.isFile) {
      const file = await new Promise((ok, fail) => entry.file(ok, fail));
      out.push({ path: prefix + entry.name, file });
    } else if (entry.isDirectory) {
      const reader = entry.createReader();
      for (let batch = await readEntries(reader); batch.length; batch = await readEntries(reader))
        for (const e of batch) await walk(e, prefix + entry.name + "/", out);
    }
  }

  async function fromDrop(dataTransfer) {
    const items = [...dataTransfer.items].filter((i) => i.kind === "file");
    const entries = items.map((i) => (i.webkitGetAsEntry ? i.webkitGetAsEntry() : null));
    const files = [...dataTransfer.files];
    if (files.length === 1 && /\.zip$/i.test(files[0].name) && !(entries[0] && entries[0].isDirectory))
      return fromZip(files[0]);
    const out = [];
    for (const e of entries) if (e) await walk(e, "", out);
    const g = gameFolder(out, "What was dropped");
    return { name: g.name || "game", files: await readAll(g.entries) };
  }

  return { NoGame, fromUrl, fromFileList, fromZip, fromDrop, volumesUsed };
})();
