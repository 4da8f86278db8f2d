// The game's sound device on SDL_mixer: every playback gets a mixer channel of
// its own, and the channels grow when all are busy, so no sound cuts off another.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

#include "platform/sound.h"

namespace zevlon {

namespace {

// Short buffers keep the shot's sound close to the click: 512 frames at
// 44.1 kHz is about 12 ms.
constexpr int kBufferFrames = 512;
constexpr int kMinChannels = 8;

class SdlSoundDevice final : public SoundDevice {
 public:
  SdlSoundDevice() {
    // A machine without sound is normal for this game: failing here is silent.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    audioStarted_ = true;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) return;
    opened_ = true;
  }

  ~SdlSoundDevice() override {
    if (opened_) {
      // Freeing a chunk halts the channels still playing it.
      for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
      Mix_CloseAudio();
    }
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  SdlSoundDevice(const SdlSoundDevice&) = delete;
  SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;

  bool Opened() const override { return opened_; }

  int Load(std::span<const uint8_t> wave) override {
    if (!opened_ || wave.empty()) return -1;
    SDL_RWops* rw = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
    if (!rw) return -1;
    // The samples are converted to the device's format once, here.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) return -1;
    chunks_.push_back(chunk);
    return static_cast<int>(chunks_.size()) - 1;
  }

  void Play(int handle) override {
    if (!opened_ || handle < 0 || handle >= static_cast<int>(chunks_.size())) return;
    Mix_Chunk* chunk = chunks_[handle];
    // -1: the first channel not playing. Finished channels come free by themselves.
    if (Mix_PlayChannel(-1, chunk, 0) >= 0) return;
    // Every channel is busy: add channels rather than cut a playback off.
    const int channels = Mix_AllocateChannels(-1);
    Mix_AllocateChannels(std::max(channels * 2, kMinChannels));
    Mix_PlayChannel(-1, chunk, 0);
  }

 private:
  bool audioStarted_ = false;
  bool opened_ = false;
  std::vector<Mix_Chunk*> chunks_;
};

}  // namespace

std::unique_ptr<SoundDevice> OpenSdlSoundDevice() { return std::make_unique<SdlSoundDevice>(); }

}  // namespace zevlon
