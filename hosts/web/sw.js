// The site's service worker: every file of one build kept together, so that the site plays
// without a network and a page never mixes two builds; a new build is taken whole or not at all.
'use strict';
const version = '@VERSION@';
// Each file with its SHA-256 as the build wrote it: a file the server or a cache on the way
// still has from another build fails the whole install, and the kept build stays.
const files = @FILES@;
// Named by the worker's own place, so that two copies of the site on one host (/a/, /b/) each
// keep and clean up their own.
const prefix = 'zantor ' + self.registration.scope + ' ';
const cacheName = prefix + version;

// Past the browser's HTTP cache: a server that lets files be kept (max-age, or only
// Last-Modified) must not hand the new build an old file.
async function keep() {
  const cache = await caches.open(cacheName);
  try {
    await cache.addAll(files.map((f) => new Request(f.url, { cache: 'reload', integrity: f.integrity })));
  } catch (e) {
    await caches.delete(cacheName);
    throw e;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(keep());
});

// A page that has all its files asks for the new build to take over: the next load gets it
// whole, and no page is left between two builds half-way through loading.
self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith(prefix) && n !== cacheName).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The kept copy first (a game's address may carry options: they do not name another file),
// the network for anything else.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
