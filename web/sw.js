// Zevlon 2's service worker: keeps the page's files so that the game starts
// without the network, and never keeps an old build. Each file is fetched
// afresh (revalidated past the browser's cache) whenever the network answers,
// and the copy kept is replaced by what came; the copy is used only when the
// network does not answer. The build writes a digest of the page's files
// into BUILD below, so a new build also brings a new worker, which fetches
// the new files at once and drops the old copies.
"use strict";

const BUILD = "@PAGE_BUILD@";
const FILES = [@PAGE_FILES@];
// Other copies of the game may live on the same host, in other folders:
// each keeps its own cache, named after its folder.
const SCOPE = new URL("./", self.location).href;
const PREFIX = "zevlon2 " + SCOPE + " ";
const CACHE = PREFIX + BUILD;
const KEPT = new Set(FILES.map((f) => new URL(f, SCOPE).href));

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "no-cache" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

// Only the page's own files: anything else on the host (a portal's pages
// beside the game) is left to the browser.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  url.search = "";
  url.hash = "";
  const key = url.href === SCOPE ? new URL("index.html", SCOPE).href : url.href;
  if (!KEPT.has(key)) return;
  event.respondWith(
    fetch(request, { cache: "no-cache" }).then(
      (response) => {
        if (response.ok && response.type === "basic") {
          const copy = response.clone();
          event.waitUntil(caches.open(CACHE).then((cache) => cache.put(key, copy)));
        }
        return response;
      },
      (error) => caches.match(key, { cacheName: CACHE }).then((kept) => kept || Promise.reject(error)),
    ),
  );
});
