// Forked children that act as an ordinary player would: as the unprivileged
// user 65534 when the tests run as root (as they do in CI), so that folder and
// file permissions apply; as the tests' own user otherwise.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace zevlon::testing {

inline constexpr uid_t kPlayerUid = 65534;
inline constexpr gid_t kPlayerGid = 65534;

// Whether the children run as another user than the test, which then owns
// the "other user's" files of a shared folder.
bool ChildrenChangeUser();

// Makes a folder the player owns and may write, with the given mode.
void MakePlayerFolder(const std::string& path, mode_t mode = 0755);
// Hands a file or folder to the player (when the children change user).
void GiveToPlayer(const std::string& path);

// A child running `body` as the player; the child exits with body's result
// (0-250). Killed on destruction if still running.
class PlayerProcess {
 public:
  explicit PlayerProcess(const std::function<int()>& body) : PlayerProcess(body, true) {}
  ~PlayerProcess();
  PlayerProcess(const PlayerProcess&) = delete;
  PlayerProcess& operator=(const PlayerProcess&) = delete;

  // Waits for the end: body's result, or a negative value when the child was
  // killed (minus the signal), could not become the player (-1000) or threw.
  int Wait();
  // SIGKILL, then waits.
  void Kill();
  pid_t Pid() const { return pid_; }

 protected:
  PlayerProcess(const std::function<int()>& body, bool asPlayer);

 private:
  friend int RunAsTest(const std::function<int()>& body);
  pid_t pid_ = -1;
};

// Runs body in a PlayerProcess and waits for its result.
int RunAsPlayer(const std::function<int()>& body);

// Runs body in a child that keeps the test's own user, for set-ups only a
// privileged process can make (a small file system of its own); same results.
int RunAsTest(const std::function<int()>& body);

// In a child: gives it a mount namespace of its own (through a user
// namespace when not root), where it may mount a small file system that no
// one else sees. False when the system does not allow it.
bool EnterOwnMountNamespace();

// What a negative result of Wait means, for failure messages.
std::string DescribeChildResult(int result);

}  // namespace zevlon::testing
