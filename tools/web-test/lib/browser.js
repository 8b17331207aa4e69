// Headless Chromium with software WebGL, driven through playwright-core.
import fs from 'node:fs';
import path from 'node:path';
import { chromium } from './modules.js';

const candidates = ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable'];

// The browser to drive: $CHROMIUM, or the first of the usual names on PATH.
export function findChromium() {
    const setting = process.env.CHROMIUM;
    if (setting) {
        if (!fs.existsSync(setting)) throw new Error(`CHROMIUM is ${setting}, which does not exist`);
        return setting;
    }
    for (const folder of (process.env.PATH ?? '').split(path.delimiter)) {
        for (const name of candidates) {
            const file = path.join(folder, name);
            try {
                fs.accessSync(file, fs.constants.X_OK);
                return file;
            } catch {
                // not here
            }
        }
    }
    throw new Error(`no Chromium found: install Debian's chromium or set CHROMIUM to the browser's path`);
}

const flags = [
    // WebGL 2 without a GPU: ANGLE over SwiftShader.
    '--use-gl=angle',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--ignore-gpu-blocklist',
    // The machine has no outside network: no background connections that would only be refused.
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    '--no-first-run',
    // A page nobody looks at still gets every animation frame.
    '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
];

// Animation frames as fast as the page can draw them instead of the display's 60 a second: a
// replayed input steps the game by a fixed time per frame, so it plays the same, only sooner.
const uncappedFlags = ['--disable-frame-rate-limit', '--disable-gpu-vsync'];

// A browser with a new, empty profile in profileDir (so IndexedDB starts empty) and a viewport
// of width x height CSS pixels at one device pixel per CSS pixel; uncapped frees the frame rate.
export async function openProfile(profileDir, { width, height, uncapped = false }) {
    fs.rmSync(profileDir, { recursive: true, force: true });
    fs.mkdirSync(profileDir, { recursive: true });
    return chromium.launchPersistentContext(profileDir, {
        executablePath: findChromium(),
        headless: true,
        args: uncapped ? [...flags, ...uncappedFlags] : flags,
        // Chromium's sandbox cannot start as root; everyone else keeps it.
        chromiumSandbox: process.getuid?.() !== 0,
        viewport: { width, height },
        deviceScaleFactor: 1,
    });
}

// Counts the moment of the first draw call of the page, so the time to the first frame can be read.
function watchFirstDraw() {
    const proto = globalThis.WebGL2RenderingContext?.prototype;
    if (!proto) return;
    for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced']) {
        const original = proto[name];
        proto[name] = function (...args) {
            if (globalThis.__antswarmFirstDraw === undefined) globalThis.__antswarmFirstDraw = performance.now();
            return original.apply(this, args);
        };
    }
}

const donePattern = /^antswarm: done (-?\d+)$/;

// Opens url in a new page of context and waits until the game sets its title to
// "antswarm: done N". Resolves to { status, lines, errors, firstDrawMs, page }; lines are the
// console's text in order. A page that does not finish in timeoutMs resolves with status null.
export async function playPage(context, url, { timeoutMs }) {
    const page = await context.newPage();
    await page.addInitScript(watchFirstDraw);
    const lines = [];
    const errors = [];
    page.on('console', (message) => lines.push(message.text()));
    page.on('pageerror', (error) => errors.push(String(error)));
    page.on('response', (response) => {
        if (response.status() >= 400) errors.push(`HTTP ${response.status()} for ${response.url()}`);
    });
    await page.goto(url, { waitUntil: 'load' });
    let status = null;
    try {
        await page.waitForFunction((pattern) => new RegExp(pattern).test(document.title), donePattern.source, {
            timeout: timeoutMs,
            polling: 250,
        });
        status = Number(donePattern.exec(await page.title())[1]);
    } catch (error) {
        if (error?.name !== 'TimeoutError') throw error;
    }
    const firstDrawMs = await page.evaluate(() => globalThis.__antswarmFirstDraw ?? null);
    return { status, lines, errors, firstDrawMs, page };
}
