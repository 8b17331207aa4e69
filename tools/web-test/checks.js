// The checks of the web build, each a function of the run's setting that resolves to
// { ok, detail }. web-test.js runs them and prints one line for each.
import fs from 'node:fs';
import path from 'node:path';
import { openProfile, playPage } from './lib/browser.js';
import { colourSpread, compareImages, readPng } from './lib/images.js';
import { runNative } from './lib/native.js';
import { readEvents } from './lib/summary.js';

// The native window's size, which the page's viewport copies so both draw the same pixels.
const screen = { width: 540, height: 960 };
// The checks replay input or count frames, so the page need not wait for the display.
const browser = { ...screen, uncapped: true };
// Level 1 plays on a screen half the window's size each way: software WebGL spends most of a frame
// filling pixels, so it plays in well under half the time, and the recorded input is given in
// fractions of the screen: it completes level 1 in the same frame at either size.
const smallBrowser = { width: screen.width / 2, height: screen.height / 2, uncapped: true };

// Where the page finds the repository's test files in its packed file system.
const level1Input = '/tests/web/Level1.input.json';
const drawingScene = '/tests/app/fixtures/drawing/Drawing.scene.json';

// A channel may be this many levels of 255 off before a pixel counts as different: the window
// draws through Mesa's llvmpipe and the page through ANGLE on SwiftShader, which round a colour a
// level or two apart (2.3% of the drawing scene's pixels differ at all, 0.07% by more than 2).
// Up to this share of the pixels may differ by more: a few edges of the ants' legs and the boxes
// fall on different pixels (0.04% of them here). A picture one pixel off (1.9%), the label's text
// missing (0.6%), a wrong shader or a lost texture differ far more.
export const drawingTolerance = 8;
export const drawingShareAllowed = 0.0025;

function saveLog(setting, name, lines) {
    fs.writeFileSync(path.join(setting.work, `${name}.log`), lines.join('\n') + '\n');
}

function pageUrl(origin, query) {
    return `${origin}/index.html?${query}`;
}

async function canvasShot(page, file) {
    const png = await page.locator('canvas').first().screenshot({ path: file });
    return readPng(png);
}

function failure(detail) {
    return { ok: false, detail };
}

// Level 1 played with the recorded input from an empty store, then the page loaded again in the
// same profile: the stored level number must have gone up to 2.
async function level1(setting) {
    const context = await openProfile(path.join(setting.work, 'profiles', 'level1'), smallBrowser);
    try {
        const query = `scene=Level1&input=${level1Input}&seconds=${setting.level1Seconds}&events=none`;
        const run = await playPage(context, pageUrl(setting.origin, query), { timeoutMs: setting.timeoutMs });
        saveLog(setting, 'level1', [...run.lines, ...run.errors]);
        if (run.status !== 0) return failure(`the run ended with status ${run.status ?? 'none (timed out)'} (see level1.log)`);
        const completed = run.lines.find((line) => line.startsWith('Level 1 completed'));
        if (!completed) return failure('the log does not say level 1 was completed (see level1.log)');
        const shotFile = path.join(setting.work, 'level1.png');
        const spread = colourSpread(await canvasShot(run.page, shotFile));
        if (spread.buckets < 6 || spread.largestShare > 0.9) {
            return failure(
                `the screenshot ${shotFile} looks blank: ${spread.buckets} colours, ` +
                    `${(spread.largestShare * 100).toFixed(0)}% of it one colour`,
            );
        }
        await run.page.close();

        const again = await playPage(context, pageUrl(setting.origin, 'seconds=5&events=-'), {
            timeoutMs: setting.timeoutMs,
        });
        saveLog(setting, 'level1-reload', [...again.lines, ...again.errors]);
        if (again.status !== 0) return failure(`the reload ended with status ${again.status ?? 'none (timed out)'}`);
        const started = readEvents(again.lines).find((e) => e.call === 'level_start');
        const scene = again.lines.find((line) => /^Scene 'Level\d+'/.test(line));
        if (started?.args?.level !== 2 || !scene?.startsWith("Scene 'Level2'")) {
            return failure(
                `after the reload the game started level ${started?.args?.level ?? 'none'} ` +
                    `(${scene ?? 'no level scene'}), not the stored level 2 (see level1-reload.log)`,
            );
        }
        return {
            ok: true,
            detail:
                `"${completed.trim()}", status 0; screenshot level1.png has ${spread.buckets} colours; ` +
                `the reload started the stored level 2`,
        };
    } finally {
        await context.close();
    }
}

// The drawing test's scene drawn by the page against the native window's screenshot.
async function drawing(setting) {
    const nativeFile = path.join(setting.work, 'drawing-native.png');
    const webFile = path.join(setting.work, 'drawing-web.png');
    fs.rmSync(nativeFile, { force: true });
    const native = await runNative(setting.native, [
        '--scene-file', path.join(setting.repo, drawingScene.slice(1)),
        '--frames', '5', '--settings', ':memory:', '--events', 'none',
        '--width', String(screen.width), '--height', String(screen.height), '--screenshot', nativeFile,
    ]);
    if (native.status !== 0 || !fs.existsSync(nativeFile)) {
        return failure(`the native window's run ended with status ${native.status}: ${native.lines.slice(-3).join(' ')}`);
    }
    const context = await openProfile(path.join(setting.work, 'profiles', 'drawing'), browser);
    try {
        const query = `scene-file=${drawingScene}&frames=5&settings=:memory:&events=none`;
        const run = await playPage(context, pageUrl(setting.origin, query), { timeoutMs: setting.timeoutMs });
        saveLog(setting, 'drawing', [...run.lines, ...run.errors]);
        if (run.status !== 0) return failure(`the page ended with status ${run.status ?? 'none (timed out)'}`);
        const web = await canvasShot(run.page, webFile);
        const result = compareImages(readPng(nativeFile), web, {
            tolerance: drawingTolerance,
            diffFile: path.join(setting.work, 'drawing-diff.png'),
        });
        if (!result.sameSize) {
            return failure(`the page drew ${web.width}x${web.height}, the window ${screen.width}x${screen.height}`);
        }
        const share = `${(result.differing * 100).toFixed(2)}% of the pixels differ by more than ${drawingTolerance}`;
        const verdict = `${share} (allowed ${drawingShareAllowed * 100}%; largest difference ${result.largest})`;
        if (result.differing > drawingShareAllowed) return failure(`${verdict}: see drawing-diff.png`);
        return { ok: true, detail: verdict };
    } finally {
        await context.close();
    }
}

// An unknown flag in the query string ends the page with status 2 and says which.
async function badQuery(setting) {
    const context = await openProfile(path.join(setting.work, 'profiles', 'bad-query'), browser);
    try {
        const run = await playPage(context, pageUrl(setting.origin, 'scene=Level1&no-such-flag'), {
            timeoutMs: setting.timeoutMs,
        });
        saveLog(setting, 'bad-query', [...run.lines, ...run.errors]);
        const said = run.lines.find((line) => line.includes("unknown option '--no-such-flag'"));
        if (run.status !== 2 || !said) {
            return failure(`status ${run.status}, message ${said ? 'given' : 'missing'} (see bad-query.log)`);
        }
        return { ok: true, detail: `status 2: "${said.trim()}"` };
    } finally {
        await context.close();
    }
}

export const checks = [
    { name: 'level1', title: 'level 1 played and the stored level kept', run: level1 },
    { name: 'drawing', title: 'the drawing scene against the native window', run: drawing },
    { name: 'bad-query', title: 'a bad query string', run: badQuery },
];
