// The picture catalogue: decoding BMPs, cutting patterns, building the colour
// table, converting pictures and drawing them onto the 8-bit surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "drawing/display.h"
#include "drawing/embedded_assets.h"
#include "drawing/image_list.h"
#include "support/bmp_writer.h"
#include "support/fake_platform.h"

namespace zevlon {
namespace {

using testing::BmpPicture;
using testing::EncodeBmp;

// The Describe overloads serve the failure messages. std::to_string turns each byte into a number,
// where streaming a uint8_t directly would print a character.
std::string Describe(Rgb c) {
  return "(" + std::to_string(c.Red) + "," + std::to_string(c.Green) + "," + std::to_string(c.Blue) + ")";
}
std::string Describe(const RGBQuad& q) {
  return "(" + std::to_string(q.Red) + "," + std::to_string(q.Green) + "," + std::to_string(q.Blue) + "," +
         std::to_string(q.Reserved) + ")";
}
std::string Describe(const Rect& r) {
  return "{" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom) + "}";
}

std::vector<Rgb> FixedPalette() { return {kFixedColors.begin(), kFixedColors.end()}; }

// The table the game ends up with: the sixteen fixed colours, black elsewhere.
ColorTable FixedTable() {
  ColorTable table{};
  // The sixteen colours are split between the two ends of the table: the tests below find grey at
  // 248, red (9) at 249 and white (15) at 255, and the first free entry is 8.
  for (int i = 0; i < 16; ++i)
    table[FixedColorEntry(i)] = {kFixedColors[i].Red, kFixedColors[i].Green, kFixedColors[i].Blue, 0};
  return table;
}

// A picture as a BMP file would give it, without going through a file; one
// of 8 bits or fewer is in the fixed colours, so fill must be one of them.
Bitmap PlainBitmap(int width, int height, int bits, Rgb fill = clBlack) {
  Bitmap bmp;
  bmp.Width = width;
  bmp.Height = height;
  bmp.BitCount = bits;
  if (bits > 8) {
    bmp.Pixels.assign(size_t(width) * height, fill);
    return bmp;
  }
  for (int i = 0; i < 16; ++i)
    bmp.Palette[i] = {kFixedColors[i].Red, kFixedColors[i].Green, kFixedColors[i].Blue, 0};
  const auto index = std::find(kFixedColors.begin(), kFixedColors.end(), fill) - kFixedColors.begin();
  bmp.Indices.assign(size_t(width) * height, uint8_t(index));
  return bmp;
}

// A 4-bit picture in the fixed colours: pixel (x, y) has fixed colour colour(x, y).
Bitmap FourBitPicture(int width, int height, const std::function<int(int, int)>& colour) {
  // colour must return 0 to 15. The indices are written row by row from the top, and the picture
  // then passes through the encoder and the decoder, so the drawing tests work on a bitmap made
  // the way the game's own are.
  BmpPicture p{.Width = width, .Height = height, .BitCount = 4, .Palette = FixedPalette()};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.Indices.push_back(uint8_t(colour(x, y)));
  return DecodeBmp(EncodeBmp(p));
}

// pixels must hold width times height colours, row by row starting with the top row.
Bitmap TwentyFourBitPicture(int width, int height, std::vector<Rgb> pixels) {
  return DecodeBmp(EncodeBmp({.Width = width, .Height = height, .BitCount = 24, .Pixels = std::move(pixels)}));
}

// ---- Decoding ----------------------------------------------------------------

struct DecodeCase {
  // Becomes the suffix of the generated test name, so it must be unique in the suite and hold only
  // letters, digits and underscores.
  const char* Name;
  int Bits;
  int Width;
  int Height;
  // Selects only the row order inside the encoded file; the decoded Pixels are expected top row
  // first in both cases.
  bool TopDown;
};

// How a failing case names itself: "4 bits, 10 x 25, top row first".
void PrintTo(const DecodeCase& c, std::ostream* out) {
  *out << c.Bits << (c.Bits == 1 ? " bit, " : " bits, ") << c.Width << " x " << c.Height
       << (c.TopDown ? ", top row first" : ", bottom row first");
}

class DecodeBmpTest : public ::testing::TestWithParam<DecodeCase> {};

// Every pixel must come back where it was written: this catches swapped row
// order, wrong bit packing and a stride that ignores the 4-byte padding.
TEST_P(DecodeBmpTest, PixelsComeBackInPlace) {
  const DecodeCase c = GetParam();
  BmpPicture p{.Width = c.Width, .Height = c.Height, .BitCount = c.Bits, .TopDown = c.TopDown};
  std::vector<Rgb> expected;
  if (c.Bits == 24) {
    for (int y = 0; y < c.Height; ++y)
      for (int x = 0; x < c.Width; ++x) p.Pixels.push_back({uint8_t(x * 40), uint8_t(y * 50), uint8_t(x + y)});
    expected = p.Pixels;
  } else {
    const int colours = 1 << c.Bits;
    for (int i = 0; i < colours; ++i) p.Palette.push_back({uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)});
    for (int y = 0; y < c.Height; ++y)
      for (int x = 0; x < c.Width; ++x) {
        const uint8_t index = uint8_t((x * 5 + y * 3) % colours);
        p.Indices.push_back(index);
        expected.push_back(p.Palette[index]);
      }
  }
  const Bitmap bmp = DecodeBmp(EncodeBmp(p));
  ASSERT_EQ(bmp.Width, c.Width);
  ASSERT_EQ(bmp.Height, c.Height);
  ASSERT_EQ(bmp.BitCount, c.Bits);
  // Pictures of 8 bits or fewer keep their own table's entries, 24-bit ones
  // their colours.
  ASSERT_EQ(bmp.Indices.size(), c.Bits <= 8 ? expected.size() : 0);
  ASSERT_EQ(bmp.Pixels.size(), c.Bits <= 8 ? 0 : expected.size());
  const std::vector<Rgb> colours = PixelColours(bmp);
  ASSERT_EQ(colours.size(), expected.size());
  for (int y = 0; y < c.Height; ++y)
    for (int x = 0; x < c.Width; ++x) {
      const size_t i = size_t(y) * c.Width + x;
      if (c.Bits <= 8) {
        ASSERT_EQ(bmp.Indices[i], p.Indices[i]) << "pixel (" << x << "," << y << ")'s entry";
      }
      ASSERT_EQ(colours[i], expected[i])
          << "pixel (" << x << "," << y << "): expected " << Describe(expected[i]) << ", got " << Describe(colours[i]);
    }
  for (size_t i = 0; i < p.Palette.size(); ++i)
    EXPECT_EQ(bmp.Palette[i], (RGBQuad{p.Palette[i].Red, p.Palette[i].Green, p.Palette[i].Blue, 0}))
        << "palette entry " << i << ": got " << Describe(bmp.Palette[i]);
}

// Each width leaves padding at the end of a row: 13 pixels of 1 bit take 2 bytes, stored as 4; 33
// take 5, stored as 8; 10 pixels of 24 bits take 30, stored as 32. Both row orders appear at each
// depth.
INSTANTIATE_TEST_SUITE_P(Depths, DecodeBmpTest,
                         ::testing::Values(DecodeCase{"OneBit13Wide", 1, 13, 3, false},
                                           DecodeCase{"OneBit33WideTopDown", 1, 33, 2, true},
                                           DecodeCase{"FourBit5Wide", 4, 5, 4, false},
                                           DecodeCase{"FourBit10x25TopDown", 4, 10, 25, true},
                                           DecodeCase{"EightBit3Wide", 8, 3, 5, false},
                                           DecodeCase{"EightBit17WideTopDown", 8, 17, 2, true},
                                           DecodeCase{"TwentyFourBit10x25", 24, 10, 25, false},
                                           DecodeCase{"TwentyFourBit1WideTopDown", 24, 1, 3, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(DecodeBmp, PaletteEntriesPastTheColourCountAreBlack) {
  BmpPicture p{.Width = 2, .Height = 1, .BitCount = 8, .Palette = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}}};
  p.Indices = {2, 0};
  const Bitmap bmp = DecodeBmp(EncodeBmp(p));
  EXPECT_EQ(bmp.Palette[2], (RGBQuad{70, 80, 90, 0})) << "got " << Describe(bmp.Palette[2]);
  for (int i = 3; i < 256; ++i) ASSERT_EQ(bmp.Palette[i], RGBQuad{}) << "entry " << i << ": got " << Describe(bmp.Palette[i]);
  const std::vector<Rgb> colours = PixelColours(bmp);
  EXPECT_EQ(colours[0], (Rgb{70, 80, 90})) << "got " << Describe(colours[0]);
  EXPECT_EQ(colours[1], (Rgb{10, 20, 30})) << "got " << Describe(colours[1]);
}

TEST(DecodeBmp, ColourCountZeroMeansTheFullTable) {
  BmpPicture p{.Width = 1, .Height = 1, .BitCount = 4, .Palette = FixedPalette(), .ColorsUsed = 0, .Indices = {15}};
  const Bitmap bmp = DecodeBmp(EncodeBmp(p));
  EXPECT_EQ(bmp.Palette[15], (RGBQuad{255, 255, 255, 0})) << "got " << Describe(bmp.Palette[15]);
  EXPECT_EQ(PixelColours(bmp)[0], clWhite) << "got " << Describe(PixelColours(bmp)[0]);
}

// The game's pictures are compiled in, so a damaged one is a broken build; it
// must still stop with a message that says what is wrong, not draw garbage.
TEST(DecodeBmp, ADamagedEmbeddedPictureFailsWithAClearError) {
  const std::span<const uint8_t> mucha = EmbeddedAsset("mucha.bmp");
  // Rules out that the picture fails for some other reason, so that an error below can only come
  // from the cut.
  ASSERT_NO_THROW(DecodeBmp(mucha)) << "the undamaged picture must decode";
  const std::vector<uint8_t> cut(mucha.begin(), mucha.begin() + mucha.size() / 2);
  // Caught by hand rather than with EXPECT_THROW, because the text of the error is checked too.
  try {
    DecodeBmp(cut);
    ADD_FAILURE() << "a picture cut in half decoded";
  } catch (const std::runtime_error& error) {
    // rfind with position 0 can match only at the very start, so this tests that the message
    // begins with the prefix. The next check wants a reason after it.
    EXPECT_EQ(std::string(error.what()).rfind("Invalid bitmap: ", 0), 0u) << "got \"" << error.what() << "\"";
    EXPECT_GT(std::string(error.what()).size(), std::string("Invalid bitmap: ").size()) << "no reason given";
  }
}

// ---- Lookup and patterns -----------------------------------------------------

// The game's seven pictures with their sizes, depths and pattern sizes.
void AddCatalogue(ImageList& list) {
  // The two numbers after the picture are the pattern size, where 0 takes the picture's own; then
  // come the transparent flag and the transparent colour. The pixels are left black, since the
  // tests using this catalogue look only at names, sizes and palettes.
  list.Add({"layer1", PlainBitmap(1120, 480, 4), 0, 0, false, clAqua});
  list.Add({"mys", PlainBitmap(32, 32, 4), 0, 0, true, clLime});
  list.Add({"mucha", PlainBitmap(128, 64, 4), 32, 32, true, clAqua});
  list.Add({"sracka", PlainBitmap(96, 96, 4), 32, 32, true, clAqua});
  list.Add({"naboj", PlainBitmap(10, 25, 24), 0, 0, true, clLime});
  list.Add({"balik", PlainBitmap(64, 64, 4), 32, 32, true, clAqua});
  list.Add({"mracek", PlainBitmap(128, 32, 24), 32, 32, true, clLime});
}

TEST(ImageListFind, IgnoresCase) {
  // A null display is enough here: lookup and pattern geometry need neither a surface nor
  // converted pixels.
  ImageList list(nullptr);
  AddCatalogue(list);
  for (const char* name : {"mys", "MYS", "Mys", "mYs"}) EXPECT_EQ(list.Find(name).Name(), "mys") << "looking up " << name;
  EXPECT_EQ(list.Find("LAYER1").Name(), "layer1");
  // std::as_const makes the call go through the const form of Find, which must ignore case as
  // well.
  EXPECT_EQ(std::as_const(list).Find("Naboj").Name(), "naboj");
}

TEST(ImageListFind, UnknownNameThrowsWithTheName) {
  ImageList list(nullptr);
  AddCatalogue(list);
  // The near misses matter: "my" is a prefix of an existing name and "myss" extends one, so only a
  // match over the full length counts. An empty name must not find the first item either.
  for (const std::string name : {"mouse", "my", "myss", ""}) {
    try {
      list.Find(name);
      ADD_FAILURE() << "Find(\"" << name << "\") did not throw";
    } catch (const ListError& e) {
      EXPECT_EQ(std::string(e.what()), "Image '" + name + "' not found");
    }
  }
}

// Width and Height are those of one pattern, not of the whole picture: mucha is 128 x 64 but
// reports 32 x 32, and its count is 4 across times 2 down, which makes 8.
struct PatternCase {
  const char* Name;
  int Width;
  int Height;
  int Count;
};

TEST(PictureItemPatterns, CatalogueSizesAndCounts) {
  ImageList list(nullptr);
  AddCatalogue(list);
  const PatternCase cases[] = {{"layer1", 1120, 480, 1}, {"mys", 32, 32, 1},   {"mucha", 32, 32, 8},
                               {"sracka", 32, 32, 9},    {"naboj", 10, 25, 1}, {"balik", 32, 32, 4},
                               {"mracek", 32, 32, 4}};
  for (const PatternCase& c : cases) {
    const PictureItem& item = list.Find(c.Name);
    EXPECT_EQ(item.Width(), c.Width) << c.Name;
    EXPECT_EQ(item.Height(), c.Height) << c.Name;
    EXPECT_EQ(item.PatternCount(), c.Count) << c.Name;
  }
}

TEST(PictureItemPatterns, CutsRowByRowFromTheTopLeft) {
  ImageList list(nullptr);
  AddCatalogue(list);
  list.Add({"strips", PlainBitmap(100, 40, 4), 32, 32, false, clBlack});  // 4-pixel strip right, 8 below
  list.Add({"toobig", PlainBitmap(20, 20, 4), 32, 32, false, clBlack});
  list.Add({"wide", PlainBitmap(64, 16, 4), 32, 0, false, clBlack});  // height from the picture
  // Right and Bottom lie one past the last pixel. Pattern 5 of mucha, with 4 patterns to a row, is
  // column 1 of row 1 and so {32, 32, 64, 64}. An index below 0 or past the last pattern gives an
  // empty rectangle.
  struct Case {
    const char* Name;
    int Pattern;
    Rect Expected;
  } const cases[] = {
      {"mucha", 0, {0, 0, 32, 32}},   {"mucha", 3, {96, 0, 128, 32}},  {"mucha", 4, {0, 32, 32, 64}},
      {"mucha", 5, {32, 32, 64, 64}}, {"mucha", 7, {96, 32, 128, 64}}, {"mucha", 8, {}},
      {"mucha", -1, {}},              {"sracka", 8, {64, 64, 96, 96}}, {"mracek", 3, {96, 0, 128, 32}},
      {"layer1", 0, {0, 0, 1120, 480}}, {"layer1", 1, {}},             {"naboj", 0, {0, 0, 10, 25}},
      {"strips", 2, {64, 0, 96, 32}}, {"strips", 3, {}},               {"toobig", 0, {}},
      {"wide", 1, {32, 0, 64, 16}},
  };
  // Only whole patterns count: 100 / 32 gives 3 across and 40 / 32 gives 1 down. In the 20 x 20
  // picture no 32 x 32 pattern fits, so the count is 0 and even pattern 0 is empty.
  EXPECT_EQ(list.Find("strips").PatternCount(), 3);
  EXPECT_EQ(list.Find("toobig").PatternCount(), 0);
  EXPECT_EQ(list.Find("wide").PatternCount(), 2);
  for (const Case& c : cases) {
    const Rect got = list.Find(c.Name).PatternRect(c.Pattern);
    EXPECT_EQ(got, c.Expected) << c.Name << " pattern " << c.Pattern << ": expected " << Describe(c.Expected)
                               << ", got " << Describe(got);
  }
}

// ---- The colour table --------------------------------------------------------

void ExpectTable(const ColorTable& got, const ColorTable& expected) {
  // Compares all 256 entries, so an unclaimed entry that is not black fails too, and goes on after
  // a mismatch to show each entry that differs.
  for (int i = 0; i < 256; ++i)
    EXPECT_EQ(got[i], expected[i]) << "entry " << i << ": expected " << Describe(expected[i]) << ", got "
                                   << Describe(got[i]);
}

TEST(BuildColorTable, CatalogueGivesExactlyTheFixedColours) {
  ImageList list(nullptr);
  AddCatalogue(list);
  // The 4-bit pictures bring only fixed colours and the two 24-bit ones add none, so entries 8 to
  // 247 stay black.
  ExpectTable(list.BuildColorTable(), FixedTable());
}

TEST(BuildColorTable, EmptyListGivesTheFixedColours) {
  ImageList list(nullptr);
  ExpectTable(list.BuildColorTable(), FixedTable());
}

// The picture exists for its palette; its single pixel has index 0 and so shows the first colour
// given. Entries past the given ones decode as black, which is a fixed colour and uses up no free
// entry.
Bitmap EightBitWithPalette(const std::vector<Rgb>& palette) {
  BmpPicture p{.Width = 1, .Height = 1, .BitCount = 8, .Palette = palette, .Indices = {0}};
  return DecodeBmp(EncodeBmp(p));
}

TEST(BuildColorTable, NewColoursTakeTheLowestFreeEntriesInListOrder) {
  ImageList list(nullptr);
  list.Add({"fixed", PlainBitmap(4, 4, 4), 0, 0, false, clBlack});
  list.Add({"truecolour", TwentyFourBitPicture(1, 1, {{1, 1, 1}}), 0, 0, false, clBlack});  // adds nothing
  // Red is fixed already, {1,2,3} comes twice, black is entry 0.
  list.Add({"first", EightBitWithPalette({clRed, {1, 2, 3}, clBlack, {10, 20, 30}, {1, 2, 3}}), 0, 0, false, clBlack});
  list.Add({"second", EightBitWithPalette({{10, 20, 30}, {200, 100, 50}}), 0, 0, false, clBlack});
  // {1,2,3} takes entry 8 and {10,20,30} entry 9; the repeat of {1,2,3} takes none. In the second
  // picture {10,20,30} is already present, so {200,100,50} gets entry 10.
  ColorTable expected = FixedTable();
  expected[8] = {1, 2, 3, 0};
  expected[9] = {10, 20, 30, 0};
  expected[10] = {200, 100, 50, 0};
  ExpectTable(list.BuildColorTable(), expected);
}

TEST(BuildColorTable, ColoursBeyondTheFreeEntriesAreDropped) {
  // 240 entries are free after the fixed sixteen. 300 new colours from two
  // pictures: the first fills 8..247 with its 240 colours that are not fixed;
  // the rest of it and all of the second are dropped.
  std::vector<Rgb> many;
  // Red runs from 0 to 255 without repeating, so all 256 colours are new and already outnumber the
  // 240 free entries.
  for (int i = 0; many.size() < 256; ++i) many.push_back({uint8_t(i), 7, 9});  // none is a fixed colour
  std::vector<Rgb> more;
  for (int i = 0; i < 44; ++i) more.push_back({uint8_t(i), 99, 99});
  ImageList list(nullptr);
  list.Add({"many", EightBitWithPalette(many), 0, 0, false, clBlack});
  list.Add({"more", EightBitWithPalette(more), 0, 0, false, clBlack});
  ColorTable expected = FixedTable();
  // Entry 8 holds red 0 and entry 247 holds red 239. Reds 240 to 255 find no room, and neither do
  // the 44 colours of the second picture.
  for (int e = 8; e < 248; ++e) expected[e] = {uint8_t(e - 8), 7, 9, 0};
  ExpectTable(list.BuildColorTable(), expected);
}

// ---- Conversion and drawing --------------------------------------------------

constexpr uint8_t kBackground = 3;  // olive: no test picture draws it

// Gives each test a list whose display state is a plain flag and a 640 x 480 surface filled with a
// known entry, so that anything drawn can be told from what was left alone.
class DrawTest : public ::testing::Test {
 protected:
  // The callback captures this and reads the flag when it is called, so a test can take the
  // display down in the middle. initialized_ is declared before list_ and is thus already set when
  // the list is constructed.
  DrawTest() : list_([this] { return initialized_; }), surface_(640, 480) { surface_.Fill(kBackground); }

  // Expects exactly the given pixels changed from the background.
  void ExpectSurface(const std::vector<std::pair<Point, uint8_t>>& changed, const std::string& what) {
    // The expectation is itself a surface, so pixels drawn outside the given ones fail just like
    // missing ones. An empty list means that nothing may have been drawn.
    Surface expected(640, 480);
    expected.Fill(kBackground);
    for (const auto& [p, entry] : changed) expected.SetPixel(p.X, p.Y, entry);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (surface_.Pixel(x, y) != expected.Pixel(x, y)) {
          ADD_FAILURE() << what << ": pixel (" << x << "," << y << ") expected " << int(expected.Pixel(x, y))
                        << ", got " << int(surface_.Pixel(x, y));
          // Stops at the first wrong pixel; a misplaced picture would otherwise report up to
          // 307,200 of them.
          return;
        }
  }

  bool initialized_ = true;
  ImageList list_;
  Surface surface_;
};

// An 8 x 4 picture of two 4 x 4 patterns in the fixed colours. Pattern 1 holds
// aqua (the transparent colour) in its top-left pixel.
Bitmap TwoPatterns() {
  // The remainder stays within 0 to 13, so colour 14, aqua, occurs only at (4, 0), where the
  // formula alone would give 4.
  return FourBitPicture(8, 4, [](int x, int y) { return x == 4 && y == 0 ? 14 : (x + y * 8) % 14; });
}

TEST_F(DrawTest, FourBitPicturesTakeTheEntriesOfTheirExactColours) {
  PictureItem& item = list_.Add({"fixed", FourBitPicture(16, 1, [](int x, int) { return x; }), 0, 0, true, clAqua});
  item.Convert(FixedTable());
  for (int x = 0; x < 16; ++x)
    EXPECT_EQ(item.ConvertedPixel(x, 0), FixedColorEntry(x))
        << "fixed colour " << x << ": expected entry " << FixedColorEntry(x) << ", got " << int(item.ConvertedPixel(x, 0));
  // Aqua is fixed colour 14, and the upper eight colours start at entry 248, which puts it at 248
  // + 6 = 254.
  EXPECT_EQ(item.ConvertedTransparentEntry(), 254);
}

// An 8-bit picture takes its entries through its own table: a colour that
// table holds twice takes one entry, a colour the display's table dropped
// the nearest one, and an entry no pixel uses changes nothing.
TEST_F(DrawTest, EightBitPicturesTakeTheEntriesOfTheirTablesColours) {
  const std::vector<Rgb> palette = {clRed, {1, 2, 3}, clBlack, {1, 2, 3}, {250, 5, 5}, {9, 9, 200}};
  BmpPicture p{.Width = 5, .Height = 2, .BitCount = 8, .Palette = palette, .Indices = {0, 1, 2, 3, 4, 4, 3, 2, 1, 0}};
  PictureItem& item = list_.Add({"own table", DecodeBmp(EncodeBmp(p)), 0, 0, true, {250, 5, 5}});
  ColorTable table = FixedTable();
  table[8] = {1, 2, 3, 0};
  item.Convert(table);
  const uint8_t red = FixedColorEntry(9);  // clRed is fixed colour 9
  const uint8_t expected[] = {red, 8, 0, 8, red, red, 8, 0, 8, red};
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(item.ConvertedPixel(i % 5, i / 5), expected[i])
        << "pixel (" << i % 5 << "," << i / 5 << ") of index " << int(p.Indices[i]) << ": expected entry "
        << int(expected[i]) << ", got " << int(item.ConvertedPixel(i % 5, i / 5));
  EXPECT_EQ(item.ConvertedTransparentEntry(), red);
}

// A picture of the backdrop's size in runs of one colour, each run 7 pixels
// long and some running on into the next row: every pixel takes the entry of
// its own colour.
TEST_F(DrawTest, RunsOfOneColourTakeTheirEntryToTheLastPixel) {
  BmpPicture p{.Width = 1120, .Height = 480, .BitCount = 4, .Palette = FixedPalette()};
  // The position counts on from row to row: pixels 0 to 6 have colour 0, pixel 7 starts colour 1
  // and pixel 112 is back at colour 0. The same function later supplies the expected colour, so
  // the picture and the check cannot drift apart.
  const auto index = [&p](int x, int y) { return uint8_t(((y * p.Width + x) / 7) % 16); };
  for (int y = 0; y < p.Height; ++y)
    for (int x = 0; x < p.Width; ++x) p.Indices.push_back(index(x, y));
  PictureItem& item = list_.Add({"runs", DecodeBmp(EncodeBmp(p)), 0, 0, false, clBlack});
  item.Convert(FixedTable());
  // Returning the failure ends the test at the first wrong pixel instead of printing one message
  // for each of over half a million.
  for (int y = 0; y < p.Height; ++y)
    for (int x = 0; x < p.Width; ++x)
      if (item.ConvertedPixel(x, y) != FixedColorEntry(index(x, y)))
        return ADD_FAILURE() << "pixel (" << x << "," << y << ") converted to " << int(item.ConvertedPixel(x, y))
                             << ", its colour's entry is " << FixedColorEntry(index(x, y));
}

// Thousands of distinct colours, each met twice (the second time after every
// one of them has been met): each pixel takes its own nearest entry.
TEST_F(DrawTest, ManyColoursEachTakeTheirNearestEntry) {
  // All 3000 colours differ: 37 is odd, so red repeats only after 256 steps, and by then blue,
  // which rises by one every 12 steps and ends at 249, has moved on by at least 21. One row holds
  // one round, so the second row meets each colour again after all the others.
  constexpr int kColours = 3000;
  std::vector<Rgb> pixels;
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < kColours; ++i) pixels.push_back({uint8_t(i * 37), uint8_t(i * 11), uint8_t(i / 12)});
  PictureItem& item = list_.Add({"many", TwentyFourBitPicture(kColours, 2, pixels), 0, 0, false, clBlack});
  item.Convert(FixedTable());
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < kColours; ++x) {
      // The colour is read back from the decoded picture, and NearestEntry is the reference: a
      // converter that remembers earlier results must still agree with it for each pixel.
      const Rgb c = item.Picture().Pixels[size_t(y) * kColours + x];
      if (item.ConvertedPixel(x, y) != NearestEntry(FixedTable(), c))
        return ADD_FAILURE() << "pixel (" << x << "," << y << ") converted to " << int(item.ConvertedPixel(x, y))
                             << ", its nearest entry is " << int(NearestEntry(FixedTable(), c));
    }
}

TEST_F(DrawTest, EightBitColourAddedToTheTableMapsToItsOwnEntry) {
  // {1,2,3} is next to black; only the exact entry 8 is right.
  PictureItem& item = list_.Add({"own", EightBitWithPalette({{1, 2, 3}}), 0, 0, false, clBlack});
  // The table must come from the list, because that is what gives {1,2,3} its own entry, the
  // lowest free one. With the fixed table alone the pixel would fall to black.
  item.Convert(list_.BuildColorTable());
  EXPECT_EQ(item.ConvertedPixel(0, 0), 8);
}

TEST_F(DrawTest, TwentyFourBitPicturesTakeTheNearestAndKeyEverythingOnTheTransparentEntry) {
  // Lime is transparent; the off-lime pixel converts to lime's entry as well
  // and must stay undrawn too.
  PictureItem& item = list_.Add({"naboj",
                                 TwentyFourBitPicture(4, 1, {clLime, {10, 240, 10}, {120, 130, 125}, {250, 5, 5}}),
                                 0, 0, true, clLime});
  item.Convert(FixedTable());
  // Near-lime joins lime on 250, the dull colour goes to grey at 248 and the near-red to red at
  // 249.
  const uint8_t expected[] = {250, 250, 248, 249};
  for (int x = 0; x < 4; ++x)
    EXPECT_EQ(item.ConvertedPixel(x, 0), expected[x])
        << "pixel " << x << ": expected " << int(expected[x]) << ", got " << int(item.ConvertedPixel(x, 0));
  EXPECT_EQ(item.ConvertedTransparentEntry(), 250);
  item.Draw(surface_, 100, 50, 0);
  // Drawing starts at x = 100, so the two pixels on lime's entry would be at 100 and 101; they
  // must keep the background, and only 102 and 103 change.
  ExpectSurface({{{102, 50}, 248}, {{103, 50}, 249}}, "transparent 24-bit draw");
}

TEST_F(DrawTest, OpaqueItemDrawsItsTransparentColourToo) {
  // A transparent colour is given but the flag is false, so the flag alone decides: aqua is drawn
  // as entry 254 like any other colour.
  PictureItem& item = list_.Add({"sky", TwentyFourBitPicture(2, 1, {clAqua, clWhite}), 0, 0, false, clAqua});
  item.Convert(FixedTable());
  item.Draw(surface_, 0, 0, 0);
  ExpectSurface({{{0, 0}, 254}, {{1, 0}, 255}}, "opaque draw");
}

TEST_F(DrawTest, DrawsThePatternClippedToTheSurface) {
  PictureItem& item = list_.Add({"pair", TwoPatterns(), 4, 4, true, clAqua});
  item.Convert(FixedTable());
  struct Case {
    const char* What;
    int X, Y, Pattern;
  } const cases[] = {{"inside", 10, 20, 0},       {"second pattern", 10, 20, 1}, {"top-left edge", -2, -1, 1},
                     {"bottom-right edge", 638, 477, 0}, {"left of the surface", -4, 0, 0},
                     {"below the surface", 0, 480, 1},   {"right of the surface", 640, 10, 0}};
  for (const Case& c : cases) {
    // The surface is refilled for each case, or pixels left by the case before would count as
    // drawn by this one.
    surface_.Fill(kBackground);
    item.Draw(surface_, c.X, c.Y, c.Pattern);
    std::vector<std::pair<Point, uint8_t>> changed;
    for (int py = 0; py < 4; ++py)
      for (int px = 0; px < 4; ++px) {
        // Patterns lie side by side in the picture, so pattern 1 starts at column 4 of the
        // converted pixels.
        const int sx = c.Pattern * 4 + px;
        const uint8_t entry = item.ConvertedPixel(sx, py);
        const int x = c.X + px, y = c.Y + py;
        // 254 is aqua's entry and stays undrawn; the other tests drop what falls off the surface.
        // At (-2, -1) columns 2 and 3 of rows 1 to 3 remain, at (638, 477) columns 0 and 1 of rows
        // 0 to 2, and the last three cases leave nothing.
        if (entry == 254 || x < 0 || y < 0 || x >= 640 || y >= 480) continue;
        changed.push_back({{x, y}, entry});
      }
    ExpectSurface(changed, c.What);
  }
}

TEST_F(DrawTest, NothingIsDrawnForAPatternOutOfRangeOrWhileTheDisplayIsDown) {
  PictureItem& item = list_.Add({"pair", TwoPatterns(), 4, 4, false, clAqua});
  item.Convert(FixedTable());
  // With two patterns the valid indices are 0 and 1, so 2 is the first one past the end.
  for (int pattern : {-1, 2, 100}) {
    item.Draw(surface_, 10, 10, pattern);
    item.StretchDraw(surface_, {10, 10, 18, 18}, pattern);
    ExpectSurface({}, "pattern " + std::to_string(pattern));
  }
  // The item is converted and the pattern valid from here on, so the flag is the only thing that
  // can hold the drawing back.
  initialized_ = false;
  item.Draw(surface_, 10, 10, 0);
  item.StretchDraw(surface_, {10, 10, 18, 18}, 0);
  ExpectSurface({}, "display not initialised");
  initialized_ = true;
  item.Draw(surface_, 10, 10, 0);
  // Pattern 0 has colour 0 in its top-left pixel, which becomes entry 0 and so differs from the
  // background.
  EXPECT_NE(surface_.Pixel(10, 10), kBackground) << "drawing must resume once the display is up";
}

TEST(ImageListUnbound, NeverDraws) {
  ImageList list(nullptr);
  EXPECT_FALSE(list.DisplayInitialized());
  PictureItem& item = list.Add({"white", PlainBitmap(2, 2, 4, clWhite), 0, 0, false, clAqua});
  // Conversion works without a display. Asserting it below shows that the missing drawing is not
  // due to an unconverted picture.
  list.ConvertAll(FixedTable());
  ASSERT_TRUE(item.Converted());
  Surface surface(640, 480);
  item.Draw(surface, 0, 0, 0);
  // White would have left 255 here; 0 is what a new surface holds.
  EXPECT_EQ(surface.Pixel(0, 0), 0);
}

// Bound to a display, the list converts with the default table when the display
// initialises and draws only while it is initialised.
TEST(ImageListOnDisplay, ConvertsAtInitialisationAndDrawsOnlyWhileUp) {
  testing::FakeScreen screen;
  Display display(screen);
  ImageList list(&display);
  PictureItem& item = list.Add({"red", PlainBitmap(2, 2, 4, clRed), 0, 0, false, clAqua});
  // Must be set before Initialize, which converts the pictures with this table; the red expected
  // below is entry 249 of it.
  display.DefColors = FixedTable();
  Surface& surface = display.BackSurface();

  // Drawing before the display is up must neither touch the surface nor trigger the conversion.
  item.Draw(surface, 0, 0, 0);
  EXPECT_FALSE(item.Converted());
  EXPECT_EQ(surface.Pixel(0, 0), 0);

  display.Initialize();
  ASSERT_TRUE(item.Converted()) << "the display's initialisation must convert the pictures";
  item.Draw(surface, 0, 0, 0);
  EXPECT_EQ(surface.Pixel(1, 1), 249);

  display.Finalize();
  // Draws at a spot not used before, since the red from the earlier draw may still be on the
  // surface at (0, 0).
  item.Draw(surface, 10, 10, 0);
  EXPECT_EQ(surface.Pixel(10, 10), 0) << "nothing may be drawn once the display is finalised";
}

TEST_F(DrawTest, StretchDrawScalesKeysAndClips) {
  // 2 x 2 pattern: white, aqua (transparent) / red, blue; doubled to 4 x 4 with
  // its top-left at (-1, 0): column 0 of the doubled block is clipped.
  const int colour[2][2] = {{15, 14}, {9, 12}};
  // The array is indexed row first, hence colour[y][x].
  PictureItem& item =
      list_.Add({"quad", FourBitPicture(2, 2, [&](int x, int y) { return colour[y][x]; }), 0, 0, true, clAqua});
  item.Convert(FixedTable());
  // The target is 4 x 4, so each source pixel covers 2 x 2. White covers columns -1 and 0 and
  // shows only in column 0, as does red below it; aqua leaves columns 1 and 2 of the upper rows
  // untouched, and blue fills them in the lower rows.
  item.StretchDraw(surface_, {-1, 0, 3, 4}, 0);
  ExpectSurface({{{0, 0}, 255}, {{0, 1}, 255}, {{0, 2}, 249}, {{0, 3}, 249}, {{1, 2}, 252}, {{2, 2}, 252},
                 {{1, 3}, 252}, {{2, 3}, 252}},
                "stretched 2x2 into 4x4");
}

TEST_F(DrawTest, ConvertAllConvertsEveryItem) {
  // One 4-bit and one 24-bit picture, so both ways of finding an entry are used: red by its exact
  // colour at 249, yellow as the nearest at 251.
  list_.Add({"a", PlainBitmap(2, 2, 4, clRed), 0, 0, false, clAqua});
  list_.Add({"b", TwentyFourBitPicture(1, 1, {clYellow}), 0, 0, false, clAqua});
  list_.ConvertAll(FixedTable());
  EXPECT_EQ(list_.Find("a").ConvertedPixel(1, 1), 249);
  EXPECT_EQ(list_.Find("b").ConvertedPixel(0, 0), 251);
}

}  // namespace
}  // namespace zevlon
