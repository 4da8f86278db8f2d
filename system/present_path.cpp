/*
 * Supplies the facts on which the choice of output rests: a path's name, whether a rasteriser's
 * name means the processor draws, and whether a graphics device exists.
 */
#include "system/present_path.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace zevlon {

const char* PresentPathName(PresentPath path) {
  switch (path) {
    case PresentPath::Renderer: return "renderer";
    case PresentPath::WindowSurface: return "window surface";
    default: return "automatic";
  }
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
  constexpr std::array<std::string_view, 6> kSoftware{"llvmpipe", "softpipe", "swrast", "Software Rasterizer",
                                                       "GDI Generic", "Basic Render"};
  // Matched as a case-sensitive part of the string, since drivers add details around the name.
  for (std::string_view name : kSoftware)
    if (glRenderer.find(name) != std::string_view::npos) return true;
  return false;
}

bool GraphicsDeviceAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code error;
  if (std::filesystem::exists("/dev/nvidiactl", error)) return true;
  // Given an error code, a missing folder yields an empty range instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    (void)entry;
    return true;
  }
  return false;
#else
  return true;
#endif
}

}  // namespace zevlon
