#include "system/sdl_screen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "system/letterbox.h"
#include "drawing/palette_conversion.h"
#include "system/sdl_screen_output.h"
#include "system/window_mode.h"

namespace zevlon {
namespace {

// SDL falls back to a driver that draws nowhere when no display answers; the
// game would then run unseen. Such a driver is taken only when asked for by
// name, as the headless tests do.
bool DrawsNowhereUnasked() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return true;
  const bool nowhere = SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0 ||
                       SDL_strcasecmp(driver, "evdev") == 0;
  if (!nowhere) return false;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return !asked || SDL_strcasestr(asked, driver) == nullptr;
}

}  // namespace

SdlScreen::SdlScreen() = default;

SdlScreen::SdlScreen(Settings settings) : settings_(settings) {}

SdlScreen::~SdlScreen() { Close(); }

bool SdlScreen::MakeWindow() {
  // Hidden until the path is chosen: trying a renderer may replace the window.
  const Uint32 hidden = SDL_WINDOW_HIDDEN;
  if (settings_.WindowWidth > 0 && settings_.WindowHeight > 0) {
    window_ = SDL_CreateWindow("Zevlon 2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings_.WindowWidth,
                               settings_.WindowHeight, hidden);
  } else {
    // Made at the desktop's size as well as full screen: without a window manager
    // (a bare X server) the full-screen request alone leaves a small window.
    SDL_Rect bounds{0, 0, width_, height_};
    SDL_GetDisplayBounds(0, &bounds);
    window_ = SDL_CreateWindow("Zevlon 2", bounds.x, bounds.y, bounds.w, bounds.h,
                               SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | hidden);
  }
  return window_ != nullptr;
}

bool SdlScreen::ChooseOutput() {
  PresentPath path = settings_.Path;
  if (settings_.MakeOutput) {
    SDL_ShowWindow(window_);
    if ((output_ = settings_.MakeOutput(window_, width_, height_))) {
      path_ = path;
      why_ = "the platform's own";
      return true;
    }
  }
  why_ = "asked for";
  if (path == PresentPath::Automatic) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool noGraphics = !GraphicsDeviceAvailable() || (driver && (std::strcmp(driver, "dummy") == 0 ||
                                                                      std::strcmp(driver, "offscreen") == 0));
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
      path = PresentPath::Renderer;  // asked for by name: use it, whatever it is
      why_ = "SDL_RENDER_DRIVER names it";
    } else if (noGraphics) {
      path = PresentPath::WindowSurface;
      why_ = "no graphics hardware";
    } else {
      output_ = MakeRendererOutput(window_, width_, height_);
      if (output_ && !RunsInSoftware(*output_)) {
        path_ = PresentPath::Renderer;
        why_ = "graphics hardware";
        SDL_ShowWindow(window_);
        return true;
      }
      why_ = output_ ? "the " + output_->Describe() + " runs on the processor" : "no renderer";
      // A rasteriser on the processor: its threads and memory buy nothing
      // here. The renderer may have made the window a GL one; start afresh.
      output_.reset();
      SDL_DestroyWindow(window_);
      window_ = nullptr;
      if (!MakeWindow()) return false;
      path = PresentPath::WindowSurface;
    }
  }
  // Shown before its surface is taken: showing a full-screen window resizes
  // it, which would throw a surface taken earlier away.
  SDL_ShowWindow(window_);
  if (path == PresentPath::WindowSurface) output_ = MakeWindowSurfaceOutput(window_, width_, height_);
  // The renderer is asked for, or the window has no surface we can write.
  if (!output_) {
    if (path == PresentPath::WindowSurface) why_ = "the window has no surface to write";
    output_ = MakeRendererOutput(window_, width_, height_);
    path = PresentPath::Renderer;
  }
  path_ = path;
  return output_ != nullptr;
}

bool SdlScreen::Open(int width, int height) {
  if (window_) return true;
  width_ = width;
  height_ = height;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (DrawsNowhereUnasked()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  StepDone("video");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The window's surface as the system gives it (shared memory under X11), not
  // SDL's stand-in made of a GL texture. The environment still overrides this.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!MakeWindow() || !ChooseOutput()) {
    Close();
    return false;
  }
  StepDone("window");
  SetGameIcon(window_);
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  refreshRate_ = SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 ? mode.refresh_rate : 0;
  pacer_.SetRefreshRate(refreshRate_);
  pacer_.SetVsyncClaimed(output_->VsyncClaimed());
  last_ = Surface(width, height);
  SetCursor(cursor_);
  OnFocus(true);
  if (const char* ask = std::getenv("ZEVLON_VIDEO_INFO"); ask && *ask) std::fprintf(stderr, "%s\n", Describe().c_str());
  return true;
}

std::string SdlScreen::Describe() const {
  if (!output_) return "Zevlon 2: no screen";
  int ow = 0, oh = 0;
  output_->OutputSize(ow, oh);
  const Rect place = PictureRect(ow, oh, width_, height_);
  char where[160];
  std::snprintf(where, sizeof where, "; picture %dx%d at (%d, %d) of %dx%d; %d Hz%s", place.Width(), place.Height(),
                place.Left, place.Top, ow, oh, refreshRate_ > 0 ? refreshRate_ : 60,
                refreshRate_ > 0 ? "" : " (assumed)");
  return "Zevlon 2: frames through the " + output_->Describe() + " (" + why_ + ")" + where;
}

void SdlScreen::Close() {
  output_.reset();
  if (!window_) return;
  SDL_SetWindowGrab(window_, SDL_FALSE);
  confined_ = false;
  SDL_ShowCursor(SDL_ENABLE);
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlScreen::OnFocus(bool gained) {
  focused_ = gained;
  ConfinePointer();
}

void SdlScreen::SetLevelPlaying(bool playing) {
  levelPlaying_ = playing;
  ConfinePointer();
}

void SdlScreen::ConfinePointer() {
  const bool confine = window_ && focused_ && levelPlaying_;
  if (confine == confined_ || !window_) return;
  SDL_SetWindowGrab(window_, confine ? SDL_TRUE : SDL_FALSE);
  confined_ = confine;
}

bool SdlScreen::TakeFullScreenKey(const SDL_Event& event) {
  const bool switches = toggleKeys_.Switches(event);
  if (switches) ToggleFullScreen();
  return switches || IsFullScreenToggle(event);
}

void SdlScreen::ToggleFullScreen() {
  if (!window_) return;
  // The pointer is let go first: confined to a window that shrinks, it would
  // be pushed into the window's corner. Afterwards it is put back over the
  // same pixel of the picture, so the crosshair does not jump.
  const Point at = PointerPosition();
  if (confined_) SDL_SetWindowGrab(window_, SDL_FALSE);
  confined_ = false;
  const WindowSize size = zevlon::ToggleFullScreen(window_, width_, height_);
  const Point there = PictureToWindow(at, size, width_, height_);
  SDL_WarpMouseInWindow(window_, there.X, there.Y);
  ConfinePointer();
}

void SdlScreen::OnRenderReset(bool device) {
  if (output_) output_->OnRenderReset(device);
}

Point SdlScreen::WindowToPicture(int x, int y) const {
  if (!window_ || !output_) return OutputToPicture({0, 0, width_, height_}, width_, height_, x, y);
  // Window coordinates may be points while the output is in pixels (HiDPI).
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  output_->OutputSize(ow, oh);
  const double px = double(x) * ow / std::max(ww, 1);
  const double py = double(y) * oh / std::max(wh, 1);
  return OutputToPicture(PictureRect(ow, oh, width_, height_), width_, height_, px, py);
}

Point SdlScreen::PointerPosition() const {
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  return WindowToPicture(x, y);
}

void SdlScreen::SetCursor(Cursor cursor) {
  cursor_ = cursor;
  if (!window_) return;
  if (cursor == Cursor::Default) SDL_SetCursor(SDL_GetDefaultCursor());
  SDL_ShowCursor(cursor == Cursor::None ? SDL_DISABLE : SDL_ENABLE);
}

void SdlScreen::Present(const Surface& picture, const ColorTable& table) {
  if (!output_ || picture.Width() != width_ || picture.Height() != height_) return;
  Show(picture, table, false, nullptr);
  // Kept for repaints: an 8-bit copy, a quarter of the converted frame.
  last_ = picture;
  lastTable_ = table;
  if (settings_.AfterPresent) settings_.AfterPresent();
  else if (settings_.Paced) pacer_.AfterPresent();
}

void SdlScreen::Repaint() { Show(last_, lastTable_, true, nullptr); }

void SdlScreen::RepaintWith(const OverlayPainter& extra) { Show(last_, lastTable_, false, &extra); }

void SdlScreen::Show(const Surface& picture, const ColorTable& table, bool whole, const OverlayPainter* extra) {
  if (!output_) return;
  const std::optional<FrameTarget> target = output_->Begin(whole);
  if (!target) return;
  const bool panels = painter_ && (!overlayShown_ || overlayShown_());
  const bool dialog = extra && *extra;
  if (!panels && !dialog) {
    // The usual frame: one pass from the 8-bit picture into the shown memory.
    ConvertScaled(picture, PackColors(table, target->Pixels.Layout), target->Pixels, target->Place);
  } else {
    // Panels and dialogs paint on a 32-bit frame of the picture's size.
    composed_.resize(static_cast<size_t>(width_) * height_);
    ConvertToArgb(picture, table, composed_.data());
    Frame32 frame{composed_.data(), width_, height_, width_};
    if (panels) painter_(frame);
    if (dialog) (*extra)(frame);
    CopyScaled(frame, target->Pixels, target->Place);
  }
  if (!shownOnce_) StepDone("first picture converted");
  output_->End();
  shownOnce_ = true;
}

}  // namespace zevlon
