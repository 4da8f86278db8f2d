/*
 * Runs a function in a forked child, as the unprivileged player when the tests are root, and
 * brings its outcome back through the exit status. The child reserves two codes above 250 for its
 * own failures. Wait turns the status into body's result or a negative value, which
 * DescribeChildResult puts into words.
 */
#include "support/player_process.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace zevlon::testing {
namespace {

constexpr int kCouldNotBecomePlayer = 251;
constexpr int kThrew = 252;

// In the child: drop every privilege for good before acting.
bool BecomePlayer() {
  if (!ChildrenChangeUser()) return true;
  // The user goes last: once setuid has given up root, the groups can no longer be changed.
  return setgroups(0, nullptr) == 0 && setgid(kPlayerGid) == 0 && setuid(kPlayerUid) == 0 && getuid() == kPlayerUid;
}

bool WriteWhole(const char* path, std::string_view text) {
  const int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // Written in one call, because the kernel accepts an id map only once.
  const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return ok;
}

}  // namespace

bool EnterOwnMountNamespace() {
  if (geteuid() == 0) {
    if (unshare(CLONE_NEWNS) != 0) return false;
  } else {
    // Read before unshare, since in a new user namespace without a map these calls no longer
    // return the outer ids.
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    // Without privilege, the kernel allows writing gid_map only after setgroups is denied, hence
    // the order below.
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    // Our own user as root of the new namespace, so files can still be made.
    if (!WriteWhole("/proc/self/setgroups", "deny") ||
        !WriteWhole("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteWhole("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
      return false;
    }
  }
  // Mounts made from here on stay in this namespace.
  return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool ChildrenChangeUser() { return geteuid() == 0; }

void GiveToPlayer(const std::string& path) {
  if (ChildrenChangeUser() && lchown(path.c_str(), kPlayerUid, kPlayerGid) != 0) {
    throw std::runtime_error("lchown " + path + ": " + std::strerror(errno));
  }
}

void MakePlayerFolder(const std::string& path, mode_t mode) {
  if (mkdir(path.c_str(), 0700) != 0) throw std::runtime_error("mkdir " + path + ": " + std::strerror(errno));
  GiveToPlayer(path);
  // mkdir's mode is cut by the umask, so the exact mode is set here.
  if (chmod(path.c_str(), mode) != 0) throw std::runtime_error("chmod " + path + ": " + std::strerror(errno));
}

PlayerProcess::PlayerProcess(const std::function<int()>& body, bool asPlayer) {
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  // The parent leaves here; the rest runs in the child and ends in _exit.
  if (pid_ > 0) return;
  int result = kCouldNotBecomePlayer;
  if (!asPlayer || BecomePlayer()) {
    try {
      // An exit status carries 8 bits: -1 becomes 255, is above 250, and so is reported as kThrew,
      // which Wait returns as -1002.
      result = body() & 0xFF;
      if (result > 250) result = kThrew;
    } catch (...) {
      result = kThrew;
    }
  }
  _exit(result);  // no test framework teardown in the child
}

PlayerProcess::~PlayerProcess() {
  if (pid_ > 0) Kill();
}

int PlayerProcess::Wait() {
  if (pid_ <= 0) return -1001;
  int status = 0;
  pid_t got;
  // A signal handled by the test can interrupt the wait, which then starts again.
  do {
    got = waitpid(pid_, &status, 0);
  } while (got < 0 && errno == EINTR);
  // The child is reaped and its pid may be reused, so it is forgotten: the destructor sends no
  // signal, and a second Wait returns -1001.
  pid_ = -1;
  if (got < 0) return -1001;
  // A child ended by SIGKILL gives -9.
  if (WIFSIGNALED(status)) return -WTERMSIG(status);
  const int code = WEXITSTATUS(status);
  if (code == kCouldNotBecomePlayer) return -1000;
  if (code == kThrew) return -1002;
  return code;
}

void PlayerProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  Wait();
}

int RunAsPlayer(const std::function<int()>& body) { return PlayerProcess(body).Wait(); }

int RunAsTest(const std::function<int()>& body) { return PlayerProcess(body, false).Wait(); }

std::string DescribeChildResult(int result) {
  if (result == -1000) return "the child could not become the unprivileged player";
  if (result == -1001) return "the child could not be waited for";
  if (result == -1002) return "the child threw an unexpected exception";
  if (result < 0) return "the child died of signal " + std::to_string(-result);
  return "the child returned " + std::to_string(result);
}

}  // namespace zevlon::testing
