// A static server for the built site, on the loopback only; it sends the .gz copies as they are.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
function serve(site, served = []) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    let body = file;
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && fs.existsSync(file + '.gz')) {
      body = file + '.gz';
      headers['Content-Encoding'] = 'gzip';
    }
    served.push(name);
    res.writeHead(200, headers);
    fs.createReadStream(body).pipe(res);
  });
  const sockets = new Set();
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  // Shut, as a player's connection goes; again() is the same address back, as when it returns.
  let closed = Promise.resolve();
  server.shut = () => {
    if (server.listening) closed = new Promise((resolve) => server.close(resolve));
    sockets.forEach((s) => s.destroy());
    return closed;
  };
  server.again = async () => {
    await server.shut();
    await new Promise((resolve, reject) => {
      server.once('error', reject);
      server.listen(server.port, '127.0.0.1', () => { server.off('error', reject); resolve(); });
    });
  };
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => { server.port = server.address().port; resolve(server); }));
}

module.exports = { serve };
