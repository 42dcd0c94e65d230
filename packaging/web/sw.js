// Keeps the application for offline use. Installing fetches what home needs (the page, the
// program, the interface package); every other file of the site, a book's package above all,
// is kept the first time it is fetched, and served from that copy afterwards, network or not.
// Each build has its own store, named by a digest of its files. A new build's worker, while it
// installs, also fetches anew the books the old store holds, so a book read once still plays
// offline after an update; it takes over only once no page of the old one is open, then drops
// the old stores, so a page never mixes the files of two builds.
'use strict';
const STORE = 'picturebook-@VERSION@';
const SHELL = @SHELL@;
const BOOK = /\/content\/book[0-9]+\.(json|data)$/;

// The books an older store kept, fetched for this build; one that cannot be had now is left
// to be fetched when it is next opened, and does not hold up the update.
async function carryBooks(store) {
  const names = (await caches.keys()).filter((n) => n.startsWith('picturebook-') && n !== STORE);
  const urls = new Set();
  for (const name of names) {
    for (const request of await (await caches.open(name)).keys()) {
      if (BOOK.test(new URL(request.url).pathname)) urls.add(request.url);
    }
  }
  await Promise.all([...urls].map((url) => fetch(url, { cache: 'no-cache' }).then((response) => {
    if (response.ok && response.status === 200) return store.put(url, response);
  }).catch(() => {})));
}

self.addEventListener('install', (event) => {
  // A shell that cannot be fetched whole fails the install: the old build stays in charge.
  event.waitUntil(caches.open(STORE).then((store) =>
    store.addAll(SHELL.map((path) => new Request(path, { cache: 'no-cache' }))).then(() => carryBooks(store))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((n) => n.startsWith('picturebook-') && n !== STORE).map((n) => caches.delete(n))))
    // The page that installed the first worker is served by it from now on, so the books it
    // opens are kept too.
    .then(() => self.clients.claim()));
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
