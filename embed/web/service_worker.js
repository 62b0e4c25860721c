// The page's service worker (served as sw.js, after the build's list of its files, which
// publish.mjs writes above this). It keeps one whole build, the page, the program and the pack,
// so that after one visit the game starts with no network at all, and a build is always played
// as it was published: every file from the same build, each checked against its hash as it is
// kept. A new build on the server is a new sw.js; the browser notices it on a visit, the new
// worker keeps the new build while the old one plays, and the next start plays the new one.
'use strict';

const {build, files} = self.makeoverBuild;
const cacheName = `makeover-${build}`;
const scope = new URL(self.registration.scope);
const contentNamed = /^makeover\.[0-9a-f]{16}\.[a-z]+$/;
const page = new URL('./', scope).href;

// The page itself is kept under the folder's own address, which is where it is opened.
const keptAs = (name) => (name === 'index.html' ? page : new URL(name, scope).href);

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    await Promise.all(files.map(async ({name, integrity}) => {
      // The page keeps the program's files it has checked; what else is named by its contents
      // may come from the browser's cache; the others from the server. The browser checks each
      // against the hash the build wrote.
      if (contentNamed.test(name) && (await cache.match(keptAs(name)))) return;
      const response = await fetch(new URL(name, scope), {
        cache: contentNamed.test(name) ? 'default' : 'no-cache', integrity, credentials: 'same-origin',
      });
      if (response.status !== 200) throw new Error(`${name}: ${response.status}`);
      await cache.put(keptAs(name), response);
    }));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys())
      if (key.startsWith('makeover-') && key !== cacheName) await caches.delete(key);
    await self.clients.claim();
  })());
});

// The kept build first; what it does not hold, from the network. A part of a file (a download
// taken up where it stopped) and a fetch that asks for the server's copy go to the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== scope.origin || request.headers.has('Range') ||
      request.cache === 'reload' || request.cache === 'no-store')
    return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const navigation = request.mode === 'navigate' && (url.href.split('?')[0] === page ||
                                                       url.pathname === new URL('index.html', scope).pathname);
    const kept = navigation ? await cache.match(page) : await cache.match(request, {ignoreSearch: true});
    return kept || fetch(request);
  })());
});
