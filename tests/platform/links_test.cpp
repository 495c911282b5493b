// Where paths lead through symbolic links, and the system's causes in words.
#include "platform/file/links.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/file/whole_file.h"
#include "support/temp_folder.h"
#include "support/unprivileged_child.h"

namespace ssq {
namespace {

namespace fs = std::filesystem;

// Runs in another working folder and comes back, so that no link is read relative to the start.
class InFolder {
 public:
  // Reads the current working folder into back_ before switching, so the destructor can go back to
  // it.
  explicit InFolder(const fs::path& folder) : back_(fs::current_path()) { fs::current_path(folder); }
  // Going back on scope exit keeps the start folder for later cases and tests, even after a failed
  // EXPECT.
  ~InFolder() { fs::current_path(back_); }

 private:
  // The working folder in use when the object was made.
  fs::path back_;
};

// Where a path leads when a link on the way leads to something missing; empty otherwise.
std::string missingTarget(const std::string& path) {
  // ReachOf walks the path once, and the kind decides whether its target is reported.
  const PathReach r = ReachOf(path);
  // Only LeadsNowhere gives a target. Reached paths and loops give "", which is why "links in a
  // circle" expects an empty missing target.
  return r.kind == PathReach::LeadsNowhere ? r.target : std::string();
}

TEST(FollowLinks, FollowsEveryLinkFromTheFolderThatHoldsIt) {
  testing::TempFolder t{"links"};
  // canonical follows any link in the temp folder's own path, so paths built from root already
  // look like what FollowLinks returns.
  const fs::path root = fs::canonical(t.path());
  for (const char* folder : {"program/data", "elsewhere/deeper", "cwd", "usb"})
    fs::create_directories(root / folder);
  std::ofstream(root / "elsewhere/real.db") << "x";
  const fs::path data = root / "program/data";
  // The link text is taken from program/data, the link's own folder: ../../ climbs to root, giving
  // root/elsewhere/real.db.
  fs::create_symlink("../../elsewhere/real.db", data / "relative.db");
  fs::create_symlink("deeper/step2", root / "elsewhere/step1");
  fs::create_symlink("../real.db", root / "elsewhere/deeper/step2");
  // chain.db leads to elsewhere/step1, then to deeper/step2, then ../real.db from deeper, ending
  // at elsewhere/real.db. Each hop is read from the folder of the link that holds it.
  fs::create_symlink("../../elsewhere/step1", data / "chain.db");
  fs::create_symlink(root / "elsewhere", root / "program/linked-folder");
  // mnt/usb is never created, so this absolute link dangles the way a link onto an unmounted disk
  // does.
  fs::create_symlink(root / "mnt/usb/ssq.db", data / "unmounted.db");
  // From program/data this leads to root/usb/gone.db. The usb folder exists but the file does not.
  fs::create_symlink("../../usb/gone.db", data / "moved-away.db");
  fs::create_symlink(root / "mnt/usb/data", root / "program/data-on-usb");
  // Two links pointing at each other, so no walk through them can end.
  fs::create_symlink("loop2.db", data / "loop1.db");
  fs::create_symlink("loop1.db", data / "loop2.db");
  struct Case {
    const char* name;
    fs::path path;
    std::string leadsTo;        // FollowLinks
    std::string missingTarget;  // where a link that leads to something missing leads
  };
  const std::string real = (root / "elsewhere/real.db").string();
  const Case cases[] = {
      {"a file without links", data / "../data/./plain.db", (data / "plain.db").string(), ""},
      {"a relative link", data / "relative.db", real, ""},
      {"a chain of relative links", data / "chain.db", real, ""},
      {"a linked folder", root / "program/linked-folder/real.db", real, ""},
      // ".." after a link steps out of where the link leads, not out of the link's own folder.
      {"a parent step after a linked folder", root / "program/linked-folder/../elsewhere/real.db", real, ""},
      {"a file missing in a linked folder", root / "program/linked-folder/none.db",
       (root / "elsewhere/none.db").string(), ""},
      {"a link to a disk that is not mounted", data / "unmounted.db", (root / "mnt/usb/ssq.db").string(),
       (root / "mnt/usb/ssq.db").string()},
      {"a relative link to a file moved away", data / "moved-away.db", (root / "usb/gone.db").string(),
       (root / "usb/gone.db").string()},
      {"a linked folder on a disk that is not mounted", root / "program/data-on-usb/ssq.db",
       (root / "mnt/usb/data/ssq.db").string(), (root / "mnt/usb/data/ssq.db").string()},
      {"links in a circle", data / "loop1.db", "", ""},
  };
  // Every case path is absolute, so all three working folders, "/" included, must give the same
  // answers.
  for (const fs::path& cwd : {root, root / "cwd", fs::path("/")}) {
    InFolder in(cwd);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " from " + cwd.string());
      EXPECT_EQ(FollowLinks(c.path.string()), c.leadsTo);
      EXPECT_EQ(missingTarget(c.path.string()), c.missingTarget);
    }
  }
  // A relative path is taken from the working folder, as the system takes it.
  InFolder in(data);
  // "chain.db" is taken from the working folder, program/data, and then followed like the absolute
  // form.
  EXPECT_EQ(FollowLinks("chain.db"), real);
  EXPECT_EQ(missingTarget("moved-away.db"), (root / "usb/gone.db").string());
}

// How far each way leads and what stops it, as a user without root sees it.
TEST(ReachOf, NamesWhatStopsTheWayAndWhetherALinkLiesOnIt) {
  testing::TempFolder t{"links"};
  const fs::path root = fs::canonical(t.path());
  for (const char* folder : {"program", "elsewhere/data", "closed/data"})
    fs::create_directories(root / folder);
  std::ofstream(root / "elsewhere/data/ssq.db") << "x";
  std::ofstream(root / "program/plain.db") << "x";
  fs::create_symlink("../elsewhere/data", root / "program/data");
  fs::create_symlink("../usb/data", root / "program/data-on-usb");
  fs::create_symlink("../closed/data", root / "program/data-closed");
  fs::create_symlink("loop.db", root / "elsewhere/data/loop.db");
  fs::create_symlink("../../elsewhere/data/ssq.db", root / "closed/data/ssq.db");
  testing::HandToUnprivileged(root.string());
  // With no permissions, a user without root cannot enter root/closed, so the link data-closed
  // fails there with EACCES. Root would pass this check.
  fs::permissions(root / "closed", fs::perms::none);
  const std::string r = root.string();
  struct Case {
    const char* name;
    std::string path;
    // The order matches the PackFields call below. The kinds are 0 for an existing file, 1 for
    // only the last name missing, 2 for a folder missing behind a link, and 3 for a system refusal
    // carried in err.
    std::vector<std::string> reach;  // kind, err, target, closed folder, linked, shown
  };
  // shown() adds the fully-followed target only when linked is set and a target exists. The
  // looping link is linked but has no target, so it shows the bare path.
  const Case cases[] = {
      {"a file without links",
       r + "/program/plain.db",
       {"0", "0", r + "/program/plain.db", "", "0", r + "/program/plain.db"}},
      {"a file missing without links",
       r + "/program/none.db",
       {"1", "0", r + "/program/none.db", "", "0", r + "/program/none.db"}},
      {"a file in a linked folder",
       r + "/program/data/ssq.db",
       {"0", "0", r + "/elsewhere/data/ssq.db", "", "1",
        r + "/program/data/ssq.db（它指向 " + r + "/elsewhere/data/ssq.db）"}},
      {"a file missing in a linked folder",
       r + "/program/data/none.db",
       {"1", "0", r + "/elsewhere/data/none.db", "", "1",
        r + "/program/data/none.db（它指向 " + r + "/elsewhere/data/none.db）"}},
      {"a linked folder on a disk that is not mounted",
       r + "/program/data-on-usb/ssq.db",
       {"2", "0", r + "/usb/data/ssq.db", "", "1",
        r + "/program/data-on-usb/ssq.db（它指向 " + r + "/usb/data/ssq.db）"}},
      {"a link to itself in a linked folder",
       r + "/program/data/loop.db",
       {"3", std::to_string(ELOOP), "", "", "1", r + "/program/data/loop.db"}},
      {"a file in place of a folder",
       r + "/program/plain.db/ssq.db",
       {"3", std::to_string(ENOTDIR), r + "/program/plain.db/ssq.db", "", "0",
        r + "/program/plain.db/ssq.db"}},
      {"a linked folder inside a folder the user may not enter",
       r + "/program/data-closed/ssq.db",
       {"3", std::to_string(EACCES), r + "/closed/data/ssq.db", r + "/closed", "1",
        r + "/program/data-closed/ssq.db（它指向 " + r + "/closed/data/ssq.db）"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lambda runs as a user without root, so its results come back as one packed string and
    // are unpacked for the comparison.
    const std::string got = testing::RunUnprivileged([&] {
      const PathReach reach = ReachOf(c.path);
      return testing::PackFields({std::to_string(reach.kind), std::to_string(reach.err), reach.target,
                                  reach.closedFolder, reach.linked ? "1" : "0", reach.shown()});
    });
    EXPECT_EQ(testing::UnpackFields(got), c.reach);
  }
  // Permissions are given back so the temp folder's tree can be removed.
  fs::permissions(root / "closed", fs::perms(0755));
}

// The walk gives up where the system does: a chain of 40 links leads on, one of 41 is too many.
TEST(ReachOf, StopsAtAsManyLinksAsTheSystem) {
  testing::TempFolder t{"links"};
  const fs::path root = fs::canonical(t.path());
  std::ofstream(root / "end.db") << "x";
  fs::create_symlink("end.db", root / "link1");
  // Link n points at link n-1, so linkN passes through N links before reaching end.db. For
  // example, link40 needs 40.
  for (int n = 2; n <= 41; ++n)
    fs::create_symlink("link" + std::to_string(n - 1), root / ("link" + std::to_string(n)));
  for (int n : {40, 41}) {
    SCOPED_TRACE(n);
    const std::string path = (root / ("link" + std::to_string(n))).string();
    struct stat st {};
    // The kernel is asked directly, so the expectation below compares ReachOf with the system's
    // own limit rather than a number of its own.
    const bool systemFollows = ::stat(path.c_str(), &st) == 0;
    EXPECT_EQ(systemFollows, n == 40);
    const PathReach reach = ReachOf(path);
    EXPECT_EQ(reach.kind, systemFollows ? PathReach::Reached : PathReach::Unreachable);
    EXPECT_EQ(reach.err, systemFollows ? 0 : ELOOP);
    // A walk refused with ELOOP reports no target.
    EXPECT_EQ(reach.target, systemFollows ? (root / "end.db").string() : "");
  }
}

TEST(ErrorCause, NamesTheSystemsCausesInWords) {
  // EPERM shares the words of EACCES and EDQUOT those of ENOSPC. A cause without words of its own,
  // like EXDEV, falls back to "系统错误", its number and the system's text.
  const std::pair<int, const char*> causes[] = {
      {EACCES, "当前用户没有权限"},
      {EPERM, "当前用户没有权限"},
      {ENOENT, "文件或文件夹不存在"},
      {EISDIR, "该位置是一个文件夹，不是文件"},
      {ENOTDIR, "路径中有一项不是文件夹"},
      {EROFS, "磁盘是只读的"},
      {ENOSPC, "磁盘已满"},
      {EDQUOT, "磁盘已满"},
      {ELOOP, "经过的符号链接太多，或者链接绕成了圈"},
      {EIO, "磁盘读写出错"},
      {EFBIG, "文件超过了系统允许的大小"},
      {ENAMETOOLONG, "路径太长"},
      {ENOMEM, "内存不足"},
      {EXDEV, "系统错误 18：Invalid cross-device link"},
  };
  // The errno is streamed so that a failing line names which cause differs.
  for (const auto& [err, words] : causes) EXPECT_EQ(ErrorCause(err), words) << err;
}

}  // namespace
}  // namespace ssq
