/*
 * Runs test jobs in forked children that first change their user or their mounts, and carries each
 * job's text back over a pipe. The child runs a set-up step, then the job, writes one text and
 * exits with 0, with 2 for a failed set-up or 3 for a thrown job. The parent reads to end of file,
 * reaps the child, and turns its status into a return value or an exception.
 */
#include "support/unprivileged_child.h"

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "platform/file/whole_file.h"

namespace ssq::testing {

namespace {

void sendAndClose(int fd, const std::string& bytes) {
  // fdopen hands the descriptor to the stream, so fclose closes it too. The parent needs that
  // close to see end of file.
  if (FILE* out = ::fdopen(fd, "w")) {
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
}

// The child's own set-up before its job; the empty text when it went well, else what failed.
using Prepare = std::function<std::string()>;

[[noreturn]] void runChild(int out, const Prepare& prepare, const std::function<std::string()>& job) {
  // Status 2 marks a failed set-up, which the parent raises as ChildSetUpFailed.
  if (const std::string failed = prepare(); !failed.empty()) {
    sendAndClose(out, failed);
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

std::string runInChild(const Prepare& prepare, const std::function<std::string()>& job) {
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
    runChild(fds[1], prepare, job);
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
  // Reaping only after all the reads lets a child write more than the pipe buffer holds without
  // blocking forever.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 2) throw ChildSetUpFailed(out);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the child failed: " + out);
  return out;
}

}  // namespace

std::string RunUnprivileged(const std::function<std::string()>& job) {
  return runInChild(
      [] {
        // Groups are dropped and the group is set before the user, since once no longer root the
        // process cannot change them.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedId) != 0 ||
                                 ::setuid(kUnprivilegedId) != 0))
          return std::string("cannot become user 65534");
        return std::string();
      },
      job);
}

namespace {

// Gives the child a mount namespace of its own: mounts made there stay there and end with it.
std::string ownMounts() {
  if (::unshare(CLONE_NEWNS) != 0) return "unshare failed: " + SystemErrorText(errno);
  // The mounts are made private, recursively, so that mounts made later in the child do not
  // propagate back to the parent's namespace.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return "cannot make the mounts private: " + SystemErrorText(errno);
  return {};
}

}  // namespace

std::string RunWithOwnMounts(const std::function<std::string()>& job) {
  return runInChild(ownMounts, job);
}

std::string RunOnReadOnlyDisk(const std::string& folder, const std::function<std::string()>& job) {
  return runInChild(
      [&] {
        if (std::string failed = ownMounts(); !failed.empty()) return failed;
        // A read-only bind takes two steps: bind the folder onto itself, then remount that bind
        // read-only.
        if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
          return "cannot mount " + folder + " read-only: " + SystemErrorText(errno);
        return std::string();
      },
      job);
}

std::string RunOnSmallDisk(const std::string& folder, std::size_t bytes,
                           const std::function<std::string()>& job) {
  return runInChild(
      [&] {
        if (std::string failed = ownMounts(); !failed.empty()) return failed;
        const std::string size = "size=" + std::to_string(bytes);
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0)
          return "cannot mount a small disk at " + folder + ": " + SystemErrorText(errno);
        return std::string();
      },
      job);
}

void HandToUnprivileged(const std::string& folder) {
  if (::geteuid() != 0) return;
  const auto give = [](const std::filesystem::path& p) {
    if (::lchown(p.c_str(), kUnprivilegedId, kUnprivilegedId) != 0)
      throw std::runtime_error("cannot hand over " + p.string());
  };
  give(folder);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) give(entry.path());
}

bool HandToRoot(const std::string& path) {
  return ::geteuid() == 0 && ::lchown(path.c_str(), 0, 0) == 0;
}

std::string PackFields(const std::vector<std::string>& fields) {
  std::string out;
  // Each field is written as its length, a colon and its bytes, so fields may hold colons: {"a:b",
  // ""} becomes "3:a:b0:".
  for (const std::string& f : fields) out += std::to_string(f.size()) + ":" + f;
  return out;
}

std::vector<std::string> UnpackFields(const std::string& packed) {
  std::vector<std::string> fields;
  for (std::size_t at = 0; at < packed.size();) {
    const std::size_t colon = packed.find(':', at);
    // The field is taken by its length rather than searched for, so colons inside it are skipped.
    const std::size_t size = std::stoul(packed.substr(at, colon - at));
    fields.push_back(packed.substr(colon + 1, size));
    at = colon + 1 + size;
  }
  return fields;
}

}  // namespace ssq::testing
