// The SDL_mixer device lets its output go while nothing sounds: on Linux its
// audio thread, seen in /proc, ends until the next sound.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "system/sound.h"
#include "support/scoped_env.h"
#include "support/silent_wave.h"

namespace zevlon {
namespace {

using testing::ScopedEnv;
using testing::SilentWave;

class SdlSoundThreadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "audio already started elsewhere in this process";
  }
};

// SDL's audio threads of this process ("SDLAudioP2" and the like). A new
// thread names itself once it runs, and an ending one takes a moment to go, so
// this waits up to two seconds for the count to settle as expected.
int AudioThreads(bool expectSome) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  for (;;) {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
      std::ifstream comm(task.path() / "comm");
      std::string name;
      if (std::getline(comm, name) && name.rfind("SDLAudio", 0) == 0) ++count;
    }
    if ((count > 0) == expectSome || std::chrono::steady_clock::now() > deadline) return count;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST_F(SdlSoundThreadsTest, RestingEndsTheAudioThreadUntilTheNextSound) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy", false);
  std::unique_ptr<SoundDevice> device = OpenSdlSoundDevice();
  ASSERT_TRUE(device->Opened()) << SDL_GetError();
  const std::vector<uint8_t> shortWave = SilentWave(110);  // 10 ms
  const std::vector<uint8_t> longWave = SilentWave(2 * 11025);
  const int blip = device->Load(shortWave);
  const int tone = device->Load(longWave);
  ASSERT_GE(blip, 0);
  ASSERT_GE(tone, 0);
  EXPECT_GE(AudioThreads(true), 1) << "an open output has its thread";

  device->Play(blip);
  EXPECT_TRUE(device->Sounding());
  device->Rest();
  EXPECT_TRUE(device->Sounding()) << "a sound that plays keeps the output";
  EXPECT_GE(AudioThreads(true), 1);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (device->Sounding() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_FALSE(device->Sounding()) << "the 10 ms sound never ended";

  device->Rest();
  EXPECT_EQ(AudioThreads(false), 0) << "a resting device leaves no thread to wake for silence";
  EXPECT_FALSE(device->Sounding());

  // The next sounds take the output back and overlap without limit, as before.
  for (int i = 0; i < 20; ++i) device->Play(tone);
  EXPECT_TRUE(device->Sounding());
  EXPECT_EQ(Mix_Playing(-1), 20);
  EXPECT_GE(AudioThreads(true), 1);
  // And a load while resting works too.
  while (Mix_Playing(-1) > 0) Mix_HaltChannel(-1);
  device->Rest();
  EXPECT_EQ(AudioThreads(false), 0);
  EXPECT_GE(device->Load(shortWave), 0);
}

}  // namespace
}  // namespace zevlon
