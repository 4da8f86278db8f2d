// Test tool: asks an X window to close as a window manager would, by sending
// it WM_DELETE_WINDOW. Usage: x_close_window WINDOW_ID
#include "x_tool.h"

int main(int argc, char** argv) {
  Display* display = nullptr;
  Window window = 0;
  if (const int status = OpenToolWindow(argc, argv, "x_close_window", display, window)) return status;
  SendWmProtocol(display, window, XInternAtom(display, "WM_DELETE_WINDOW", False), CurrentTime);
  XFlush(display);
  XCloseDisplay(display);
  return 0;
}
