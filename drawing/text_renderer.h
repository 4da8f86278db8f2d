// Antialiased text for the window's controls, tooltips and dialogs, drawn into
// the 32-bit overlay frame (the 8-bit back surface has its own TextCanvas).
#pragma once

#include <string>
#include <string_view>

#include "drawing/colors.h"
#include "drawing/geometry.h"
#include "drawing/screen.h"

namespace zevlon {

// A control's font as the window's design gives it. The design names the face
// "MS Sans Serif"; we draw every face with the embedded DejaVu Sans (Bold).
struct TFont {
  std::string Name = "MS Sans Serif";
  int Size = 8;         // points at 96 pixels per inch: 8 points gives a 13-pixel line
  int PixelHeight = 0;  // character height in pixels (the design's negative Height);
                        // when above 0 it decides instead of Size
  Rgb Color = clBlack;  // the window-text colour
  bool Bold = false;

  bool operator==(const TFont&) const = default;
};

class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  // Width of the UTF-8 text's cell in pixels; 0 for an empty text.
  virtual int TextWidth(const TFont& font, std::string_view text) = 0;
  // Height of a line of the font in pixels, the cell every text of it occupies.
  virtual int LineHeight(const TFont& font) = 0;
  // Draws the text with the top-left corner of its cell at (x, y), blended over
  // the frame in the font's colour, clipped to clip and to the frame.
  virtual void Draw(Frame32& frame, const Rect& clip, int x, int y, const TFont& font,
                    std::string_view text) = 0;
  // For a fixed-size label of width x height that shows the text centred at its
  // top: the font itself when every inked pixel of the text stays inside the
  // label, else the same font at the largest smaller character height whose ink
  // does. Fonts given in points are returned as they are.
  virtual TFont FittedFont(const TFont& font, std::string_view text, int width, int height) = 0;
};

// The program's renderer: SDL_ttf with the embedded DejaVu Sans and DejaVu Sans
// Bold, antialiased. It needs no video subsystem, so it works headless. A font
// given as a character height of h pixels has an em of h pixels, as the 8-point
// face has an 11-pixel em inside its 13-pixel line.
TextRenderer& DefaultTextRenderer();

}  // namespace zevlon
