#include "asset_icon.h"

#include "asset_pictures.h"

namespace assets {
namespace {

constexpr int kBase = 32;

Rgba8 Opaque(Color c) { return {kPalette[c].Red, kPalette[c].Green, kPalette[c].Blue, 255}; }

// The icon at its own size: a sky disc with a dark rim and a small cloud, the
// fly with its wings spread, and the crosshair over it.
RgbaImage DrawBaseIcon() {
  RgbaImage icon{kBase, kBase, std::vector<Rgba8>(kBase * kBase, Rgba8{0, 0, 0, 0})};
  auto set = [&icon](int x, int y, Color c) { icon.Pixels[static_cast<size_t>(y) * kBase + x] = Opaque(c); };

  Mask disc(kBase, kBase);
  disc.AddCircle(15.5, 15.5, 15.6);
  Mask cloud(kBase, kBase);
  cloud.AddEllipse(9, 25, 6, 2.2);
  cloud.AddCircle(11, 23, 2.6);
  cloud.Keep(disc);
  const Mask rim = disc.Outline();
  for (int y = 0; y < kBase; ++y)
    for (int x = 0; x < kBase; ++x) {
      if (rim.Get(x, y)) set(x, y, Navy);
      else if (cloud.Get(x, y)) set(x, y, White);
      else if (disc.Get(x, y)) set(x, y, Aqua);
    }

  const Canvas flies = DrawFlies();  // the second pattern: wings spread, facing right
  const Canvas crosshair = DrawCrosshair();
  for (int y = 0; y < kBase; ++y)
    for (int x = 0; x < kBase; ++x) {
      const Color fly = flies.At(kBase + x, y);
      if (fly != Aqua && disc.Get(x, y) && !rim.Get(x, y)) set(x, y, fly);
      const Color mark = crosshair.At(x, y);
      if (mark != Lime) set(x, y, mark);
    }
  return icon;
}

// Each target pixel averages the source pixels under it, weighted by the
// area they cover, with colours weighted by their opacity.
RgbaImage Resample(const RgbaImage& src, int size) {
  RgbaImage out{size, size, std::vector<Rgba8>(static_cast<size_t>(size) * size)};
  const double step = static_cast<double>(src.Width) / size;
  auto overlap = [](double a0, double a1, double b0, double b1) {
    const double lo = a0 > b0 ? a0 : b0, hi = a1 < b1 ? a1 : b1;
    return hi > lo ? hi - lo : 0.0;
  };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double x0 = x * step, x1 = (x + 1) * step, y0 = y * step, y1 = (y + 1) * step;
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = static_cast<int>(y0); sy < src.Height && sy < y1; ++sy)
        for (int sx = static_cast<int>(x0); sx < src.Width && sx < x1; ++sx) {
          const double w = overlap(x0, x1, sx, sx + 1) * overlap(y0, y1, sy, sy + 1);
          const Rgba8& p = src.Pixels[static_cast<size_t>(sy) * src.Width + sx];
          const double wa = w * p.Alpha;
          r += wa * p.Red;
          g += wa * p.Green;
          b += wa * p.Blue;
          a += wa;
        }
      const double area = step * step;
      auto byte = [](double v) { return static_cast<uint8_t>(v + 0.5); };
      out.Pixels[static_cast<size_t>(y) * size + x] =
          a > 0 ? Rgba8{byte(r / a), byte(g / a), byte(b / a), byte(a / area)} : Rgba8{0, 0, 0, 0};
    }
  return out;
}

}  // namespace

RgbaImage DrawIcon(int size) { return Resample(DrawBaseIcon(), size); }

RgbaImage DrawIconOnBlack(int size, int iconSize) {
  const RgbaImage icon = DrawIcon(iconSize);
  RgbaImage out{size, size, std::vector<Rgba8>(static_cast<size_t>(size) * size, Rgba8{0, 0, 0, 255})};
  const int margin = (size - iconSize) / 2;
  for (int y = 0; y < iconSize; ++y)
    for (int x = 0; x < iconSize; ++x) {
      const Rgba8& p = icon.Pixels[static_cast<size_t>(y) * iconSize + x];
      // Over black the colour only darkens by the pixel's transparency.
      auto over = [&p](uint8_t c) { return static_cast<uint8_t>((c * p.Alpha + 127) / 255); };
      out.Pixels[static_cast<size_t>(y + margin) * size + x + margin] = {over(p.Red), over(p.Green), over(p.Blue), 255};
    }
  return out;
}

}  // namespace assets
