// The browser around the web build: its frame callback, the start-up's steps
// and whether the player is looking at the page. WebAssembly builds only. (The
// score file is read from the browser's storage as the program starts:
// scores/web/browser_store.js.)
#pragma once

#include "base/step_list.h"
#include "system/sdl_screen.h"

namespace zevlon {

// One piece of the game's start-up is done (StartupOptions::stepDone): it is
// marked on the page's performance timeline as "zevlon2 <step>".
void BrowserStartupStepDone(const char* step);

// Runs steps in turns of a few milliseconds, each a task of its own, the
// browser painting and answering the page in between; then calls then. While
// the next step waits, the turns come every few milliseconds.
void RunInBrowserTurns(StepList& steps, void (*then)());

// Whether the score file has been read from the browser's storage
// (scores/web/browser_store.js), or the browser found to keep nothing for the
// page: the start-up's step that reads the top ten waits for it.
bool BrowserScoresRead();

// Notes that a picture went into the canvas (SdlScreen::Settings::
// AfterPresent): the first one is the page's first frame, and the frames the
// game draws in are counted for the page's figures.
void NoteBrowserFramePresented();
// From now on round runs from each of the browser's frame callbacks, the
// page's vertical blanks, until it returns false. A hidden page gets no
// callbacks, so the rounds pause until it is shown again.
void RunInBrowserFrames(bool (*round)());

// From now on every change of the page's activity reaches the message loop as
// the window gaining or losing the focus, and the page is told (to dim the
// picture and invite a click while inactive). The page is active while it is
// visible and holds the keyboard focus: a page inside another page's frame is
// inactive until the player clicks into it.
void FollowBrowserPageActivity();

// True while the page is visible and holds the keyboard focus, as followed
// since FollowBrowserPageActivity.
bool BrowserPageActive();

// Tells the page where a dialog's edit field is while it is open (nullptr:
// it closed), for SdlScreen::Settings::TextFieldShown. On a phone the page lays
// a text input over it, which opens the phone's keyboard; what is typed there
// comes back as SDL text input and keys (zevlon_type_text, zevlon_press_key).
void ShowBrowserTextField(const TextField* field);

// Tells the page that the game has ended (its window closed): the page shows
// what it shows after a game instead of the last picture.
void ShowBrowserGameEnded();

}  // namespace zevlon
