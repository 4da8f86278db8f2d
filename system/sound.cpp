#include "system/sound.h"

#include <algorithm>

#include "drawing/names.h"

namespace zevlon {

namespace {

// The device of a game without sound: nothing loads, nothing plays.
class SilentSoundDevice final : public SoundDevice {
 public:
  bool Opened() const override { return false; }
  int Load(std::span<const uint8_t>) override { return -1; }
  void Play(int) override {}
};

}  // namespace

WaveItem::WaveItem(SoundDevice& device, std::string name, std::span<const uint8_t> wave)
    : device_(device), name_(std::move(name)), handle_(device.Load(wave)) {}

void WaveItem::Play(bool /*wait*/) {
  if (handle_ >= 0) device_.Play(handle_);
}

WaveItem& WaveList::Add(std::string name, std::span<const uint8_t> wave) {
  items_.push_back(std::make_unique<WaveItem>(device_, std::move(name), wave));
  return *items_.back();
}

WaveItem& WaveList::Find(std::string_view name) {
  for (const auto& item : items_)
    if (SameTextIgnoringCase(item->Name(), name)) return *item;
  throw ListError("Wave '" + std::string(name) + "' not found");
}

int RestBeforeWait(SoundDevice& device, int waitMs) {
  // A sound lasts about a third of a second; look again this often.
  constexpr int kSoundingCheckMs = 100;
  device.Rest();
  if (!device.Sounding()) return waitMs;
  return waitMs < 0 ? kSoundingCheckMs : std::min(waitMs, kSoundingCheckMs);
}

std::unique_ptr<SoundDevice> MakeSilentSoundDevice() { return std::make_unique<SilentSoundDevice>(); }

}  // namespace zevlon
