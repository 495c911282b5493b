/*
 * Gives the running executable's folder from the /proc/self/exe link, or the working directory
 * when that link cannot be read; a non-empty folder set through SetProgramFolder wins instead.
 */
#include "platform/settings/program_folder.h"

#include <filesystem>

namespace ssq {

namespace {
std::string& overridden() {
  static std::string f;
  return f;
}
}  // namespace

std::string ProgramFolder() {
  if (!overridden().empty()) return overridden();
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path().string();
  return exe.parent_path().string();
}

void SetProgramFolder(const std::string& folder) {
  overridden() = folder;
}

}  // namespace ssq
