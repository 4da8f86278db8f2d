/*
 * Scales an 8-bit or 32-bit picture into target memory of 2 or 4 bytes per pixel and blackens what
 * lies around it. ConvertScaled and CopyScaled each supply a function that yields a pixel reader
 * for one picture row; ScaleAnyDepth checks the arguments and picks the output type, and Scale
 * does the writing. An 8-bit picture is read through colours already packed by PackColors, so they
 * must be packed in the target's own layout, while a 32-bit frame is repacked as it is copied.
 */
#include "drawing/palette_conversion.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace zevlon {

namespace {

// Rejects a place that is empty or sticks out of the target, since the scaling loops write without
// clipping.
bool Inside(const PixelTarget& target, const Rect& place) {
  return target.Pixels && place.Left >= 0 && place.Top >= 0 && place.Right <= target.Width &&
         place.Bottom <= target.Height && place.Width() > 0 && place.Height() > 0;
}

// Pitch counts bytes, so the row offset is added before the cast and x after it, in whole pixels.
template <typename Out>
Out* RowAt(const PixelTarget& target, int y, int x) {
  return reinterpret_cast<Out*>(target.Pixels + static_cast<size_t>(y) * target.Pitch) + x;
}

// One output row from picture row `row` at a whole-number scale: every source
// pixel written `Scale` times. The scale is a template argument where it is
// small, so the inner loop has no loop of its own.
template <int Scale, typename Out, typename Pixel>
void WriteRow(Out* out, int width, int scale, Pixel pixel) {
  if constexpr (Scale > 0) {
    for (int x = 0; x < width; ++x) {
      const Out c = static_cast<Out>(pixel(x));
      for (int k = 0; k < Scale; ++k) *out++ = c;
    }
  } else {
    // Scale 0 means the factor is known only at run time; Scale uses it from 5 upwards.
    for (int x = 0; x < width; ++x) {
      const Out c = static_cast<Out>(pixel(x));
      for (int k = 0; k < scale; ++k) *out++ = c;
    }
  }
}

// rowPixels(row) gives a function from picture column to packed pixel.
template <typename Out, typename RowPixels>
void Scale(const PixelTarget& target, const Rect& place, int width, int height, RowPixels rowPixels) {
  const int scale = place.Width() / width;
  const size_t rowBytes = static_cast<size_t>(place.Width()) * sizeof(Out);
  // Both sides must be the same exact multiple: 640 x 480 into 1280 x 960 gives scale 2, but into
  // 1280 x 1000 the height fails and the general path below runs.
  if (scale >= 1 && place.Width() == width * scale && place.Height() == height * scale) {
    for (int row = 0; row < height; ++row) {
      Out* first = RowAt<Out>(target, place.Top + row * scale, place.Left);
      auto pixel = rowPixels(row);
      switch (scale) {
        case 1: WriteRow<1>(first, width, scale, pixel); break;
        case 2: WriteRow<2>(first, width, scale, pixel); break;
        case 3: WriteRow<3>(first, width, scale, pixel); break;
        case 4: WriteRow<4>(first, width, scale, pixel); break;
        default: WriteRow<0>(first, width, scale, pixel); break;
      }
      // The other rows of the block are copies of the first.
      for (int k = 1; k < scale; ++k) std::memcpy(RowAt<Out>(target, place.Top + row * scale + k, place.Left), first, rowBytes);
    }
    return;
  }
  // Any other size: the nearest picture pixel, by the pointer's own rule.
  std::vector<int> column(static_cast<size_t>(place.Width()));
  // The 64-bit product cannot overflow. With 640 picture columns on 1000 output columns, x = 999
  // gives 639360 / 1000 = 639, the last column.
  for (int x = 0; x < place.Width(); ++x) column[x] = static_cast<int>(int64_t(x) * width / place.Width());
  int previous = -1;
  for (int y = 0; y < place.Height(); ++y) {
    const int row = static_cast<int>(int64_t(y) * height / place.Height());
    Out* out = RowAt<Out>(target, place.Top + y, place.Left);
    // When enlarging, neighbouring output rows often share a picture row; the finished row above
    // is then copied instead of being looked up again.
    if (row == previous) {
      std::memcpy(out, RowAt<Out>(target, place.Top + y - 1, place.Left), rowBytes);
      continue;
    }
    auto pixel = rowPixels(row);
    for (int x = 0; x < place.Width(); ++x) out[x] = static_cast<Out>(pixel(column[x]));
    previous = row;
  }
}

template <typename RowPixels>
void ScaleAnyDepth(const PixelTarget& target, const Rect& place, int width, int height, RowPixels rowPixels) {
  if (!Inside(target, place) || width <= 0 || height <= 0) return;
  if (target.Layout.BytesPerPixel == 4) Scale<uint32_t>(target, place, width, height, rowPixels);
  else if (target.Layout.BytesPerPixel == 2) Scale<uint16_t>(target, place, width, height, rowPixels);
}

}  // namespace

ScreenColors PackColors(const ColorTable& table, const PixelLayout& layout) {
  ScreenColors packed;
  for (int i = 0; i < 256; ++i) packed[i] = layout.Pack(table[i].Red, table[i].Green, table[i].Blue);
  return packed;
}

void ConvertToArgb(const Surface& picture, const ColorTable& table, uint32_t* out) {
  const ScreenColors lut = PackColors(table, kArgb8888);
  const std::vector<uint8_t>& src = picture.Pixels();
  const size_t count = src.size();
  for (size_t i = 0; i < count; ++i) out[i] = lut[src[i]];
}

void ConvertScaled(const Surface& picture, const ScreenColors& colors, const PixelTarget& target, const Rect& place) {
  ScaleAnyDepth(target, place, picture.Width(), picture.Height(), [&](int row) {
    const uint8_t* src = picture.Row(row);
    // src is captured by value because the local ends when the outer lambda returns; colors
    // belongs to the caller and outlives the scaling.
    return [src, &colors](int x) { return colors[src[x]]; };
  });
}

void CopyScaled(const Frame32& frame, const PixelTarget& target, const Rect& place) {
  const PixelLayout layout = target.Layout;
  // True when the target has the frame's own bit positions and loses no bits; a pixel then needs
  // only its alpha replaced.
  const bool same = layout.BytesPerPixel == 4 && layout.RedShift == 16 && layout.GreenShift == 8 &&
                    layout.BlueShift == 0 && layout.RedLoss == 0 && layout.GreenLoss == 0 && layout.BlueLoss == 0;
  ScaleAnyDepth(target, place, frame.Width, frame.Height, [&](int row) {
    const uint32_t* src = frame.Pixels + static_cast<size_t>(row) * frame.Pitch;
    return [src, same, layout](int x) {
      const uint32_t c = src[x];
      return same ? (c & 0x00FFFFFFu) | layout.AlphaMask
                  : layout.Pack(uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c));
    };
  });
}

void FillBars(const PixelTarget& target, const Rect& place) {
  if (!target.Pixels) return;
  const uint32_t black = target.Layout.Pack(0, 0, 0);
  const int bpp = target.Layout.BytesPerPixel;
  auto fill = [&](int y, int from, int to) {
    if (from >= to) return;
    uint8_t* p = target.Pixels + static_cast<size_t>(y) * target.Pitch + static_cast<size_t>(from) * bpp;
    if (bpp == 4) std::fill_n(reinterpret_cast<uint32_t*>(p), to - from, black);
    else if (bpp == 2) std::fill_n(reinterpret_cast<uint16_t*>(p), to - from, static_cast<uint16_t>(black));
  };
  for (int y = 0; y < target.Height; ++y) {
    if (y < place.Top || y >= place.Bottom) {
      fill(y, 0, target.Width);
    } else {
      // The clamps keep both bars inside the row even if place reaches past the target. On a
      // 1280-wide target, a place from 160 to 1120 blackens columns 0-159 and 1120-1279.
      fill(y, 0, std::min(place.Left, target.Width));
      fill(y, std::max(place.Right, 0), target.Width);
    }
  }
}

}  // namespace zevlon
