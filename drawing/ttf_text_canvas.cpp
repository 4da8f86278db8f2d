/*
 * Draws and measures UTF-8 text on the 8-bit back surface, turning to SDL_ttf only for what is not
 * yet cached. A text that is not empty is looked up through Cached, which measures a new one with
 * the font from FontOfSize; TextOut then has Render make the glyph mask once. Masks hold no
 * colour, so a changed Font.Color or Brush.Color shows at the next TextOut without rendering
 * again, while a changed Font.Size leads to other cache entries.
 */
#include "drawing/ttf_text_canvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "drawing/embedded_assets.h"

namespace zevlon {

namespace {

constexpr unsigned kDotsPerInch = 96;
constexpr const char* kFontFile = "DejaVuSans.ttf";
constexpr size_t kCachedTexts = 64;  // per point size

}  // namespace

std::unique_ptr<TextCanvas> MakeDefaultTextCanvas(Surface& surface, const ColorTable& colors) {
  return std::make_unique<TtfTextCanvas>(surface, colors);
}

TtfTextCanvas::TtfTextCanvas(Surface& surface, const ColorTable& colors) : surface_(surface), colors_(colors) {}

TtfTextCanvas::~TtfTextCanvas() {
  // Fonts must be closed before TTF_Quit, which can shut down the library they belong to.
  for (auto& [points, font] : fonts_) TTF_CloseFont(font);
  // TTF_Init and TTF_Quit count, so other users of SDL_ttf are not disturbed.
  if (ttfStarted_) TTF_Quit();
}

// Sizes below 1 share the 1-point font. A failure throws before anything is stored, so a later
// call tries again, and ttfStarted_ is set only after TTF_Init succeeds, which keeps the
// destructor's TTF_Quit matched.
TTF_Font* TtfTextCanvas::FontOfSize(int points) {
  points = std::max(points, 1);
  if (auto it = fonts_.find(points); it != fonts_.end()) return it->second;
  if (!ttfStarted_) {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
    ttfStarted_ = true;
  }
  // The font's bytes are compiled in and live as long as the program.
  const std::span<const uint8_t> data = EmbeddedAsset(kFontFile);
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  // The 1 hands rw over to SDL_ttf, which frees it itself, so it is not closed here.
  TTF_Font* font = rw ? TTF_OpenFontDPIRW(rw, 1, points, kDotsPerInch, kDotsPerInch) : nullptr;
  if (!font) throw std::runtime_error(std::string("Cannot open the embedded font: ") + TTF_GetError());
  ++fontsOpened_;
  fonts_.emplace(points, font);
  return font;
}

// The reference holds until a later call clears this size's map; adding other texts does not move
// a std::map's entries. TextOut can therefore keep it across Render, which never calls Cached.
TtfTextCanvas::CachedText& TtfTextCanvas::Cached(std::string_view text) {
  const int points = std::max(Font.Size, 1);
  auto& texts = texts_[points];
  if (auto it = texts.find(text); it != texts.end()) return it->second;
  // Texts built from counters come and go; a full cache starts again.
  if (texts.size() >= kCachedTexts) texts.clear();
  CachedText& cached = texts.emplace(std::string(text), CachedText{}).first->second;
  int w = 0, h = 0;
  // The std::string copy supplies the terminating zero that a string_view need not have. A text
  // that cannot be measured stays cached with Sized false and is not measured again while it is
  // there.
  if (TTF_SizeUTF8(FontOfSize(points), std::string(text).c_str(), &w, &h) == 0) {
    cached.Sized = true;
    cached.Width = w;
    cached.Height = h;
  }
  return cached;
}

void TtfTextCanvas::Render(CachedText& cached, std::string_view text) {
  if (cached.Rendered) return;
  // Set before the attempt, so a text SDL_ttf cannot render is not tried again every frame; its
  // mask stays empty.
  cached.Rendered = true;
  // Solid rendering gives an 8-bit surface with 0 for the background and
  // non-zero for glyph pixels: no antialiasing, so it needs one table entry.
  SDL_Surface* glyphs =
      TTF_RenderUTF8_Solid(FontOfSize(Font.Size), std::string(text).c_str(), SDL_Color{255, 255, 255, 255});
  if (!glyphs) return;
  ++textsRendered_;
  if (SDL_MUSTLOCK(glyphs)) SDL_LockSurface(glyphs);
  cached.MaskWidth = glyphs->w;
  cached.MaskHeight = glyphs->h;
  cached.Mask.resize(static_cast<size_t>(glyphs->w) * glyphs->h);
  for (int row = 0; row < glyphs->h; ++row) {
    // Rows are copied one by one because pitch can exceed the width; the mask is packed, MaskWidth
    // bytes to a row.
    const uint8_t* from = static_cast<const uint8_t*>(glyphs->pixels) + static_cast<size_t>(row) * glyphs->pitch;
    std::copy_n(from, glyphs->w, cached.Mask.begin() + static_cast<ptrdiff_t>(row) * glyphs->w);
  }
  if (SDL_MUSTLOCK(glyphs)) SDL_UnlockSurface(glyphs);
  SDL_FreeSurface(glyphs);
}

int TtfTextCanvas::TextWidth(std::string_view text) {
  if (text.empty()) return 0;
  const CachedText& cached = Cached(text);
  return cached.Sized ? cached.Width : 0;
}

int TtfTextCanvas::TextHeight(std::string_view text) {
  if (!text.empty()) {
    const CachedText& cached = Cached(text);
    if (cached.Sized) return cached.Height;
  }
  // Reached for an empty text and for one that could not be measured.
  return TTF_FontHeight(FontOfSize(Font.Size));
}

void TtfTextCanvas::TextOut(int x, int y, std::string_view text) {
  if (text.empty()) return;
  CachedText& cached = Cached(text);
  if (!cached.Sized) return;
  // The cell is painted before the glyphs, which it would otherwise cover.
  if (Brush.Style == BrushStyle::Solid)
    surface_.FillRect({x, y, x + cached.Width, y + cached.Height}, NearestEntry(colors_, Brush.Color));
  Render(cached, text);
  if (cached.Mask.empty()) return;
  const uint8_t ink = NearestEntry(colors_, Font.Color);
  // The ranges are in mask coordinates. At x = -5, left is 5 and that column lands on surface
  // column 0; at y = 470 on a surface 480 high, a 13-row mask stops at bottom = 10, its last row
  // on 479. A text wholly outside gives an empty range.
  const int top = std::max(0, -y);
  const int bottom = std::min(cached.MaskHeight, surface_.Height() - y);
  const int left = std::max(0, -x);
  const int right = std::min(cached.MaskWidth, surface_.Width() - x);
  for (int row = top; row < bottom; ++row) {
    const uint8_t* from = cached.Mask.data() + static_cast<size_t>(row) * cached.MaskWidth;
    uint8_t* to = surface_.Row(y + row);
    for (int col = left; col < right; ++col)
      if (from[col] != 0) to[x + col] = ink;
  }
}

}  // namespace zevlon
