// The game's sound device on SDL_mixer: every playback gets a mixer channel of
// its own, and the channels grow when all are busy, so no sound cuts off another.
// Resting closes the audio output: SDL's audio thread keeps waking to mix
// silence even while paused, and a game standing still should cost nothing.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

#include "system/sound.h"

namespace zevlon {

namespace {

// Short buffers keep the shot's sound close to the click: 512 frames at
// 44.1 kHz is about 12 ms.
constexpr int kBufferFrames = 512;
constexpr int kMinChannels = 8;

class SdlSoundDevice final : public SoundDevice {
 public:
  explicit SdlSoundDevice(bool openOnFirstSound) {
    // A machine without sound is normal for this game: failing here is silent.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    audioStarted_ = true;
    if (openOnFirstSound) {
      // As if resting since the start: the first Play wakes the output and
      // converts what was loaded by then.
      opened_ = resting_ = true;
      return;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) return;
    opened_ = true;
    Mix_QuerySpec(&frequency_, &format_, &channels_);
  }

  ~SdlSoundDevice() override {
    if (opened_) {
      // Freeing a chunk halts the channels still playing it.
      for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
      if (!resting_) Mix_CloseAudio();
    }
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  SdlSoundDevice(const SdlSoundDevice&) = delete;
  SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;

  bool Opened() const override { return opened_; }

  int Load(std::span<const uint8_t> wave) override {
    if (!opened_ || wave.empty()) return -1;
    if (neverWoken()) {
      // Converted when the output first opens, to its format.
      chunks_.push_back(nullptr);
      waves_.emplace_back(wave.begin(), wave.end());
      return static_cast<int>(chunks_.size()) - 1;
    }
    if (!Wake()) return -1;
    Mix_Chunk* chunk = Convert(wave);
    if (!chunk) return -1;
    chunks_.push_back(chunk);
    // Kept in case the output comes back from a rest in another format.
    waves_.emplace_back(wave.begin(), wave.end());
    return static_cast<int>(chunks_.size()) - 1;
  }

  void Rest() override {
    if (!opened_ || resting_ || Mix_Playing(-1) > 0) return;
    Mix_CloseAudio();  // the loaded chunks are ours and stay
    resting_ = true;
  }

  bool Sounding() const override { return opened_ && !resting_ && Mix_Playing(-1) > 0; }

  void Play(int handle) override {
    if (!opened_ || handle < 0 || handle >= static_cast<int>(chunks_.size()) || !Wake()) return;
    Mix_Chunk* chunk = chunks_[handle];
    if (!chunk) return;
    // -1: the first channel not playing. Finished channels come free by themselves.
    if (Mix_PlayChannel(-1, chunk, 0) >= 0) return;
    // Every channel is busy: add channels rather than cut a playback off.
    const int channels = Mix_AllocateChannels(-1);
    Mix_AllocateChannels(std::max(channels * 2, kMinChannels));
    Mix_PlayChannel(-1, chunk, 0);
  }

 private:
  // The samples are converted to the output's format once, here.
  static Mix_Chunk* Convert(std::span<const uint8_t> wave) {
    SDL_RWops* rw = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
    return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  }

  // Takes the output back after a rest. Should it come back in another format,
  // the sounds are converted again.
  bool Wake() {
    if (!resting_) return true;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) return false;
    resting_ = false;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // (A device opened on its first sound has no format yet: every sound is
    // converted now.)
    if (frequency != frequency_ || format != format_ || channels != channels_) {
      frequency_ = frequency, format_ = format, channels_ = channels;
      for (size_t i = 0; i < chunks_.size(); ++i) {
        Mix_FreeChunk(chunks_[i]);
        chunks_[i] = Convert(waves_[i]);
      }
    }
    return true;
  }

  // Opened on the first sound and not yet woken: the output has no format.
  bool neverWoken() const { return resting_ && channels_ == 0; }

  bool audioStarted_ = false;
  bool opened_ = false;
  bool resting_ = false;
  int frequency_ = 0;
  Uint16 format_ = 0;
  int channels_ = 0;
  std::vector<Mix_Chunk*> chunks_;  // null where a new conversion failed
  std::vector<std::vector<uint8_t>> waves_;
};

}  // namespace

std::unique_ptr<SoundDevice> OpenSdlSoundDevice(bool openOnFirstSound) {
  return std::make_unique<SdlSoundDevice>(openOnFirstSound);
}

}  // namespace zevlon
