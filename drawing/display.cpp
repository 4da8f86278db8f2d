/*
 * Ties the 8-bit back surface to the screen. Initialize opens the screen and has the pictures
 * converted, Flip presents the surface through Colors, and Finalize closes the screen. Until
 * initialized_ is set, Flip and Repaint do nothing and a cursor choice is only remembered.
 */
#include "drawing/display.h"

#include <cstdio>

namespace zevlon {

Display::Display(Screen& screen)
    : screen_(screen), surface_(kScreenWidth, kScreenHeight), canvas_(MakeDefaultTextCanvas(surface_, Colors)) {}

Display::~Display() { Finalize(); }

void Display::AddConverter(std::function<void(const ColorTable&)> converter) {
  converters_.push_back(std::move(converter));
}

void Display::Initialize() {
  if (initialized_) return;
  if (!screen_.Open(kScreenWidth, kScreenHeight)) {
    char text[96];
    std::snprintf(text, sizeof text, "Display mode cannot be changed (%dx%d %dbit)", kScreenWidth, kScreenHeight,
                  kScreenBits);
    throw DisplayError(text);
  }
  surface_.Fill(0);
  // Set before the callbacks run, so Flip already works inside OnInitialize.
  initialized_ = true;
  StepDone("screen");
  screen_.SetCursor(ShownCursor());
  if (OnInitialize) OnInitialize();
  // Runs after OnInitialize, which can therefore still fill DefColors.
  for (auto& convert : converters_) convert(DefColors);
}

void Display::Finalize() {
  if (!initialized_) return;
  if (OnFinalize) OnFinalize();
  initialized_ = false;
  screen_.Close();
}

void Display::Flip() {
  if (!initialized_) return;
  screen_.Present(surface_, Colors);
}

void Display::Repaint() {
  if (!initialized_) return;
  screen_.Repaint();
}

void Display::SetCursor(Cursor cursor) {
  cursor_ = cursor;
  if (initialized_) screen_.SetCursor(ShownCursor());
}

void Display::SetPointerOverControl(bool over) {
  pointerOverControl_ = over;
  if (initialized_) screen_.SetCursor(ShownCursor());
}

}  // namespace zevlon
