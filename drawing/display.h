// The drawing surface: an 8-bit back surface with its colour tables and text
// canvas, presented full screen. Drawing does nothing until it is initialised.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/colors.h"
#include "drawing/screen.h"
#include "drawing/surface.h"
#include "drawing/text_canvas.h"

namespace zevlon {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kScreenBits = 8;

// Raised when the full-screen window cannot be made:
// "Display mode cannot be changed (640x480 8bit)".
class DisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Display {
 public:
  explicit Display(Screen& screen);
  ~Display();

  Surface& BackSurface() { return surface_; }
  const Surface& BackSurface() const { return surface_; }
  TextCanvas& Canvas() { return *canvas_; }

  // The table the screen shows, and the one in force while pictures are converted.
  ColorTable Colors{};
  ColorTable DefColors{};

  bool Initialized() const { return initialized_; }

  // Opens the screen, clears the surface, calls OnInitialize and then the
  // picture converters, and installs the colour table. Throws DisplayError.
  void Initialize();
  // Calls OnFinalize, closes the screen. Does nothing when not initialised.
  void Finalize();

  // Presents the back surface (waiting for the vertical blank). Does nothing
  // when not initialised. The back surface and the converted pictures live in
  // memory and survive a lost renderer; the screen rebuilds its own textures.
  void Flip();
  // Shows the last frame again, unchanged (an expose of the window).
  void Repaint();

  Cursor GetCursor() const { return cursor_; }
  void SetCursor(Cursor cursor);
  // Set by the window while the pointer lies over one of its panels: the
  // arrow shows there whatever the surface's own Cursor, which returns when
  // the pointer leaves the panels.
  void SetPointerOverControl(bool over);
  Point PointerPosition() const { return screen_.PointerPosition(); }

  std::function<void()> OnInitialize;
  std::function<void()> OnFinalize;
  // Told after each piece of the initialisation (the screen opened, each
  // picture converted): the page marks it on its performance timeline.
  std::function<void(const char* step)> OnStepDone;
  void StepDone(const char* step) const {
    if (OnStepDone) OnStepDone(step);
  }
  // Called with the default colour table at initialisation and after a loss:
  // the picture list converts its pictures here.
  void AddConverter(std::function<void(const ColorTable&)> converter);

  // The text canvas in use; the game's comes from the platform's font.
  void SetCanvas(std::unique_ptr<TextCanvas> canvas) { canvas_ = std::move(canvas); }

 private:
  Screen& screen_;
  Surface surface_;
  std::unique_ptr<TextCanvas> canvas_;
  std::vector<std::function<void(const ColorTable&)>> converters_;
  bool initialized_ = false;
  Cursor cursor_ = Cursor::None;
  bool pointerOverControl_ = false;
  Cursor ShownCursor() const { return pointerOverControl_ ? Cursor::Default : cursor_; }
};

}  // namespace zevlon
