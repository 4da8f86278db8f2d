// The small pictures: the status line's bullet "naboj" and the smoke puff
// "mracek". Both are stored at 24 bits and matched to the nearest of the
// display's colours when the game starts, so they are drawn in the fixed
// colours only (greys 128, 192 and 255 and black), which match exactly.
#include "asset_pictures.h"

#include <vector>

#include "asset_math.h"

namespace assets {

// ---- naboj: the bullet icon ------------------------------------------------------

Canvas DrawBullet() {
  Canvas c(10, 25, Lime);  // lime is keyed out
  // Each row: first and last column of the outline, and whether it is the
  // lead bullet (darker) or the case. Top to bottom: ogive, case mouth,
  // body, extraction groove, rim.
  struct Row {
    int From, To;
    bool Lead;
  };
  std::vector<Row> rows = {{4, 5, true}, {3, 6, true}, {3, 6, true}, {2, 7, true}, {2, 7, true},
                           {2, 7, true}, {2, 7, true}, {2, 7, true}};
  for (int y = 8; y < 20; ++y) rows.push_back({1, 8, false});
  rows.push_back({2, 7, false});  // the groove
  rows.push_back({2, 7, false});
  for (int y = 22; y < 25; ++y) rows.push_back({0, 9, false});

  for (int y = 0; y < 25; ++y) {
    const Row& r = rows[y];
    for (int x = r.From; x <= r.To; ++x) {
      // Shading across a round body lit from the left: silver edge, white
      // highlight, silver, then grey and a black shadow on the right.
      const int i = x - r.From;
      const int fromRight = r.To - x;
      Color col = Silver;
      if (i == 1) col = White;
      if (fromRight <= 1) col = Gray;
      if (fromRight == 0 && r.To - r.From >= 3) col = Black;
      if (r.Lead) col = (i == 1 ? Silver : (col == White || col == Silver ? Gray : col));
      c.Set(x, y, col);
    }
  }
  c.Set(4, 0, Silver);                                    // the nose catches the light
  for (int x = 1; x <= 8; ++x) c.Set(x, 8, x < 8 ? Gray : Black);  // crimp of the case mouth
  for (int x = 2; x <= 7; ++x) c.Set(x, 20, x < 7 ? Gray : Black);  // groove in shadow
  for (int x = 0; x <= 9; ++x) c.Set(x, 24, x < 9 ? Gray : Black);  // underside of the rim
  return c;
}

// ---- mracek: the smoke puff -------------------------------------------------------

Canvas DrawPuffs() {
  Canvas sheet(128, 32, Lime);
  // The same lumps every time, spreading out as the puff swells.
  struct Lump {
    double Angle, Distance, Radius;
  };
  Lcg rng(0x5A0CEu);
  std::vector<Lump> lumps;
  for (int i = 0; i < 7; ++i)
    lumps.push_back({(i * 51.4 + rng.Below(20)) * kDegree, 6.0 + rng.Unit() * 2.0, 3.6 + rng.Unit() * 1.4});

  // Per pattern: size, and how dense the smoke still is (out of 16).
  struct Stage {
    double Scale;
    int Density;
  };
  const Stage stages[4] = {{0.45, 16}, {0.7, 16}, {0.9, 10}, {1.05, 5}};
  for (int k = 0; k < 4; ++k) {
    const double cx = 15.5, cy = 15.5;
    const double s = stages[k].Scale;
    Mask puff(32, 32);
    puff.AddCircle(cx, cy, 5.0 * s);
    for (const Lump& l : lumps) {
      const Point p = Polar(cx, cy, l.Distance * s, l.Angle);
      puff.AddCircle(p.X, p.Y, l.Radius * s);
    }
    Canvas frame(32, 32, Lime);
    const int d = stages[k].Density;
    if (k == 0) {
      // Fresh from the muzzle: thick and dark.
      frame.Paint(puff, Gray);
      frame.Paint(puff.FarSide(-2, -2), Silver);
      frame.Paint(puff.FarSide(-1, -1), White);
    } else if (d == 16) {
      frame.Paint(puff, Silver);
      frame.Paint(puff.FarSide(-2, -2), White);
      frame.Paint(puff.FarSide(2, 2), Gray);
    } else {
      // Thinning out: scattered wisps, the lit side still pale.
      Mask lit = puff.FarSide(-3, -3);
      Mask rest = puff;
      rest.Remove(lit);
      frame.PaintDithered(lit, White, d);
      frame.PaintDithered(rest, Silver, d);
      frame.PaintDithered(puff.FarSide(2, 2), Gray, d);
    }
    sheet.Blit(frame, 0, 0, 32, 32, 32 * k, 0);
  }
  return sheet;
}

}  // namespace assets
