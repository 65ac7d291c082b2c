// The pixels of an 8-bit RGB or RGBA PNG, unfiltered, as one buffer of rows (tests only).
import { inflateSync } from "node:zlib";

export function pngPixels(file) {
  if (file.readUInt32BE(0) !== 0x89504e47) throw new Error("not a PNG");
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at + 8 <= file.length) {
    const len = file.readUInt32BE(at), type = file.toString("latin1", at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + len);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) throw new Error("unexpected PNG kind");
      channels = body[9] === 2 ? 3 : 4;
    } else if (type === "IDAT") data.push(body);
    at += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels, out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const o = y * stride;
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? out[o + x - channels] : 0;
      const up = y > 0 ? out[o - stride + x] : 0;
      const ul = x >= channels && y > 0 ? out[o - stride + x - channels] : 0;
      let v = row[x];
      if (filter === 1) v += left;
      else if (filter === 2) v += up;
      else if (filter === 3) v += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - ul, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - ul);
        v += pa <= pb && pa <= pc ? left : pb <= pc ? up : ul;
      } else if (filter !== 0) throw new Error(`PNG filter ${filter}`);
      out[o + x] = v & 0xff;
    }
  }
  return Buffer.concat([Buffer.from(`${width}x${height}x${channels}:`), out]);
}
