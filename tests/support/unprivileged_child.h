#pragma once
// File modes bind root only through another user: a job run in a child process that, under root, first
// becomes the unprivileged user 65534 (nobody), so that a mode 000 file is unreadable in CI as well.
#include <functional>
#include <string>

namespace ssq::testing {

inline constexpr unsigned kUnprivilegedId = 65534;

// Runs job in a forked child (as user and group 65534 when run as root) and returns the text it returned.
// Throws when the child cannot change its user, throws itself or dies.
std::string RunUnprivileged(const std::function<std::string()>& job);

}  // namespace ssq::testing
