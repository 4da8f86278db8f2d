// The committed pictures and sounds, read from the copies built into the
// program: the header facts the picture and sound lists rely on.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "drawing/colors.h"
#include "drawing/embedded_assets.h"

namespace zevlon {
namespace {

// Both readers take the low byte first, as BMP and WAVE files store numbers, and check no bounds:
// a test must assert the size before reading.
uint32_t U16(std::span<const uint8_t> b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t U32(std::span<const uint8_t> b, size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }
std::string Tag(std::span<const uint8_t> b, size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

// What one picture's file must hold. The pattern size sets the grid of corners to test, and Key is
// compared only where Transparent is set.
struct PictureCase {
  std::string_view File;
  uint32_t Width, Height, BitCount;
  uint32_t PatternWidth, PatternHeight;
  bool Transparent;
  Rgb Key;
};

const PictureCase kPictures[] = {
    {"layer1.bmp", 1120, 480, 4, 1120, 480, false, clAqua}, {"mys.bmp", 32, 32, 4, 32, 32, true, clLime},
    {"mucha.bmp", 128, 64, 4, 32, 32, true, clAqua},        {"sracka.bmp", 96, 96, 4, 32, 32, true, clAqua},
    {"naboj.bmp", 10, 25, 24, 10, 25, true, clLime},        {"balik.bmp", 64, 64, 4, 32, 32, true, clAqua},
    {"mracek.bmp", 128, 32, 24, 32, 32, true, clLime},
};

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;

// BMP rows are padded to whole 4-byte units: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 =
// 8 units, so 32 bytes for 30 of colour.
uint32_t RowBytes(const PictureCase& c) { return (c.Width * c.BitCount + 31) / 32 * 4; }

// Colour of pixel (x, y), y counted from the top, of an uncompressed bottom-up BMP.
Rgb PixelAt(std::span<const uint8_t> bmp, const PictureCase& c, uint32_t x, uint32_t y) {
  // The file's last row is the picture's top one: for a 32x32 picture of 4 bits, y 0 starts 31 *
  // 16 = 496 bytes after the first pixel byte.
  const size_t row = U32(bmp, 10) + static_cast<size_t>(c.Height - 1 - y) * RowBytes(c);
  // Pixels are stored blue, green, red, hence the reversed offsets.
  if (c.BitCount == 24) return {bmp[row + 3 * x + 2], bmp[row + 3 * x + 1], bmp[row + 3 * x]};
  // Two pixels share a byte, the left one in the high half: x 5 is the low half of byte 2. That
  // half is an index into the colour table, which follows the headers in entries of 4 bytes.
  const uint8_t pair = bmp[row + x / 2];
  const size_t entry = kFileHeader + kInfoHeader + 4 * static_cast<size_t>(x % 2 == 0 ? pair >> 4 : pair & 15);
  return {bmp[entry + 2], bmp[entry + 1], bmp[entry]};
}

TEST(AssetPictures, HeadersMatchTheCatalogue) {
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(std::string(c.File));
    const std::span<const uint8_t> bmp = EmbeddedAsset(c.File);
    // Covers every header field read below, the last ending at byte 50. A failed assertion leaves
    // the whole test, so later pictures go unchecked.
    ASSERT_GE(bmp.size(), kFileHeader + kInfoHeader);
    EXPECT_EQ(Tag(bmp, 0).substr(0, 2), "BM");
    EXPECT_EQ(U32(bmp, 2), bmp.size()) << "bfSize must be the file's length";
    EXPECT_EQ(U32(bmp, 14), kInfoHeader) << "BITMAPINFOHEADER expected";
    EXPECT_EQ(U32(bmp, 18), c.Width);
    EXPECT_EQ(U32(bmp, 22), c.Height) << "a positive height: rows stored bottom-up";
    EXPECT_EQ(U16(bmp, 26), 1u) << "planes";
    EXPECT_EQ(U16(bmp, 28), c.BitCount);
    EXPECT_EQ(U32(bmp, 30), 0u) << "compression must be BI_RGB";
    // With 16 entries the pixels start at 14 + 40 + 64 = 118, and without a table at 54.
    const uint32_t colours = c.BitCount == 4 ? 16 : 0;
    EXPECT_EQ(U32(bmp, 46), colours) << "biClrUsed";
    const uint32_t offBits = kFileHeader + kInfoHeader + 4 * colours;
    EXPECT_EQ(U32(bmp, 10), offBits) << "pixels must follow the colour table directly";
    // At least, not exactly: bytes after the last row are allowed.
    EXPECT_GE(bmp.size(), offBits + RowBytes(c) * c.Height) << "pixel rows cut short";
  }
}

TEST(AssetPictures, FourBitPicturesCarryTheSixteenFixedColoursInOrder) {
  for (const PictureCase& c : kPictures) {
    if (c.BitCount != 4) continue;
    SCOPED_TRACE(std::string(c.File));
    const std::span<const uint8_t> bmp = EmbeddedAsset(c.File);
    // The 64 is the colour table, 16 entries of 4 bytes.
    ASSERT_GE(bmp.size(), kFileHeader + kInfoHeader + 64);
    for (size_t i = 0; i < 16; ++i) {
      const size_t at = kFileHeader + kInfoHeader + 4 * i;
      const Rgb expected = kFixedColors[i];
      // An entry is stored blue, green, red, reserved, so red is its third byte.
      EXPECT_EQ(bmp[at + 2], expected.Red) << "entry " << i << " red";
      EXPECT_EQ(bmp[at + 1], expected.Green) << "entry " << i << " green";
      EXPECT_EQ(bmp[at], expected.Blue) << "entry " << i << " blue";
      EXPECT_EQ(bmp[at + 3], 0) << "entry " << i << " reserved byte";
    }
  }
}

// A pattern whose corner is not the key colour shows a coloured box edge
// round the sprite on screen.
TEST(AssetPictures, EveryPatternCornerIsTheTransparentColour) {
  for (const PictureCase& c : kPictures) {
    if (!c.Transparent) continue;
    SCOPED_TRACE(std::string(c.File));
    const std::span<const uint8_t> bmp = EmbeddedAsset(c.File);
    // Makes sure the last row is there before corners are read from it.
    ASSERT_GE(bmp.size(), U32(bmp, 10) + RowBytes(c) * c.Height);
    // Steps from pattern to pattern and tests each one's top-left pixel: a 128x64 picture of 32x32
    // patterns has 4 * 2 = 8 of them.
    for (uint32_t y = 0; y < c.Height; y += c.PatternHeight)
      for (uint32_t x = 0; x < c.Width; x += c.PatternWidth) {
        const Rgb got = PixelAt(bmp, c, x, y);
        EXPECT_EQ(got, c.Key) << "pixel (" << x << ", " << y << "): expected (" << int(c.Key.Red) << ", "
                              << int(c.Key.Green) << ", " << int(c.Key.Blue) << "), got (" << int(got.Red) << ", "
                              << int(got.Green) << ", " << int(got.Blue) << ")";
      }
  }
}

struct SoundCase {
  std::string_view File;
  uint32_t FileBytes;
  uint32_t SampleBytes;
};

// The two sizes differ by the 46 bytes of header: 3630 + 46 = 3676 and 3561 + 46 = 3607.
const SoundCase kSounds[] = {{"bum.wav", 3676, 3630}, {"naboje.wav", 3607, 3561}};

TEST(AssetSounds, WaveHeadersMatchTheCatalogue) {
  for (const SoundCase& c : kSounds) {
    SCOPED_TRACE(std::string(c.File));
    const std::span<const uint8_t> wav = EmbeddedAsset(c.File);
    // The exact length comes first, so that the reads below stay inside the data.
    ASSERT_EQ(wav.size(), c.FileBytes);
    EXPECT_EQ(Tag(wav, 0), "RIFF");
    // The RIFF size leaves out the tag and the size field themselves, 8 bytes: 3676 gives 3668.
    EXPECT_EQ(U32(wav, 4), c.FileBytes - 8) << "RIFF size";
    EXPECT_EQ(Tag(wav, 8), "WAVE");
    EXPECT_EQ(Tag(wav, 12), "fmt ");
    // This size fixes the later offsets: the chunk's contents start at 20, so the data tag is at
    // 20 + 18 = 38 and the samples start at 46.
    EXPECT_EQ(U32(wav, 16), 18u) << "fmt chunk size";
    EXPECT_EQ(U16(wav, 20), 1u) << "PCM";
    EXPECT_EQ(U16(wav, 22), 1u) << "channels";
    EXPECT_EQ(U32(wav, 24), 11025u) << "samples per second";
    // One channel of 8 bits is one byte a sample, so this equals the sample rate.
    EXPECT_EQ(U32(wav, 28), 11025u) << "bytes per second";
    EXPECT_EQ(U16(wav, 32), 1u) << "block align";
    EXPECT_EQ(U16(wav, 34), 8u) << "bits per sample";
    EXPECT_EQ(U16(wav, 36), 0u) << "cbSize";
    EXPECT_EQ(Tag(wav, 38), "data");
    EXPECT_EQ(U32(wav, 42), c.SampleBytes) << "sample bytes";
    // Compares the table's own two numbers; with the length asserted above, it shows that nothing
    // follows the samples.
    EXPECT_EQ(46 + c.SampleBytes, c.FileBytes) << "the samples must end the file";
  }
}

}  // namespace
}  // namespace zevlon
