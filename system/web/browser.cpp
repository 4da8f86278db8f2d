#include "system/web/browser.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "base/utf8.h"

namespace zevlon {
namespace {

// The page hears of the first frame (onFirstFrame): its work that can wait
// for the game waits for it. Its time is kept as the first frame's since the
// page began to load.
EM_JS(void, FramePresentedJs, (), {
  Module.framePresented = true;
  if (Module.firstFrameTime !== undefined) return;
  Module.firstFrameTime = performance.now();
  if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, FrameBeganJs, (double time), {
  Module.frameBegan = {time: time, at: performance.now()};
  Module.framePresented = false;
});

// The figures the page reports, of the frames the game drew in: the wasm's
// working time in each, and the intervals between them, with those over 20 ms
// (a frame missed at 60 Hz) and when the last hundred of those ended (ms since
// the first frame). A frame's time is the one its frame callback is given,
// when the browser began the frame: the game runs some milliseconds into it,
// more or less as the browser has other work first, and its picture still
// shows with that frame.
EM_JS(void, FrameEndedJs, (), {
  if (!Module.framePresented) return;
  const stats = Module.tickStats ||
                (Module.tickStats = {count: 0, totalMs: 0, maxMs: 0, intervals: 0, over20: 0, over20At: []});
  const work = performance.now() - Module.frameBegan.at;
  stats.count++;
  stats.totalMs += work;
  if (work > stats.maxMs) stats.maxMs = work;
  const frame = Module.frameBegan.time;
  if (stats.frameAt !== undefined) {
    stats.intervals++;
    if (frame - stats.frameAt > 20) {
      stats.over20++;
      stats.over20At.push(Math.round(frame - Module.firstFrameTime));
      if (stats.over20At.length > 100) stats.over20At.shift();
    }
  }
  stats.frameAt = frame;
});

// The page is active while visible and focused. A blur counts as the focus
// gone even where hasFocus() has not caught up with it yet. Changes reach the
// game as SDL window events of its own: SDL's own focus events are not
// enough, as SDL takes a new canvas to have the focus and drops the first
// real "focus" of a page that started without it (a frame in another page).
EM_JS(void, FollowPageActivityJs, (), {
  const visible = () => document.visibilityState !== "hidden";
  const set = (active) => {
    if (active === Module.pageActive) return;
    Module.pageActive = active;
    Module._zevlon_page_activity_changed(active ? 1 : 0);
    if (Module.onPageActivity) Module.onPageActivity(active);
  };
  Module.pageActive = visible() && document.hasFocus();
  if (Module.onPageActivity) Module.onPageActivity(Module.pageActive);
  window.addEventListener("focus", () => set(visible()));
  window.addEventListener("blur", () => set(false));
  document.addEventListener("visibilitychange", () => set(visible() && document.hasFocus()));
});

EM_JS(int, PageActiveJs, (), {
  return Module.pageActive ? 1 : 0;
});

EM_JS(void, TextFieldJs, (int shown, int left, int top, int right, int bottom, const char* text), {
  if (Module.onTextField)
    Module.onTextField(shown ? {left: left, top: top, right: right, bottom: bottom, text: UTF8ToString(text)} : null);
});

EM_JS(void, GameEndedJs, (), {
  if (Module.onGameEnd) Module.onGameEnd();
});

}  // namespace

namespace {

EM_JS(void, MarkStepJs, (const char* step), {
  performance.mark("zevlon2 " + UTF8ToString(step));
});

// The start-up gives the browser its turn once it has worked this long:
// short steps go on in the same task, which saves the turns' own cost, and no
// task grows much past this and the step that ends it. A phone's processor,
// some four times slower, then still holds most tasks under the 50 ms that
// count as blocking.
constexpr double kTurnMs = 4;

StepList* turnSteps = nullptr;
void (*afterTurns)() = nullptr;

// The next turn as a task of its own: scheduler.postTask() where the browser
// has it (ahead of other tasks), a message to the page itself elsewhere;
// either comes at once, not after the several milliseconds a timeout may take.
EM_JS(void, NextTurnJs, (), {
  const turn = () => Module._zevlon_startup_turn();
  if (typeof scheduler !== "undefined" && scheduler.postTask) {
    scheduler.postTask(turn, {priority: "user-blocking"});
    return;
  }
  const channel = new MessageChannel();
  channel.port1.onmessage = turn;
  channel.port2.postMessage(null);
});

// The next turn after a pause, while the next step waits for the browser.
EM_JS(void, NextTurnLaterJs, (), {
  setTimeout(() => Module._zevlon_startup_turn(), 2);
});

EM_JS(int, ScoresReadJs, (), {
  return Module.scoresRead ? 1 : 0;
});

}  // namespace

void BrowserStartupStepDone(const char* step) { MarkStepJs(step); }

void RunInBrowserTurns(StepList& steps, void (*then)()) {
  turnSteps = &steps;
  afterTurns = then;
  NextTurnJs();
}

bool BrowserScoresRead() { return ScoresReadJs() != 0; }

void NoteBrowserFramePresented() { FramePresentedJs(); }

namespace {

bool (*browserRound)() = nullptr;

EM_BOOL BrowserFrame(double time, void*) {
  FrameBeganJs(time);
  const bool more = browserRound();
  FrameEndedJs();
  return more ? EM_TRUE : EM_FALSE;
}

}  // namespace

void RunInBrowserFrames(bool (*round)()) {
  browserRound = round;
  emscripten_request_animation_frame_loop(BrowserFrame, nullptr);
}

void FollowBrowserPageActivity() { FollowPageActivityJs(); }

bool BrowserPageActive() { return PageActiveJs() != 0; }

void ShowBrowserTextField(const TextField* field) {
  if (!field) return TextFieldJs(0, 0, 0, 0, 0, "");
  const Rect& r = field->Bounds;
  TextFieldJs(1, r.Left, r.Top, r.Right, r.Bottom, field->Text.c_str());
}

void ShowBrowserGameEnded() { GameEndedJs(); }

}  // namespace zevlon

// One turn of the start-up (RunInBrowserTurns): steps until the turn's time
// is up, then the next turn, or what follows the start-up once none is left.
extern "C" EMSCRIPTEN_KEEPALIVE void zevlon_startup_turn() {
  using namespace zevlon;
  const double began = emscripten_get_now();
  while (turnSteps->RunNext())
    if (emscripten_get_now() - began >= kTurnMs) break;
  if (turnSteps->Empty())
    afterTurns();
  else if (turnSteps->Waiting())
    NextTurnLaterJs();
  else
    NextTurnJs();
}

// The page's activity changed (FollowPageActivityJs): the message loop sees
// the window gain or lose the focus.
extern "C" EMSCRIPTEN_KEEPALIVE void zevlon_page_activity_changed(int active) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = active ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
}

// A key pressed on the game's behalf, named as SDL names keys ("Escape",
// "Return", "Backspace", "Left", "End"): the page's pause button, the text
// input over a dialog's edit field, and full screen left on Escape (the
// browser keeps that Escape to itself).
extern "C" EMSCRIPTEN_KEEPALIVE void zevlon_press_key(const char* name) {
  const SDL_Keycode key = SDL_GetKeyFromName(name);
  if (key == SDLK_UNKNOWN) return;
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

// Text typed into the page's text input over a dialog's edit field (UTF-8),
// as SDL text input: in pieces that fit an event, each ending between two
// characters.
extern "C" EMSCRIPTEN_KEEPALIVE void zevlon_type_text(const char* utf8) {
  using zevlon::IsUtf8Continuation;
  const size_t room = sizeof(SDL_TextInputEvent::text) - 1;
  const size_t length = std::strlen(utf8);
  for (size_t at = 0; at < length;) {
    size_t end = at + room < length ? at + room : length;
    while (end > at + 1 && end < length && IsUtf8Continuation(utf8[end])) --end;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::memcpy(e.text.text, utf8 + at, end - at);
    SDL_PushEvent(&e);
    at = end;
  }
}
