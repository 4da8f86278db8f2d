// The Windows icon file of the game's program (built into zevlon2.exe as a
// resource): the desktop icons' PNG files in one .ico, each image stored as
// its PNG, which Windows has read in icons since Vista.
#pragma once

#include <string>
#include <vector>

namespace assets {

// Writes path from the PNG files of square icons (`sizes` pixels wide, up to
// 256). False when a PNG cannot be read or the file cannot be written.
bool WriteIcoOfPngs(const std::string& path, const std::vector<std::string>& pngs, const std::vector<int>& sizes);

}  // namespace assets
