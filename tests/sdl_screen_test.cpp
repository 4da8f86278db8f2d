// The real screen under SDL's dummy video driver: both ways to the window give
// the same pixels at every scale, with and without panels, after a lost
// renderer too; the pointer maps to the pixel drawn under it; the path is
// chosen as the machine allows; panels cost nothing while hidden.
#include "system/sdl_screen.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/pattern_picture.h"
#include "system/letterbox.h"
#include "system/sdl_screen_output.h"

namespace zevlon {
namespace {

using testing::PatternPicture;
using testing::PatternTable;

uint32_t Rgb(const RGBQuad& q) { return uint32_t(q.Red) << 16 | uint32_t(q.Green) << 8 | q.Blue; }

// What the window shows, as 0xRRGGBB per pixel, whatever its surface's format.
std::vector<uint32_t> ShownPixels(SDL_Window* window, int& width) {
  std::vector<uint32_t> out;
  SDL_Surface* s = SDL_GetWindowSurface(window);
  if (!s) return out;
  width = s->w;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
      uint32_t v = 0;
      std::memcpy(&v, p, s->format->BytesPerPixel);
      uint8_t r, g, b;
      SDL_GetRGB(v, s->format, &r, &g, &b);
      out.push_back(uint32_t(r) << 16 | uint32_t(g) << 8 | b);
    }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return out;
}

// A panel of the pause menu's size and place with a line of colours across it.
void PaintPanel(Frame32& frame) {
  for (int y = 90; y < 390; ++y)
    for (int x = 220; x < 420; ++x) frame.At(x, y) = 0xFFC0C0C0u;
  for (int x = 220; x < 420; ++x) frame.At(x, 200) = 0xFF000000u | uint32_t(x) * 0x010307u;
}

struct Shown {
  PresentPath path = PresentPath::Automatic;
  int width = 0;
  std::vector<uint32_t> pixels;
};

Shown PresentOn(PresentPath path, int width, int height, bool panel) {
  SdlScreen screen({path, width, height, false});
  Shown shown;
  if (!screen.Open(640, 480)) {
    ADD_FAILURE() << "cannot open the " << PresentPathName(path) << " screen: " << SDL_GetError();
    return shown;
  }
  if (panel) screen.SetOverlayPainter(PaintPanel, [] { return true; });
  screen.Present(PatternPicture(), PatternTable());
  shown.path = screen.Path();
  shown.pixels = ShownPixels(screen.Window(), shown.width);
  return shown;
}

TEST(SdlScreen, BothPathsShowTheSamePixels) {
  const Surface picture = PatternPicture();
  const ColorTable table = PatternTable();
  for (auto [w, h] : {std::pair{640, 480}, {1280, 960}, {1280, 1024}, {1920, 1440}, {1000, 700}}) {
    for (bool panel : {false, true}) {
      const Shown renderer = PresentOn(PresentPath::Renderer, w, h, panel);
      const Shown surface = PresentOn(PresentPath::WindowSurface, w, h, panel);
      ASSERT_EQ(renderer.path, PresentPath::Renderer);
      ASSERT_EQ(surface.path, PresentPath::WindowSurface);
      ASSERT_EQ(renderer.pixels.size(), size_t(w) * h);
      ASSERT_EQ(surface.pixels.size(), size_t(w) * h);
      // Look for the first difference, so a failure says where.
      for (size_t i = 0; i < surface.pixels.size(); ++i)
        ASSERT_EQ(surface.pixels[i], renderer.pixels[i])
            << "pixel (" << i % w << ", " << i / w << ") of " << w << "x" << h << (panel ? " with a panel" : "");
      // And both show the picture: its corner pixels where the letterbox puts them, bars black.
      const Rect place = PictureRect(w, h, 640, 480);
      EXPECT_EQ(surface.pixels[size_t(place.Top) * w + place.Left], Rgb(table[picture.Pixel(0, 0)]));
      EXPECT_EQ(surface.pixels[size_t(place.Bottom - 1) * w + place.Right - 1], Rgb(table[picture.Pixel(639, 479)]));
      EXPECT_EQ(surface.pixels[0], place.Left > 0 || place.Top > 0 ? 0u : Rgb(table[picture.Pixel(0, 0)]));
    }
  }
}

TEST(SdlScreen, ThePointerMapsToThePixelDrawnUnderIt) {
  const Surface picture = PatternPicture();
  const ColorTable table = PatternTable();
  for (PresentPath path : {PresentPath::WindowSurface, PresentPath::Renderer}) {
    SdlScreen screen({path, 1280, 1024, false});
    ASSERT_TRUE(screen.Open(640, 480));
    screen.Present(picture, table);
    int width = 0;
    const std::vector<uint32_t> shown = ShownPixels(screen.Window(), width);
    ASSERT_EQ(width, 1280);
    struct Case {
      int x, y;
      Point want;
    };
    const Case cases[] = {{0, 32, {0, 0}}, {1, 33, {0, 0}}, {2, 33, {1, 0}}, {641, 517, {320, 242}},
                          {1279, 991, {639, 479}}, {600, 5, {300, 0}}, {600, 1020, {300, 479}}};
    for (const Case& c : cases) {
      const Point p = screen.WindowToPicture(c.x, c.y);
      EXPECT_EQ(p, c.want) << PresentPathName(path) << " at (" << c.x << ", " << c.y << ")";
      const bool inBar = c.y < 32 || c.y >= 992;
      if (!inBar) {
        EXPECT_EQ(shown[size_t(c.y) * 1280 + c.x], Rgb(table[picture.Pixel(p.X, p.Y)]))
            << "the pixel under the pointer at (" << c.x << ", " << c.y << ")";
      }
    }
  }
}

TEST(SdlScreen, WithoutGraphicsHardwareTheWindowSurfaceIsChosenUnlessARendererIsNamed) {
  {
    SdlScreen screen({PresentPath::Automatic, 800, 600, false});
    ASSERT_TRUE(screen.Open(640, 480));
    EXPECT_EQ(screen.Path(), PresentPath::WindowSurface) << "the dummy driver has no graphics hardware";
    EXPECT_NE(screen.Describe().find("window surface"), std::string::npos) << screen.Describe();
    EXPECT_NE(screen.Describe().find("picture 640x480 at (80, 60) of 800x600"), std::string::npos)
        << screen.Describe();
  }
  {
    // SDL_RENDER_DRIVER in the environment sets this hint: a renderer asked for by name is used.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SdlScreen screen({PresentPath::Automatic, 800, 600, false});
    const bool opened = screen.Open(640, 480);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    ASSERT_TRUE(opened);
    EXPECT_EQ(screen.Path(), PresentPath::Renderer);
    EXPECT_NE(screen.Describe().find("renderer software"), std::string::npos) << screen.Describe();
  }
}

TEST(SdlScreen, PanelsArePaintedOnlyWhileShown) {
  SdlScreen screen({PresentPath::WindowSurface, 640, 480, false});
  ASSERT_TRUE(screen.Open(640, 480));
  bool shown = false;
  int painted = 0;
  screen.SetOverlayPainter([&](Frame32& frame) { ++painted, PaintPanel(frame); }, [&] { return shown; });
  const Surface picture = PatternPicture();
  const ColorTable table = PatternTable();
  for (int i = 0; i < 3; ++i) screen.Present(picture, table);
  screen.Repaint();
  EXPECT_EQ(painted, 0) << "nothing shown, nothing painted";
  int width = 0;
  EXPECT_EQ(ShownPixels(screen.Window(), width)[200 * 640 + 300], Rgb(table[picture.Pixel(300, 200)]));

  shown = true;
  screen.Present(picture, table);
  screen.Repaint();
  EXPECT_EQ(painted, 2);
  EXPECT_EQ(ShownPixels(screen.Window(), width)[100 * 640 + 300], 0xC0C0C0u) << "the panel is on screen";

  // A dialog's painting comes over the panels, and without panels alone.
  shown = false;
  int dialog = 0;
  screen.RepaintWith([&](Frame32& frame) { ++dialog, frame.At(10, 10) = 0xFF123456u; });
  EXPECT_EQ(painted, 2);
  EXPECT_EQ(dialog, 1);
  EXPECT_EQ(ShownPixels(screen.Window(), width)[10 * 640 + 10], 0x123456u);
  // A repaint afterwards shows the picture alone again.
  screen.Repaint();
  EXPECT_EQ(ShownPixels(screen.Window(), width)[10 * 640 + 10], Rgb(table[picture.Pixel(10, 10)]));
}

TEST(SdlScreen, ALostRendererIsRebuiltAndTheLastPictureShownAgain) {
  for (PresentPath path : {PresentPath::Renderer, PresentPath::WindowSurface}) {
    SdlScreen screen({path, 1280, 960, false});
    ASSERT_TRUE(screen.Open(640, 480));
    screen.Present(PatternPicture(), PatternTable());
    int width = 0;
    const std::vector<uint32_t> before = ShownPixels(screen.Window(), width);
    for (bool device : {false, true}) {
      screen.OnRenderReset(device);
      screen.Repaint();
      EXPECT_EQ(ShownPixels(screen.Window(), width), before)
          << PresentPathName(path) << " after losing its " << (device ? "device" : "textures");
    }
  }
}

// A way of its own to the window (a page's canvas), into memory of its own in
// red, green, blue byte order.
class OwnOutput final : public ScreenOutput {
 public:
  static constexpr int kWidth = 800, kHeight = 600;
  std::vector<uint32_t> pixels = std::vector<uint32_t>(kWidth * kHeight, 0x12345678u);
  int shown = 0;

  std::string Describe() const override { return "own output"; }
  bool VsyncClaimed() const override { return false; }
  void OutputSize(int& width, int& height) const override {
    width = kWidth;
    height = kHeight;
  }
  std::optional<FrameTarget> Begin(bool whole) override {
    const PixelLayout bytes{4, 0, 8, 16, 0, 0, 0, 0xFF000000u};
    const PixelTarget target{reinterpret_cast<uint8_t*>(pixels.data()), kWidth * 4, kWidth, kHeight, bytes};
    const Rect place = PictureRect(kWidth, kHeight, 640, 480);
    if (whole || shown == 0) FillBars(target, place);  // the bars, as a new surface gets them
    return FrameTarget{target, place};
  }
  void End() override { ++shown; }
};

TEST(SdlScreen, AnOutputOfThePlatformsOwnTakesTheFramesAndWithoutOneThePathDecides) {
  OwnOutput* own = nullptr;
  SdlScreen::Settings settings{PresentPath::WindowSurface, OwnOutput::kWidth, OwnOutput::kHeight, false};
  settings.MakeOutput = [&own](SDL_Window* window, int width, int height) -> std::unique_ptr<ScreenOutput> {
    EXPECT_NE(window, nullptr);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    auto made = std::make_unique<OwnOutput>();
    own = made.get();
    return made;
  };
  {
    SdlScreen screen(settings);
    ASSERT_TRUE(screen.Open(640, 480));
    ASSERT_NE(own, nullptr);
    EXPECT_NE(screen.Describe().find("frames through the own output (the platform's own)"), std::string::npos)
        << screen.Describe();
    const Surface picture = PatternPicture();
    const ColorTable table = PatternTable();
    screen.Present(picture, table);
    EXPECT_EQ(own->shown, 1);
    // The picture lies at (80, 60), a pixel for a pixel, its colours as red,
    // green, blue bytes with the alpha opaque; the bars are black.
    for (const auto& [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {320, 240}, {639, 479}}) {
      const RGBQuad& q = table[picture.Pixel(x, y)];
      EXPECT_EQ(own->pixels[size_t(60 + y) * OwnOutput::kWidth + size_t(80 + x)],
                0xFF000000u | uint32_t(q.Blue) << 16 | uint32_t(q.Green) << 8 | q.Red)
          << "picture pixel (" << x << ", " << y << ")";
    }
    EXPECT_EQ(own->pixels[0], 0xFF000000u) << "the bars";
    EXPECT_EQ(own->pixels.back(), 0xFF000000u) << "the bars";
  }
  {
    // Empty-handed: the window surface, as asked for.
    settings.MakeOutput = [](SDL_Window*, int, int) { return std::unique_ptr<ScreenOutput>(); };
    SdlScreen screen(settings);
    ASSERT_TRUE(screen.Open(640, 480));
    EXPECT_EQ(screen.Path(), PresentPath::WindowSurface);
    EXPECT_NE(screen.Describe().find("window surface"), std::string::npos) << screen.Describe();
  }
}

// A page is told each part of opening the screen and when the first picture
// is converted, before it is handed over; later pictures go through without
// a step.
TEST(SdlScreen, OpeningAndTheFirstPictureAreToldInSteps) {
  OwnOutput* own = nullptr;
  std::vector<std::string> steps;
  SdlScreen::Settings settings{PresentPath::WindowSurface, OwnOutput::kWidth, OwnOutput::kHeight, false};
  settings.MakeOutput = [&own](SDL_Window*, int, int) -> std::unique_ptr<ScreenOutput> {
    auto made = std::make_unique<OwnOutput>();
    own = made.get();
    return made;
  };
  settings.StepDone = [&](const char* step) {
    steps.push_back(std::string(step) + (own ? " (" + std::to_string(own->shown) + " shown)" : ""));
  };
  SdlScreen screen(settings);
  ASSERT_TRUE(screen.Open(640, 480));
  EXPECT_EQ(steps, (std::vector<std::string>{"video", "window (0 shown)"}));
  screen.Present(PatternPicture(), PatternTable());
  screen.Present(PatternPicture(), PatternTable());
  screen.Repaint();
  EXPECT_EQ(steps, (std::vector<std::string>{"video", "window (0 shown)", "first picture converted (0 shown)"}));
  EXPECT_EQ(own->shown, 3);
}

}  // namespace
}  // namespace zevlon
