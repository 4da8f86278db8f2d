// The web page's run-length-encoded pictures (assets/web): each loads into
// the same 8-bit picture, with the same colour table, as the desktop's.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace zevlon
