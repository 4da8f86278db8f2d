// The full-screen SDL window that shows the 640 x 480 picture: scaled to fit with
// its 4:3 proportion kept, black bars around it, nearest-neighbour, a whole-number
// scale where one fits. Frames go through the accelerated renderer where the
// graphics are hardware, else straight into the window's surface (present_path.h).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "system/frame_pacer.h"
#include "system/present_path.h"
#include "system/window_mode.h"
#include "drawing/screen.h"

namespace zevlon {

class ScreenOutput;

// A dialog's edit field on screen: where it lies, in picture pixels, and the
// text it holds when it opens (UTF-8).
struct TextField {
  Rect Bounds;
  std::string Text;
};

class SdlScreen final : public Screen {
 public:
  // How the screen is made. The game takes the defaults; tests and benchmarks
  // choose the path, a plain window of their size, and presentations that do
  // not wait for the refresh.
  struct Settings {
    PresentPath Path = PresentPath::Automatic;
    int WindowWidth = 0;  // 0: full screen at the desktop's size
    int WindowHeight = 0;
    bool Paced = true;
    // Called after each presentation in place of the pacer's wait: a page,
    // whose loop runs from the browser's frame callbacks, notes the frame.
    // Empty: the pacer waits (when Paced).
    std::function<void()> AfterPresent = {};
    // Told of each dialog's edit field as it opens, and given nullptr as it
    // closes: a page on a phone lays a text input of its own over the field,
    // which opens the phone's keyboard. Empty: nobody needs to know.
    std::function<void(const TextField*)> TextFieldShown = {};
    // Makes the way frames reach the window in place of the path's: a page
    // puts them into its canvas itself. Empty, or empty-handed: the path's.
    std::function<std::unique_ptr<ScreenOutput>(SDL_Window*, int width, int height)> MakeOutput = {};
    // Told as each part of opening the screen, and of showing the first
    // picture, is done: a page marks it on its performance timeline. Empty:
    // nobody needs to know.
    std::function<void(const char* step)> StepDone = {};
  };

  SdlScreen();
  explicit SdlScreen(Settings settings);
  ~SdlScreen() override;

  // Decides the path once. Setting ZEVLON_VIDEO_INFO in the environment prints
  // one line on stderr saying which path, pixel format, scale and refresh rate.
  bool Open(int width, int height) override;
  void Close() override;
  void Present(const Surface& picture, const ColorTable& table) override;
  // Also paints the bars again: used after exposures and resizes.
  void Repaint() override;
  // Shows the last presented picture with the overlay and then extra painted
  // over it, at once: a modal dialog over the frozen game.
  void RepaintWith(const OverlayPainter& extra);
  void SetOverlayPainter(OverlayPainter painter, std::function<bool()> shown = {}) override {
    painter_ = std::move(painter);
    overlayShown_ = std::move(shown);
  }
  void SetCursor(Cursor cursor) override;
  Cursor GetCursor() const { return cursor_; }
  Point PointerPosition() const override;

  // A dialog's edit field opened (or, given nullptr, closed): passed on to
  // Settings::TextFieldShown.
  void ShowTextField(const TextField* field) {
    if (settings_.TextFieldShown) settings_.TextFieldShown(field);
  }

  // Window events the message loop passes on.
  void OnFocus(bool gained);
  // The pointer is confined to the window while a level is being played and
  // the window has the focus; a panel, dialog or the pause menu frees it.
  void SetLevelPlaying(bool playing);
  // Alt+Enter: desktop full screen <-> a resizable window (window_mode.h).
  void ToggleFullScreen();
  // For every event of a message loop, before anything else sees it: true
  // for Alt+Enter, which is never passed on (Enter would press the focused
  // button); a new press has switched modes, a held one does nothing.
  bool TakeFullScreenKey(const SDL_Event& event);
  void OnRenderReset(bool device); // textures (or the whole renderer) were lost
  // A window position in the picture's pixels, clamped to the picture.
  Point WindowToPicture(int x, int y) const;

  SDL_Window* Window() const { return window_; }
  // The path in use once open.
  PresentPath Path() const { return path_; }
  // The path, its pixel format or renderer, and where the picture lies.
  std::string Describe() const;

 private:
  bool MakeWindow();
  bool ChooseOutput();
  void Show(const Surface& picture, const ColorTable& table, bool whole, const OverlayPainter* extra);
  void ConfinePointer();
  void StepDone(const char* step) const {
    if (settings_.StepDone) settings_.StepDone(step);
  }

  Settings settings_;
  int width_ = 0;
  int height_ = 0;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<ScreenOutput> output_;
  PresentPath path_ = PresentPath::Automatic;
  std::string why_;                   // why this path, for Describe
  int refreshRate_ = 0;               // hertz; 0 when the display does not say
  Surface last_{0, 0};                // the last presented picture, for repaints
  ColorTable lastTable_{};
  std::vector<uint32_t> composed_;    // the picture with panels painted over it
  OverlayPainter painter_;
  std::function<bool()> overlayShown_;
  Cursor cursor_ = Cursor::None;
  FramePacer pacer_;
  bool focused_ = false;
  bool levelPlaying_ = false;
  bool confined_ = false;
  bool shownOnce_ = false;
  FullScreenToggleKeys toggleKeys_;
};

}  // namespace zevlon
