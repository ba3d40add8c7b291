// The page's service worker: it keeps the page's files for offline play in a cache named after
// this build (the build fills in the name and the list). A new build's worker fetches its files
// into a new cache while the old one goes on serving; on the next visit (or once no page of the
// old build is open) the new one takes over and drops the old cache. Files not in the list (input scripts, replays given
// by address) go to the network as usual.
'use strict';
const CacheName = 'tessera-@PAGE_BUILD@';
const Files = [@PAGE_FILE_LIST@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CacheName).then((cache) => cache.addAll(Files)));
});

// A page that finds this worker waiting (its build fetched on an earlier visit) asks it to take over
// before the game loads, and loads again from it.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('tessera-') && n !== CacheName).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  let name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  // The page itself, whatever its query (?replay=, ?script=): index.html.
  if (request.mode === 'navigate' && (name === '' || name === 'index.html')) name = 'index.html';
  if (name === null || !Files.includes(name)) return;
  event.respondWith(caches.open(CacheName)
    .then((cache) => cache.match(name))
    .then((kept) => kept || fetch(request)));
});
