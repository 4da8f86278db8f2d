// The Windows-1250 table against an independent one: the C library's iconv
// converter, where the system has one (glibc on Linux).
#include <iconv.h>

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "scores/windows1250.h"
#include "support/scratch_dir.h"

namespace zevlon {
namespace {

using testing::HexBytes;

std::string Hex(const std::string& bytes) {
  return HexBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// An independent table: the C library's converter must agree with ours on
// every byte and on every character of the Basic Multilingual Plane.
class IconvConverter {
 public:
  IconvConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~IconvConverter() {
    if (ok()) iconv_close(cd_);
  }
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  // False when the converter rejects the input.
  bool Convert(const std::string& in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buffer[16];
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return false;
    out.assign(buffer, outPtr);
    return true;
  }

 private:
  iconv_t cd_;
};

std::string Utf8Of(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

TEST(Windows1250, AgreesWithTheCLibraryConverter) {
  IconvConverter decode("UTF-8", "CP1250");
  IconvConverter encode("CP1250", "UTF-8");
  if (!decode.ok() || !encode.ok()) GTEST_SKIP() << "the C library has no CP1250 converter";

  int mismatches = 0;
  for (int b = 0; b < 256 && mismatches < 10; ++b) {
    const std::string byte(1, static_cast<char>(b));
    std::string expected;
    if (!decode.Convert(byte, expected)) expected = "?";  // undefined in the code page
    const std::string got = Windows1250ToUtf8(byte);
    if (got != expected) {
      ++mismatches;
      ADD_FAILURE() << "byte " << Hex(byte) << ": expected [" << Hex(expected) << "], got ["
                    << Hex(got) << "]";
    }
  }
  for (char32_t cp = 0; cp <= 0xFFFF && mismatches < 10; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::string utf8 = Utf8Of(cp);
    std::string expected;
    if (!encode.Convert(utf8, expected)) expected = "?";  // not in the code page
    const std::string got = Utf8ToWindows1250(utf8);
    if (got != expected) {
      ++mismatches;
      ADD_FAILURE() << "U+" << std::hex << static_cast<uint32_t>(cp) << ": expected ["
                    << Hex(expected) << "], got [" << Hex(got) << "]";
    }
  }
}

}  // namespace
}  // namespace zevlon
