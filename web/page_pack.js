// The game page's pack: a zip given as ?pack=URL, or dropped on the page, laid over the packed
// data as `--data PACK.zip` lays one over the shipped folder. The page only fetches its bytes
// (streamed, within the bound of a replay) and keeps a dropped one for the reload; the game
// checks the pack whole with the programs' own reader and bounds before it reads any of it.
'use strict';
window.tesseraPagePack = (function () {
  const Kept = 'tessera-dropped-pack';  // the browser cache that holds a dropped pack for the reload
  const KeptName = 'dropped-pack.zip';
  // A zip starts with a local file header, or is an empty one's end record.
  function isZip(bytes) {
    return bytes.length >= 4 && bytes[0] === 0x50 && bytes[1] === 0x4b &&
      ((bytes[2] === 3 && bytes[3] === 4) || (bytes[2] === 5 && bytes[3] === 6));
  }
  function tooLarge(limit) {
    return new Error('it is larger than ' + limit / (1024 * 1024) + ' MiB, the most a pack may hold');
  }
  // A dropped file that is a pack, kept in the browser's cache for the page that plays it.
  function keepDropped(file, limit) {
    if (file.size > limit) return Promise.reject(tooLarge(limit));
    if (!('caches' in window)) return Promise.reject(new Error('this page cannot keep files (no cache storage here)'));
    return caches.open(Kept).then(function (cache) {
      return cache.put(KeptName, new Response(file, { headers: { 'Content-Type': 'application/zip' } }));
    });
  }
  // The dropped pack's bytes (kept until the next drop, so that a reload plays it again).
  function droppedBytes(limit) {
    if (!('caches' in window)) return Promise.reject(new Error('this page cannot keep files (no cache storage here)'));
    return caches.open(Kept).then(function (cache) {
      return cache.match(KeptName).then(function (reply) {
        if (!reply) throw new Error('it is no longer kept: drop it on the page again');
        return reply.blob().then(function (blob) {
          if (blob.size > limit) throw tooLarge(limit);
          return blob.arrayBuffer();
        });
      });
    }).then(function (buffer) { return new Uint8Array(buffer); });
  }
  return { isZip: isZip, keepDropped: keepDropped, droppedBytes: droppedBytes };
})();
