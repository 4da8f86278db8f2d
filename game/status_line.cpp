#include "game/status_line.h"

#include <cstdio>

#include "game/game_window.h"

namespace zevlon {

std::string StatusLeftText(const TLevelState& ls) {
  // Every value is written as a signed decimal, as the design's format has it;
  // the counters never come near 2^31, and Level is a byte (0 to 255).
  char text[160];
  std::snprintf(text, sizeof text,
                "Úroveň: %d  |  Zevlon: %d/%d  |  Much zastřeleno: %d/%d  |  Zevlon zdrhlé: %d/%d",
                static_cast<int>(ls.Level), static_cast<int32_t>(ls.FliesToRelease),
                static_cast<int32_t>(ls.FliesTotal), static_cast<int32_t>(ls.FliesShot),
                static_cast<int32_t>(ls.FliesTotal - ls.FliesEscaped), static_cast<int32_t>(ls.FliesEscaped),
                static_cast<int32_t>(ls.EscapeLimit));
  return text;
}

std::string AmmoText(int32_t ammo) {
  char text[24];
  std::snprintf(text, sizeof text, " x %d ", static_cast<int>(ammo));
  return text;
}

// Step 9: the bar under the texts. Whatever the draw pass put in rows 0-29 goes,
// so no sprite ever shows through the status line.
void THlavniF::ClearStatusBar() { DXD.BackSurface().FillRect({0, 0, 640, 30}, 0); }

namespace {

// The status line's brush and font, set on every use: the canvas is shared
// with whatever else draws text on the surface.
TextCanvas& StatusLineCanvas(Display& DXD) {
  TextCanvas& canvas = DXD.Canvas();
  canvas.Brush.Style = BrushStyle::Solid;  // opaque black cells behind the text
  canvas.Brush.Color = clBlack;
  canvas.Font.Color = clRed;
  canvas.Font.Size = 8;
  return canvas;
}

}  // namespace

// Step 10.
void THlavniF::DrawStatusLine() {
  TextCanvas& canvas = StatusLineCanvas(DXD);

  const PictureItem& icon = ImList.Find("naboj");
  // Centres the text line on the 25-pixel icon: 12 - 13 div 2 = 6 with the
  // 13-pixel line of the 8-point face.
  const int y = icon.Height() / 2 - canvas.TextHeight(" ") / 2;
  canvas.TextOut(0, y, StatusLeftText(G.LevelState));

  // Drawn after the left text, so its opaque cell covers any overlap.
  const std::string right = AmmoText(G.Ammo);
  const int w = canvas.TextWidth(right);
  canvas.TextOut(640 - w, y, right);  // ends exactly at the right edge

  // The 10-pixel icon ends where the right text begins and moves with it when
  // the count gains or loses a digit. The canvas writes straight into the
  // surface, so there is no device context to give back before this blit.
  icon.Draw(DXD.BackSurface(), 630 - w, 0, 0);
}

void THlavniF::OpenStatusLineFace() { StatusLineCanvas(DXD).TextHeight(" "); }

void THlavniF::PrepareStatusLine() {
  TextCanvas& canvas = StatusLineCanvas(DXD);
  canvas.TextWidth(StatusLeftText(G.LevelState));
  canvas.TextWidth(AmmoText(G.Ammo));
}

}  // namespace zevlon
