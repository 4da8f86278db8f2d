/*
 * Logs each drawn text and forwards it to the wrapped canvas. Callers set Brush and Font on the
 * recorder, so Sync copies both inward before each forwarded call, measuring included, as a text's
 * size depends on the font.
 */
#include "support/recording_canvas.h"

#include "drawing/display.h"

namespace zevlon::testing {

void RecordingCanvas::Sync() {
  inner_->Brush = Brush;
  inner_->Font = Font;
}

void RecordingCanvas::TextOut(int x, int y, std::string_view text) {
  Sync();
  calls.push_back({x, y, std::string(text), Brush, Font});
  inner_->TextOut(x, y, text);
}

int RecordingCanvas::TextWidth(std::string_view text) {
  Sync();
  return inner_->TextWidth(text);
}

int RecordingCanvas::TextHeight(std::string_view text) {
  Sync();
  return inner_->TextHeight(text);
}

RecordingCanvas& InstallRecordingCanvas(Display& display) {
  auto recorder = std::make_unique<RecordingCanvas>(MakeDefaultTextCanvas(display.BackSurface(), display.Colors));
  // Taken before the move; valid while the display keeps this canvas.
  RecordingCanvas& ref = *recorder;
  display.SetCanvas(std::move(recorder));
  return ref;
}

}  // namespace zevlon::testing
