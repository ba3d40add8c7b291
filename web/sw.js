// The page's service worker: it keeps the page's files for offline play in a cache named after
// this build (the build fills in the name and the list). A new build's worker fetches its files
// into a new cache while the old one goes on serving; on the next visit (or once no page of the
// old build is open) the new one takes over and drops the old cache. Files not in the list (input scripts, replays given
// by address) go to the network as usual. The stage editor's files (editor.html, its checker,
// the data as plain files) join the same cache the first time the editor fetches them, so a
// visit to the game alone fetches none of them; once the editor has been opened, a new build
// fetches them with the game's.
'use strict';
const CacheName = 'tessera-@PAGE_BUILD@';
const Files = [@PAGE_FILE_LIST@];
const EditorFiles = [@EDITOR_FILE_LIST@];

function editorWasOpened() {
  return caches.keys().then((names) => Promise.all(names.filter((n) => n.startsWith('tessera-') && n !== CacheName)
    .map((n) => caches.open(n).then((c) => c.match('editor.html')))))
    .then((found) => found.some((f) => f !== undefined));
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CacheName).then((cache) => cache.addAll(Files)
    .then(editorWasOpened)
    .then((opened) => opened ? cache.addAll(EditorFiles) : null)));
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
  if (name === null) return;
  if (Files.includes(name)) {
    event.respondWith(caches.open(CacheName)
      .then((cache) => cache.match(name))
      .then((kept) => kept || fetch(request)));
  } else if (EditorFiles.includes(name)) {
    event.respondWith(caches.open(CacheName).then((cache) => cache.match(name).then((kept) => kept || fetch(name)
      .then((reply) => {
        if (reply.ok) cache.put(name, reply.clone());
        return reply;
      }))));
  }
});
