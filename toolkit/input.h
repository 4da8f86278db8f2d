// Input as the window receives it, already in the 640 x 480 picture's pixels.
#pragma once

#include <cstdint>
#include <string>

namespace zevlon {

enum class MouseButton { Left, Right, Middle };

// Virtual key codes of the keys the game and its controls look at.
enum Key : int {
  VK_BACK = 8,
  VK_TAB = 9,
  VK_RETURN = 13,
  VK_SHIFT = 16,
  VK_ESCAPE = 27,
  VK_SPACE = 32,
  VK_END = 35,
  VK_HOME = 36,
  VK_LEFT = 37,
  VK_UP = 38,
  VK_RIGHT = 39,
  VK_DOWN = 40,
  VK_DELETE = 46,
  VK_OTHER = 0xFF,  // any key without a code of its own here
};

struct InputEvent {
  enum class Kind { MouseDown, MouseUp, MouseMove, KeyDown, TextInput };
  Kind Type = Kind::MouseMove;
  MouseButton Button = MouseButton::Left;
  int X = 0;
  int Y = 0;
  int KeyCode = 0;
  bool Shift = false;
  bool Ctrl = false;
  bool Repeat = false;  // KeyDown: an auto-repeat of a key held down
  std::string Text;  // UTF-8, for TextInput
};

}  // namespace zevlon
