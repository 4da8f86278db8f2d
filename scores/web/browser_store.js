// The page's score file, kept in the browser's storage (IndexedDB): the
// page's own copy of each file in memory (Module.scoreStore.files, name to
// bytes), read from the storage as the program loads and stored back by each
// save under the lock all tabs share (browser_lock.cpp); the game reads and
// writes the copy (score_file_access.cpp). The records are those the page has
// always kept, so that no stored table is lost and any version of the page
// reads them: database "/zevlon2" at version 21, store "FILE_DATA" with its
// "timestamp" index, one record per file keyed by its path in the folder
// /zevlon2, {timestamp, mode, contents}.
// The database is opened and the files read while the wasm is still being
// fetched and compiled. Where the browser keeps nothing for the page (no
// IndexedDB, or it refuses this page: a sandboxed frame, some private
// windows) the files last for this visit: the console names the cause,
// Module.scoresKept is false and the page tells the player
// (onScoresNotKept). Module.scoresRead is set once the files are there
// (BrowserScoresRead, system/web/browser.cpp).
(() => {
  const folder = "/zevlon2";
  const version = 21;
  const storeName = "FILE_DATA";
  // A regular file, readable and writable by all (rw-rw-rw-), as the records
  // have always said.
  const fileMode = 0o100666;
  const files = new Map();
  let database = null;
  const describe = (e) => (e && e.name ? e.name + ": " + e.message : String(e));
  const keyOf = (name) => folder + "/" + name;

  // Resolves to null once open, or to why the browser keeps nothing.
  const open = () => new Promise((resolve) => {
    let request;
    try {
      if (typeof indexedDB === "undefined" || !indexedDB) return resolve("no IndexedDB");
      request = indexedDB.open(folder, version);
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
      const store = db.objectStoreNames.contains(storeName)
        ? request.transaction.objectStore(storeName)
        : db.createObjectStore(storeName);
      if (!store.indexNames.contains("timestamp")) store.createIndex("timestamp", "timestamp", { unique: false });
    };
    request.onsuccess = () => {
      clearTimeout(silence);
      if (answer(null)) database = request.result;
      else request.result.close();
    };
    request.onerror = (e) => {
      clearTimeout(silence);
      e.preventDefault();
      answer(describe(request.error));
    };
  });

  // One transaction on the store; resolves to null once it is complete, or
  // to its error. work(store) adds the requests.
  const transaction = (mode, work) => new Promise((resolve) => {
    let done;
    try {
      done = database.transaction([storeName], mode);
      work(done.objectStore(storeName));
    } catch (e) {
      return resolve(e);
    }
    done.oncomplete = () => resolve(null);
    done.onabort = () => resolve(done.error || new Error("the storage's transaction was cut short"));
  });

  // The files as the storage holds them now (another tab may have saved):
  // resolves to null, or to the error, the files then as they were.
  const read = () => {
    if (!database) return Promise.resolve(null);
    const found = new Map();
    return transaction("readonly", (store) => {
      const cursor = store.openCursor(IDBKeyRange.bound(folder + "/", folder + "/\uffff"));
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) return;
        // Folders are kept as records without contents.
        if (at.value && at.value.contents) found.set(at.key.slice(folder.length + 1), new Uint8Array(at.value.contents));
        at.continue();
      };
    }).then((error) => {
      if (error) return error;
      files.clear();
      found.forEach((bytes, name) => files.set(name, bytes));
      return null;
    });
  };

  // Stores every file: resolves to null, or to the error.
  const flush = () => {
    if (!database) return Promise.resolve(null);
    return transaction("readwrite", (store) => {
      files.forEach((contents, name) => store.put({ timestamp: new Date(), mode: fileMode, contents }, keyOf(name)));
    });
  };

  Module.scoreStore = { files, read, flush };

  const notKept = (cause) => {
    Module.scoresKept = false;
    console.warn("Zevlon 2: this browser keeps no storage for the page (" + cause + "); the top ten lasts for this visit");
    if (Module.onScoresNotKept) Module.onScoresNotKept();
  };
  open()
    .then(async (refused) => {
      if (refused) return notKept(refused);
      const error = await read();
      if (error) {
        database.close();
        database = null;
        return notKept("reading it failed: " + describe(error));
      }
      Module.scoresKept = true;
    })
    .finally(() => {
      Module.scoresRead = true;
    });
})();
