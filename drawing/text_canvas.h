// The text canvas of the back surface: brush, font, text output and measurement.
// Colours are mapped to the nearest entry of the display's colour table.
#pragma once

#include <memory>
#include <string_view>

#include "drawing/colors.h"

namespace zevlon {

class Surface;

enum class BrushStyle { Solid, Clear };

struct CanvasBrush {
  Rgb Color = clWhite;
  BrushStyle Style = BrushStyle::Solid;
};

struct CanvasFont {
  Rgb Color = clBlack;
  int Size = 8;  // points at 96 pixels per inch; 8 points gives a 13-pixel line
};

class TextCanvas {
 public:
  virtual ~TextCanvas() = default;

  CanvasBrush Brush;
  CanvasFont Font;

  // Writes UTF-8 text with the top-left corner of its cell at (x, y), clipped to
  // the surface. With a solid brush the whole cell is painted in the brush colour
  // first; with a clear brush only the glyphs are drawn.
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  // The size of the text's cell in pixels with the current font.
  virtual int TextWidth(std::string_view text) = 0;
  virtual int TextHeight(std::string_view text) = 0;
};

// The game's canvas on the back surface: the embedded DejaVu Sans through
// SDL_ttf (ttf_text_canvas.h). Colours are looked up in colors at every call, so
// the table may be filled after the canvas is made. Nothing is loaded until the
// first text is drawn or measured.
std::unique_ptr<TextCanvas> MakeDefaultTextCanvas(Surface& surface, const ColorTable& colors);

}  // namespace zevlon
