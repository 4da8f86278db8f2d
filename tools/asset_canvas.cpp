/*
 * Rasterises shapes into masks, colours canvases through them and serialises the result as BMP
 * bytes. A Mask tests pixel centres against geometry, merges with other masks bit by bit, and
 * derives edges and shaded sides from neighbour lookups. A Canvas colours the pixels a mask
 * selects, thinned by a Bayer threshold, with drawing routed through the clipped Set. The writers
 * build the whole file in memory, bottom row first, before saving it. Masks that are combined must
 * share one size, because their bits are paired by plain index.
 */
#include "asset_canvas.h"

#include <fstream>

#include "asset_math.h"

namespace assets {

// Indexed by Color, so the order must follow the enum: Silver is 7 and finds {192, 192, 192}.
// Write4Bit stores these indices as they are, so reordering one side alone changes the colours.
const std::array<Rgb8, 16> kPalette = {{
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
    {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};

// ---- Mask -------------------------------------------------------------------

Mask::Mask(int width, int height)
    : width_(width), height_(height), bits_(static_cast<size_t>(width) * height, 0) {}

bool Mask::Get(int x, int y) const {
  // Outside counts as empty, so a shape touching the picture's border has an edge there too.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return bits_[static_cast<size_t>(y) * width_ + x] != 0;
}

void Mask::Set(int x, int y, bool on) {
  // Without the x test, x == width_ would land on the first pixel of the next row.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Bits stay exactly 0 or 1; Count sums them and Keep ANDs them.
  bits_[static_cast<size_t>(y) * width_ + x] = on ? 1 : 0;
}

void Mask::AddCircle(double cx, double cy, double r) { AddEllipse(cx, cy, r, r); }

void Mask::AddEllipse(double cx, double cy, double rx, double ry, double angle) {
  // Unturned shapes (all circles) take exact factors, so that a point at
  // exactly the radius is inside.
  const double c = angle == 0.0 ? 1.0 : Cos(angle);
  const double s = angle == 0.0 ? 0.0 : Sin(angle);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const double dx = x - cx;
      const double dy = y - cy;
      const double u = dx * c + dy * s;   // along the rx axis
      const double v = -dx * s + dy * c;  // along the ry axis
      if ((u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1.0) Set(x, y);
    }
}

void Mask::AddStroke(double x0, double y0, double x1, double y1, double w0, double w1) {
  const double ax = x1 - x0;
  const double ay = y1 - y0;
  const double len2 = ax * ax + ay * ay;
  // A stroke without length has no direction, and t below would divide by zero, so nothing is
  // added.
  if (len2 == 0) return;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const double px = x - x0;
      const double py = y - y0;
      const double t = (px * ax + py * ay) / len2;  // 0 at the start, 1 at the end
      if (t < 0 || t > 1) continue;
      // Comparing squares avoids a root. For a stroke from (0, 0) to (4, 0) with half-width 1,
      // pixel (2, 1) gives cross -4 and 16 <= 16, inside; (2, 2) gives 64, outside.
      const double cross = px * ay - py * ax;  // distance from the axis, times its length
      const double w = w0 + (w1 - w0) * t;
      if (cross * cross <= w * w * len2) Set(x, y);
    }
}

void Mask::AddRect(int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) Set(x, y);
}

void Mask::Add(const Mask& other) {
  for (size_t i = 0; i < bits_.size(); ++i) bits_[i] |= other.bits_[i];
}

void Mask::Remove(const Mask& other) {
  for (size_t i = 0; i < bits_.size(); ++i)
    if (other.bits_[i]) bits_[i] = 0;
}

void Mask::Keep(const Mask& other) {
  for (size_t i = 0; i < bits_.size(); ++i) bits_[i] &= other.bits_[i];
}

Mask Mask::Edge(int dx, int dy) const {
  Mask out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (Get(x, y) && !Get(x + dx, y + dy)) out.Set(x, y);
  return out;
}

Mask Mask::Outline() const {
  Mask out = Edge(1, 0);
  out.Add(Edge(-1, 0));
  out.Add(Edge(0, 1));
  out.Add(Edge(0, -1));
  return out;
}

Mask Mask::Halo() const {
  Mask out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (!Get(x, y) && (Get(x + 1, y) || Get(x - 1, y) || Get(x, y + 1) || Get(x, y - 1))) out.Set(x, y);
  return out;
}

Mask Mask::Shifted(int dx, int dy) const {
  Mask out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (Get(x, y)) out.Set(x + dx, y + dy);
  return out;
}

// A pixel stays when the one at (x+dx, y+dy) is not in the mask. In a row covering x 0 to 9,
// FarSide(3, 0) removes the shifted copy 0 to 6 and leaves 7 to 9. Negative offsets select the
// top-left side instead.
Mask Mask::FarSide(int dx, int dy) const {
  Mask out = *this;
  out.Remove(Shifted(-dx, -dy));
  return out;
}

int Mask::Count() const {
  int n = 0;
  for (uint8_t b : bits_) n += b;
  return n;
}

// The thresholds are 0 to 15, once each, so a higher level keeps every pixel a lower one picks.
// The pattern hangs on absolute coordinates, so neighbouring areas dithered separately still line
// up.
bool Dither(int x, int y, int level) {
  static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return kBayer[y & 3][x & 3] < level;
}

// ---- Canvas -----------------------------------------------------------------

Canvas::Canvas(int width, int height, Color background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, background) {}

void Canvas::Set(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

// Level 16 exceeds the largest threshold, 15, so no mask pixel is skipped.
void Canvas::Paint(const Mask& mask, Color c) { PaintDithered(mask, c, 16); }

void Canvas::PaintDithered(const Mask& mask, Color c, int level) {
  for (int y = 0; y < height_ && y < mask.Height(); ++y)
    for (int x = 0; x < width_ && x < mask.Width(); ++x)
      if (mask.Get(x, y) && Dither(x, y, level)) Set(x, y, c);
}

void Canvas::FillRect(int x0, int y0, int x1, int y1, Color c) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) Set(x, y, c);
}

void Canvas::Line(int x0, int y0, int x1, int y1, Color c) {
  const int dx = x1 > x0 ? x1 - x0 : x0 - x1;
  const int dy = y1 > y0 ? y0 - y1 : y1 - y0;  // negative
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) return;
    // Taken once before both tests, since the first changes err. From (0, 0) to (3, 1), err starts
    // at 2 and the line visits (1, 0), (2, 1), (3, 1).
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// The source block must lie inside src, as At has no range check; only the destination is clipped.
// Key-coloured pixels are copied like the rest. Mirrored with w = 32, column 0 lands on dx + 31.
void Canvas::Blit(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy, bool mirror) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) Set(dx + (mirror ? w - 1 - x : x), dy + y, src.At(sx + x, sy + y));
}

// ---- BMP files ----------------------------------------------------------------

namespace {

// Low byte first, as BMP requires, whatever the host's byte order: 0x1234 becomes 34 12.
void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

// BITMAPFILEHEADER (14 bytes) and BITMAPINFOHEADER (40 bytes).
std::vector<uint8_t> BmpHeaders(int width, int height, int bitCount, int colorsUsed, uint32_t rowBytes) {
  // Pixel data starts after the headers and colour table: 54 + 64 = 118 with 16 colours, 54 with
  // none.
  const uint32_t offBits = 14 + 40 + 4 * colorsUsed;
  const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);
  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  PutU32(out, offBits + imageBytes);  // bfSize
  PutU32(out, 0);                     // bfReserved1, bfReserved2
  PutU32(out, offBits);
  PutU32(out, 40);  // biSize
  PutU32(out, static_cast<uint32_t>(width));
  PutU32(out, static_cast<uint32_t>(height));  // positive: rows bottom-up
  PutU16(out, 1);                              // biPlanes
  PutU16(out, static_cast<uint32_t>(bitCount));
  PutU32(out, 0);  // BI_RGB, uncompressed
  PutU32(out, imageBytes);
  PutU32(out, 0);  // biXPelsPerMeter
  PutU32(out, 0);  // biYPelsPerMeter
  PutU32(out, static_cast<uint32_t>(colorsUsed));
  PutU32(out, 0);  // biClrImportant: all
  return out;
}

// A failed open leaves the stream in a failed state, so the write does nothing and the result is
// false.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

// Rounds up to a multiple of 4: 30 becomes 32, 32 stays.
uint32_t PaddedRow(uint32_t bytes) { return (bytes + 3) & ~3u; }

}  // namespace

bool Canvas::Write4Bit(const std::string& path) const {
  const uint32_t rowBytes = PaddedRow((static_cast<uint32_t>(width_) + 1) / 2);
  std::vector<uint8_t> out = BmpHeaders(width_, height_, 4, 16, rowBytes);
  for (const Rgb8& c : kPalette) {  // RGBQUAD: blue, green, red, 0
    out.push_back(c.Blue);
    out.push_back(c.Green);
    out.push_back(c.Red);
    out.push_back(0);
  }
  for (int y = height_ - 1; y >= 0; --y) {
    // Must start zeroed, because the nibbles are ORed in: Red (9) then Silver (7) gives 0x97. An
    // odd width leaves the last low nibble 0.
    std::vector<uint8_t> row(rowBytes, 0);
    for (int x = 0; x < width_; ++x)  // leftmost pixel in the high nibble
      row[x / 2] |= static_cast<uint8_t>(At(x, y) << (x % 2 == 0 ? 4 : 0));
    out.insert(out.end(), row.begin(), row.end());
  }
  return WriteFile(path, out);
}

bool Canvas::Write24Bit(const std::string& path) const {
  const uint32_t rowBytes = PaddedRow(static_cast<uint32_t>(width_) * 3);
  std::vector<uint8_t> out = BmpHeaders(width_, height_, 24, 0, rowBytes);
  for (int y = height_ - 1; y >= 0; --y) {
    std::vector<uint8_t> row(rowBytes, 0);
    for (int x = 0; x < width_; ++x) {
      const Rgb8& c = kPalette[At(x, y)];
      row[3 * x] = c.Blue;
      row[3 * x + 1] = c.Green;
      row[3 * x + 2] = c.Red;
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return WriteFile(path, out);
}

}  // namespace assets
