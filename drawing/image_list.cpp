#include "drawing/image_list.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "drawing/display.h"
#include "drawing/names.h"

namespace zevlon {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kUncompressed = 0;  // BI_RGB

[[noreturn]] void BadBmp(const std::string& why) { throw std::runtime_error("Invalid bitmap: " + why); }

uint16_t ReadU16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
uint32_t ReadU32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
int32_t ReadI32(std::span<const uint8_t> b, size_t at) { return static_cast<int32_t>(ReadU32(b, at)); }

RGBQuad Quad(Rgb c) { return {c.Red, c.Green, c.Blue, 0}; }

}  // namespace

Bitmap DecodeBmp(std::span<const uint8_t> file) {
  if (file.size() < kFileHeaderSize + kInfoHeaderSize) BadBmp("file too short for its headers");
  if (file[0] != 'B' || file[1] != 'M') BadBmp("no 'BM' signature");
  const uint32_t pixelOffset = ReadU32(file, 10);
  const uint32_t infoSize = ReadU32(file, 14);
  // Later header versions (V4, V5) begin with the same 40 bytes.
  if (infoSize < kInfoHeaderSize) BadBmp("header is not a BITMAPINFOHEADER");
  if (kFileHeaderSize + infoSize > file.size()) BadBmp("file too short for its headers");
  const int32_t width = ReadI32(file, 18);
  const int32_t height = ReadI32(file, 22);
  const uint16_t planes = ReadU16(file, 26);
  const uint16_t bits = ReadU16(file, 28);
  const uint32_t compression = ReadU32(file, 30);
  const uint32_t colorsUsed = ReadU32(file, 46);

  if (compression != kUncompressed) BadBmp("compressed bitmaps are not supported");
  if (planes != 1) BadBmp("plane count is not 1");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) BadBmp("unsupported bits per pixel");
  // Negative height means the top row comes first; INT32_MIN has no positive twin.
  if (width <= 0 || height == 0 || height == INT32_MIN) BadBmp("empty or impossible size");
  const int64_t rows = height < 0 ? -int64_t(height) : height;
  if (int64_t(width) * rows > (int64_t(1) << 28)) BadBmp("picture too large");

  Bitmap bmp;
  bmp.Width = width;
  bmp.Height = static_cast<int>(rows);
  bmp.BitCount = bits;

  if (bits <= 8) {
    const uint32_t maxColors = 1u << bits;
    const uint32_t count = colorsUsed == 0 ? maxColors : colorsUsed;
    if (count > maxColors) BadBmp("more palette entries than the bit depth allows");
    const size_t paletteAt = kFileHeaderSize + infoSize;
    if (paletteAt + size_t(count) * 4 > file.size()) BadBmp("file too short for its palette");
    for (uint32_t i = 0; i < count; ++i) {
      const size_t at = paletteAt + size_t(i) * 4;
      // Stored blue, green, red, reserved.
      bmp.Palette[i] = {file[at + 2], file[at + 1], file[at], 0};
    }
  }

  const size_t stride = (size_t(width) * bits + 31) / 32 * 4;
  if (pixelOffset > file.size() || stride * size_t(rows) > file.size() - pixelOffset)
    BadBmp("file too short for its pixels");

  bmp.Pixels.resize(size_t(width) * size_t(rows));
  for (int64_t stored = 0; stored < rows; ++stored) {
    const uint8_t* src = file.data() + pixelOffset + size_t(stored) * stride;
    const int64_t y = height < 0 ? stored : rows - 1 - stored;
    Rgb* dst = bmp.Pixels.data() + size_t(y) * size_t(width);
    for (int x = 0; x < width; ++x) {
      if (bits == 24) {
        dst[x] = {src[x * 3 + 2], src[x * 3 + 1], src[x * 3]};
        continue;
      }
      // Packed indices, leftmost pixel in the highest bits of each byte.
      const size_t bitPos = size_t(x) * bits;
      const int shift = 8 - bits - int(bitPos % 8);
      const uint8_t index = (src[bitPos / 8] >> shift) & ((1u << bits) - 1);
      const RGBQuad& q = bmp.Palette[index];
      dst[x] = {q.Red, q.Green, q.Blue};
    }
  }
  return bmp;
}

// ---- PictureItem -------------------------------------------------------------

PictureItem::PictureItem(const ImageList& owner, PictureDesign design)
    : owner_(owner), design_(std::move(design)) {}

int PictureItem::Width() const {
  return design_.PatternWidth > 0 ? design_.PatternWidth : design_.Picture.Width;
}

int PictureItem::Height() const {
  return design_.PatternHeight > 0 ? design_.PatternHeight : design_.Picture.Height;
}

int PictureItem::PatternCount() const {
  const int w = Width();
  const int h = Height();
  if (w <= 0 || h <= 0) return 0;  // an empty picture
  if (w == Picture().Width && h == Picture().Height) return 1;
  // A strip at the right or bottom narrower than a pattern belongs to none.
  return (Picture().Width / w) * (Picture().Height / h);
}

Rect PictureItem::PatternRect(int pattern) const {
  if (pattern < 0 || pattern >= PatternCount()) return {};
  const int w = Width();
  const int h = Height();
  const int columns = Picture().Width / w;
  const int left = (pattern % columns) * w;
  const int top = (pattern / columns) * h;
  return {left, top, left + w, top + h};
}

void PictureItem::Convert(const ColorTable& table) {
  // Pictures of 8 bits or fewer take the entry of exactly their colour and the
  // 24-bit ones the nearest; NearestEntry gives both, since an exact match is at
  // distance 0 and the lowest such entry wins. A picture has few distinct
  // colours, so each is looked up once.
  std::unordered_map<uint32_t, uint8_t> entryOf;
  auto lookUp = [&](Rgb c) {
    const uint32_t key = uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
    auto [it, added] = entryOf.try_emplace(key, 0);
    if (added) it->second = NearestEntry(table, c);
    return it->second;
  };
  const std::vector<Rgb>& pixels = Picture().Pixels;
  std::vector<uint8_t> converted(pixels.size());
  std::optional<Rgb> last;
  uint8_t lastEntry = 0;
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (!last || !(*last == pixels[i])) {
      last = pixels[i];
      lastEntry = lookUp(pixels[i]);
    }
    converted[i] = lastEntry;
  }
  converted_ = std::move(converted);
  transparentEntry_ = lookUp(design_.TransparentColor);
}

bool PictureItem::CanDraw(int pattern) const {
  return pattern >= 0 && pattern < PatternCount() && Converted() && owner_.DisplayInitialized();
}

PixelBlock PictureItem::Block(int pattern) const {
  const Rect r = PatternRect(pattern);
  const int pitch = Picture().Width;
  return {converted_.data() + static_cast<size_t>(r.Top) * pitch + r.Left, pitch, r.Width(), r.Height()};
}

void PictureItem::Draw(Surface& dest, int x, int y, int pattern) const {
  if (!CanDraw(pattern)) return;
  dest.CopyBlock(Block(pattern), x, y, Transparent() ? std::optional<uint8_t>(transparentEntry_) : std::nullopt);
}

void PictureItem::StretchDraw(Surface& dest, const Rect& destRect, int pattern) const {
  if (!CanDraw(pattern)) return;
  dest.StretchBlock(Block(pattern), destRect,
                    Transparent() ? std::optional<uint8_t>(transparentEntry_) : std::nullopt);
}

// ---- ImageList ---------------------------------------------------------------

ImageList::ImageList(Display* display) : display_(display) {
  if (display_) display_->AddConverter([this](const ColorTable& table) { ConvertAll(table); });
}

ImageList::ImageList(std::function<bool()> displayInitialized)
    : initializedProbe_(std::move(displayInitialized)) {}

PictureItem& ImageList::Add(PictureDesign design) {
  items_.push_back(std::make_unique<PictureItem>(*this, std::move(design)));
  return *items_.back();
}

PictureItem& ImageList::Find(std::string_view name) {
  return const_cast<PictureItem&>(std::as_const(*this).Find(name));
}

const PictureItem& ImageList::Find(std::string_view name) const {
  for (const auto& item : items_)
    if (SameTextIgnoringCase(item->Name(), name)) return *item;
  throw ListError("Image '" + std::string(name) + "' not found");
}

ColorTable ImageList::BuildColorTable() const {
  ColorTable table{};  // every entry black
  std::array<bool, 256> taken{};
  int takenCount = 0;
  for (int i = 0; i < 16; ++i) {
    table[FixedColorEntry(i)] = Quad(kFixedColors[i]);
    taken[FixedColorEntry(i)] = true;
    ++takenCount;
  }
  auto add = [&](const RGBQuad& colour) {
    for (int e = 0; e < 256; ++e)
      if (taken[e] && table[e] == colour) return;
    for (int e = 0; e < 256; ++e) {
      if (!taken[e]) {
        table[e] = colour;
        taken[e] = true;
        ++takenCount;
        return;
      }
    }
    // No free entry: the colour is dropped.
  };
  for (const auto& item : items_) {
    if (takenCount == 256) break;
    // Every entry of the picture's own table counts, the black ones past its
    // colour count too; 24-bit pictures bring none.
    if (item->Picture().BitCount <= 8)
      for (const RGBQuad& colour : item->Picture().Palette) add(colour);
  }
  return table;
}

void ImageList::ConvertAll(const ColorTable& table) {
  for (auto& item : items_) item->Convert(table);
}

bool ImageList::DisplayInitialized() const {
  if (initializedProbe_) return initializedProbe_();
  return display_ && display_->Initialized();
}

}  // namespace zevlon
