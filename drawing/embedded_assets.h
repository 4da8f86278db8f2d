// The pictures, sounds and font compiled into the program.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zevlon {

struct EmbeddedFile {
  std::string_view Name;  // file name in assets/, e.g. "mucha.bmp"
  std::span<const uint8_t> Data;
};

std::span<const EmbeddedFile> EmbeddedAssets();
// The embedded file of that name; throws std::runtime_error when it is missing.
std::span<const uint8_t> EmbeddedAsset(std::string_view name);

}  // namespace zevlon
