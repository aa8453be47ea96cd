// Serves the browser edition's folder (build/web) as plain static files on 127.0.0.1, with the
// content types a browser needs for WebAssembly and JavaScript modules.
//   node tools/web/serve.mjs [FOLDER] [PORT]   serves until interrupted (default build/web, 8526)
// startServer(folder, port) is also used by the tests and the benchmark (port 0 picks a free one).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.dat': 'application/octet-stream',
  '.csv': 'text/csv; charset=utf-8',
};

export function startServer(folder, port = 8526) {
  const root = path.resolve(folder);
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://localhost');
    let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if ((await stat(file)).isDirectory()) file = path.join(file, 'index.html');
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': Types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'X-Content-Type-Options': 'nosniff',
      });
      response.end(body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const here = path.dirname(fileURLToPath(import.meta.url));
  const folder = process.argv[2] || path.join(here, '../../build/web');
  const port = Number(process.argv[3] || 8526);
  const server = await startServer(folder, port);
  const address = `http://127.0.0.1:${server.address().port}/`;
  console.log(`Serving ${folder} at ${address}`);
  console.log(`Open it in Chrome or Edge; the demo radio: ${address}?demo`);
}
