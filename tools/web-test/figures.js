// The web build's figures beside the native window's, measured in one run on this machine:
// the download, the time to the first frame, and level 1's frame times with a big swarm.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { openProfile, playPage } from './lib/browser.js';
import { runNative } from './lib/native.js';
import { readSummary } from './lib/summary.js';

const screen = { width: 540, height: 960 };
const downloads = ['index.html', 'antswarm.js', 'antswarm.wasm', 'antswarm.data'];
const swarms = [200, 1000];
const frameSeconds = 10;
const firstFrameRuns = 3;

const megabytes = (bytes) => (bytes < 1e6 ? `${(bytes / 1e3).toFixed(1)} kB` : `${(bytes / 1e6).toFixed(2)} MB`);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function downloadRows(web) {
    let total = 0;
    let totalGzip = 0;
    const rows = downloads.map((name) => {
        const bytes = fs.readFileSync(path.join(web, name));
        const gzip = zlib.gzipSync(bytes, { level: 9 }).length;
        total += bytes.length;
        totalGzip += gzip;
        return [`download: ${name}`, `${megabytes(bytes.length)} (${megabytes(gzip)} gzipped)`, '', ''];
    });
    rows.push(['download: all', `${megabytes(total)} (${megabytes(totalGzip)} gzipped)`, '', '']);
    return rows;
}

// From the page's start to its first draw call, with an empty profile each time (nothing cached),
// against the native game's whole run of one frame, from the process's start to its exit.
async function firstFrameRow(setting) {
    const pageTimes = [];
    for (let i = 0; i < firstFrameRuns; i++) {
        const context = await openProfile(path.join(setting.work, 'profiles', 'first-frame'), screen);
        try {
            const run = await playPage(context, `${setting.origin}/index.html?frames=2&settings=:memory:&events=none`, {
                timeoutMs: setting.timeoutMs,
            });
            if (run.status !== 0 || run.firstDrawMs === null) throw new Error(`the first-frame page ended with status ${run.status}`);
            pageTimes.push(run.firstDrawMs);
        } finally {
            await context.close();
        }
    }
    const nativeTimes = [];
    for (let i = 0; i < firstFrameRuns; i++) {
        const started = process.hrtime.bigint();
        const run = await runNative(setting.native, ['--frames', '1', '--settings', ':memory:', '--events', 'none']);
        if (run.status !== 0) throw new Error(`the native one-frame run ended with status ${run.status}`);
        nativeTimes.push(Number(process.hrtime.bigint() - started) / 1e6);
    }
    const page = median(pageTimes);
    const native = median(nativeTimes);
    return [
        `first frame (median of ${firstFrameRuns})`,
        `${page.toFixed(0)} ms`,
        `${native.toFixed(0)} ms (start to exit)`,
        `${(page / native).toFixed(1)}x`,
    ];
}

const frameMs = (summary) => (summary.wallSeconds * 1000) / summary.frames;

// The whole frame, from one to the next (wall time over frames), and the work inside the
// runtime's step. In the page the drawing is done by the browser's GPU process after the step
// hands it the frame's commands, so there the work leaves most of the drawing out; in the
// window, Mesa draws inside the step.
function frameRows(followers, web, native) {
    const interval = (summary) => `${frameMs(summary).toFixed(1)} ms (${(1000 / frameMs(summary)).toFixed(0)} fps)`;
    const work = (summary) => `${summary.workAverageMs.toFixed(2)} ms avg, ${summary.workMostMs.toFixed(1)} ms max`;
    const label = `level 1, ${followers} followers (${web.objects} objects)`;
    return [
        [`${label}: frame time`, interval(web), interval(native), `${(frameMs(web) / frameMs(native)).toFixed(1)}x`],
        [`${label}: a frame's work`, work(web), work(native), `${(web.workAverageMs / native.workAverageMs).toFixed(1)}x`],
    ];
}

async function browserFrames(setting, followers) {
    const context = await openProfile(path.join(setting.work, 'profiles', 'frames'), screen);
    try {
        const query = `scene=Level1&settings=:memory:&set=Followers_AMOUNT:float:${followers}&seconds=${frameSeconds}&events=none`;
        const run = await playPage(context, `${setting.origin}/index.html?${query}`, { timeoutMs: setting.timeoutMs });
        fs.writeFileSync(path.join(setting.work, `figures-web-${followers}.log`), run.lines.join('\n') + '\n');
        const summary = readSummary(run.lines);
        if (run.status !== 0 || summary?.workAverageMs == null) {
            throw new Error(`the page with ${followers} followers ended with status ${run.status} and no summary`);
        }
        return summary;
    } finally {
        await context.close();
    }
}

async function nativeFrames(setting, followers) {
    const store = path.join(setting.work, `figures-${followers}.db`);
    fs.rmSync(store, { force: true });
    const set = await runNative(setting.native, ['settings', 'set', 'Followers_AMOUNT', 'float', String(followers), '--settings', store]);
    if (set.status !== 0) throw new Error(`antswarm settings set failed: ${set.lines.join(' ')}`);
    const run = await runNative(setting.native, [
        '--scene', 'Level1', '--settings', store, '--seconds', String(frameSeconds), '--events', 'none',
        '--width', String(screen.width), '--height', String(screen.height),
    ]);
    fs.rmSync(store, { force: true });
    const summary = readSummary(run.lines);
    if (run.status !== 0 || summary?.workAverageMs == null) {
        throw new Error(`the native run with ${followers} followers ended with status ${run.status} and no summary`);
    }
    return summary;
}

function printTable(rows) {
    const header = ['', 'headless Chromium (SwiftShader)', 'native window (SDL offscreen)', 'page / native'];
    const all = [header, header.map(() => '---'), ...rows];
    for (const row of all) console.log(`| ${row.join(' | ')} |`);
}

export async function printFigures(setting) {
    const rows = downloadRows(setting.web);
    rows.push(await firstFrameRow(setting));
    for (const followers of swarms) {
        const web = await browserFrames(setting, followers);
        const native = await nativeFrames(setting, followers);
        rows.push(...frameRows(followers, web, native));
    }
    console.log(`Native game: ${setting.native}; ${frameSeconds} s of level 1 each.`);
    printTable(rows);
}
