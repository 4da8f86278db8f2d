// The moving actors' pictures: the fly "mucha", the splat "sracka" and the
// crate "balik".
#include "asset_pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "asset_math.h"

namespace assets {
namespace {

// ---- mucha: the fly -------------------------------------------------------------

struct WingPose {
  double Angle;  // direction from the wing root, degrees (0 = forward, 180 = back)
  double Width;  // half-width: a wing seen flat is broad, seen edge-on thin
};

// One fly facing right in a 32 x 32 block at (ox, oy).
void DrawFly(Canvas& out, int ox, int oy, const WingPose& pose) {
  Canvas c(32, 32, Aqua);
  const double rootX = 15, rootY = 14;  // where the wings join the thorax
  auto wing = [&](double angle, double width) {
    const Point mid = Polar(rootX, rootY, 6.5, angle * kDegree);
    Mask m(32, 32);
    m.AddEllipse(mid.X, mid.Y, 7, width, angle * kDegree);
    return m;
  };

  // The far wing, behind the body and in its shadow.
  c.Paint(wing(pose.Angle + 14, pose.Width * 0.8), Navy);

  // Legs: three pairs seen from the side, bent at the knee.
  const int legs[3][6] = {{13, 21, 11, 25, 10, 28}, {16, 21, 17, 25, 16, 28}, {19, 21, 22, 25, 24, 28}};
  for (const auto& l : legs) {
    c.Line(l[0], l[1], l[2], l[3], Black);
    c.Line(l[2], l[3], l[4], l[5], Black);
  }

  Mask abdomen(32, 32);
  abdomen.AddEllipse(9, 19, 7, 4.4, 10 * kDegree);
  Mask thorax(32, 32);
  thorax.AddCircle(16, 17, 4.4);
  Mask body = abdomen;
  body.Add(thorax);
  c.Paint(body, Black);
  // A grey sheen along the back, broken into the abdomen's segments.
  Mask sheen = abdomen.Edge(0, -1).Shifted(1, 1);
  sheen.Keep(abdomen);
  sheen.Remove(thorax);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (sheen.Get(x, y) && x % 3 != 1) c.Set(x, y, Gray);
  c.Set(14, 14, Silver);
  c.Set(15, 14, Gray);
  c.Set(13, 15, Gray);

  // Head: yellow with a shaded underside, a big red eye, a feeler and a proboscis.
  Mask head(32, 32);
  head.AddCircle(22.5, 17.5, 3.6);
  Mask headRing = head.Halo();
  headRing.Remove(body);
  c.Paint(headRing, Black);
  c.Paint(head, Yellow);
  c.Paint(head.FarSide(0, 2), Olive);
  Mask eye(32, 32);
  eye.AddEllipse(24.3, 16.6, 1.9, 2.4);
  eye.Keep(head);
  c.Paint(eye, Red);
  c.Set(24, 15, White);
  c.Set(25, 18, Maroon);
  c.Line(22, 13, 23, 11, Black);
  c.Line(23, 11, 25, 10, Black);
  c.Line(25, 21, 26, 23, Black);

  // The near wing over the body: blue with a dark rim and a pale vein.
  Mask near = wing(pose.Angle, pose.Width);
  c.Paint(near, Blue);
  c.Paint(near.Outline(), Navy);
  const Point tip = Polar(rootX, rootY, 11, pose.Angle * kDegree);
  Mask vein(32, 32);
  vein.AddStroke(rootX, rootY, tip.X, tip.Y, 0.5, 0.5);
  vein.Keep(near);
  vein.Remove(near.Outline());
  c.Paint(vein, White);

  out.Blit(c, 0, 0, 32, 32, ox, oy);
}

}  // namespace

Canvas DrawFlies() {
  Canvas sheet(128, 64, Aqua);
  // Wing up, beating down (broad), down, coming back up (edge-on).
  const WingPose poses[4] = {{-115, 3.0}, {-150, 3.6}, {-190, 2.8}, {-140, 1.6}};
  for (int i = 0; i < 4; ++i) DrawFly(sheet, 32 * i, 0, poses[i]);
  // Bottom row: the same four, facing left.
  for (int i = 0; i < 4; ++i) sheet.Blit(sheet, 32 * i, 0, 32, 32, 32 * i, 32, true);
  return sheet;
}


// ---- sracka: the splat -------------------------------------------------------------

namespace {

// One pixel of the fresh splat and what the crumbling needs to know of it.
struct SplatPixel {
  Color Colour = Aqua;
  int Piece = -1;            // the chunk it breaks away with
  double ToCrack = 0;        // distance to the nearest pixel of another chunk
  double ToEdge = 0;         // distance to the nearest pixel outside the blot
  double Crumble = 0;        // 0..1: how early it flakes off
};

// Distance from (x, y) to the nearest pixel for which `other` holds (at most 32).
template <typename Pred>
double NearestWhere(int x, int y, Pred other) {
  double best = 32;
  for (int v = -32; v < 64; ++v)
    for (int u = -32; u < 64; ++u)
      if (other(u, v)) {
        const double d = std::sqrt(static_cast<double>((u - x) * (u - x) + (v - y) * (v - y)));
        best = std::min(best, d);
      }
  return best;
}

}  // namespace

Canvas DrawSplats() {
  Lcg rng(0x5B1A7u);
  const double cx = 15.5, cy = 15.5;

  // The fresh blot: a core, lumps round it, splashes and loose drops.
  Mask blot(32, 32);
  blot.AddCircle(cx, cy, 7);
  for (int i = 0; i < 8; ++i) {
    const double angle = (i * 45 + rng.Below(25)) * kDegree;
    const Point p = Polar(cx, cy, 4.5 + rng.Unit() * 2.5, angle);
    blot.AddCircle(p.X, p.Y, 2.8 + rng.Unit() * 1.6);
  }
  for (int i = 0; i < 7; ++i) {
    const double angle = (i * 51 + 20 + rng.Below(20)) * kDegree;
    const Point from = Polar(cx, cy, 6, angle);
    const Point to = Polar(cx, cy, 11 + rng.Unit() * 1.5, angle);
    blot.AddStroke(from.X, from.Y, to.X, to.Y, 1.6, 0.5);
  }
  for (int i = 0; i < 6; ++i) {
    const double angle = (i * 60 + 35 + rng.Below(20)) * kDegree;
    const Point p = Polar(cx, cy, 12.5 + rng.Unit(), angle);
    blot.AddCircle(p.X, p.Y, 1.0 + rng.Unit() * 0.5);
  }

  Canvas fresh(32, 32, Aqua);
  fresh.Paint(blot, Red);
  for (int i = 0; i < 4; ++i) {  // clotted spots
    Mask clot(32, 32);
    // Two draws, made one per statement: argument order is unspecified.
    const double angle = rng.Below(360) * kDegree;
    const Point p = Polar(cx, cy, 4 + rng.Unit() * 4, angle);
    clot.AddCircle(p.X, p.Y, 1.2 + rng.Unit());
    clot.Keep(blot);
    fresh.PaintDithered(clot, Maroon, 8);
  }
  // What is left of the fly: the crushed body, a leg, a wing and the head.
  Mask body(32, 32);
  body.AddEllipse(15, 16.5, 4.0, 2.3, 25 * kDegree);
  fresh.Paint(body, Black);
  fresh.Set(14, 16, Gray);
  fresh.Line(17, 19, 19, 21, Black);
  fresh.Line(12, 14, 10, 13, Black);
  Mask wing(32, 32);
  wing.AddEllipse(20, 11.5, 3.2, 1.8, -30 * kDegree);
  fresh.Paint(wing, Blue);
  fresh.Paint(wing.FarSide(1, 1), Navy);
  Mask head(32, 32);
  head.AddCircle(10.5, 19, 1.6);
  fresh.Paint(head, Yellow);
  fresh.Set(10, 20, Olive);
  fresh.Set(23, 19, Yellow);  // a stray crumb of the head

  // Chunks: the pixels nearest to each of seven seeds break away together.
  std::vector<Point> seeds = {{cx, cy}};
  for (int i = 0; i < 6; ++i) seeds.push_back(Polar(cx, cy, 7.5, (i * 60 + 15) * kDegree));
  auto pieceOf = [&](int x, int y) {
    int best = 0;
    double bestD = 1e9;
    for (size_t s = 0; s < seeds.size(); ++s) {
      const double d = (x - seeds[s].X) * (x - seeds[s].X) + (y - seeds[s].Y) * (y - seeds[s].Y);
      if (d < bestD) {
        bestD = d;
        best = static_cast<int>(s);
      }
    }
    return best;
  };
  std::vector<SplatPixel> pixels(32 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      if (!blot.Get(x, y)) continue;
      SplatPixel& p = pixels[y * 32 + x];
      p.Colour = fresh.At(x, y);
      p.Piece = pieceOf(x, y);
      p.ToEdge = NearestWhere(x, y, [&](int u, int v) { return !blot.Get(u, v); });
      p.ToCrack = NearestWhere(x, y, [&](int u, int v) { return blot.Get(u, v) && pieceOf(u, v) != p.Piece; });
      p.Crumble = rng.Unit();
    }

  // Per pattern: how far cracks and edges have eaten in, and how far the
  // chunks have drifted apart and sagged (pixels).
  struct Stage {
    double Crack, Erode, Spread, Sag;
  };
  const Stage stages[9] = {
      {-9, -9, 0, 0},       {0.6, -0.5, 0, 0},    {1.0, 0.0, 0.7, 0},   {1.2, 0.4, 1.4, 0.5}, {1.4, 0.8, 2.0, 1.0},
      {1.6, 1.2, 2.6, 1.6}, {1.8, 1.6, 3.2, 2.3}, {2.0, 2.0, 3.7, 3.0}, {2.2, 2.4, 4.2, 3.8},
  };
  Canvas sheet(96, 96, Aqua);
  for (int k = 0; k < 9; ++k) {
    const Stage& st = stages[k];
    Canvas frame(32, 32, Aqua);
    Mask kept(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const SplatPixel& p = pixels[y * 32 + x];
        if (p.Piece < 0) continue;
        const double rough = 0.9 * p.Crumble;
        if (p.ToCrack - st.Crack - rough <= 0 || p.ToEdge - st.Erode - rough <= 0) continue;
        const Point seed = seeds[p.Piece];
        const double len = std::sqrt((seed.X - cx) * (seed.X - cx) + (seed.Y - cy) * (seed.Y - cy));
        const double ux = len > 0 ? (seed.X - cx) / len : 0;
        const double uy = len > 0 ? (seed.Y - cy) / len : 0;
        const int nx = x + Round(ux * st.Spread);
        const int ny = y + Round(uy * st.Spread + st.Sag);
        frame.Set(nx, ny, p.Colour);
        kept.Set(nx, ny);
      }
    // Blood darkens where a chunk's lower right edge turns from the light.
    Mask rim = kept.FarSide(1, 1);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (rim.Get(x, y) && frame.At(x, y) == Red) frame.Set(x, y, Maroon);
    sheet.Blit(frame, 0, 0, 32, 32, 32 * (k % 3), 32 * (k / 3));
  }
  return sheet;
}

// ---- balik: the crate under its parachute ------------------------------------------

namespace {

// One swing position: the box hangs `sway` pixels aside, the canopy's right
// end is `tilt` pixels higher than its middle (its left end as much lower).
void DrawCrate(Canvas& out, int ox, int oy, int sway, double tilt) {
  Canvas c(32, 32, Aqua);
  const double mid = 15.5;
  auto lift = [&](double x) { return tilt * (x - mid) / 13.5; };

  // Canopy: a dome whose hem hangs in four scalloped lobes.
  const double lobes[4] = {5.5, 12.2, 18.8, 25.5};
  Mask canopy(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const double yy = y + lift(x);  // undo the tilt
      const double dx = (x - mid) / 13.6;
      const double dy = (yy - 10.0) / 9.2;
      bool in = yy <= 10.0 && dx * dx + dy * dy <= 1.0;
      for (double l : lobes)
        if (yy > 8.0 && (x - l) * (x - l) / (3.6 * 3.6) + (yy - 9.0) * (yy - 9.0) / (2.6 * 2.6) <= 1.0) in = true;
      if (in) canopy.Set(x, y);
    }
  c.Paint(canopy, Silver);
  c.PaintDithered(canopy.FarSide(-4, -4), White, 8);
  c.Paint(canopy.FarSide(-2, -2), White);
  c.PaintDithered(canopy.FarSide(4, 3), Gray, 8);
  c.Paint(canopy.FarSide(2, 2), Gray);
  // Seams between the panels.
  for (int i = 0; i < 3; ++i) {
    const double hemX = (lobes[i] + lobes[i + 1]) / 2;
    Mask seam(32, 32);
    for (int y = 1; y < 12; ++y) {
      const double t = (y - 1.0) / 10.0;
      seam.Set(Round(mid + (hemX - mid) * t), Round(y - lift(mid + (hemX - mid) * t)));
    }
    seam.Keep(canopy);
    c.Paint(seam, Gray);
  }
  c.Paint(canopy.Halo(), Black);

  // Box: yellow, lit from the top left, with a cartridge painted on it.
  const int bx0 = 10 + sway, bx1 = 22 + sway, by0 = 18, by1 = 31;
  // Rigging: from the hem to the box's top corners.
  const double hem[4] = {2.5, 9.0, 22.0, 28.5};
  for (int i = 0; i < 4; ++i) {
    const int hx = Round(hem[i]);
    const int hy = Round(11.0 - lift(hem[i]));
    c.Line(hx, hy, i < 2 ? bx0 + 1 : bx1 - 1, by0, Gray);
  }
  c.FillRect(bx0, by0, bx1, by1, Black);
  c.FillRect(bx0 + 1, by0 + 1, bx1 - 1, by1 - 1, Yellow);
  c.FillRect(bx0 + 1, by0 + 1, bx1 - 1, by0 + 1, White);
  for (int y = by0 + 2; y < by1; ++y) c.Set(bx1 - 1, y, Olive);
  for (int x = bx0 + 2; x < bx1; ++x) c.Set(x, by1 - 1, Olive);
  static const char* const kCartridge[] = {
      "...k...",
      "..kwk..",
      ".kwsgk.",
      ".kwsgk.",
      ".kkkkk.",
      ".kwsgk.",
      ".kwsgk.",
      ".kwsgk.",
      "kkkkkkk",
  };
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 7; ++x) {
      const char p = kCartridge[y][x];
      if (p == '.') continue;
      c.Set(bx0 + 3 + x, by0 + 2 + y, p == 'k' ? Black : p == 'w' ? White : p == 's' ? Silver : Gray);
    }

  out.Blit(c, 0, 0, 32, 32, ox, oy);
}

}  // namespace

Canvas DrawCrates() {
  Canvas sheet(64, 64, Aqua);
  // A quarter of a swing each: the box lags the canopy, so all four differ.
  const int sway[4] = {0, 2, 0, -2};
  const double tilt[4] = {1.5, 0, -1.5, 0};
  for (int i = 0; i < 4; ++i) DrawCrate(sheet, 32 * (i % 2), 32 * (i / 2), sway[i], tilt[i]);
  return sheet;
}

}  // namespace assets
