/*
 * Finds embedded bytes by linear search on the exact, case-sensitive name; the returned span views
 * them without copying.
 */
#include "drawing/embedded_assets.h"

#include <stdexcept>
#include <string>

namespace zevlon {

std::span<const uint8_t> EmbeddedAsset(std::string_view name) {
  for (const EmbeddedFile& file : EmbeddedAssets())
    if (file.Name == name) return file.Data;
  throw std::runtime_error("Embedded asset '" + std::string(name) + "' missing");
}

}  // namespace zevlon
