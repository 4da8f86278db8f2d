/*
 * Runs a helper program as a child process whose standard input and output are pipes held by the
 * test. The constructor builds the pipes, starts the child in the given folder and keeps only the
 * parent's ends. The other methods then work on the process handle or on those two ends, and the
 * destructor kills a child that is still running before it releases the handles.
 */
#include "windows/saver_process.h"

#include <stdexcept>
#include <vector>

#include "scores/windows/win32_files.h"

namespace zevlon::testing {
namespace {

// score_saver.exe beside the running test program.
std::wstring SaverPath() {
  std::vector<wchar_t> self(MAX_PATH * 4);
  const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
  std::wstring path(self.data(), length);
  // Keeps the last separator, so the program's name can be appended directly.
  path.erase(path.find_last_of(L"\\/") + 1);
  return path + WidePath(ZEVLON_SCORE_SAVER);
}

void CloseIfOpen(HANDLE& handle) {
  // Null and INVALID_HANDLE_VALUE both count as closed. Resetting the handle lets the destructor
  // run after CloseInput without closing it twice.
  if (handle != INVALID_HANDLE_VALUE && handle != nullptr) CloseHandle(handle);
  handle = INVALID_HANDLE_VALUE;
}

}  // namespace

SaverProcess::SaverProcess(const std::string& folder, const std::string& arguments) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE childInput = nullptr, childOutput = nullptr;
  if (!CreatePipe(&childInput, &input_, &inherit, 0) || !CreatePipe(&output_, &childOutput, &inherit, 0)) {
    throw std::runtime_error("cannot make the saver's pipes");
  }
  // Only the child's ends are inherited.
  SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = childInput;
  startup.hStdOutput = childOutput;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  const std::wstring program = SaverPath();
  // The quotes keep a path with spaces as one argument. The string is not const because
  // CreateProcessW may write into the command line buffer.
  std::wstring commandLine = L"\"" + program + L"\" " + WidePath(arguments);
  const std::wstring directory = WidePath(folder);
  const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      directory.c_str(), &startup, &process_);
  // While this process held the write end of the child's output, Read would block after the
  // child's exit instead of reporting the end.
  CloseHandle(childInput);
  CloseHandle(childOutput);
  if (!started) {
    throw std::runtime_error("cannot start the saver: error " + std::to_string(GetLastError()));
  }
}

SaverProcess::~SaverProcess() {
  if (process_.hProcess != nullptr) {
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) Terminate();
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
  }
  CloseIfOpen(input_);
  CloseIfOpen(output_);
}

char SaverProcess::Read() {
  char c = 0;
  DWORD got = 0;
  if (!ReadFile(output_, &c, 1, &got, nullptr) || got != 1) return 0;
  return c;
}

void SaverProcess::CloseInput() { CloseIfOpen(input_); }

void SaverProcess::Terminate() {
  TerminateProcess(process_.hProcess, 9);
  // TerminateProcess only starts the ending, so the wait makes sure the process is gone before the
  // test looks at its files.
  WaitForSingleObject(process_.hProcess, INFINITE);
}

DWORD SaverProcess::Wait() {
  WaitForSingleObject(process_.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

}  // namespace zevlon::testing
