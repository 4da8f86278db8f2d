// The browser around the web build: the page's storage, its frame callback
// and whether the player is looking at the page. WebAssembly builds only.
#pragma once

namespace zevlon {

// Mounts the browser's persistent storage (IndexedDB) at folder, copies what it
// holds into the folder and makes the folder the working one, so the score file
// is found there by its bare name. Waits until the copy is complete. Where the
// browser keeps no storage the folder stays empty, as with no score file.
// Each save reads the storage again and stores the folder back, under the
// lock all tabs share (scores/web/browser_lock.cpp).
void MountBrowserStorage(const char* folder);

// Returns at the browser's next frame callback, the page's vertical blank. A
// hidden page gets no callbacks, so this waits until it is shown again.
void WaitForBrowserFrame();

// True while the page is visible and holds the keyboard focus.
bool BrowserPageActive();

// Tells the page that the game has ended (its window closed): the page shows
// what it shows after a game instead of the last picture.
void ShowBrowserGameEnded();

}  // namespace zevlon
