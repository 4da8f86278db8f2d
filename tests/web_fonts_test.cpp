// The web page's cut-down faces (assets/web): every character the game can
// draw is there, and renders to exactly the pixels of the whole face, at every
// size, weight and hinting the game uses, solid and antialiased.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "drawing/embedded_assets.h"
#include "scores/windows1250.h"

namespace zevlon {
namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every printable character of the code page all the game's texts pass through.
std::vector<char32_t> CodePageCharacters() {
  std::vector<char32_t> out;
  for (int byte = 0x20; byte < 0x100; ++byte) {
    if (byte == 0x7F) continue;
    const char32_t point = Windows1250ToCodePoint(static_cast<uint8_t>(byte));
    if (point >= 0x20 && !(point >= 0x80 && point < 0xA0)) out.push_back(point);
  }
  return out;
}

std::string CodePageText() {
  std::string bytes;
  for (int byte = 0x20; byte < 0x100; ++byte)
    if (byte != 0x7F) bytes += static_cast<char>(byte);
  return Windows1250ToUtf8(bytes);
}

struct Face {
  const char* File;
};
void PrintTo(const Face& face, std::ostream* out) { *out << face.File; }

class WebFontsTest : public ::testing::TestWithParam<Face> {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }

  void SetUp() override {
    whole_ = EmbeddedAsset(GetParam().File);
    cut_ = ReadFile(std::string(ZEVLON_SOURCE_DIR) + "/assets/web/" + GetParam().File);
    ASSERT_FALSE(cut_.empty()) << "assets/web/" << GetParam().File << " is missing";
  }

  TTF_Font* Open(std::span<const uint8_t> data, int size, unsigned dpi, int hinting) {
    TTF_Font* font = TTF_OpenFontDPIRW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1, size,
                                       dpi, dpi);
    if (font) TTF_SetFontHinting(font, hinting);
    return font;
  }

  std::span<const uint8_t> whole_;
  std::vector<uint8_t> cut_;
};

TEST_P(WebFontsTest, HasEveryCharacterTheGameCanDraw) {
  TTF_Font* cut = Open(cut_, 12, 72, TTF_HINTING_NORMAL);
  ASSERT_NE(cut, nullptr) << TTF_GetError();
  for (char32_t point : CodePageCharacters())
    EXPECT_TRUE(TTF_GlyphIsProvided32(cut, point)) << "U+" << std::hex << static_cast<uint32_t>(point);
  TTF_CloseFont(cut);
}

// Pixels of one rendering, with its size, for comparison.
struct Rendering {
  int Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;
  bool operator==(const Rendering&) const = default;
};

Rendering Render(TTF_Font* font, const std::string& text, bool solid) {
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* drawn = solid ? TTF_RenderUTF8_Solid(font, text.c_str(), white)
                             : TTF_RenderUTF8_Blended(font, text.c_str(), white);
  Rendering out;
  if (!drawn) return out;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(drawn);
  out.Width = argb->w;
  out.Height = argb->h;
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    out.Pixels.insert(out.Pixels.end(), row, row + argb->w);
  }
  SDL_FreeSurface(argb);
  return out;
}

TEST_P(WebFontsTest, DrawsTheSamePixelsAsTheWholeFace) {
  const std::string text = CodePageText();
  struct Way {
    unsigned Dpi;
    int Hinting;
  };
  // Points at 96 dpi (the status line and the dialogs), character heights in
  // pixels at 72 dpi (the headings, stepped down until they fit), with the
  // hinting of the surface's text and of the overlay's.
  for (const Way way : {Way{96, TTF_HINTING_NORMAL}, Way{96, TTF_HINTING_LIGHT}, Way{72, TTF_HINTING_LIGHT}}) {
    for (int size = 6; size <= 40; ++size) {
      TTF_Font* whole = Open(whole_, size, way.Dpi, way.Hinting);
      TTF_Font* cut = Open(cut_, size, way.Dpi, way.Hinting);
      ASSERT_TRUE(whole && cut) << TTF_GetError();
      SCOPED_TRACE(::testing::Message() << "size " << size << " at " << way.Dpi << " dpi, hinting " << way.Hinting);
      EXPECT_EQ(TTF_FontHeight(cut), TTF_FontHeight(whole));
      EXPECT_EQ(TTF_FontAscent(cut), TTF_FontAscent(whole));
      EXPECT_EQ(TTF_FontLineSkip(cut), TTF_FontLineSkip(whole));
      for (const bool solid : {true, false}) {
        const Rendering expected = Render(whole, text, solid);
        ASSERT_GT(expected.Width, 0) << TTF_GetError();
        // The whole line brings in kerning; each character alone names a culprit.
        if (Render(cut, text, solid) == expected) continue;
        ADD_FAILURE() << (solid ? "solid" : "antialiased") << " text differs";
        for (char32_t point : CodePageCharacters()) {
          std::string one;
          AppendUtf8(one, point);
          EXPECT_TRUE(Render(cut, one, solid) == Render(whole, one, solid)) << "U+" << std::hex << uint32_t(point);
        }
      }
      TTF_CloseFont(whole);
      TTF_CloseFont(cut);
    }
  }
}

// Kerning moves a character by its neighbour: every pair the code page can
// form is as wide with the cut face as with the whole one.
TEST_P(WebFontsTest, SpacesEveryPairAlike) {
  TTF_Font* whole = Open(whole_, 20, 72, TTF_HINTING_LIGHT);
  TTF_Font* cut = Open(cut_, 20, 72, TTF_HINTING_LIGHT);
  ASSERT_TRUE(whole && cut) << TTF_GetError();
  int differing = 0;
  for (char32_t first : CodePageCharacters())
    for (char32_t second : CodePageCharacters()) {
      std::string pair;
      AppendUtf8(pair, first);
      AppendUtf8(pair, second);
      int wholeWidth = 0, cutWidth = 0, height = 0;
      TTF_SizeUTF8(whole, pair.c_str(), &wholeWidth, &height);
      TTF_SizeUTF8(cut, pair.c_str(), &cutWidth, &height);
      if (cutWidth != wholeWidth && ++differing <= 5)
        ADD_FAILURE() << "\"" << pair << "\" is " << cutWidth << " px wide, " << wholeWidth << " with the whole face";
    }
  EXPECT_EQ(differing, 0);
  TTF_CloseFont(whole);
  TTF_CloseFont(cut);
}

uint32_t BigEndian(std::span<const uint8_t> bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | bytes[at + i];
  return value;
}

// The page's FreeType is built without the features these faces never use
// (tools/web-deps/freetype-options.sed): a face that came to carry one of
// their tables, or a character map of another format, would draw otherwise
// in the page than on the desktop.
TEST_P(WebFontsTest, CarriesNothingThePageLeavesOut) {
  const std::span<const uint8_t> face(cut_);
  ASSERT_GE(face.size(), 12u);
  const uint32_t tables = BigEndian(face, 4, 2);
  ASSERT_GE(face.size(), 12 + 16 * tables);
  const std::vector<std::string> leftOut = {"EBDT", "EBLC", "EBSC", "CBDT", "CBLC", "sbix", "bdat", "bloc",
                                            "COLR", "CPAL", "SVG ", "fvar", "gvar", "avar", "cvar", "HVAR",
                                            "MVAR", "VVAR", "BDF "};
  std::vector<std::string> tags;
  size_t cmap = 0, cmapLength = 0;
  for (uint32_t i = 0; i < tables; ++i) {
    const size_t entry = 12 + 16 * i;
    const std::string tag(reinterpret_cast<const char*>(&face[entry]), 4);
    tags.push_back(tag);
    EXPECT_EQ(std::count(leftOut.begin(), leftOut.end(), tag), 0) << "table '" << tag << "'";
    if (tag == "cmap") {
      cmap = BigEndian(face, entry + 8, 4);
      cmapLength = BigEndian(face, entry + 12, 4);
    }
  }
  // The hinting the page's text is drawn with.
  for (const char* needed : {"fpgm", "prep", "cvt ", "glyf", "cmap"})
    EXPECT_EQ(std::count(tags.begin(), tags.end(), needed), 1) << "no table '" << needed << "'";
  ASSERT_GT(cmapLength, 4u);
  ASSERT_LE(cmap + cmapLength, face.size());
  const uint32_t maps = BigEndian(face, cmap + 2, 2);
  ASSERT_GT(maps, 0u);
  for (uint32_t i = 0; i < maps; ++i) {
    const size_t at = cmap + BigEndian(face, cmap + 4 + 8 * i + 4, 4);
    ASSERT_LT(at + 2, face.size());
    EXPECT_EQ(BigEndian(face, at, 2), 4u) << "character map " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Faces, WebFontsTest, ::testing::Values(Face{"DejaVuSans.ttf"}, Face{"DejaVuSans-Bold.ttf"}),
                         [](const auto& info) { return info.index == 0 ? "Regular" : "Bold"; });

}  // namespace
}  // namespace zevlon
