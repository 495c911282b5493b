// A file written whole through a link is written where the link leads, beside that file.
#include "platform/file/whole_file.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>

#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "support/unprivileged_child.h"

namespace ssq {
namespace {

namespace fs = std::filesystem;

// The names in a folder in order, a link marked with "@".
std::string namesIn(const fs::path& folder) {
  std::set<std::string> sorted;
  for (const auto& e : fs::directory_iterator(folder))
    sorted.insert(e.path().filename().string() + (e.is_symlink() ? "@" : ""));
  std::string names;
  for (const std::string& name : sorted) names += name + " ";
  return names;
}

// The link's target lies on another disk, a USB disk say: a new file made beside the link could not be
// renamed onto it, so it is made beside the target.
TEST(WriteWholeFile, ThroughALinkToAnotherDiskTheNewFileGoesBesideTheTarget) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
  testing::TempFolder root;
  const fs::path usb = root.path() / "usb", link = root.path() / "t.xls", target = usb / "t.xls";
  fs::create_directories(usb);
  fs::create_symlink("usb/t.xls", link);
  const std::string result = testing::RunWithOwnMounts([&]() -> std::string {
    if (::mount("kavmora-usb", usb.c_str(), "tmpfs", 0, "size=4m") != 0)
      return "skip: cannot mount a tmpfs: " + SystemErrorText(errno);
    std::ofstream(target, std::ios::binary) << "old";
    std::string err;
    const bool ok = WriteWholeFile(link.string(), "new bytes", err);
    const std::string fields =
        testing::PackFields({ok ? "written" : err, testing::FileBytes(target.string()), namesIn(usb)});
    ::umount2(usb.c_str(), MNT_DETACH);
    return fields;
  });
  if (result.rfind("skip: ", 0) == 0) GTEST_SKIP() << result;
  EXPECT_EQ(testing::UnpackFields(result), (std::vector<std::string>{"written", "new bytes", "t.xls "}));
  EXPECT_EQ(namesIn(root.path()), "t.xls@ usb ") << "the link stays, and nothing is left beside it";
  EXPECT_EQ(fs::read_symlink(link), "usb/t.xls");
}

}  // namespace
}  // namespace ssq
