// Frames through an SDL renderer: the picture is converted into a locked
// streaming texture of its own size, and the renderer scales it to the window.
// Kept where the renderer runs on real graphics hardware, or when asked for.
#include <string>

#include "system/letterbox.h"
#include "system/present_path.h"
#include "system/sdl_screen_output.h"

namespace zevlon {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// Owns the renderer and its texture; the window stays the caller's. Create leaves either both or
// neither. A frame is Begin, writing into the memory it returns, then End, which hands the texture
// back, scales it and presents.
class RendererOutput final : public ScreenOutput {
 public:
  RendererOutput(SDL_Window* window, int width, int height) : window_(window), width_(width), height_(height) {
    Create();
  }
  ~RendererOutput() override { Destroy(); }
  RendererOutput(const RendererOutput&) = delete;
  RendererOutput& operator=(const RendererOutput&) = delete;

  bool Ready() const { return renderer_ && texture_; }
  bool Software() const { return software_; }

  std::string Describe() const override {
    std::string text = std::string("renderer ") + info_.name;
    if (!glRenderer_.empty()) text += " (" + glRenderer_ + ")";
    return text;
  }

  bool VsyncClaimed() const override { return (info_.flags & SDL_RENDERER_PRESENTVSYNC) != 0; }

  void OutputSize(int& width, int& height) const override {
    width = width_, height = height_;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &width, &height);
  }

  // The flag makes no difference here: a locked streaming texture does not promise its old
  // contents, so the whole picture must be written each time. Rows are pitch bytes apart, which
  // may be more than width_ * 4.
  std::optional<FrameTarget> Begin(bool) override {
    if (!Ready()) return std::nullopt;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return std::nullopt;
    locked_ = true;
    return FrameTarget{{static_cast<uint8_t*>(pixels), pitch, width_, height_, kArgb8888}, {0, 0, width_, height_}};
  }

  void End() override {
    // Nothing is presented unless a Begin succeeded before.
    if (!locked_) return;
    SDL_UnlockTexture(texture_);
    locked_ = false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // the bars; the back buffer is undefined after a present
    int ow = 0, oh = 0;
    OutputSize(ow, oh);
    // Worked out anew for each frame, so a window that changed size needs no notice here.
    const Rect place = PictureRect(ow, oh, width_, height_);
    const SDL_Rect dest{place.Left, place.Top, place.Width(), place.Height()};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
  }

  // A lost device takes the renderer's resources with it, so both are made again. If rebuilding
  // fails, Ready turns false and Begin returns no target.
  void OnRenderReset(bool device) override {
    if (device) {
      Destroy();
      Create();
    } else if (renderer_) {
      // Streaming textures survive a target reset on most drivers; rebuilding
      // it is cheap and covers the rest.
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
    }
  }

 private:
  void Create() {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer SDL's own software one is still accepted; the caller learns
    // of it through RunsInSoftware.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return;
    if (SDL_GetRendererInfo(renderer_, &info_) != 0) info_ = SDL_RendererInfo{};
    // Describe and the test below build strings from the name, which must not be null.
    if (!info_.name) info_.name = "unknown";
    software_ = (info_.flags & SDL_RENDERER_SOFTWARE) != 0;
    const std::string name = info_.name;
    // A prefix test, so that "opengles2" is asked as well as "opengl".
    if (name.rfind("opengl", 0) == 0) {
      // The renderer's context is current: ask GL who rasterises.
      using GetString = const unsigned char* (*)(unsigned);
      auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
      const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
      glRenderer_ = text ? reinterpret_cast<const char*>(text) : "";
      // SDL may flag a GL renderer as accelerated although GL itself draws on the processor, so
      // the flag alone does not settle it.
      if (IsSoftwareRasteriser(glRenderer_)) software_ = true;
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
    if (!texture_) Destroy();
  }

  // The texture goes first, as it belongs to the renderer. Clearing the pointers makes a second
  // call harmless, as when the destructor follows a failed Create.
  void Destroy() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    texture_ = nullptr;
    renderer_ = nullptr;
  }

  SDL_Window* window_;
  int width_;
  int height_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_RendererInfo info_{};
  std::string glRenderer_;
  bool software_ = false;
  bool locked_ = false;
};

}  // namespace

std::unique_ptr<ScreenOutput> MakeRendererOutput(SDL_Window* window, int width, int height) {
  auto output = std::make_unique<RendererOutput>(window, width, height);
  if (!output->Ready()) return nullptr;
  return output;
}

// An output of another kind counts as software too, since it has no renderer to ask.
bool RunsInSoftware(const ScreenOutput& output) {
  const auto* renderer = dynamic_cast<const RendererOutput*>(&output);
  return !renderer || renderer->Software();
}

}  // namespace zevlon
