// Keeps the application for offline use: every file of this site is kept the first time it
// is fetched (the page, the program, each content package), and served from that copy
// afterwards, network or not. Each build has its own store, named by a digest of its files;
// a new build's worker takes over only once no page of the old one is open, then drops the
// old store, so a page never mixes the files of two builds.
'use strict';
const STORE = 'picturebook-@VERSION@';

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((n) => n.startsWith('picturebook-') && n !== STORE).map((n) => caches.delete(n)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(STORE).then((store) =>
    store.match(request, { ignoreSearch: request.mode === 'navigate' }).then((kept) => {
      if (kept) return kept;
      return fetch(request).then((response) => {
        if (response.ok && response.status === 200) store.put(request, response.clone());
        return response;
      });
    })));
});
