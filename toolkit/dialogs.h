// Modal dialogs: the message box and the single-line text prompt. The game
// shows them through this interface, so tests can answer them from a script.
// What follows a dialog goes in its continuation, which runs once the player
// has answered: on the desktop before the call returns (the dialog runs its
// own message loop), in the page from a later browser frame (the call returns
// at once, and the game's loop serves the dialog meanwhile).
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zevlon {

enum class MessageIcon { Information, Warning, Error };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  using Closed = std::function<void()>;
  // The typed text on OK; nothing on Cancel or close.
  using Answered = std::function<void(std::optional<std::string> text)>;

  // Shows text with one OK button; closed, when given, runs once it is closed.
  virtual void MessageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                          Closed closed = nullptr) = 0;
  // Asks for one line of text (UTF-8, at most 255 characters), starting from
  // value, and passes the answer on.
  virtual void InputQuery(std::string_view title, std::string_view prompt, std::string value,
                          Answered answered) = 0;
};

// The application's title: the caption of the default error report.
inline constexpr std::string_view kApplicationTitle = "Zevlon 2";

// The text of the default error report: the error's message with a full stop
// added when its last character sorts after ".".
std::string ErrorReportText(std::string_view message);

// The default error report of an error that escaped a handler or a tick: a
// modal box with its text, the title as caption and the error icon.
void ShowErrorReport(Dialogs& dialogs, std::string_view title, const std::exception& error);

}  // namespace zevlon
