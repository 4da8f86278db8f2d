// A text canvas that records every text drawn (place, text, brush and font)
// and hands the work on to the game's real canvas, so the pixels still land.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/text_canvas.h"

namespace zevlon {
class Display;
}

namespace zevlon::testing {

class RecordingCanvas final : public TextCanvas {
 public:
  struct Call {
    int X = 0;
    int Y = 0;
    std::string Text;
    CanvasBrush Brush;
    CanvasFont Font;
  };

  explicit RecordingCanvas(std::unique_ptr<TextCanvas> inner) : inner_(std::move(inner)) {}

  void TextOut(int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;

  // The real canvas underneath, with the brush and font of the last call.
  TextCanvas& Inner() { return *inner_; }

  std::vector<Call> calls;

 private:
  void Sync();
  std::unique_ptr<TextCanvas> inner_;
};

// Replaces the display's canvas with a recorder over a fresh real canvas on the
// same surface and colour table; the display owns it.
RecordingCanvas& InstallRecordingCanvas(Display& display);

}  // namespace zevlon::testing
