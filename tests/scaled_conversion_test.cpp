// Converting the 8-bit picture straight into screen memory: the picture's place
// on screens of every size, the pointer's way back to a picture pixel, and the
// pixels written at whole and fractional scales in 4- and 2-byte layouts.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/pattern_picture.h"
#include "system/letterbox.h"
#include "drawing/palette_conversion.h"

namespace zevlon {
namespace {

// The target's pixels before anything is written: shows what was not touched.
constexpr uint32_t kUntouched = 0x12345678u;

using testing::PatternPicture;
using testing::PatternTable;

// Memory standing in for a texture or window surface, with a pitch wider than
// a row so that writing past a row's end would show.
struct ScreenMemory {
  ScreenMemory(int width, int height, PixelLayout layout)
      : pitch((width + 3) * layout.BytesPerPixel),
        memory(static_cast<size_t>(pitch) * height / 4 + 1,
               layout.BytesPerPixel == 2 ? (kUntouched & 0xFFFF) * 0x10001u : kUntouched),
        target{reinterpret_cast<uint8_t*>(memory.data()), pitch, width, height, layout} {}
  uint32_t At(int x, int y) const {
    const uint8_t* p = target.Pixels + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * target.Layout.BytesPerPixel;
    if (target.Layout.BytesPerPixel == 2) {
      uint16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  }
  int pitch;
  std::vector<uint32_t> memory;
  PixelTarget target;
};

constexpr PixelLayout kXrgb8888{4, 16, 8, 0, 0, 0, 0, 0};
constexpr PixelLayout kRgb565{2, 11, 5, 0, 3, 2, 3, 0};
constexpr PixelLayout kAbgr8888{4, 0, 8, 16, 0, 0, 0, 0xFF000000u};

TEST(PictureRect, WholeScalesCentredWithBars) {
  struct Case {
    int outWidth, outHeight;
    Rect want;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},         // exact
      {1280, 960, {0, 0, 1280, 960}},       // 2x exact
      {1280, 1024, {0, 32, 1280, 992}},     // 2x, bars of 32 rows
      {1920, 1440, {0, 0, 1920, 1440}},     // 3x
      {1920, 1080, {320, 60, 1600, 1020}},  // 2x (1080 / 480 = 2.25), bars all round
      {1024, 768, {192, 144, 832, 624}},    // 1.6 fits: 1x, centred
      {2560, 1440, {320, 0, 2240, 1440}},   // 3x, side bars
      {641, 481, {0, 0, 640, 480}},         // odd leftovers go right and below
      {320, 240, {0, 0, 320, 240}},         // too small: half scale
      {480, 480, {0, 60, 480, 420}},        // too narrow: 0.75, proportion kept
  };
  for (const Case& c : cases)
    EXPECT_EQ(PictureRect(c.outWidth, c.outHeight, 640, 480), c.want) << c.outWidth << "x" << c.outHeight;
}

TEST(OutputToPicture, EachScreenPixelFindsItsPicturePixel) {
  struct Case {
    Rect place;
    double x, y;
    Point want;
  };
  const Case cases[] = {
      {{0, 32, 1280, 992}, 0, 32, {0, 0}},        // first pixel of the 2x picture
      {{0, 32, 1280, 992}, 1, 33, {0, 0}},        // same 2 x 2 block
      {{0, 32, 1280, 992}, 2, 34, {1, 1}},        // the next one
      {{0, 32, 1280, 992}, 1279, 991, {639, 479}},
      {{0, 32, 1280, 992}, 640, 10, {320, 0}},    // in the top bar: clamped to row 0
      {{0, 32, 1280, 992}, 640, 1010, {320, 479}},
      {{192, 144, 832, 624}, 191, 143, {0, 0}},   // left of and above a 1x picture
      {{192, 144, 832, 624}, 500, 300, {308, 156}},
      {{0, 0, 1920, 1440}, 5, 1439, {1, 479}},    // 3x
      {{0, 0, 320, 240}, 319, 1, {638, 2}},       // half scale
      {{0, 0, 1280, 960}, 3.9, 2.5, {1, 1}},      // fractions of HiDPI points
  };
  for (const Case& c : cases)
    EXPECT_EQ(OutputToPicture(c.place, 640, 480, c.x, c.y), c.want) << "at (" << c.x << ", " << c.y << ")";
}

// Every screen pixel inside the picture's place shows the picture pixel the
// pointer would map it to; every one outside is untouched by the conversion
// and black after the bars are filled.
void ExpectDrawingMatchesPointer(int outWidth, int outHeight, const PixelLayout& layout) {
  const Surface picture = PatternPicture();
  const ScreenColors colors = PackColors(PatternTable(), layout);
  ScreenMemory screen(outWidth, outHeight, layout);
  const Rect place = PictureRect(outWidth, outHeight, 640, 480);
  ConvertScaled(picture, colors, screen.target, place);
  const uint32_t untouched = layout.BytesPerPixel == 2 ? (kUntouched & 0xFFFF) : kUntouched;
  for (int y = 0; y < outHeight; ++y)
    for (int x = 0; x < outWidth; ++x) {
      const bool inside = x >= place.Left && x < place.Right && y >= place.Top && y < place.Bottom;
      const Point p = OutputToPicture(place, 640, 480, x, y);
      const uint32_t want = inside ? colors[picture.Pixel(p.X, p.Y)] : untouched;
      ASSERT_EQ(screen.At(x, y), want) << "screen pixel (" << x << ", " << y << ") of " << outWidth << "x"
                                       << outHeight << (inside ? "" : ", outside the picture");
    }
  FillBars(screen.target, place);
  for (int y = 0; y < outHeight; ++y)
    for (int x = 0; x < outWidth; ++x) {
      const bool inside = x >= place.Left && x < place.Right && y >= place.Top && y < place.Bottom;
      if (!inside) {
        ASSERT_EQ(screen.At(x, y), layout.Pack(0, 0, 0)) << "bar pixel (" << x << ", " << y << ")";
      }
    }
}

TEST(ConvertScaled, WholeScalesGiveSquareBlocks) {
  for (auto [w, h] : {std::pair{640, 480}, {1280, 960}, {1280, 1024}, {1920, 1440}, {2560, 1920}, {1024, 768}})
    ExpectDrawingMatchesPointer(w, h, kXrgb8888);
}

TEST(ConvertScaled, SmallScreensTakeTheNearestPixel) {
  for (auto [w, h] : {std::pair{320, 240}, {480, 480}, {600, 450}}) ExpectDrawingMatchesPointer(w, h, kXrgb8888);
}

TEST(ConvertScaled, TwoByteAndSwappedLayouts) {
  ExpectDrawingMatchesPointer(1280, 1024, kRgb565);
  ExpectDrawingMatchesPointer(640, 480, kAbgr8888);
  // The packing itself: 5-6-5 keeps the top bits of each channel.
  EXPECT_EQ(kRgb565.Pack(0xFF, 0x80, 0x08), (0x1Fu << 11) | (0x20u << 5) | 0x01u);
  EXPECT_EQ(kAbgr8888.Pack(0x11, 0x22, 0x33), 0xFF332211u);
  EXPECT_EQ(kArgb8888.Pack(0x11, 0x22, 0x33), 0xFF112233u);
}

TEST(ConvertScaled, APlaceOutsideTheTargetDrawsNothing) {
  const Surface picture = PatternPicture();
  const ScreenColors colors = PackColors(PatternTable(), kXrgb8888);
  ScreenMemory screen(640, 480, kXrgb8888);
  const std::vector<uint32_t> before = screen.memory;
  ConvertScaled(picture, colors, screen.target, {0, 32, 1280, 992});
  ConvertScaled(picture, colors, screen.target, {-1, 0, 639, 480});
  EXPECT_EQ(screen.memory, before);
}

// Frames with panels over them go through a 32-bit frame: copied to the
// screen they must give the very pixels of the direct conversion.
TEST(CopyScaled, TheThirtyTwoBitFrameLooksLikeTheDirectConversion) {
  const Surface picture = PatternPicture();
  const ColorTable table = PatternTable();
  std::vector<uint32_t> argb(640 * 480);
  ConvertToArgb(picture, table, argb.data());
  const Frame32 frame{argb.data(), 640, 480, 640};
  for (const PixelLayout& layout : {kXrgb8888, kRgb565, kAbgr8888, kArgb8888}) {
    for (auto [w, h] : {std::pair{640, 480}, {1280, 1024}, {1920, 1440}, {480, 480}}) {
      ScreenMemory direct(w, h, layout), copied(w, h, layout);
      const Rect place = PictureRect(w, h, 640, 480);
      ConvertScaled(picture, PackColors(table, layout), direct.target, place);
      CopyScaled(frame, copied.target, place);
      ASSERT_EQ(direct.memory, copied.memory) << w << "x" << h << " with " << layout.BytesPerPixel << "-byte pixels";
    }
  }
}

}  // namespace
}  // namespace zevlon
