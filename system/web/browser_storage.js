// The score file's folder in the page, /zevlon2. It is read from the
// browser's storage (IndexedDB) before the game's main runs and made the
// working folder, so that the score file is found there by its bare name.
// The database is opened as the program loads, while its wasm is still being
// fetched and compiled; the files are read into the folder once the wasm's
// memory exists (the file system keeps them there). Each save reads the
// folder again and stores it back under the lock all tabs share
// (scores/web/browser_lock.cpp). Where the browser keeps nothing for the page
// (no IndexedDB, or it refuses this page: a sandboxed frame, some private
// windows) the folder is an empty one in memory that lasts for this visit:
// the console names the cause, Module.scoresKept is false and the page tells
// the player (onScoresNotKept).
(() => {
  const path = "/zevlon2";
  const describe = (e) => (e && e.name ? e.name + ": " + e.message : String(e));
  const notKept = (cause) => {
    Module.scoresKept = false;
    console.warn("Zevlon 2: this browser keeps no storage for the page (" + cause + "); the top ten lasts for this visit");
    if (Module.onScoresNotKept) Module.onScoresNotKept();
  };
  // The database is opened once by hand first: where the browser refuses it,
  // the file system's own read loses the cause and fails later on an
  // undefined database ("Cannot read properties of undefined").
  const refusal = () => new Promise((resolve) => {
    let request;
    try {
      if (typeof indexedDB === "undefined" || !indexedDB) return resolve("no IndexedDB");
      request = indexedDB.open(path);
    } catch (e) {
      return resolve(describe(e));
    }
    // A browser that never answers is taken as one that keeps nothing.
    const silence = setTimeout(() => resolve("IndexedDB did not answer in 10 s"), 10000);
    request.onsuccess = () => {
      clearTimeout(silence);
      request.result.close();
      resolve(null);
    };
    request.onerror = (e) => {
      clearTimeout(silence);
      e.preventDefault();
      resolve(describe(request.error));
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
  addOnPreRun(() => {
    addRunDependency("zevlon2 storage");
    read(refusing).finally(() => {
      FS.chdir(path);
      removeRunDependency("zevlon2 storage");
    });
  });
})();
