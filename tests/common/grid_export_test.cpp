/*
 * Checks the Excel export of a grid. XlsExportPath completes a typed name. ExportGridAsXls takes
 * the name from the recording desktop's queued dialog answers, takes its reply to a replace
 * question from the queued answers, and reports through message boxes. The tests read the saved
 * file back cell by cell and list the temporary folder. They show that a refused or declined save
 * leaves every file, folder, FIFO and link as it was, that a save through a link writes the link's
 * target, and that a user without write rights is refused with the cause.
 */
#include "common/grid_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/recording_desktop.h"
#include "platform/grid/xls_writer.h"
#include "support/file_bytes.h"
#include "support/grid_fill.h"
#include "support/replace_question.h"
#include "support/temp_folder.h"
#include "support/unprivileged_child.h"
#include "support/xls_cells.h"

namespace ssq {
namespace {

TEST(XlsExportPath, AddsTheExtensionOnlyWhereItIsMissing) {
  const std::pair<std::string, std::string> cases[] = {
      {"trend", "trend.xls"},
      {"trend.xls", "trend.xls"},
      {"trend.XLS", "trend.XLS"},
      {"trend.Xls", "trend.Xls"},
      {"/tmp/a b/ylsx.xls", "/tmp/a b/ylsx.xls"},
      {"trend.xlsx", "trend.xlsx.xls"},
      {"trend.xls.bak", "trend.xls.bak.xls"},
      {"trendxls", "trendxls.xls"},
      {"结果.xl", "结果.xl.xls"},
  };
  for (const auto& [typed, saved] : cases) EXPECT_EQ(XlsExportPath(typed), saved) << typed;
}

class GridExport : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::FillGrid(grid, shown);
    grid.setFixedRows(1);
  }

  // Names of the folder's direct entries, sorted so that comparisons do not depend on directory
  // order.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  testing::TempFolder tmp{"grid-export"};
  const std::filesystem::path folder = tmp.path();
  RecordingDesktop d;
  Grid grid;
  // A header row, which SetUp makes fixed, and an empty cell that the round trip must keep.
  const testing::Rows shown = {{"公式编号", "出现次数"}, {"Q1B2", "12"}, {"Q3B5", ""}};
};

TEST_F(GridExport, SavesUnderTheChosenNameWithTheExtensionOnce) {
  // The last answer has blanks around it, and these are dropped before the name is completed.
  const std::pair<std::string, std::string> cases[] = {{(folder / "trend").string(), "trend.xls"},
                                                       {(folder / "trend.xls").string(), "trend.xls"},
                                                       {(folder / "ylsx.XLS").string(), "ylsx.XLS"},
                                                       {" " + (folder / "结果").string() + " ", "结果.xls"}};
  for (const auto& [answer, saved] : cases) {
    SCOPED_TRACE(answer);
    // A fresh folder for each case, so files() shows only what this save wrote.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    d.clear();
    d.dialogAnswers.push_back(answer);
    EXPECT_TRUE(ExportGridAsXls(grid));
    EXPECT_EQ(files(), std::vector<std::string>{saved});
    EXPECT_EQ(testing::ReadXlsCells(folder / saved), shown);
    ASSERT_EQ(d.boxes.size(), 1u);
    EXPECT_EQ(d.boxes[0].text, "保存成功！");
    EXPECT_EQ(d.boxes[0].title, "提示");
    EXPECT_EQ(d.boxes[0].icon, MsgIcon::Information);
  }
}

// The name written is the one with ".xls" completed: an existing file there is replaced only after a
// question, also when the name was typed without the extension.
TEST_F(GridExport, AnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
  const std::string path = (folder / "trend.xls").string();
  // These nineteen bytes are written before each case, so a declined replace can be checked byte
  // for byte.
  const std::string old = "nineteen bytes old.";
  struct Case {
    std::string typed;
    MsgResult answer;
    bool saved;
    std::string told;
  } cases[] = {
      {(folder / "trend").string(), MsgResult::No, false, "没有保存，原有的文件保持不变：" + path},
      {(folder / "trend.xls").string(), MsgResult::No, false, "没有保存，原有的文件保持不变：" + path},
      {(folder / "trend").string(), MsgResult::Yes, true, "保存成功！"},
      {(folder / "trend.xls").string(), MsgResult::Yes, true, "保存成功！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed + (c.saved ? " yes" : " no"));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << old;
    d.clear();
    d.dialogAnswers.push_back(c.typed);
    // The queued answer replies to the replace question, which ExpectReplaceQuestion checks
    // against the completed path even when .xls was not typed.
    d.answers = {c.answer};
    EXPECT_EQ(ExportGridAsXls(grid), c.saved);
    ASSERT_EQ(d.boxes.size(), 2u);
    testing::ExpectReplaceQuestion(d.boxes[0], path);
    EXPECT_EQ(d.boxes[1].text, c.told);
    EXPECT_EQ(d.boxes[1].title, "提示");
    if (c.saved)
      EXPECT_EQ(testing::ReadXlsCells(path), shown);
    else
      EXPECT_EQ(testing::FileBytes(path), old) << "the old file byte for byte";
    // Only trend.xls stays in the folder, whether the save was taken or declined.
    EXPECT_EQ(files(), std::vector<std::string>{"trend.xls"});
  }
}

TEST_F(GridExport, ACancelledOrBlankNameSavesNothingAndSaysNothing) {
  // Two blank answers come first, then an empty queue, which the export takes as a cancelled
  // dialog.
  d.dialogAnswers = {"", "   "};
  EXPECT_FALSE(ExportGridAsXls(grid));
  EXPECT_FALSE(ExportGridAsXls(grid));
  EXPECT_FALSE(ExportGridAsXls(grid)) << "no answer left: the dialog was cancelled";
  EXPECT_TRUE(d.boxes.empty());
  EXPECT_TRUE(files().empty());
}

// One message for every failure: the file and why, in Chinese, after "保存失败！".
TEST_F(GridExport, AFileThatCannotBeWrittenIsNamedWithTheReason) {
  // Fixtures for each way a write can fail: a plain file to walk through, a folder at a .xls name,
  // a link to a FIFO, a link to the plain file used as a folder, and a link to a folder.
  std::ofstream(folder / "plain") << "a file, not a folder";
  std::filesystem::create_directory(folder / "box.xls");
  // A link to a device (/dev/null, say) is refused like this one; a failure here replaces only a FIFO.
  std::filesystem::create_symlink("pipe.xls", folder / "linked.xls");
  std::filesystem::create_symlink("plain", folder / "out");
  std::filesystem::create_symlink("box.xls", folder / "shelf.xls");
  ASSERT_EQ(mkfifo((folder / "pipe.xls").c_str(), 0644), 0);
  Grid wide;
  wide.setRows(1);
  // One column past kXlsMaxCols; files() below shows that no wide.xls is left behind.
  wide.setCols(kXlsMaxCols + 1);
  struct Case {
    const Grid* grid;
    std::string typed, message;
  } cases[] = {
      {&grid, (folder / "missing" / "trend").string(),
       "保存失败！无法写入文件: " + (folder / "missing" / "trend.xls").string() + "（文件或文件夹不存在）"},
      {&grid, (folder / "plain" / "ylsx.xls").string(),
       "保存失败！无法写入文件: " + (folder / "plain" / "ylsx.xls").string() + "（路径中有一项不是文件夹）"},
      {&grid, (folder / "box").string(),
       "保存失败！无法写入文件: " + (folder / "box.xls").string() + "（该位置是一个文件夹，不是文件）"},
      {&grid, (folder / "linked").string(),
       "保存失败！无法写入文件: " + (folder / "linked.xls").string() + "（它指向 " +
           (folder / "pipe.xls").string() + "，那里是一个命名管道（FIFO），不是文件）"},
      {&grid, (folder / "out" / "t").string(),
       "保存失败！无法写入文件: " + (folder / "out" / "t.xls").string() + "（路径中的 " +
           (folder / "plain").string() + " 是一个文件，不是文件夹）"},
      {&grid, (folder / "shelf").string(),
       "保存失败！无法写入文件: " + (folder / "shelf.xls").string() + "（它指向 " +
           (folder / "box.xls").string() + "，那里是一个文件夹，不是文件）"},
      {&grid, (folder / "pipe").string(),
       "保存失败！无法写入文件: " + (folder / "pipe.xls").string() +
           "（该位置是一个命名管道（FIFO），不是文件）"},
      {&wide, (folder / "wide").string(),
       "保存失败！无法写入文件: " + (folder / "wide.xls").string() +
           "（表格超出 Excel 工作表的大小，最多 65536 行、256 列）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    d.clear();
    d.dialogAnswers.push_back(c.typed);
    // Each message names the completed path and, where a link or a step of the path is at fault,
    // the place it resolves to.
    EXPECT_FALSE(ExportGridAsXls(*c.grid));
    ASSERT_EQ(d.boxes.size(), 1u);
    EXPECT_EQ(d.boxes[0].text, c.message);
    EXPECT_EQ(d.boxes[0].title, "提示");
  }
  EXPECT_EQ(files(),
            (std::vector<std::string>{"box.xls", "linked.xls", "out", "pipe.xls", "plain", "shelf.xls"}))
      << "nothing written";
  // The folder, FIFO and link at the refused names are left as they were.
  EXPECT_TRUE(std::filesystem::is_empty(folder / "box.xls"));
  EXPECT_TRUE(std::filesystem::is_fifo(folder / "pipe.xls"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "linked.xls"));
}

namespace fs = std::filesystem;

// A name typed into the save dialog that a link stands at, or leads through.
struct LinkedName {
  const char* name;
  std::function<void(const fs::path& folder)> make;  // makes the links
  // typed is what the user enters, path is the completed name the messages show, and target is the
  // file the links resolve to.
  std::string typed, path, target;                   // below the folder
};

// Through every link the file they lead to is written, beside it, and each link stays as it was.
TEST_F(GridExport, ASaveThroughALinkWritesWhereItLeadsAndTheLinkStays) {
  // A relative link at the name, a chain whose last link is absolute, and a link standing for a
  // folder in the path.
  const LinkedName names[] = {
      {"a link at the name", [](const fs::path& f) { fs::create_symlink("usb/t.xls", f / "t.xls"); }, "t",
       "t.xls", "usb/t.xls"},
      {"a link to a link",
       [](const fs::path& f) {
         fs::create_symlink("step.xls", f / "t.xls");
         // For this chain the question names usb/t.xls, where the last link leads, not step.xls.
         fs::create_symlink(f / "usb/t.xls", f / "step.xls");
       },
       "t.xls", "t.xls", "usb/t.xls"},
      {"a linked folder", [](const fs::path& f) { fs::create_symlink("usb", f / "out"); }, "out/t",
       "out/t.xls", "usb/t.xls"},
  };
  const std::string old = "the file on the disk";
  for (const LinkedName& n : names) {
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
      SCOPED_TRACE(std::string(n.name) + (answer == MsgResult::Yes ? ", yes" : ", no"));
      fs::remove_all(folder);
      fs::create_directories(folder / "usb");
      // The target exists with known bytes, so both the question and an unchanged file after No
      // can be checked.
      std::ofstream(folder / "usb/t.xls", std::ios::binary) << old;
      n.make(folder);
      const std::vector<std::string> before = files();
      const std::string path = (folder / n.path).string(), target = (folder / n.target).string();
      // Messages show the completed name, followed by the resolved target in brackets.
      const std::string shownName = path + "（它指向 " + target + "）";
      d.clear();
      d.dialogAnswers.push_back((folder / n.typed).string());
      d.answers = {answer};
      EXPECT_EQ(ExportGridAsXls(grid), answer == MsgResult::Yes);
      ASSERT_EQ(d.boxes.size(), 2u);
      testing::ExpectReplaceQuestion(d.boxes[0], shownName);
      if (answer == MsgResult::Yes) {
        EXPECT_EQ(d.boxes[1].text, "保存成功！");
        EXPECT_EQ(testing::ReadXlsCells(target), shown);
      } else {
        EXPECT_EQ(d.boxes[1].text, "没有保存，原有的文件保持不变：" + shownName);
        EXPECT_EQ(testing::FileBytes(target), old);
      }
      // In the folder case the link that must stay is out, not the file path through it.
      EXPECT_TRUE(fs::is_symlink(n.typed == std::string("out/t") ? folder / "out" : fs::path(path)));
      EXPECT_EQ(files(), before) << "every link stays, and no file is left beside one";
      // The target folder still holds t.xls alone, so no temporary or renamed file is left there.
      EXPECT_EQ(fs::directory_iterator(folder / "usb")->path().filename(), "t.xls");
      EXPECT_EQ(std::distance(fs::directory_iterator(folder / "usb"), fs::directory_iterator()), 1);
    }
  }
}

// A link to a disk that is not there, or to a file that is not, is refused by name without a question,
// and nothing is created.
TEST_F(GridExport, ALinkThatLeadsNowhereIsRefusedAndNothingIsCreated) {
  // A dangling relative link, an absolute link into a folder that does not exist, and a folder
  // link to such a folder.
  const LinkedName names[] = {
      {"a link to a missing file", [](const fs::path& f) { fs::create_symlink("usb/gone.xls", f / "t.xls"); },
       "t", "t.xls", "usb/gone.xls"},
      {"a link to a disk that is not mounted",
       [](const fs::path& f) { fs::create_symlink(f / "nodisk/t.xls", f / "t.xls"); }, "t.xls", "t.xls",
       "nodisk/t.xls"},
      {"a linked folder on a disk that is not mounted",
       [](const fs::path& f) { fs::create_symlink("nodisk", f / "out"); }, "out/t", "out/t.xls",
       "nodisk/t.xls"},
  };
  for (const LinkedName& n : names) {
    SCOPED_TRACE(n.name);
    fs::remove_all(folder);
    fs::create_directories(folder / "usb");
    n.make(folder);
    const std::vector<std::string> before = files();
    d.clear();
    d.dialogAnswers.push_back((folder / n.typed).string());
    EXPECT_FALSE(ExportGridAsXls(grid));
    // Only the refusal is shown; no replace question is asked.
    EXPECT_EQ(d.texts(), std::vector<std::string>{"保存失败！无法写入文件: " + (folder / n.path).string() +
                                                  "（它指向 " + (folder / n.target).string() +
                                                  "，这个链接指向的文件不在那里，没有新建任何文件）"});
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(fs::is_empty(folder / "usb"));
    EXPECT_FALSE(fs::exists(folder / "nodisk"));
  }
}

// Root may write any file, so the save runs as another user: a file that user may not write is refused
// with the cause in Chinese, at its own name and through a link, and stays as it was.
TEST_F(GridExport, AFileTheUserMayNotWriteIsRefusedWithTheCause) {
  fs::create_directories(folder / "usb");
  const std::string old = "someone else's file";
  for (const fs::path& file : {folder / "t.xls", folder / "usb/u.xls"}) {
    std::ofstream(file, std::ios::binary) << old;
  }
  fs::create_symlink("usb/u.xls", folder / "link.xls");
  // After HandToUnprivileged takes the folder, each file passes through HandToRoot and is given
  // read-only permissions for owner, group and others, so the child run below finds the files
  // present but not writable.
  testing::HandToUnprivileged(folder.string());
  for (const fs::path& file : {folder / "t.xls", folder / "usb/u.xls"}) {
    testing::HandToRoot(file.string());
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  const std::string t = (folder / "t.xls").string(), link = (folder / "link.xls").string();
  const std::string target = (folder / "usb/u.xls").string();
  const struct {
    std::string typed, shownName, path;
  } cases[] = {{t, t, t}, {link, link + "（它指向 " + target + "）", link}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The child answers Yes to the replace question, so the refusal comes from the write itself;
    // its recorded texts come back packed into fields.
    const std::vector<std::string> texts = testing::UnpackFields(testing::RunUnprivileged([&] {
      RecordingDesktop child;
      child.dialogAnswers.push_back(c.typed);
      child.answers = {MsgResult::Yes};
      ExportGridAsXls(grid);
      return testing::PackFields(child.texts());
    }));
    // Through the link, the failure names the link itself, while the question also names its
    // target.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"文件已经存在：" + c.shownName + "\n要替换它吗？",
                                        "保存失败！无法写入文件: " + c.path + "（当前用户没有权限）"}));
  }
  // Both files keep their bytes, and no file is left beside them, either in the folder or in usb.
  EXPECT_EQ(testing::FileBytes(t), old);
  EXPECT_EQ(testing::FileBytes(target), old);
  EXPECT_EQ(files(), (std::vector<std::string>{"link.xls", "t.xls", "usb"})) << "nothing left beside them";
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "usb"), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace ssq
