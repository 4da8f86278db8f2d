// The full-screen SDL window that shows the 640 x 480 picture: scaled to fit with
// its 4:3 proportion kept, black bars around it, nearest-neighbour, a whole-number
// scale where one fits.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/screen.h"

namespace zevlon {

class SdlScreen final : public Screen {
 public:
  SdlScreen();
  ~SdlScreen() override;

  bool Open(int width, int height) override;
  void Close() override;
  void Present(const Surface& picture, const ColorTable& table) override;
  void Repaint() override;
  // Shows the last presented picture with the overlay and then extra painted
  // over it, at once: a modal dialog over the frozen game.
  void RepaintWith(const OverlayPainter& extra);
  void SetOverlayPainter(OverlayPainter painter) override { painter_ = std::move(painter); }
  void SetCursor(Cursor cursor) override;
  Cursor GetCursor() const { return cursor_; }
  Point PointerPosition() const override;

  // Window events the message loop passes on.
  void OnFocus(bool gained);       // confines the pointer to the window while focused
  void OnRenderReset(bool device); // textures (or the whole renderer) were lost
  // A window position in the picture's pixels, clamped to the picture.
  Point WindowToPicture(int x, int y) const;

  SDL_Window* Window() const { return window_; }

 private:
  bool CreateRenderer();
  void DestroyRenderer();
  SDL_Rect Destination() const;  // where the picture lies, in output pixels
  void Show(bool wait, const OverlayPainter* extra = nullptr);
  void WaitForRefresh();

  int width_ = 0;
  int height_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool rendererVsync_ = false;
  std::vector<uint32_t> frame_;     // the converted picture
  std::vector<uint32_t> composed_;  // frame_ with the overlay painted over it
  OverlayPainter painter_;
  Cursor cursor_ = Cursor::None;
  uint64_t nextDeadline_ = 0;       // performance-counter time of the next refresh
  double refreshPeriod_ = 1.0 / 60; // seconds
  int shortPresents_ = 0;           // presents that returned far too soon for vsync
};

}  // namespace zevlon
