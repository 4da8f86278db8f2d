#include "system/sdl_dialogs.h"

#include <SDL.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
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

  // Takes the screen over: the arrow, text input, the dialog's first picture.
  void Open() {
    savedCursor_ = screen_.GetCursor();
    screen_.SetCursor(Cursor::Default);
    screen_.SetLevelPlaying(false);
    textInputWasOn_ = SDL_IsTextInputActive();
    SDL_StartTextInput();
    if (field_) screen_.ShowTextField(field_);
    nextBlink_ = SDL_GetTicks() + kCaretBlinkMs;
    screen_.RepaintWith(paint_);
  }

  // Handles what has come in, when mayWait after waiting for something to
  // come (or for the caret's next blink); blinks the caret when it is time,
  // and repaints: always when it waited, else only when something changed.
  void Round(bool mayWait) {
    SDL_Event e;
    bool got = false;
    if (mayWait) {
      int wait = -1;
      if (blink_) {
        const uint32_t now = SDL_GetTicks();
        wait = static_cast<int32_t>(nextBlink_ - now) > 0 ? static_cast<int>(nextBlink_ - now) : 0;
      }
      if (sound_) wait = RestBeforeWait(*sound_, wait);
      got = (wait < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, wait)) != 0;
    } else {
      if (sound_) RestBeforeWait(*sound_, -1);
      got = SDL_PollEvent(&e) != 0;
    }
    bool changed = got;
    if (got) {
      Handle(e);
      // Everything already waiting goes in before one repaint.
      while (!closed_() && SDL_PollEvent(&e)) Handle(e);
    }
    if (const uint32_t now = SDL_GetTicks(); blink_ && static_cast<int32_t>(now - nextBlink_) >= 0) {
      blink_();
      nextBlink_ += kCaretBlinkMs;
      // Rounds that stopped a while (a hidden page gets no frames) do not
      // make up for the blinks missed.
      if (static_cast<int32_t>(now - nextBlink_) >= 0) nextBlink_ = now + kCaretBlinkMs;
      changed = true;
    }
    if (!closed_() && (mayWait || changed)) screen_.RepaintWith(paint_);
  }

  bool Closed() const { return closed_(); }

  // Gives the screen back as it was, and posts again what the message loop
  // must still see.
  void Finish() {
    if (field_) screen_.ShowTextField(nullptr);
    if (!textInputWasOn_) SDL_StopTextInput();
    screen_.SetCursor(savedCursor_);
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
  Cursor savedCursor_ = Cursor::None;
  bool textInputWasOn_ = false;
};

}  // namespace

// A dialog on screen: its model, the loop that serves it, and what follows
// once it is answered.
struct SdlDialogs::OpenDialog {
  virtual ~OpenDialog() = default;
  virtual void Answer() = 0;
  std::unique_ptr<ModalLoop> loop;
};

namespace {

struct OpenMessageBox final : SdlDialogs::OpenDialog {
  OpenMessageBox(const std::string& text, const std::string& caption, MessageIcon icon, Dialogs::Closed then)
      : box(text, caption, icon, DefaultTextRenderer()), closed(std::move(then)) {}
  void Answer() override {
    if (closed) closed();
  }
  MessageBoxModel box;
  Dialogs::Closed closed;
};

struct OpenInputBox final : SdlDialogs::OpenDialog {
  OpenInputBox(std::string_view title, std::string_view prompt, const std::string& value, Dialogs::Answered then)
      : box(std::string(title), std::string(prompt), value, DefaultTextRenderer()), answered(std::move(then)) {}
  void Answer() override {
    answered(box.State() == InputBoxModel::Result::Ok ? std::optional<std::string>(box.Text()) : std::nullopt);
  }
  InputBoxModel box;
  TextField field;
  Dialogs::Answered answered;
};

}  // namespace

SdlDialogs::SdlDialogs(SdlScreen& screen, SoundDevice* sound, Modal modal)
    : screen_(screen), sound_(sound), modal_(modal) {}

SdlDialogs::~SdlDialogs() = default;

void SdlDialogs::Run(std::unique_ptr<OpenDialog> dialog) {
  dialog->loop->Open();
  if (modal_ == Modal::ServedByLoop) {
    open_.push_back(std::move(dialog));
    return;
  }
  while (!dialog->loop->Closed()) dialog->loop->Round(true);
  dialog->loop->Finish();
  dialog->Answer();
}

bool SdlDialogs::Serve() {
  if (open_.empty()) return false;
  ModalLoop& loop = *open_.back()->loop;
  loop.Round(false);
  if (loop.Closed()) {
    loop.Finish();
    const std::unique_ptr<OpenDialog> answered = std::move(open_.back());
    open_.pop_back();
    answered->Answer();
  }
  return true;
}

void SdlDialogs::MessageBox(std::string_view text, std::string_view caption, MessageIcon icon, Closed closed) {
  const std::string t(text), c(caption);
  if (icon == MessageIcon::Error) std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
  if (!screen_.Window()) {
    // No game window (the display failed to start): the system's own box.
    const Uint32 flags = icon == MessageIcon::Error     ? SDL_MESSAGEBOX_ERROR
                         : icon == MessageIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                                        : SDL_MESSAGEBOX_INFORMATION;
    SDL_ShowSimpleMessageBox(flags, c.c_str(), t.c_str(), nullptr);
    if (closed) closed();
    return;
  }
  auto dialog = std::make_unique<OpenMessageBox>(t, c, icon, std::move(closed));
  MessageBoxModel& box = dialog->box;
  dialog->loop = std::make_unique<ModalLoop>(
      screen_, sound_, [&box](Frame32& f) { box.Paint(f); }, [&box](const InputEvent& e) { box.HandleInput(e); },
      [&box] { return box.Closed(); }, [&box] { box.Close(); }, nullptr);
  Run(std::move(dialog));
}

void SdlDialogs::InputQuery(std::string_view title, std::string_view prompt, std::string value, Answered answered) {
  if (!screen_.Window()) {
    answered(std::nullopt);
    return;
  }
  auto dialog = std::make_unique<OpenInputBox>(title, prompt, value, std::move(answered));
  InputBoxModel& box = dialog->box;
  box.ReadClipboard = [] {
    std::string text;
    if (char* clip = SDL_GetClipboardText()) {
      text = clip;
      SDL_free(clip);
    }
    return text;
  };
  dialog->field = TextField{box.EditBounds(), box.Text()};
  dialog->loop = std::make_unique<ModalLoop>(
      screen_, sound_, [&box](Frame32& f) { box.Paint(f); }, [&box](const InputEvent& e) { box.HandleInput(e); },
      [&box] { return box.Closed(); }, [&box] { box.Cancel(); }, [&box] { box.ToggleCaret(); }, &dialog->field);
  Run(std::move(dialog));
}

}  // namespace zevlon
