// fsync in the page. The file system lives in memory, where a file is
// complete once written, and a save stores the folder in the browser's
// storage itself, under the tabs' lock (scores/web/browser_lock.cpp).
// Emscripten's own fsync would store the whole folder once more and wait for
// the browser in the middle of the write, which the game, run from the
// browser's frame callbacks, cannot do.
mergeInto(LibraryManager.library, {
  fd_sync: function(fd) {
    return 0;
  },
});
