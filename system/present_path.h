// Which way the picture reaches the screen, decided once when the window opens:
// through the accelerated renderer where the graphics are real hardware, else
// straight into the window's own surface (shared memory under X11), which
// costs a software rasteriser's threads and memory nothing.
#pragma once

#include <string_view>

namespace zevlon {

enum class PresentPath {
  Automatic,      // the rule above; SDL_RENDER_DRIVER set forces the renderer
  Renderer,       // an SDL renderer with a streaming texture
  WindowSurface,  // the window's surface, written directly
};

const char* PresentPathName(PresentPath path);

// Whether a GL_RENDERER string names a rasteriser that runs on the processor
// (Mesa's llvmpipe, softpipe and swrast, Microsoft's GDI and Basic Render).
bool IsSoftwareRasteriser(std::string_view glRenderer);

// Whether this machine could have accelerated graphics at all: on Linux a DRM
// device or the NVIDIA driver's device node must exist. True where we cannot
// tell; then the renderer is created and its rasteriser's name decides.
bool GraphicsDeviceAvailable();

}  // namespace zevlon
