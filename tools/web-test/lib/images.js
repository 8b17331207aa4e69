// What the checks need to know of a screenshot: how varied its colours are, and how far it is
// from another picture.
import fs from 'node:fs';
import { PNG } from './modules.js';

export function readPng(fileOrBuffer) {
    return PNG.sync.read(Buffer.isBuffer(fileOrBuffer) ? fileOrBuffer : fs.readFileSync(fileOrBuffer));
}

export function writePng(file, image) {
    fs.writeFileSync(file, PNG.sync.write(image));
}

// Counts the colours of an image in buckets of 32 levels per channel: how many buckets hold at
// least 0.1% of the pixels, and the share of the most common one. A blank or one-colour canvas
// has a single bucket near 100%.
export function colourSpread(image) {
    const counts = new Map();
    const { data } = image;
    const pixels = data.length / 4;
    for (let i = 0; i < data.length; i += 4) {
        const key = ((data[i] >> 5) << 6) | ((data[i + 1] >> 5) << 3) | (data[i + 2] >> 5);
        counts.set(key, (counts.get(key) ?? 0) + 1);
    }
    const shares = [...counts.values()].map((n) => n / pixels);
    return {
        buckets: shares.filter((share) => share >= 0.001).length,
        largestShare: Math.max(...shares),
    };
}

// Compares two images of the same size channel by channel (red, green, blue). A pixel differs
// when any channel is more than tolerance levels apart. Writes a picture of the differing pixels
// (in magenta over a faded copy of a) to diffFile when given.
export function compareImages(a, b, { tolerance, diffFile }) {
    if (a.width !== b.width || a.height !== b.height) {
        return { sameSize: false, differing: 1, largest: 255 };
    }
    const diff = new PNG({ width: a.width, height: a.height });
    let differing = 0;
    let largest = 0;
    for (let i = 0; i < a.data.length; i += 4) {
        let worst = 0;
        for (let c = 0; c < 3; c++) worst = Math.max(worst, Math.abs(a.data[i + c] - b.data[i + c]));
        largest = Math.max(largest, worst);
        const differs = worst > tolerance;
        if (differs) differing++;
        for (let c = 0; c < 3; c++) diff.data[i + c] = differs ? [255, 0, 255][c] : 128 + (a.data[i + c] >> 2);
        diff.data[i + 3] = 255;
    }
    if (diffFile) writePng(diffFile, diff);
    return { sameSize: true, differing: differing / (a.width * a.height), largest };
}
