// Keeps the game playable offline once it has been loaded: on install it caches every file of
// this build under a cache named by the build's version, serves from that cache first (the network
// only for what it lacks), and drops the caches of earlier builds once it takes over. The build
// writes the version and the file list in; a new build is a new worker, so the browser updates.
'use strict';

const VERSION = '@QUARTERTURN_SITE_VERSION@';
const FILES = [@QUARTERTURN_SITE_FILES@];
const CACHE = `quarterturn-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Revalidated, so a copy the browser kept from an earlier build is not cached as this one's.
    await cache.addAll(['./', ...FILES].map((file) => new Request(file, {cache: 'no-cache'})));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('quarterturn-') && name !== CACHE) await caches.delete(name);
    }
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The game's options are in the address's query; the page is the same for all of them.
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    return (await cache.match(request, {ignoreSearch: true})) || fetch(request);
  })());
});
