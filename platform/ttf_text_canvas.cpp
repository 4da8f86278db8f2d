/*
 * Measures and draws text with fonts opened on demand and kept per point size until the canvas is
 * destroyed. Measuring and drawing both go through FontOfSize, which starts SDL_ttf at the first
 * size needed and throws if the font cannot be had. Drawing renders a temporary glyph surface and
 * copies its set pixels into the 8-bit surface as a single colour index.
 */
#include "platform/ttf_text_canvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/embedded_assets.h"

namespace zevlon {

namespace {

constexpr unsigned kDotsPerInch = 96;
constexpr const char* kFontFile = "DejaVuSans.ttf";

}  // namespace

std::unique_ptr<TextCanvas> MakeDefaultTextCanvas(Surface& surface, const ColorTable& colors) {
  return std::make_unique<TtfTextCanvas>(surface, colors);
}

TtfTextCanvas::TtfTextCanvas(Surface& surface, const ColorTable& colors) : surface_(surface), colors_(colors) {}

TtfTextCanvas::~TtfTextCanvas() {
  // Fonts must be closed while SDL_ttf is still running, so before TTF_Quit.
  for (auto& [points, font] : fonts_) TTF_CloseFont(font);
  // TTF_Init and TTF_Quit count, so other users of SDL_ttf are not disturbed.
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* TtfTextCanvas::FontOfSize(int points) {
  // Zero and negative sizes share the 1-point entry.
  points = std::max(points, 1);
  if (auto it = fonts_.find(points); it != fonts_.end()) return it->second;
  if (!ttfStarted_) {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
    ttfStarted_ = true;
  }
  // The font's bytes are compiled in and live as long as the program.
  const std::span<const uint8_t> data = EmbeddedAsset(kFontFile);
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  // The 1 hands rw to SDL_ttf, which closes it with the font.
  TTF_Font* font = rw ? TTF_OpenFontDPIRW(rw, 1, points, kDotsPerInch, kDotsPerInch) : nullptr;
  if (!font) throw std::runtime_error(std::string("Cannot open the embedded font: ") + TTF_GetError());
  ++fontsOpened_;
  // Reached only after a successful open, so the map holds no null and a failed size is tried
  // again next time.
  fonts_.emplace(points, font);
  return font;
}

int TtfTextCanvas::TextWidth(std::string_view text) {
  // Returns before FontOfSize, so an empty text opens no font.
  if (text.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(FontOfSize(Font.Size), std::string(text).c_str(), &w, &h) != 0) return 0;
  return w;
}

int TtfTextCanvas::TextHeight(std::string_view text) {
  TTF_Font* font = FontOfSize(Font.Size);
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return TTF_FontHeight(font);
  return h;
}

void TtfTextCanvas::TextOut(int x, int y, std::string_view text) {
  if (text.empty()) return;
  TTF_Font* font = FontOfSize(Font.Size);
  const std::string utf8(text);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return;
  if (Brush.Style == BrushStyle::Solid)
    surface_.FillRect({x, y, x + w, y + h}, NearestEntry(colors_, Brush.Color));

  // Solid rendering gives an 8-bit surface with 0 for the background and
  // non-zero for glyph pixels: no antialiasing, so it needs one table entry.
  SDL_Surface* glyphs = TTF_RenderUTF8_Solid(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!glyphs) return;
  const uint8_t ink = NearestEntry(colors_, Font.Color);
  if (SDL_MUSTLOCK(glyphs)) SDL_LockSurface(glyphs);
  // Clips in glyph coordinates: x = -5 starts at column 5, which lands on surface column 0. Text
  // wholly outside gives an empty range, and the loops do nothing.
  const int top = std::max(0, -y);
  const int bottom = std::min(glyphs->h, surface_.Height() - y);
  const int left = std::max(0, -x);
  const int right = std::min(glyphs->w, surface_.Width() - x);
  for (int row = top; row < bottom; ++row) {
    // Rows are pitch bytes apart, which can be more than the glyph width.
    const uint8_t* from = static_cast<const uint8_t*>(glyphs->pixels) + static_cast<size_t>(row) * glyphs->pitch;
    uint8_t* to = surface_.Row(y + row);
    for (int col = left; col < right; ++col)
      if (from[col] != 0) to[x + col] = ink;
  }
  if (SDL_MUSTLOCK(glyphs)) SDL_UnlockSurface(glyphs);
  SDL_FreeSurface(glyphs);
}

}  // namespace zevlon
