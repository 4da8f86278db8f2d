// Alt+Enter's window: its size on desktops of several sizes, where a picture
// pixel lands in it (the pointer is put back there after a switch), and which
// key presses switch modes.
#include "system/window_mode.h"

#include <gtest/gtest.h>

#include <vector>

namespace zevlon {
namespace {

struct SizeCase {
  int UsableWidth, UsableHeight;
  WindowSize Expected;
};

TEST(WindowMode, WindowIsTheLargestWholeScaleThatLeavesRoomForDecorations) {
  // Room for decorations: 32 pixels across, 64 down.
  const SizeCase cases[] = {
      {1920, 1080, {1280, 960}},  // 2x: 960 + 64 fits in 1080
      {1280, 1024, {640, 480}},   // 2x would be 1280 wide: no room for the frame
      {2560, 1440, {1280, 960}},  // the height allows 2x only
      {3840, 2160, {2560, 1920}},
      {1366, 768, {640, 480}},
      {672, 544, {640, 480}},  // exactly room for 1x
      {671, 544, {639, 479}},  // one pixel short: shrunk, proportion kept
      {640, 480, {554, 416}},  // the height decides
      {400, 800, {368, 276}},  // the width decides
  };
  for (const SizeCase& c : cases) {
    const WindowSize got = WindowedSize(c.UsableWidth, c.UsableHeight, 640, 480);
    EXPECT_EQ(got, c.Expected) << "desktop " << c.UsableWidth << "x" << c.UsableHeight << ": expected "
                               << c.Expected.Width << "x" << c.Expected.Height << ", got " << got.Width << "x"
                               << got.Height;
  }
}

struct PlaceCase {
  WindowSize Window;
  Point Picture;
  Point Expected;
};

TEST(WindowMode, PicturePixelsLandInTheMiddleOfTheirPlaceOnScreen) {
  const PlaceCase cases[] = {
      {{1280, 1024}, {200, 300}, {401, 633}},  // 2x with bars of 32 rows
      {{1280, 1024}, {0, 0}, {1, 33}},
      {{640, 480}, {200, 300}, {200, 300}},
      {{1000, 600}, {200, 300}, {380, 360}},   // 1x in a window resized larger: bars all round
      {{1920, 1080}, {639, 479}, {1599, 1019}},  // 2x, bars of 320 columns and 60 rows; the last pixel
      {{320, 240}, {200, 300}, {100, 150}},    // shrunk to half
  };
  for (const PlaceCase& c : cases) {
    const Point got = PictureToWindow(c.Picture, c.Window, 640, 480);
    EXPECT_EQ(got, c.Expected) << "picture (" << c.Picture.X << ", " << c.Picture.Y << ") in " << c.Window.Width
                               << "x" << c.Window.Height << ": got (" << got.X << ", " << got.Y << ")";
  }
}

SDL_Event Key(SDL_Keycode key, Uint16 mod, Uint32 type = SDL_KEYDOWN) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  return e;
}

TEST(WindowMode, OnlyAltEnterSwitches) {
  struct {
    const char* Name;
    SDL_Event Event;
    bool Switches;
  } cases[] = {
      {"left Alt + Enter", Key(SDLK_RETURN, KMOD_LALT), true},
      {"right Alt + Enter", Key(SDLK_RETURN, KMOD_RALT), true},
      {"Alt + keypad Enter", Key(SDLK_KP_ENTER, KMOD_LALT), true},
      {"Alt + Shift + Enter", Key(SDLK_RETURN, KMOD_LALT | KMOD_LSHIFT), true},
      {"Enter alone presses buttons", Key(SDLK_RETURN, KMOD_NONE), false},
      {"Ctrl + Alt + Enter", Key(SDLK_RETURN, KMOD_LCTRL | KMOD_LALT), false},
      {"Alt + Escape", Key(SDLK_ESCAPE, KMOD_LALT), false},
      {"Alt + Enter released", Key(SDLK_RETURN, KMOD_LALT, SDL_KEYUP), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsFullScreenToggle(c.Event), c.Switches) << c.Name;
}

SDL_Event Press(SDL_Scancode code, SDL_Keycode key, Uint16 mod, bool repeat) {
  SDL_Event e = Key(key, mod);
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// A held Alt+Enter switches once; a press that SDL flags as a repeat after
// other keys (its release lost while the window changed mode, as under Wine)
// is a new press and switches again.
TEST(WindowMode, HeldAltEnterSwitchesOnceAndALostReleaseDoesNotBlockTheNext) {
  const SDL_Event alt = Press(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, false);
  const SDL_Event enter = Press(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, false);
  const SDL_Event enterRepeat = Press(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, true);
  const SDL_Event escape = Press(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, false);
  struct {
    const char* Name;
    std::vector<SDL_Event> Events;
    std::vector<bool> Switches;
  } cases[] = {
      {"a press, then its repeats", {alt, enter, enterRepeat, enterRepeat}, {false, true, false, false}},
      {"two presses", {alt, enter, alt, enter}, {false, true, false, true}},
      {"a lost release, then Esc twice and Alt+Enter",
       {alt, enter, escape, escape, alt, enterRepeat},
       {false, true, false, false, false, true}},
      {"a repeat straight after the lost release", {alt, enter, enterRepeat}, {false, true, false}},
      {"a key release in between changes nothing",
       {alt, enter, Key(SDLK_LALT, KMOD_NONE, SDL_KEYUP), enterRepeat},
       {false, true, false, false}},
  };
  for (const auto& c : cases) {
    FullScreenToggleKeys keys;
    for (size_t i = 0; i < c.Events.size(); ++i)
      EXPECT_EQ(keys.Switches(c.Events[i]), c.Switches[i]) << c.Name << ", event " << i;
  }
}

}  // namespace
}  // namespace zevlon
