// The game's text canvas: text in the embedded DejaVu Sans face, rendered by
// SDL_ttf without antialiasing and written straight onto the 8-bit back surface.
// Each text is measured and rendered once and kept: the status line draws the
// same few texts every frame and changes one now and then.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/colors.h"
#include "drawing/surface.h"
#include "drawing/text_canvas.h"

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
  // How many texts SDL_ttf has rendered: once per text and size while it stays
  // in the cache, however many frames draw it.
  int TextsRendered() const { return textsRendered_; }

 private:
  // One text at one size: its cell as SDL_ttf measures it (Sized false when it
  // cannot), and once drawn its glyph mask, non-zero where there is ink.
  struct CachedText {
    bool Sized = false;
    int Width = 0;
    int Height = 0;
    bool Rendered = false;
    int MaskWidth = 0;
    int MaskHeight = 0;
    std::vector<uint8_t> Mask;
  };

  _TTF_Font* FontOfSize(int points);
  // The text at the current font size, measured; the mask is made by Render.
  CachedText& Cached(std::string_view text);
  void Render(CachedText& cached, std::string_view text);

  Surface& surface_;
  const ColorTable& colors_;
  bool ttfStarted_ = false;
  std::map<int, _TTF_Font*> fonts_;
  int fontsOpened_ = 0;
  std::map<int, std::map<std::string, CachedText, std::less<>>> texts_;  // by point size
  int textsRendered_ = 0;
};

}  // namespace zevlon
