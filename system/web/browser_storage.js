// The score file's folder in the page, /zevlon2, the working folder, so that
// the score file is found there by its bare name. The database is opened as
// the program loads, while its wasm is still being fetched and compiled; the
// files are read into the folder from the browser's storage (IndexedDB) once
// the wasm's memory exists (the file system writes through it), while the
// game's start-up goes on. Each save reads the folder again and stores it
// back under the lock all tabs share (scores/web/browser_lock.cpp). Where the
// browser keeps nothing for the page (no IndexedDB, or it refuses this page:
// a sandboxed frame, some private windows) the folder is an empty one in
// memory that lasts for this visit: the console names the cause,
// Module.scoresKept is false and the page tells the player (onScoresNotKept).
(() => {
  const path = "/zevlon2";
  const describe = (e) => (e && e.name ? e.name + ": " + e.message : String(e));
  const notKept = (cause) => {
    Module.scoresKept = false;
    console.warn("Zevlon 2: this browser keeps no storage for the page (" + cause + "); the top ten lasts for this visit");
    if (Module.onScoresNotKept) Module.onScoresNotKept();
  };
  // The database is opened by hand first: where the browser refuses it, the
  // file system's own opening loses the cause and fails later on an
  // undefined database ("Cannot read properties of undefined"). It is opened
  // and made as the file system makes it (library_idbfs.js: its version, its
  // store and the store's index) and handed to it, so that the file system
  // does not open it again once the wasm is there.
  const refusal = () => new Promise((resolve) => {
    let request;
    try {
      if (typeof indexedDB === "undefined" || !indexedDB) return resolve("no IndexedDB");
      request = indexedDB.open(path, IDBFS.DB_VERSION);
    } catch (e) {
      return resolve(describe(e));
    }
    let answered = false;
    const answer = (refused) => {
      if (answered) return false;
      answered = true;
      resolve(refused);
      return true;
    };
    // A browser that never answers is taken as one that keeps nothing.
    const silence = setTimeout(() => answer("IndexedDB did not answer in 10 s"), 10000);
    request.onupgradeneeded = () => {
      const db = request.result;
      const store = db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)
        ? request.transaction.objectStore(IDBFS.DB_STORE_NAME)
        : db.createObjectStore(IDBFS.DB_STORE_NAME);
      if (!store.indexNames.contains("timestamp")) store.createIndex("timestamp", "timestamp", { unique: false });
    };
    request.onsuccess = () => {
      clearTimeout(silence);
      if (answer(null)) IDBFS.dbs[path] = request.result;
      else request.result.close();
    };
    request.onerror = (e) => {
      clearTimeout(silence);
      e.preventDefault();
      answer(describe(request.error));
    };
  });
  const read = async (refusing) => {
    const refused = await refusing;
    if (refused) return notKept(refused);
    FS.mount(IDBFS, {}, path);
    const error = await new Promise((resolve) => FS.syncfs(true, resolve));
    if (error) {
      FS.unmount(path);
      return notKept("reading it failed: " + describe(error));
    }
    Module.scoresKept = true;
  };
  const refusing = refusal();
  FS.mkdir(path);
  // The game's start-up does not wait: it loads its pictures meanwhile, and
  // only reading the top ten waits until Module.scoresRead
  // (BrowserScoresRead, system/web/browser.cpp).
  addOnPreRun(() => {
    FS.chdir(path);
    read(refusing).finally(() => {
      Module.scoresRead = true;
    });
  });
})();
