// The overlay's text renderer on SDL_ttf: embedded DejaVu Sans faces, blended
// (antialiased) glyphs, with a small cache of rendered texts so repainting a
// panel does not render its labels again.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "drawing/embedded_assets.h"
#include "drawing/text_renderer.h"

namespace zevlon {
namespace {

constexpr unsigned kDotsPerInch = 96;
constexpr size_t kCachedTexts = 128;

// How a font is opened: size in points at 96 dpi, or in pixels (72 dpi, where
// one point is one pixel).
struct FontKey {
  bool Bold = false;
  bool Pixels = false;
  int Size = 0;
  auto operator<=>(const FontKey&) const = default;
};

struct RenderedText {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;  // ARGB, alpha is the glyph coverage
  Rect Ink;                      // the inked pixels' bounds in the cell; empty when none
};

Rect InkBounds(const RenderedText& r) {
  Rect ink{r.Width, r.Height, 0, 0};
  for (int y = 0; y < r.Height; ++y)
    for (int x = 0; x < r.Width; ++x)
      if (r.Pixels[static_cast<size_t>(y) * r.Width + x] >> 24) {
        ink.Left = std::min(ink.Left, x);
        ink.Top = std::min(ink.Top, y);
        ink.Right = std::max(ink.Right, x + 1);
        ink.Bottom = std::max(ink.Bottom, y + 1);
      }
  return ink.Left < ink.Right ? ink : Rect{};
}

class TtfTextRenderer final : public TextRenderer {
 public:
  ~TtfTextRenderer() override {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (started_) TTF_Quit();
  }

  int TextWidth(const TFont& font, std::string_view text) override {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(FontFor(font), std::string(text).c_str(), &w, &h) != 0) return 0;
    return w;
  }

  int LineHeight(const TFont& font) override { return TTF_FontHeight(FontFor(font)); }

  void Draw(Frame32& frame, const Rect& clip, int x, int y, const TFont& font, std::string_view text) override {
    if (text.empty()) return;
    const RenderedText& r = Rendered(font, text);
    const int left = std::max({clip.Left, 0, x});
    const int top = std::max({clip.Top, 0, y});
    const int right = std::min({clip.Right, frame.Width, x + r.Width});
    const int bottom = std::min({clip.Bottom, frame.Height, y + r.Height});
    for (int py = top; py < bottom; ++py)
      for (int px = left; px < right; ++px) {
        const uint32_t src = r.Pixels[static_cast<size_t>(py - y) * r.Width + (px - x)];
        const uint32_t a = src >> 24;
        if (a == 0) continue;
        uint32_t& dst = frame.At(px, py);
        auto mix = [a](uint32_t s, uint32_t d) { return (s * a + d * (255 - a) + 127) / 255; };
        const uint32_t red = mix((src >> 16) & 0xFF, (dst >> 16) & 0xFF);
        const uint32_t green = mix((src >> 8) & 0xFF, (dst >> 8) & 0xFF);
        const uint32_t blue = mix(src & 0xFF, dst & 0xFF);
        dst = 0xFF000000u | red << 16 | green << 8 | blue;
      }
  }

 private:
  TTF_Font* Open(const FontKey& key) {
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!started_) {
      if (TTF_Init() != 0) throw std::runtime_error(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
      started_ = true;
    }
    // The font's bytes are compiled in and live as long as the program.
    const std::span<const uint8_t> data = EmbeddedAsset(key.Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    const unsigned dpi = key.Pixels ? 72 : kDotsPerInch;
    TTF_Font* font = rw ? TTF_OpenFontDPIRW(rw, 1, std::max(key.Size, 1), dpi, dpi) : nullptr;
    if (!font) throw std::runtime_error(std::string("Cannot open the embedded font: ") + TTF_GetError());
    // Full hinting pushes the caron of a small Ž or Č above the line's top,
    // where SDL_ttf cuts it off; light hinting keeps it whole.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_.emplace(key, font);
    return font;
  }

  TFont FittedFont(const TFont& font, std::string_view text, int width, int height) override {
    if (font.PixelHeight <= 0 || text.empty()) return font;
    TFont fitted = font;
    for (; fitted.PixelHeight > 1; --fitted.PixelHeight) {
      const RenderedText& r = Rendered(fitted, text);
      const int left = (width - r.Width) / 2;  // where a centred label puts the cell
      if (r.Ink.Right <= r.Ink.Left) break;
      if (left + r.Ink.Left >= 0 && left + r.Ink.Right <= width && r.Ink.Bottom <= height) break;
    }
    return fitted;
  }

  // A character height in pixels is the em: at 72 dpi a size of h points is h pixels.
  TTF_Font* FontFor(const TFont& font) {
    if (font.PixelHeight <= 0) return Open({font.Bold, false, std::max(font.Size, 1)});
    return Open({font.Bold, true, font.PixelHeight});
  }

  const RenderedText& Rendered(const TFont& font, std::string_view text) {
    auto key = std::make_tuple(font.Bold, font.Size, font.PixelHeight, font.Color.Red, font.Color.Green,
                               font.Color.Blue, std::string(text));
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (cache_.size() >= kCachedTexts) cache_.clear();
    RenderedText r;
    const SDL_Color ink{font.Color.Red, font.Color.Green, font.Color.Blue, 255};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(FontFor(font), std::get<6>(key).c_str(), ink);
    if (glyphs) {
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(glyphs);
      if (argb) {
        r.Width = argb->w;
        r.Height = argb->h;
        r.Pixels.resize(static_cast<size_t>(r.Width) * r.Height);
        if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
        for (int row = 0; row < r.Height; ++row)
          std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        static_cast<size_t>(row) * argb->pitch),
                      r.Width, r.Pixels.begin() + static_cast<ptrdiff_t>(row) * r.Width);
        if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
        r.Ink = InkBounds(r);
      }
    }
    return cache_.emplace(std::move(key), std::move(r)).first->second;
  }

  bool started_ = false;
  std::map<FontKey, TTF_Font*> fonts_;
  std::map<std::tuple<bool, int, int, uint8_t, uint8_t, uint8_t, std::string>, RenderedText> cache_;
};

}  // namespace

TextRenderer& DefaultTextRenderer() {
  static TtfTextRenderer renderer;
  return renderer;
}

}  // namespace zevlon
