#include "support/unprivileged_child.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace ssq::testing {

namespace {

void sendAndClose(int fd, const std::string& bytes) {
  if (FILE* out = ::fdopen(fd, "w")) {
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
}

[[noreturn]] void runChild(int out, const std::function<std::string()>& job) {
  if (::geteuid() == 0 &&
      (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedId) != 0 || ::setuid(kUnprivilegedId) != 0)) {
    sendAndClose(out, "cannot become user 65534");
    ::_exit(2);
  }
  int status = 0;
  try {
    sendAndClose(out, job());
  } catch (const std::exception& e) {
    sendAndClose(out, e.what());
    status = 3;
  }
  // _exit: the child runs none of the parent's exit handlers (nor the leak check for its copy of them).
  ::_exit(status);
}

}  // namespace

std::string RunUnprivileged(const std::function<std::string()>& job) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    throw std::runtime_error("fork failed");
  }
  if (pid == 0) {
    ::close(fds[0]);
    runChild(fds[1], job);
  }
  ::close(fds[1]);
  std::string out;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("the unprivileged child failed: " + out);
  return out;
}

}  // namespace ssq::testing
