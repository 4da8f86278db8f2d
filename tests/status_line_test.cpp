// The status line: its texts, where they and the bullet icon land on the back
// surface, the bar that hides the scene beneath it, and the cached font.
#include "game/status_line.h"

#include <gtest/gtest.h>

#include <string>

#include "drawing/ttf_text_canvas.h"
#include "support/game_harness.h"
#include "support/recording_canvas.h"

namespace zevlon {
namespace {

using testing::GameHarness;
using testing::InstallRecordingCanvas;
using testing::RecordingCanvas;

TEST(StatusTexts, LeftTextAtStartUp) {
  GameHarness h;
  EXPECT_EQ(StatusLeftText(h.G().LevelState),
            "Úroveň: 1  |  Zevlon: 20/20  |  Much zastřeleno: 0/20  |  Zevlon zdrhlé: 0/2");
  EXPECT_EQ(AmmoText(h.G().Ammo), " x 500 ");
}

TEST(StatusTexts, LeftTextShowsTheSevenCounters) {
  struct Case {
    uint8_t level;
    uint32_t toRelease, total, shot, escaped, limit;
    const char* want;
  };
  const Case cases[] = {
      // The second "Much zastřeleno" number is FliesTotal - FliesEscaped.
      {3, 7, 60, 12, 5, 6, "Úroveň: 3  |  Zevlon: 7/60  |  Much zastřeleno: 12/55  |  Zevlon zdrhlé: 5/6"},
      // Level is a byte, shown as stored: 255 and the 0 that follows it.
      {255, 0, 5100, 5099, 1, 510,
       "Úroveň: 255  |  Zevlon: 0/5100  |  Much zastřeleno: 5099/5099  |  Zevlon zdrhlé: 1/510"},
      {0, 5120, 5120, 0, 0, 512, "Úroveň: 0  |  Zevlon: 5120/5120  |  Much zastřeleno: 0/5120  |  Zevlon zdrhlé: 0/512"},
  };
  for (const Case& c : cases) {
    TLevelState ls;
    ls.Level = c.level;
    ls.FliesToRelease = c.toRelease;
    ls.FliesTotal = c.total;
    ls.FliesShot = c.shot;
    ls.FliesEscaped = c.escaped;
    ls.EscapeLimit = c.limit;
    ls.ShotsFired = 999;  // not shown
    EXPECT_EQ(StatusLeftText(ls), c.want);
  }
}

TEST(StatusTexts, AmmoTextHasOneBlankAtEachEnd) {
  const std::pair<int32_t, const char*> cases[] = {{500, " x 500 "}, {0, " x 0 "}, {9, " x 9 "}, {10, " x 10 "},
                                                   {12345, " x 12345 "}};
  for (const auto& [ammo, want] : cases) EXPECT_EQ(AmmoText(ammo), want) << "Ammo " << ammo;
}

class StatusLine : public ::testing::Test {
 protected:
  StatusLine() : canvas(InstallRecordingCanvas(h.W().DXD)) {}

  uint8_t Red() { return NearestEntry(h.W().DXD.Colors, clRed); }

  // Every opaque pixel of the "naboj" icon shows with its top-left corner at (x, 0).
  ::testing::AssertionResult ShowsIconAt(int x) {
    const PictureItem& icon = h.W().ImList.Find("naboj");
    int opaque = 0;
    for (int py = 0; py < icon.Height(); ++py)
      for (int px = 0; px < icon.Width(); ++px) {
        const uint8_t p = icon.ConvertedPixel(px, py);
        if (icon.Transparent() && p == icon.ConvertedTransparentEntry()) continue;
        ++opaque;
        if (h.PixelAt(x + px, py) != p)
          return ::testing::AssertionFailure() << "icon pixel (" << px << ", " << py << ") at screen x " << x + px
                                               << ": expected entry " << int(p) << ", got " << int(h.PixelAt(x + px, py));
      }
    if (opaque == 0) return ::testing::AssertionFailure() << "the icon has no opaque pixel";
    return ::testing::AssertionSuccess();
  }

  GameHarness h;
  RecordingCanvas& canvas;
};

TEST_F(StatusLine, BothTextsRedOnOpaqueBlackAtRowSix) {
  h.RunTick(16);
  // The 8-point face has a 13-pixel line: 25 div 2 - 13 div 2 = 6.
  ASSERT_EQ(canvas.Inner().TextHeight(" "), 13);
  ASSERT_EQ(h.W().ImList.Find("naboj").Height(), 25);
  ASSERT_EQ(canvas.calls.size(), 2u) << "one frame draws exactly the two texts";

  const RecordingCanvas::Call& left = canvas.calls[0];
  // Built from the counters as this frame left them (a fly may have been released).
  EXPECT_EQ(left.Text, StatusLeftText(h.G().LevelState));
  EXPECT_EQ(left.X, 0);
  EXPECT_EQ(left.Y, 6);
  const RecordingCanvas::Call& right = canvas.calls[1];
  EXPECT_EQ(right.Text, " x 500 ");
  EXPECT_EQ(right.X, 640 - canvas.Inner().TextWidth(" x 500 "));
  EXPECT_EQ(right.Y, 6);
  for (const RecordingCanvas::Call& c : canvas.calls) {
    EXPECT_EQ(c.Brush.Style, BrushStyle::Solid) << c.Text;
    EXPECT_EQ(c.Brush.Color, clBlack) << c.Text;
    EXPECT_EQ(c.Font.Color, clRed) << c.Text;
    EXPECT_EQ(c.Font.Size, 8) << c.Text;
  }

  // The glyphs land inside the cells: red only on rows 6 to 18, and there are some.
  int redPixels = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 640; ++x)
      if (h.PixelAt(x, y) == Red()) {
        ++redPixels;
        EXPECT_TRUE(y >= 6 && y < 19) << "red pixel at (" << x << ", " << y << ") outside rows 6-18";
      }
  EXPECT_GT(redPixels, 100);
}

// The bar is black and so are the text cells: the placement is checked through
// the canvas's measurement, the red glyphs and the icon's own pixels.
TEST_F(StatusLine, RightTextEndsAt640AndIconSitsTenPixelsBeforeIt) {
  const int32_t ammos[] = {500, 1000, 99, 9, 10, 0};
  int lastWidth = -1;
  for (int32_t ammo : ammos) {
    SCOPED_TRACE("Ammo " + std::to_string(ammo));
    h.G().Ammo = ammo;
    canvas.calls.clear();
    h.RunTick(16);
    const std::string text = AmmoText(ammo);
    const int w = canvas.Inner().TextWidth(text);
    EXPECT_NE(w, lastWidth) << "each case changes the digit count, so the width must change";
    lastWidth = w;
    ASSERT_EQ(canvas.calls.size(), 2u);
    EXPECT_EQ(canvas.calls[1].Text, text);
    EXPECT_EQ(canvas.calls[1].X + w, 640) << "right text: expected to end at 640, got " << canvas.calls[1].X + w;

    EXPECT_TRUE(ShowsIconAt(630 - w));
    // Red glyphs of the right text lie within its cell; nothing but black lies
    // between the end of the left text and the icon.
    const int leftEnd = canvas.Inner().TextWidth(canvas.calls[0].Text);
    int redInRight = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = leftEnd; x < 630 - w; ++x)
        ASSERT_EQ(h.PixelAt(x, y), 0) << "expected black between the texts at (" << x << ", " << y << ")";
      for (int x = 640 - w; x < 640; ++x) redInRight += h.PixelAt(x, y) == Red();
    }
    EXPECT_GT(redInRight, 0) << "no glyph of the right text found in its cell";
  }
}

TEST_F(StatusLine, NoSpriteShowsInTheTopThirtyRows) {
  // A crate-sized sprite across row 20, the crosshair in the top rows, and the
  // backdrop everywhere: rows 0-29 show only the bar, the red text and the icon.
  auto* crate = new TImageSprite(h.G().Background);
  crate->Image = &h.W().ImList.Find("balik");
  crate->Width = crate->Image->Width();
  crate->Height = crate->Image->Height();
  crate->X = 540;  // screen x 300 with the backdrop at -240
  crate->Y = 5;
  crate->SetZ(2);
  h.PointAt(100, 10);
  h.RunTick(16);

  const int w = canvas.Inner().TextWidth(AmmoText(h.G().Ammo));
  const PictureItem& icon = h.W().ImList.Find("naboj");
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 640; ++x) {
      const uint8_t p = h.PixelAt(x, y);
      const int ix = x - (630 - w);
      if (ix >= 0 && ix < icon.Width() && y < icon.Height()) {
        const uint8_t ip = icon.ConvertedPixel(ix, y);
        const uint8_t want = ip == icon.ConvertedTransparentEntry() ? 0 : ip;
        ASSERT_EQ(p, want) << "icon box at (" << x << ", " << y << ")";
      } else {
        ASSERT_TRUE(p == 0 || p == Red()) << "pixel (" << x << ", " << y << ") shows entry " << int(p)
                                          << ", expected black or the red text";
      }
    }
  // Below the bar the crate is drawn.
  int crateShown = 0;
  for (int y = 30; y < 37; ++y)
    for (int px = 0; px < 32; ++px) {
      const uint8_t cp = crate->Image->ConvertedPixel(px, y - 5);
      if (cp == crate->Image->ConvertedTransparentEntry()) continue;
      ++crateShown;
      ASSERT_EQ(h.PixelAt(300 + px, y), cp) << "crate pixel at (" << 300 + px << ", " << y << ")";
    }
  EXPECT_GT(crateShown, 0) << "the crate's part below row 29 has no opaque pixel to check";
}

TEST(StatusLineFont, DrawingEveryFrameOpensTheFontOnce) {
  GameHarness h;
  auto* ttf = dynamic_cast<TtfTextCanvas*>(&h.W().DXD.Canvas());
  ASSERT_NE(ttf, nullptr) << "the game's canvas is expected to be the SDL_ttf one";
  for (int i = 0; i < 60; ++i) h.RunTick(16);
  EXPECT_EQ(ttf->FontsOpened(), 1) << "expected the 8-point font opened once in 60 frames";
}

TEST(StatusLineFont, TextsAreRenderedOnlyWhenTheyChange) {
  GameHarness h;
  h.G().LevelState.FliesToRelease = 0;  // nothing flies in, so no counter moves
  auto* ttf = dynamic_cast<TtfTextCanvas*>(&h.W().DXD.Canvas());
  ASSERT_NE(ttf, nullptr);
  for (int i = 0; i < 60; ++i) h.RunTick(16);
  EXPECT_EQ(ttf->TextsRendered(), 2) << "the left text and the ammunition, once each in 60 frames";
  h.G().Ammo = 499;
  for (int i = 0; i < 10; ++i) h.RunTick(16);
  EXPECT_EQ(ttf->TextsRendered(), 3) << "only the changed ammunition text is rendered again";
}

}  // namespace
}  // namespace zevlon
