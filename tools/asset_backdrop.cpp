// The backdrop and the crosshair: "layer1" and "mys".
#include "asset_pictures.h"

#include <algorithm>
#include <vector>

#include "asset_math.h"

namespace assets {
namespace {

// ---- layer1: the sky backdrop -------------------------------------------------

struct Puff {
  double X, Y, R;  // relative to the cloud's centre of base
};

Mask PuffMask(const Canvas& sky, double cx, double baseY, double scale, const Puff& p) {
  Mask m(sky.Width(), sky.Height());
  m.AddCircle(cx + p.X * scale, baseY + p.Y * scale, p.R * scale);
  return m;
}

// A white cumulus: round puffs over a flat base, silver shading underneath
// and a silver outline so it stands out against the pale sky. Later puffs
// lie in front of earlier ones.
void DrawCloud(Canvas& sky, double cx, double baseY, double scale, const std::vector<Puff>& puffs) {
  const int w = sky.Width();
  const int h = sky.Height();
  Mask cloud(w, h);
  for (const Puff& p : puffs) cloud.Add(PuffMask(sky, cx, baseY, scale, p));
  Mask below(w, h);
  below.AddRect(0, static_cast<int>(baseY) + 1, w - 1, h - 1);
  cloud.Remove(below);

  sky.Paint(cloud, White);
  // The lower rim of each puff, where it bulges in front of those behind it.
  Mask inner = cloud;
  inner.Remove(cloud.Outline());
  inner.Remove(inner.Outline());
  for (size_t i = 1; i < puffs.size(); ++i) {
    const Mask puff = PuffMask(sky, cx, baseY, scale, puffs[i]);
    Mask rim = puff.Outline();
    Mask lowerHalf(w, h);
    lowerHalf.AddRect(0, static_cast<int>(baseY + (puffs[i].Y + puffs[i].R * 0.35) * scale), w - 1, h - 1);
    rim.Keep(lowerHalf);
    rim.Keep(inner);
    for (size_t j = i + 1; j < puffs.size(); ++j) rim.Remove(PuffMask(sky, cx, baseY, scale, puffs[j]));
    sky.Paint(rim, Silver);
  }
  // Shade deepening towards the bottom right, away from the sun.
  sky.PaintDithered(cloud.FarSide(5, 7), Silver, 6);
  sky.PaintDithered(cloud.FarSide(3, 4), Silver, 12);
  sky.Paint(cloud.FarSide(1, 2), Silver);
  // The flat base lies in the cloud's own shadow.
  Mask base = cloud;
  Mask upper(w, h);
  upper.AddRect(0, 0, w - 1, static_cast<int>(baseY - 6 * scale));
  base.Remove(upper);
  sky.PaintDithered(base, Silver, 8);
  sky.Paint(cloud.Edge(0, 1), Gray);
  sky.Paint(cloud.Halo(), Silver);
}

// The sun: a yellow disc with a white glint, ringed by tapering rays, long
// and short by turns.
void DrawSun(Canvas& sky, double cx, double cy) {
  const double radius = 22;
  Mask rays(sky.Width(), sky.Height());
  for (int i = 0; i < 16; ++i) {
    const bool longRay = i % 2 == 0;
    const double angle = (i * 22.5 + 11.25) * kDegree;
    const Point from = Polar(cx, cy, radius + 4, angle);
    const Point to = Polar(cx, cy, radius + (longRay ? 22 : 13), angle);
    rays.AddStroke(from.X, from.Y, to.X, to.Y, longRay ? 3.2 : 2.4, 0.4);
  }
  Mask disc(sky.Width(), sky.Height());
  disc.AddCircle(cx, cy, radius);
  Mask glow(sky.Width(), sky.Height());
  glow.AddCircle(cx, cy, radius + 2);
  glow.Remove(disc);

  sky.Paint(rays, Yellow);
  sky.PaintDithered(glow, White, 8);
  sky.Paint(disc, Yellow);
  Mask glint(sky.Width(), sky.Height());
  glint.AddEllipse(cx - 8, cy - 8, 6, 3.5, -45 * kDegree);
  sky.PaintDithered(glint, White, 8);
  Mask spark(sky.Width(), sky.Height());
  spark.AddEllipse(cx - 8.5, cy - 8.5, 3, 1.6, -45 * kDegree);
  sky.Paint(spark, White);
}

}  // namespace

Canvas DrawSky() {
  const int w = 1120;
  const int h = 480;
  Canvas sky(w, h, Aqua);
  // Haze towards the horizon: bands of ever denser white.
  struct Band {
    int Top, Bottom;
    int Level;
  };
  const Band bands[] = {
      {300, 349, 1}, {350, 389, 2}, {390, 419, 4}, {420, 444, 6}, {445, 464, 8}, {465, 479, 11},
  };
  for (const Band& b : bands) {
    Mask band(w, h);
    band.AddRect(0, b.Top, w - 1, b.Bottom);
    sky.PaintDithered(band, White, b.Level);
  }

  DrawSun(sky, 612, 100);

  const std::vector<Puff> cumulus = {{-30, -8, 12}, {-12, -18, 17}, {10, -22, 19}, {30, -12, 14}, {44, -6, 9}, {0, -6, 12}};
  const std::vector<Puff> flat = {{-40, -6, 9}, {-22, -12, 12}, {0, -15, 14}, {20, -11, 12}, {38, -6, 9}};
  const std::vector<Puff> tall = {{-22, -10, 12}, {-4, -24, 16}, {14, -36, 15}, {24, -16, 16}, {40, -8, 10}};
  DrawCloud(sky, 190, 210, 2.0, cumulus);
  DrawCloud(sky, 460, 340, 1.6, flat);
  DrawCloud(sky, 910, 190, 1.8, tall);
  return sky;
}

// ---- mys: the crosshair -------------------------------------------------------

Canvas DrawCrosshair() {
  Canvas c(32, 32, Lime);  // lime is the key colour: left undrawn
  const double cx = 16, cy = 16;  // the pointer's hot spot is pixel (16, 16)
  // Dotted ring: a one-pixel circle, every other pixel of it drawn, red and
  // black by turns. The pixels are walked round in order of a pseudo-angle
  // (monotone in the true angle, made of plain division).
  Mask disc(32, 32);
  disc.AddCircle(cx, cy, 10.4);
  const Mask ring = disc.Outline();
  struct RingPixel {
    double Order;
    int X, Y;
  };
  std::vector<RingPixel> pixels;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (ring.Get(x, y)) {
        const double dx = x - cx, dy = y - cy;
        const double t = dy / ((dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy));  // -1..1
        pixels.push_back({dx >= 0 ? 1 + t : 3 - t, x, y});                   // 0..4 round the circle
      }
  std::sort(pixels.begin(), pixels.end(), [](const RingPixel& a, const RingPixel& b) { return a.Order < b.Order; });
  for (size_t i = 0; i < pixels.size(); i += 2) c.Set(pixels[i].X, pixels[i].Y, i % 4 == 0 ? Red : Black);
  // Four short ticks across the ring: black at both ends, red where they cross it.
  for (int i = 0; i < 4; ++i) {
    const int dx = i == 0 ? 1 : (i == 2 ? -1 : 0);
    const int dy = i == 1 ? 1 : (i == 3 ? -1 : 0);
    for (int r = 7; r <= 13; ++r) c.Set(16 + dx * r, 16 + dy * r, r >= 9 && r <= 11 ? Red : Black);
  }
  c.Set(16, 16, Red);
  return c;
}

}  // namespace assets
