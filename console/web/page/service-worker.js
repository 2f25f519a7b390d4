// The page's files for playing without a network: exactly one build's, in a
// cache named by the build, which a new build's worker replaces whole. The
// build puts its BUILD and FILES in front of this (assemble-page.mjs).
//
// The page itself comes from the network while there is one, so that a new
// build is played as soon as it is served, and from the cache without; the
// build's other files never change under their names and come from the cache.
"use strict";

const CACHE_PREFIX = "brimholt-";
const CACHE = CACHE_PREFIX + BUILD;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
            .map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  if (request.mode === "navigate") {
    event.respondWith(
      fetch(request).catch(async () => {
        const page = await caches.match(FILES[0], { cacheName: CACHE });
        return page || Response.error();
      }),
    );
    return;
  }
  event.respondWith(caches.match(request, { cacheName: CACHE }).then((kept) => kept || fetch(request)));
});
