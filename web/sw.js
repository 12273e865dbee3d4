// The service worker of the served gallery: on first visit it caches the gallery and every
// program (the build writes the list of files and a version named after their contents in place
// of the marks below), then answers from that cache, so the suite opens with the network gone.
// A new build is a new version: it caches itself anew and drops the caches of older ones.
'use strict';
const version = '@VERSION@';
const files = [@FILES@];
const cacheName = 'qorin-' + version;

self.addEventListener('install', event => {
  event.waitUntil(caches.open(cacheName).then(cache => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(name => name.startsWith('qorin-') && name !== cacheName)
      .map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The address's query (?lang=ru, ?record) picks a mode of the same file.
self.addEventListener('fetch', event => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== location.origin)
    return;
  event.respondWith(caches.open(cacheName)
    .then(cache => cache.match(event.request, { ignoreSearch: true }))
    .then(hit => hit || fetch(event.request)));
});
