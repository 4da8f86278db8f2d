#include "system/sdl_dialogs.h"

#include <SDL.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/input_box_model.h"
#include "toolkit/message_box_model.h"
#include "system/sdl_input.h"
#include "system/sdl_screen.h"
#include "system/sound.h"
#include "drawing/text_renderer.h"

namespace zevlon {
namespace {

constexpr uint32_t kCaretBlinkMs = 530;  // the desktop's default caret blink time

bool IsAnswerKey(SDL_Keycode key) {
  return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE || key == SDLK_SPACE;
}

// A modal dialog's own message loop over the last presented frame. The frame
// tick does not run meanwhile; the arrow shows. Closing the window cancels the
// dialog, and the close request is posted again for the message loop, which
// then ends the program. Window focus changes are posted again as well, so the
// frame timer learns of them. A dialog with an edit field tells the screen
// where it is while it is open.
class ModalLoop {
 public:
  ModalLoop(SdlScreen& screen, SoundDevice* sound, std::function<void(Frame32&)> paint,
            std::function<void(const InputEvent&)> input, std::function<bool()> closed, std::function<void()> cancel,
            std::function<void()> blink, const TextField* field = nullptr)
      : screen_(screen),
        sound_(sound),
        paint_(std::move(paint)),
        input_(std::move(input)),
        closed_(std::move(closed)),
        cancel_(std::move(cancel)),
        blink_(std::move(blink)),
        field_(field) {}

  void Run() {
    const Cursor saved = screen_.GetCursor();
    screen_.SetCursor(Cursor::Default);
    screen_.SetLevelPlaying(false);
    const bool textInputWasOn = SDL_IsTextInputActive();
    SDL_StartTextInput();
    if (field_) screen_.ShowTextField(field_);
    nextBlink_ = SDL_GetTicks() + kCaretBlinkMs;
    screen_.RepaintWith(paint_);
    while (!closed_()) {
      SDL_Event e;
      int wait = -1;
      if (blink_) {
        const uint32_t now = SDL_GetTicks();
        wait = static_cast<int32_t>(nextBlink_ - now) > 0 ? static_cast<int>(nextBlink_ - now) : 0;
      }
      if (sound_) wait = RestBeforeWait(*sound_, wait);
      const bool got = (wait < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, wait)) != 0;
      if (got) {
        Handle(e);
        // Everything already waiting goes in before one repaint.
        while (!closed_() && SDL_PollEvent(&e)) Handle(e);
      }
      if (blink_ && static_cast<int32_t>(SDL_GetTicks() - nextBlink_) >= 0) {
        blink_();
        nextBlink_ += kCaretBlinkMs;
      }
      if (!closed_()) screen_.RepaintWith(paint_);
    }
    if (field_) screen_.ShowTextField(nullptr);
    if (!textInputWasOn) SDL_StopTextInput();
    screen_.SetCursor(saved);
    screen_.Repaint();
    for (SDL_Event& e : forLoop_) SDL_PushEvent(&e);
    if (quit_) {
      SDL_Event q{};
      q.type = SDL_QUIT;
      SDL_PushEvent(&q);
    }
  }

 private:
  void Handle(const SDL_Event& e) {
    if (screen_.TakeFullScreenKey(e)) return;
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        cancel_();
        return;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          quit_ = true;
          cancel_();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          screen_.OnFocus(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
          forLoop_.push_back(e);
        }
        return;  // exposures: the loop repaints anyway
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        screen_.OnRenderReset(e.type == SDL_RENDER_DEVICE_RESET);
        return;
      case SDL_KEYDOWN:
        // A held Enter or Escape must not answer the next dialog as well.
        if (e.key.repeat && IsAnswerKey(e.key.keysym.sym)) return;
        break;
      default:
        break;
    }
    InputEvent input;
    if (!InputEventFromSdl(e, screen_, input)) return;
    input_(input);
    if (input.Type == InputEvent::Kind::KeyDown || input.Type == InputEvent::Kind::TextInput ||
        input.Type == InputEvent::Kind::MouseDown)
      nextBlink_ = SDL_GetTicks() + kCaretBlinkMs;
  }

  SdlScreen& screen_;
  SoundDevice* sound_;
  OverlayPainter paint_;
  std::function<void(const InputEvent&)> input_;
  std::function<bool()> closed_;
  std::function<void()> cancel_;
  std::function<void()> blink_;
  const TextField* field_;
  std::vector<SDL_Event> forLoop_;
  bool quit_ = false;
  uint32_t nextBlink_ = 0;
};

}  // namespace

void SdlDialogs::MessageBox(std::string_view text, std::string_view caption, MessageIcon icon, Closed closed) {
  const std::string t(text), c(caption);
  if (icon == MessageIcon::Error) std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
  if (!screen_.Window()) {
    // No game window (the display failed to start): the system's own box.
    const Uint32 flags = icon == MessageIcon::Error     ? SDL_MESSAGEBOX_ERROR
                         : icon == MessageIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                                        : SDL_MESSAGEBOX_INFORMATION;
    SDL_ShowSimpleMessageBox(flags, c.c_str(), t.c_str(), nullptr);
  } else {
    MessageBoxModel box(t, c, icon, DefaultTextRenderer());
    ModalLoop(
        screen_, sound_, [&box](Frame32& f) { box.Paint(f); }, [&box](const InputEvent& e) { box.HandleInput(e); },
        [&box] { return box.Closed(); }, [&box] { box.Close(); }, nullptr)
        .Run();
  }
  if (closed) closed();
}

void SdlDialogs::InputQuery(std::string_view title, std::string_view prompt, std::string value, Answered answered) {
  if (!screen_.Window()) {
    answered(std::nullopt);
    return;
  }
  InputBoxModel box(std::string(title), std::string(prompt), value, DefaultTextRenderer());
  box.ReadClipboard = [] {
    std::string text;
    if (char* clip = SDL_GetClipboardText()) {
      text = clip;
      SDL_free(clip);
    }
    return text;
  };
  const TextField field{box.EditBounds(), box.Text()};
  ModalLoop(
      screen_, sound_, [&box](Frame32& f) { box.Paint(f); }, [&box](const InputEvent& e) { box.HandleInput(e); },
      [&box] { return box.Closed(); }, [&box] { box.Cancel(); }, [&box] { box.ToggleCaret(); }, &field)
      .Run();
  answered(box.State() == InputBoxModel::Result::Ok ? std::optional<std::string>(box.Text()) : std::nullopt);
}

}  // namespace zevlon
