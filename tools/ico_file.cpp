/*
 * Packs several PNG files into one Windows icon, built in memory and then written out in one go.
 * Each PNG is read before anything is laid out, since the directory at the front needs every
 * image's length and offset. An unreadable PNG ends the call before the output file is opened.
 */
#include "ico_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace assets {
namespace {

void Put16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

}  // namespace

bool WriteIcoOfPngs(const std::string& path, const std::vector<std::string>& pngs, const std::vector<int>& sizes) {
  std::vector<std::string> images;
  for (const std::string& png : pngs) {
    std::ifstream in(png, std::ios::binary);
    if (!in) return false;
    images.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // ICONDIR, then one 16-byte ICONDIRENTRY per image, then the images.
  std::string out;
  Put16(out, 0);
  Put16(out, 1);  // an icon, not a cursor
  Put16(out, static_cast<uint32_t>(images.size()));
  // The first image follows the 6-byte header and the directory: with four images it starts at 6 +
  // 16 * 4 = 70.
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
  // The same index picks the image and its size, so sizes needs an entry for every PNG.
  for (size_t i = 0; i < images.size(); ++i) {
    const int size = sizes[i] >= 256 ? 0 : sizes[i];  // 0 stands for 256
    out += static_cast<char>(size);
    out += static_cast<char>(size);
    out += '\0';  // no palette
    out += '\0';
    Put16(out, 1);   // planes
    Put16(out, 32);  // bits per pixel
    Put32(out, static_cast<uint32_t>(images[i].size()));
    Put32(out, offset);
    offset += static_cast<uint32_t>(images[i].size());
  }
  for (const std::string& image : images) out += image;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace assets
