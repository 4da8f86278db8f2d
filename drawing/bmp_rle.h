// Run-length encoded 8-bit BMP files, spelled out.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zevlon {

// The same BMP file with its run-length encoded 8-bit pixels written out as
// plain rows, which are read a row at a time rather than a byte at a time, as
// SDL reads encoded ones (the page's backdrop is carried encoded). nullopt for any other file, and
// for encoded data that strays out of its picture or ends before its end
// mark: SDL reads those as they are, and reports them as it always has.
std::optional<std::vector<uint8_t>> ExpandRle8Bmp(std::span<const uint8_t> file);

}  // namespace zevlon
