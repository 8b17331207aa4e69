// Runs the native game in an SDL window drawn offscreen (no display needed).
import { execFile } from 'node:child_process';

export function runNative(executable, args, { timeoutMs = 300000 } = {}) {
    const env = { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy', ALSOFT_DRIVERS: 'null' };
    return new Promise((resolve) => {
        execFile(executable, args, { env, timeout: timeoutMs, maxBuffer: 64 << 20 }, (error, stdout, stderr) => {
            const status = error ? (typeof error.code === 'number' ? error.code : null) : 0;
            resolve({ status, lines: `${stdout}${stderr}`.split('\n'), error: status === null ? String(error) : null });
        });
    });
}
