// Starts a program and prints how many milliseconds pass until the middle of
// the X screen is no longer black: the game's first frame, as a player sees it.
// Usage: first_frame_probe PROGRAM [ARGS...]   (DISPLAY names the X server)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: first_frame_probe PROGRAM [ARGS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "first_frame_probe: no X display\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  XWindowAttributes screen;
  XGetWindowAttributes(display, root, &screen);
  const int side = 200, left = screen.width / 2 - side / 2, top = screen.height / 2 - side / 2;

  const auto started = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  auto elapsed = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  };
  int result = 1;
  while (elapsed() < 20000) {
    bool drawn = false;
    if (XImage* image = XGetImage(display, root, left, top, side, side, AllPlanes, ZPixmap)) {
      for (int y = 0; y < side && !drawn; y += 4)
        for (int x = 0; x < side && !drawn; x += 4) drawn = (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
      XDestroyImage(image);
    }
    if (drawn) {
      std::printf("%.0f\n", elapsed());
      result = 0;
      break;
    }
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      std::fprintf(stderr, "first_frame_probe: the program ended before drawing\n");
      XCloseDisplay(display);
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (result != 0) std::fprintf(stderr, "first_frame_probe: nothing drawn in 20 s\n");
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  return result;
}
