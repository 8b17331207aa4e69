// A static file server for the web build on the loopback address, on a port the system picks.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const contentTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.json': 'application/json',
    '.png': 'image/png',
    '.css': 'text/css; charset=utf-8',
    '.ico': 'image/x-icon',
};

// Maps a request's path to a file under root, or null when it would leave root.
function fileFor(root, requestUrl) {
    let pathname;
    try {
        pathname = decodeURIComponent(new URL(requestUrl, 'http://localhost').pathname);
    } catch {
        return null;
    }
    if (pathname.endsWith('/')) pathname += 'index.html';
    const file = path.resolve(root, '.' + pathname);
    return file === root || file.startsWith(root + path.sep) ? file : null;
}

// Serves root; resolves to { origin, close() } once it listens.
export function serve(folder) {
    const root = path.resolve(folder);
    const server = http.createServer((request, response) => {
        const file = fileFor(root, request.url);
        if (file === null || (request.method !== 'GET' && request.method !== 'HEAD')) {
            response.writeHead(file === null ? 403 : 405).end();
            return;
        }
        fs.stat(file, (error, stat) => {
            if (error || !stat.isFile()) {
                response.writeHead(404, { 'Content-Type': 'text/plain' }).end(`not found: ${request.url}\n`);
                return;
            }
            response.writeHead(200, {
                'Content-Type': contentTypes[path.extname(file)] ?? 'application/octet-stream',
                'Content-Length': stat.size,
                'Cache-Control': 'no-store',
            });
            if (request.method === 'HEAD') response.end();
            else fs.createReadStream(file).pipe(response);
        });
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            resolve({
                origin: `http://127.0.0.1:${port}`,
                close: () =>
                    new Promise((done) => {
                        server.close(done);
                        server.closeAllConnections();
                    }),
            });
        });
    });
}
