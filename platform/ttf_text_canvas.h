// The game's text canvas: text in the embedded DejaVu Sans face, rendered by
// SDL_ttf without antialiasing and written straight onto the 8-bit back surface.
#pragma once

#include <map>
#include <string_view>

#include "platform/colors.h"
#include "platform/surface.h"
#include "platform/text_canvas.h"

struct _TTF_Font;

namespace zevlon {

// Font sizes are points at 96 pixels per inch, as on the Windows desktop the
// status line was laid out for: at 8 points DejaVu Sans has a 13-pixel line,
// the height the status line's placement counts on.
class TtfTextCanvas : public TextCanvas {
 public:
  // surface and colors must outlive the canvas. SDL_ttf starts on first use and
  // needs no video subsystem, so this works under SDL's dummy drivers.
  TtfTextCanvas(Surface& surface, const ColorTable& colors);
  ~TtfTextCanvas() override;
  TtfTextCanvas(const TtfTextCanvas&) = delete;
  TtfTextCanvas& operator=(const TtfTextCanvas&) = delete;

  // Glyph pixels take the entry nearest to Font.Color; with a solid brush the
  // cell (TextWidth x TextHeight at x, y) is first filled with the entry nearest
  // to Brush.Color. Clipped to the surface. An empty text draws nothing.
  void TextOut(int x, int y, std::string_view text) override;
  // 0 for an empty text.
  int TextWidth(std::string_view text) override;
  // The line height of the font, also for an empty text.
  int TextHeight(std::string_view text) override;

  // How many times a font has been opened: once per point size in use, however
  // many frames draw with it.
  int FontsOpened() const { return fontsOpened_; }

 private:
  _TTF_Font* FontOfSize(int points);

  Surface& surface_;
  const ColorTable& colors_;
  bool ttfStarted_ = false;
  std::map<int, _TTF_Font*> fonts_;
  int fontsOpened_ = 0;
};

}  // namespace zevlon
