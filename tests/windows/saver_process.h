// The Windows tests' second copy of the game's score saving (score_saver.exe,
// beside the tests' program), started in a folder with its input and output
// piped to the test, and ended by the test at a moment of its choosing.
#pragma once

#include <windows.h>

#include <string>

namespace zevlon::testing {

class SaverProcess {
 public:
  // Starts score_saver with the arguments (one string, as on its command
  // line) in `folder`; throws std::runtime_error when it cannot.
  SaverProcess(const std::string& folder, const std::string& arguments);
  // Ends it if it still runs.
  ~SaverProcess();
  SaverProcess(const SaverProcess&) = delete;
  SaverProcess& operator=(const SaverProcess&) = delete;

  // The next character it writes; 0 when its output ends first.
  char Read();
  // Ends its input, which lets a holder of the lock go.
  void CloseInput();
  // Ends it at once, as the system ends a killed program.
  void Terminate();
  // Waits for its end and returns its exit code.
  DWORD Wait();

 private:
  PROCESS_INFORMATION process_{};
  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE output_ = INVALID_HANDLE_VALUE;
};

}  // namespace zevlon::testing
