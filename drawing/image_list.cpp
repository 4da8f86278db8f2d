#include "drawing/image_list.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "drawing/display.h"
#include "drawing/names.h"

namespace zevlon {

namespace {

RGBQuad Quad(Rgb c) { return {c.Red, c.Green, c.Blue, 0}; }

// The table entries of the colours a picture has met so far. A lookup of a
// colour already met is a few instructions with no call (the backdrop changes
// colour some hundred thousand times); the table is searched only for a new
// one. Open addressing over a power-of-two number of slots, kept at most half
// full.
class EntryCache {
 public:
  explicit EntryCache(const ColorTable& table) : table_(table), slots_(size_t(1) << bits_) {}

  uint8_t EntryOf(Rgb c) {
    const uint32_t key = uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
    const size_t mask = slots_.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.Key == key) return slot.Entry;
      if (slot.Key == kEmpty) return Add(i, key, c);
    }
  }

 private:
  static constexpr uint32_t kEmpty = 0xFFFFFFFFu;  // no colour: keys have 24 bits
  struct Slot {
    uint32_t Key = kEmpty;
    uint8_t Entry = 0;
  };

  size_t Home(uint32_t key) const { return (key * 2654435761u) >> (32 - bits_); }

  [[gnu::noinline]] uint8_t Add(size_t at, uint32_t key, Rgb c) {
    const uint8_t entry = NearestEntry(table_, c);
    slots_[at] = {key, entry};
    if (++count_ * 2 > slots_.size()) Grow();
    return entry;
  }

  void Grow() {
    std::vector<Slot> old(size_t(1) << ++bits_);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.Key == kEmpty) continue;
      size_t i = Home(slot.Key);
      while (slots_[i].Key != kEmpty) i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }

  const ColorTable& table_;
  int bits_ = 10;
  std::vector<Slot> slots_;
  size_t count_ = 0;
};

}  // namespace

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
  // colours, so each is looked up once: for a picture of 8 bits or fewer, each
  // of its own table's entries, which its pixels then take; for a 24-bit one,
  // each colour as it is met, and each run of one colour in one go.
  EntryCache entries(table);
  const Bitmap& picture = Picture();
  std::vector<uint8_t> converted;
  if (picture.BitCount <= 8) {
    std::array<uint8_t, 256> entryOf;
    for (size_t i = 0; i < entryOf.size(); ++i) {
      const RGBQuad& c = picture.Palette[i];
      entryOf[i] = entries.EntryOf({c.Red, c.Green, c.Blue});
    }
    converted.resize(picture.Indices.size());
    std::transform(picture.Indices.begin(), picture.Indices.end(), converted.begin(),
                   [&entryOf](uint8_t index) { return entryOf[index]; });
  } else {
    const size_t count = picture.Pixels.size();
    converted.resize(count);
    const Rgb* in = picture.Pixels.data();
    uint8_t* out = converted.data();
    for (size_t i = 0; i < count;) {
      const Rgb colour = in[i];
      const uint8_t entry = entries.EntryOf(colour);
      do out[i++] = entry;
      while (i < count && in[i] == colour);
    }
  }
  converted_ = std::move(converted);
  transparentEntry_ = entries.EntryOf(design_.TransparentColor);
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
  for (auto& item : items_) {
    item->Convert(table);
    if (display_) display_->StepDone(("converted " + item->Name()).c_str());
  }
}

bool ImageList::DisplayInitialized() const {
  if (initializedProbe_) return initializedProbe_();
  return display_ && display_->Initialized();
}

}  // namespace zevlon
