// Plays the web build (build/web) in headless Chromium.
//
//   node web-test.js check   [--only NAME,...]   the checks; one line each, exit 1 on any failure
//   node web-test.js figures                     download size, first frame and frame times
//
// Options: --web DIR (the built page, default build/web), --work DIR (screenshots, logs and
// profiles, default build/web-test), --native FILE (the native game to compare with),
// --repo DIR (the repository, default two folders up). tools/test-web and tools/web-figures
// install the npm packages and pass these.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { checks } from './checks.js';
import { serve } from './lib/server.js';

const here = path.dirname(fileURLToPath(import.meta.url));

function readSetting() {
    const { values, positionals } = parseArgs({
        allowPositionals: true,
        options: {
            web: { type: 'string' },
            work: { type: 'string' },
            native: { type: 'string' },
            repo: { type: 'string' },
            only: { type: 'string' },
            // The recorded input completes level 1 at about 91 s of game time.
            'level1-seconds': { type: 'string', default: '94' },
            'timeout-seconds': { type: 'string', default: '900' },
        },
    });
    const repo = path.resolve(values.repo ?? path.join(here, '..', '..'));
    const setting = {
        mode: positionals[0],
        repo,
        web: path.resolve(values.web ?? path.join(repo, 'build', 'web')),
        work: path.resolve(values.work ?? path.join(repo, 'build', 'web-test')),
        native: path.resolve(values.native ?? path.join(repo, 'build', 'dev', 'antswarm')),
        only: values.only ? values.only.split(',') : null,
        level1Seconds: Number(values['level1-seconds']),
        timeoutMs: Number(values['timeout-seconds']) * 1000,
    };
    if (!['check', 'figures'].includes(setting.mode) || positionals.length !== 1) {
        throw new Error(`say what to do: check or figures (got ${positionals.join(' ') || 'nothing'})`);
    }
    for (const name of setting.only ?? []) {
        if (!checks.some((check) => check.name === name)) {
            throw new Error(`no check is called ${name}; the checks are ${checks.map((c) => c.name).join(', ')}`);
        }
    }
    if (!fs.existsSync(path.join(setting.web, 'index.html'))) {
        throw new Error(`${setting.web} has no index.html: build the web preset first`);
    }
    return setting;
}

async function runChecks(setting) {
    let failed = 0;
    for (const check of checks) {
        if (setting.only && !setting.only.includes(check.name)) continue;
        const started = Date.now();
        let result;
        try {
            result = await check.run(setting);
        } catch (error) {
            result = { ok: false, detail: `${error?.message ?? error}`.split('\n')[0] };
        }
        const seconds = ((Date.now() - started) / 1000).toFixed(1);
        console.log(`${result.ok ? 'PASS' : 'FAIL'} ${check.title}: ${result.detail} [${seconds} s]`);
        if (!result.ok) failed++;
    }
    return failed === 0 ? 0 : 1;
}

async function main() {
    const setting = readSetting();
    fs.mkdirSync(setting.work, { recursive: true });
    const server = await serve(setting.web);
    setting.origin = server.origin;
    try {
        if (setting.mode === 'check') return await runChecks(setting);
        const { printFigures } = await import('./figures.js');
        await printFigures(setting);
        return 0;
    } finally {
        await server.close();
    }
}

main().then(
    (status) => process.exit(status),
    (error) => {
        console.error(`web-test: ${error?.message ?? error}`);
        process.exit(2);
    },
);
