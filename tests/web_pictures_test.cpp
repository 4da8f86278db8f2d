// The web page's run-length-encoded pictures (assets/web): each loads into
// the same 8-bit picture, with the same colour table, as the desktop's.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/bmp_rle.h"
#include "drawing/embedded_assets.h"

namespace zevlon {
namespace {

namespace fs = std::filesystem;

SDL_Surface* Load(const void* data, size_t size) {
  return SDL_LoadBMP_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
}

TEST(WebPictures, LoadAsTheDesktopsPicturesDo) {
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(ZEVLON_SOURCE_DIR) / "assets" / "web")) {
    if (entry.path().extension() != ".bmp") continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto original = EmbeddedAsset(name);
    EXPECT_LT(bytes.size(), original.size()) << "the web copy is meant to be smaller";

    SDL_Surface* web = Load(bytes.data(), bytes.size());
    SDL_Surface* desktop = Load(original.data(), original.size());
    ASSERT_TRUE(web && desktop) << SDL_GetError();
    EXPECT_EQ(web->format->format, desktop->format->format);
    ASSERT_EQ(web->w, desktop->w);
    ASSERT_EQ(web->h, desktop->h);
    ASSERT_TRUE(web->format->palette && desktop->format->palette);
    ASSERT_EQ(web->format->palette->ncolors, desktop->format->palette->ncolors);
    for (int i = 0; i < desktop->format->palette->ncolors; ++i) {
      const SDL_Color a = web->format->palette->colors[i], b = desktop->format->palette->colors[i];
      EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "colour " << i;
    }
    int rowsDiffering = 0;
    for (int y = 0; y < desktop->h; ++y) {
      const auto* a = static_cast<const uint8_t*>(web->pixels) + y * web->pitch;
      const auto* b = static_cast<const uint8_t*>(desktop->pixels) + y * desktop->pitch;
      if (std::memcmp(a, b, desktop->w * desktop->format->BytesPerPixel) != 0) ++rowsDiffering;
    }
    EXPECT_EQ(rowsDiffering, 0);
    SDL_FreeSurface(web);
    SDL_FreeSurface(desktop);
    ++compared;
  }
  EXPECT_GT(compared, 0) << "no picture in assets/web";
}

// The game decodes the web copies as it decodes the desktop's pictures.
TEST(WebPictures, DecodeToTheDesktopsPictures) {
  for (const auto& entry : fs::directory_iterator(fs::path(ZEVLON_SOURCE_DIR) / "assets" / "web")) {
    if (entry.path().extension() != ".bmp") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(ExpandRle8Bmp(bytes)) << "the web copy should be spelled out before SDL reads it";
    const Bitmap web = DecodeBmp(bytes);
    const Bitmap desktop = DecodeBmp(EmbeddedAsset(entry.path().filename().string()));
    EXPECT_EQ(web.Width, desktop.Width);
    EXPECT_EQ(web.Height, desktop.Height);
    // (The web copy is stored in 8 bits where the desktop's has 4: either
    // way its colours join the display's table.)
    EXPECT_EQ(web.BitCount <= 8, desktop.BitCount <= 8);
    EXPECT_TRUE(PixelColours(web) == PixelColours(desktop)) << "the pixels differ";
  }
}

// A width x height, 8-bit, run-length encoded BMP file of the given data,
// with a palette of four colours.
std::vector<uint8_t> Rle8File(int width, int height, const std::vector<uint8_t>& data) {
  const uint32_t offset = 14 + 40 + 4 * 4;
  std::vector<uint8_t> f(offset);
  const auto put = [&f](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f[at + i] = uint8_t(v >> (8 * i));
  };
  f[0] = 'B';
  f[1] = 'M';
  put(2, offset + uint32_t(data.size()), 4);
  put(10, offset, 4);
  put(14, 40, 4);
  put(18, uint32_t(width), 4);
  put(22, uint32_t(height), 4);
  put(26, 1, 2);
  put(28, 8, 2);
  put(30, 1, 4);  // RLE8
  put(34, uint32_t(data.size()), 4);
  put(46, 4, 4);  // colours used
  for (int i = 0; i < 4; ++i) put(54 + 4 * i, 0x102030u * (i + 1), 4);
  f.insert(f.end(), data.begin(), data.end());
  return f;
}

// The picture SDL reads from a file, as DecodeBmp gives it (8 bits).
Bitmap SdlRead(SDL_Surface* s) {
  Bitmap b;
  b.Width = s->w;
  b.Height = s->h;
  b.BitCount = 8;
  const SDL_Palette* p = s->format->palette;
  for (int i = 0; i < p->ncolors; ++i) b.Palette[i] = {p->colors[i].r, p->colors[i].g, p->colors[i].b, 0};
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) b.Indices.push_back(static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x]);
  return b;
}

// Encoded data spelled out reads, through SDL and through DecodeBmp, as SDL
// reads the encoded data itself; what it does not spell out is left to SDL
// as before.
TEST(WebPictures, SpelledOutRunsReadAsSdlReadsTheEncodedData) {
  struct Case {
    const char* what;
    int width, height;
    std::vector<uint8_t> data;
    bool spelledOut;
  };
  const Case cases[] = {
      {"runs, rows and the end mark", 4, 2, {4, 3, 0, 0, 2, 1, 2, 2, 0, 1}, true},
      {"indices as they are, an odd count padded", 5, 1, {0, 3, 1, 2, 3, 0, 2, 3, 0, 1}, true},
      {"a jump right and up", 6, 3, {1, 2, 0, 2, 2, 1, 3, 3, 0, 1}, true},
      {"pixels never written stay index 0", 4, 3, {2, 1, 0, 1}, true},
      {"a run past the row's end", 4, 2, {6, 3, 0, 1}, false},
      {"a jump out of the picture, then a run", 4, 2, {0, 2, 0, 5, 1, 1, 0, 1}, false},
      {"no end mark", 4, 1, {4, 1}, false},
      {"indices cut short", 4, 1, {0, 4, 1, 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> file = Rle8File(c.width, c.height, c.data);
    const std::optional<SpelledOutRle8> plain = ExpandRle8Bmp(file);
    EXPECT_EQ(plain.has_value(), c.spelledOut);
    if (!plain) continue;
    SDL_Surface* encoded = Load(file.data(), file.size());
    ASSERT_TRUE(encoded) << SDL_GetError();
    const Bitmap decoded = DecodeBmp(file);
    const Bitmap read = SdlRead(encoded);
    EXPECT_EQ(decoded.Width, read.Width);
    EXPECT_EQ(decoded.Height, read.Height);
    EXPECT_EQ(decoded.BitCount, 8);
    EXPECT_TRUE(decoded.Palette == read.Palette) << "the palettes differ";
    EXPECT_TRUE(decoded.Indices == read.Indices) << "the pixels differ";
    SDL_Surface* spelled = Load(plain->File.data(), plain->File.size());
    ASSERT_TRUE(spelled) << SDL_GetError();
    ASSERT_EQ(spelled->w, encoded->w);
    ASSERT_EQ(spelled->h, encoded->h);
    for (int y = 0; y < encoded->h; ++y)
      EXPECT_EQ(0, std::memcmp(static_cast<const uint8_t*>(spelled->pixels) + y * spelled->pitch,
                               static_cast<const uint8_t*>(encoded->pixels) + y * encoded->pitch, encoded->w))
          << "row " << y;
    SDL_FreeSurface(encoded);
    SDL_FreeSurface(spelled);
  }
  // A picture SDL cannot read is refused as before; so is an index past the
  // palette, which SDL takes from encoded data but refuses in plain rows.
  EXPECT_THROW(DecodeBmp(Rle8File(4, 1, {4, 1})), std::runtime_error);
  EXPECT_THROW(DecodeBmp(Rle8File(4, 1, {2, 1, 2, 7, 0, 1})), std::runtime_error);
  EXPECT_THROW(DecodeBmp(Rle8File(4, 1, {0, 3, 1, 6, 2, 0, 1, 1, 0, 1})), std::runtime_error);
}

}  // namespace
}  // namespace zevlon
