// The text canvas on the 8-bit surface: the 8-point line height the status line
// is placed by, Czech text, brush cells, colour lookup and clipping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/surface.h"
#include "drawing/ttf_text_canvas.h"

namespace zevlon {
namespace {

constexpr uint8_t kBlack = 0;
constexpr uint8_t kRed = 249;
constexpr uint8_t kWhite = 255;
constexpr const char* kStatusText = "Úroveň: 1  |  Zevlon: 20/20  |  Much zastřeleno: 0/20  |  Zevlon zdrhlé: 0/2";

ColorTable FixedTable() {
  ColorTable table{};
  for (int i = 0; i < 16; ++i)
    table[FixedColorEntry(i)] = {kFixedColors[i].Red, kFixedColors[i].Green, kFixedColors[i].Blue, 0};
  return table;
}

class TextCanvasTest : public ::testing::Test {
 protected:
  TextCanvasTest() : surface_(640, 480), canvas_(surface_, table_) {
    surface_.Fill(kWhite);
    // The status line's settings.
    canvas_.Brush = {clBlack, BrushStyle::Solid};
    canvas_.Font.Color = clRed;
    canvas_.Font.Size = 8;
  }

  // Rows of the surface from top to bottom-1 drawn as '.', '#' (red), 'o' (other).
  std::string Picture(int left, int top, int right, int bottom) const {
    std::string out;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        const uint8_t p = surface_.Pixel(x, y);
        out += p == kBlack ? '.' : p == kRed ? '#' : 'o';
      }
      out += '\n';
    }
    return out;
  }

  int CountInk(uint8_t ink) const {
    int n = 0;
    for (uint8_t p : surface_.Pixels()) n += p == ink;
    return n;
  }

  // Topmost row holding the ink, or -1.
  int TopInkRow(uint8_t ink) const {
    for (int y = 0; y < surface_.Height(); ++y)
      for (int x = 0; x < surface_.Width(); ++x)
        if (surface_.Pixel(x, y) == ink) return y;
    return -1;
  }

  ColorTable table_ = FixedTable();
  Surface surface_;
  TtfTextCanvas canvas_;
};

TEST_F(TextCanvasTest, EightPointLineIsThirteenPixels) {
  EXPECT_EQ(canvas_.TextHeight(" "), 13);
  EXPECT_EQ(canvas_.TextHeight(kStatusText), 13);
  // The status line's row: 25 div 2 - 13 div 2.
  EXPECT_EQ(25 / 2 - canvas_.TextHeight(" ") / 2, 6);
}

TEST_F(TextCanvasTest, StatusTextDrawsRedGlyphsOnAnOpaqueBlackCell) {
  const int w = canvas_.TextWidth(kStatusText);
  ASSERT_GT(w, 200) << "the status text is wide";
  ASSERT_LT(w, 640);
  canvas_.TextOut(0, 6, kStatusText);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const uint8_t p = surface_.Pixel(x, y);
      const bool inCell = x < w && y >= 6 && y < 19;
      if (inCell && p != kBlack && p != kRed)
        FAIL() << "cell pixel (" << x << "," << y << ") expected black or red, got " << int(p);
      if (!inCell && p != kWhite)
        FAIL() << "pixel (" << x << "," << y << ") outside the " << w << "x13 cell changed to " << int(p);
    }
  EXPECT_GT(CountInk(kRed), 300) << Picture(0, 6, 60, 19);
}

// Width of the accented letter equals its base letter's in DejaVu Sans; text
// taken as Latin-1 would be two glyphs per accented letter and wider.
TEST_F(TextCanvasTest, CzechLettersAreDecodedAsUtf8AndDrawnWithTheirAccents) {
  const struct {
    const char* Accented;
    const char* Plain;
  } cases[] = {{"Ú", "U"}, {"ň", "n"}, {"ř", "r"}, {"é", "e"}, {"Úroveň", "Uroven"}, {"zdrhlé", "zdrhle"},
               {"zastřeleno", "zastreleno"}};
  for (const auto& c : cases) {
    const int accented = canvas_.TextWidth(c.Accented);
    const int plain = canvas_.TextWidth(c.Plain);
    EXPECT_EQ(accented, plain) << "width of \"" << c.Accented << "\": expected " << plain << " like \"" << c.Plain
                               << "\", got " << accented;
  }
  // The acute over the capital reaches above the plain capital's top.
  canvas_.Brush.Style = BrushStyle::Clear;
  canvas_.TextOut(10, 10, "U");
  const int plainTop = TopInkRow(kRed);
  surface_.Fill(kWhite);
  canvas_.TextOut(10, 10, "Ú");
  const int accentTop = TopInkRow(kRed);
  ASSERT_GE(plainTop, 10);
  EXPECT_LT(accentTop, plainTop) << "expected the accent of Ú above row " << plainTop << ", got top row " << accentTop
                                 << "\n"
                                 << Picture(8, 8, 20, 24);
}

TEST_F(TextCanvasTest, WidthGrowsWithTheText) {
  const std::vector<std::string> texts = {"", "x", " x ", " x 5", " x 50", " x 500 ", "Úroveň: 255"};
  EXPECT_EQ(canvas_.TextWidth(""), 0);
  for (size_t i = 1; i < texts.size(); ++i)
    EXPECT_GT(canvas_.TextWidth(texts[i]), canvas_.TextWidth(texts[i - 1]))
        << "\"" << texts[i] << "\" must be wider than \"" << texts[i - 1] << "\"";
  canvas_.Font.Size = 16;
  EXPECT_GT(canvas_.TextWidth(" x 500 "), canvas_.TextWidth("x") * 3);
  EXPECT_GT(canvas_.TextHeight(" "), 13);
}

TEST_F(TextCanvasTest, EmptyTextDrawsNothing) {
  canvas_.TextOut(5, 5, "");
  EXPECT_EQ(CountInk(kWhite), 640 * 480);
}

TEST_F(TextCanvasTest, ClearBrushDrawsOnlyTheGlyphs) {
  canvas_.Brush.Style = BrushStyle::Clear;
  canvas_.TextOut(0, 0, "Zevlon");
  EXPECT_EQ(CountInk(kBlack), 0) << "no background cell with a clear brush";
  EXPECT_GT(CountInk(kRed), 20);
}

TEST_F(TextCanvasTest, ColoursTakeTheNearestEntryOfTheCurrentTable) {
  // Entry 8 is filled after the canvas was made, as the game's table is.
  table_[8] = {40, 40, 200, 0};
  canvas_.Font.Color = {42, 38, 210};
  canvas_.Brush.Color = {250, 250, 5};  // nearest: yellow, 251
  canvas_.TextOut(0, 0, "M");
  EXPECT_GT(CountInk(8), 10);
  EXPECT_GT(CountInk(251), 10);
  EXPECT_EQ(CountInk(8) + CountInk(251) + CountInk(kWhite), 640 * 480);
}

// The stamp of a text drawn well inside, shifted to an edge and cut there, must
// be exactly what lands on the surface; nothing wraps into the next row.
TEST_F(TextCanvasTest, ClipsAtEveryEdge) {
  const std::string text = " x 500 ";
  canvas_.TextOut(100, 100, text);
  const Surface stamp = surface_;
  const int w = canvas_.TextWidth(text);
  const int h = canvas_.TextHeight(text);
  const struct {
    const char* What;
    int X, Y;
  } cases[] = {{"right edge", 640 - w / 2, 100}, {"right edge, last row", 640 - w / 2, 479},
               {"left edge", -w / 2, 0},         {"top edge", 300, -5},
               {"bottom edge", 300, 480 - h / 2}, {"outside right", 640, 100},
               {"outside above", 0, -h}};
  for (const auto& c : cases) {
    surface_.Fill(kWhite);
    canvas_.TextOut(c.X, c.Y, text);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const int sx = x - c.X + 100, sy = y - c.Y + 100;
        const bool inStamp = sx >= 100 && sx < 100 + w + 8 && sy >= 100 && sy < 100 + h + 4;
        const uint8_t expected = inStamp ? stamp.Pixel(sx, sy) : kWhite;
        if (surface_.Pixel(x, y) != expected) {
          ADD_FAILURE() << c.What << ": pixel (" << x << "," << y << ") expected " << int(expected) << ", got "
                        << int(surface_.Pixel(x, y));
          goto nextCase;
        }
      }
  nextCase:;
  }
}

TEST_F(TextCanvasTest, OpensEachSizeOnceHoweverOftenItDraws) {
  for (int frame = 0; frame < 50; ++frame) {
    canvas_.TextOut(0, 6, kStatusText);
    canvas_.TextWidth(" x 500 ");
    canvas_.TextHeight(" ");
  }
  EXPECT_EQ(canvas_.FontsOpened(), 1);
  canvas_.Font.Size = 12;
  canvas_.TextWidth("x");
  canvas_.Font.Size = 8;
  canvas_.TextOut(0, 6, kStatusText);
  EXPECT_EQ(canvas_.FontsOpened(), 2);
}

TEST_F(TextCanvasTest, KeptTextsDrawTheSamePixelsAsFreshOnes) {
  // A text drawn once (red on black) is drawn again elsewhere in another ink
  // with a clear brush: the pixels must match what a fresh canvas draws, so
  // the kept text holds neither place nor colour.
  canvas_.TextOut(0, 6, kStatusText);
  canvas_.Brush.Style = BrushStyle::Clear;
  canvas_.Font.Color = clBlue;
  canvas_.TextOut(-7, 200, kStatusText);
  canvas_.TextOut(600, 470, "x 500");  // clipped at the right and bottom
  EXPECT_EQ(canvas_.TextsRendered(), 2) << "each text is rendered once";

  Surface fresh(640, 480);
  fresh.Fill(kWhite);
  TtfTextCanvas other(fresh, table_);
  other.Brush = {clBlack, BrushStyle::Solid};
  other.Font = {clRed, 8};
  other.TextOut(0, 6, kStatusText);
  other.Brush.Style = BrushStyle::Clear;
  other.Font.Color = clBlue;
  other.TextOut(-7, 200, kStatusText);
  TtfTextCanvas third(fresh, table_);
  third.Brush.Style = BrushStyle::Clear;
  third.Font = {clBlue, 8};
  third.TextOut(600, 470, "x 500");
  EXPECT_EQ(surface_.Pixels(), fresh.Pixels());
}

TEST_F(TextCanvasTest, RendersEachTextOnceWhileItIsDrawnEveryFrame) {
  for (int frame = 0; frame < 50; ++frame) {
    canvas_.TextOut(0, 6, kStatusText);
    canvas_.TextOut(590, 6, " x 500 ");
  }
  EXPECT_EQ(canvas_.TextsRendered(), 2);
  canvas_.TextOut(590, 6, " x 499 ");  // a count changed: that text only
  EXPECT_EQ(canvas_.TextsRendered(), 3);
  canvas_.Font.Size = 12;  // the same text at another size is another text
  canvas_.TextOut(0, 60, kStatusText);
  EXPECT_EQ(canvas_.TextsRendered(), 4);
  canvas_.TextWidth("measured only");
  EXPECT_EQ(canvas_.TextsRendered(), 4) << "measuring renders nothing";
}

TEST(DefaultTextCanvas, IsTheTtfCanvas) {
  Surface surface(640, 480);
  const ColorTable table = FixedTable();
  std::unique_ptr<TextCanvas> canvas = MakeDefaultTextCanvas(surface, table);
  ASSERT_NE(dynamic_cast<TtfTextCanvas*>(canvas.get()), nullptr);
  EXPECT_EQ(canvas->Font.Size, 8);
  EXPECT_EQ(canvas->TextHeight(" "), 13);
}

}  // namespace
}  // namespace zevlon
