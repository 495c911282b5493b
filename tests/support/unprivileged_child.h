#pragma once
// File modes bind root only through another user: a job run in a child process that, under root, first
// becomes the unprivileged user 65534 (nobody), so that a mode 000 file is unreadable in CI as well.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ssq::testing {

inline constexpr unsigned kUnprivilegedId = 65534;

// Runs job in a forked child (as user and group 65534 when run as root) and returns the text it returned.
// Throws when the child cannot change its user, throws itself or dies.
std::string RunUnprivileged(const std::function<std::string()>& job);

// Runs job in a forked child as root (needs root) in a mount namespace of its own, where folder lies on
// a read-only disk. Throws when the child cannot set that up, throws itself or dies.
std::string RunOnReadOnlyDisk(const std::string& folder, const std::function<std::string()>& job);

// Runs job in a forked child as root in a mount namespace of its own, where folder is a new empty disk
// (tmpfs) of the given size. Throws ChildSetUpFailed when the system does not let it mount one.
std::string RunOnSmallDisk(const std::string& folder, std::size_t bytes,
                           const std::function<std::string()>& job);

// What a child's own set-up met, such as a mount that this system does not permit.
struct ChildSetUpFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Runs job in a forked child as root (needs root) in a mount namespace of its own, so that what it mounts
// ends with it. Throws when the child cannot set that up, throws itself or dies.
std::string RunWithOwnMounts(const std::function<std::string()>& job);

// Gives the folder and all it holds to the child's user, so that it may write there as an owner;
// nothing to do when not root.
void HandToUnprivileged(const std::string& folder);
// Gives one file to root, a user other than the child's; false when not root.
bool HandToRoot(const std::string& path);

// Several texts in the one text a job returns, and back.
std::string PackFields(const std::vector<std::string>& fields);
std::vector<std::string> UnpackFields(const std::string& packed);

}  // namespace ssq::testing
