#include "common/text_procs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/desktop/recording_desktop.h"
#include "platform/text/encoding.h"
#include "support/file_size_limit.h"
#include "support/random_texts.h"
#include "support/temp_folder.h"

namespace ssq {
namespace {

TEST(Regex, CountMatchReplace) {
  EXPECT_EQ(RegexMatchAll(R"(\d+)", "a1b22"), "1{tembrok}22{tembrok}");
  EXPECT_EQ(RegexMatchAll(R"(\d+)", "abc"), "");
  EXPECT_EQ(RegexCount("ab", "Ab aB"), 2);
  EXPECT_EQ(RegexCount("红", "红球红"), 2);
  EXPECT_EQ(RegexReplace("[ ]{1,}", "a   b  c", " "), "a b c");
  EXPECT_EQ(RegexReplace("x", "abc", "y"), "abc");
  EXPECT_EQ(RegexReplace(R"((\d)-(\d))", "1-2", "$2-$1"), "2-1");
  EXPECT_THROW(RegexCount("(", "x"), std::invalid_argument);
}

using testing::RandomTexts;

TEST(GreedySpan, CutsWhatTheGreedyPatternMatches) {
  const struct {
    const char* text;
    const char* span;
  } cases[] = {
      {"x一等奖5注元/注二等奖y二等奖z", "一等奖5注元/注二等奖y二等奖"},  // to the last 二等奖
      {"一等奖一等奖元/注二等奖", "一等奖一等奖元/注二等奖"},            // from the first 一等奖
      {"一等奖二等奖元/注", ""},                                         // 元/注 after the last 二等奖
      {"一等奖元/注", ""},
      {"元/注二等奖", ""},
      {"一等奖元/注二等奖", "一等奖元/注二等奖"},
  };
  for (const auto& c : cases) EXPECT_EQ(GreedySpan("一等奖", "元/注", "二等奖", c.text), c.span) << c.text;
  // The same as the pattern on every mix of its marks and other text.
  for (const std::string& t :
       RandomTexts({"一等奖", "元/注", "二等奖", "元", "/", "注", "等", "x", "\n"}, 3000, 7)) {
    const std::string byPattern = RegexMatchAll(R"(一等奖([\s\S]*)元\/注([\s\S]*)二等奖)", t);
    EXPECT_EQ(GreedySpan("一等奖", "元/注", "二等奖", t) + (byPattern.empty() ? "" : "{tembrok}"), byPattern)
        << t;
  }
}

TEST(ReplaceSpreadParts, ReplacesWhatThePatternMatchesOnEachLine) {
  const std::vector<std::string> parts{"当", "前", "期", "："};
  const struct {
    const char* text;
    const char* replaced;
  } cases[] = {
      {"当 前 期：24001", "当前期：24001"},
      {"当前期：24001", "当前期：24001"},
      {"x当当前期：：y", "x当前期：y"},                   // from the first 当 to the last ：
      {"当前期：1\n当 前期：2", "当前期：1\n当前期：2"},  // each line on its own
      {"当前\n期：", "当前\n期："},                       // not across a line feed
      {"当前期当前期当前期", "当前期当前期当前期"},       // no colon
      {"：期前当", "：期前当"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplaceSpreadParts(c.text, parts, "当前期："), c.replaced) << c.text;
  for (const std::string& t : RandomTexts({"当", "前", "期", "：", "当前期", " ", "x", "\n", "\r"}, 3000, 11))
    EXPECT_EQ(ReplaceSpreadParts(t, parts, "当前期："),
              RegexReplace("当(.+)?前(.+)?期(.+)?：", t, "当前期："))
        << t;
}

// Marks made of digits, '.' and ':' among blanks and digit runs, where marks overlap one another.
const std::vector<std::string> kDigitPieces{"1", "11", "111", "2", ".", ":", "\t", " ", "\n", "\r", "x"};

TEST(GreedySpan, CutsWhatThePatternCutsAtOverlappingMarks) {
  const struct {
    const char* first;
    const char* middle;
    const char* last;
    const char* pattern;
  } marks[] = {
      {"1", ".", ":", R"(1[\s\S]*\.[\s\S]*:)"},
      {"11", "1", "11", R"(11[\s\S]*1[\s\S]*11)"},  // the middle inside either end's mark
      {"1", "11", "1", R"(1[\s\S]*11[\s\S]*1)"},
      {":", "\t", ":", R"(:[\s\S]*\t[\s\S]*:)"},
  };
  const struct {
    const char* text;
    const char* span;
  } borders[] = {
      {"1.:", "1.:"},      // the marks touching
      {"1:.", ""},         // the middle after the last end
      {"1.:.:", "1.:.:"},  // to the last end
      {"\t1\t.\t:\t", "1\t.\t:"},
      {".:1", ""},
  };
  for (const auto& b : borders) EXPECT_EQ(GreedySpan("1", ".", ":", b.text), b.span) << b.text;
  EXPECT_EQ(GreedySpan("11", "1", "11", "1111"), "") << "five marked bytes do not fit in four";
  EXPECT_EQ(GreedySpan("11", "1", "11", "11111"), "11111");
  for (const auto& m : marks)
    for (const std::string& t : RandomTexts(kDigitPieces, 3000, 31)) {
      const std::string byPattern = RegexMatchAll(m.pattern, t);
      EXPECT_EQ(GreedySpan(m.first, m.middle, m.last, t) + (byPattern.empty() ? "" : "{tembrok}"), byPattern)
          << m.pattern << " on " << t;
    }
}

TEST(ReplaceSpreadParts, ReplacesWhatThePatternReplacesAtOverlappingParts) {
  const struct {
    std::vector<std::string> parts;
    const char* pattern;
  } spreads[] = {
      {{"1", ".", ":"}, R"(1(.+)?\.(.+)?:)"},
      {{"1", "1"}, "1(.+)?1"},  // the same part at both ends
      {{"11", "1"}, "11(.+)?1"},
      {{"1", "11", "1"}, "1(.+)?11(.+)?1"},
      {{"\t", ":"}, "\\t(.+)?:"},
  };
  const struct {
    const char* text;
    const char* replaced;
  } borders[] = {
      {"1.:", "#"},          // the parts touching
      {"x1\t.\r:x", "x#x"},  // tab and carriage return are no line breaks
      {"1.\n:", "1.\n:"},    // a line feed is
      {"1.:1.:", "#"},       // one match to the line's last colon
      {"1.:\n1.:", "#\n#"},  // one match on each line
      {":.1", ":.1"},        // the parts out of order
      {"1.", "1."},          // the last part missing
      {"", ""},              // no text
      {"\n", "\n"},          // an empty line on each side of the line feed
  };
  for (const auto& b : borders)
    EXPECT_EQ(ReplaceSpreadParts(b.text, {"1", ".", ":"}, "#"), b.replaced) << b.text;
  EXPECT_EQ(ReplaceSpreadParts("111", {"11", "1"}, "#"), "#");
  EXPECT_EQ(ReplaceSpreadParts("11", {"11", "1"}, "#"), "11") << "the parts may not share a byte";
  for (const auto& s : spreads)
    for (const std::string& t : RandomTexts(kDigitPieces, 3000, 37))
      EXPECT_EQ(ReplaceSpreadParts(t, s.parts, "#"), RegexReplace(s.pattern, t, "#"))
          << s.pattern << " on " << t;
}

TEST(TextBetween, CutsOrShowsPositions) {
  RecordingDesktop d;
  EXPECT_EQ(TextBetween("<b>", "</b>", "x<b>中文</b>y"), "中文");
  EXPECT_TRUE(d.boxes.empty());
  struct Case {
    const char* start;
    const char* end;
    const char* text;
    const char* message;
  };
  const Case cases[] = {{"<b>", "</b>", "ab<b>cd", "ab<b>cd错误!开始标记位置为:6结束标志位置为:0"},
                        {"<b>", "</b>", "<b></b>", "<b></b>错误!开始标记位置为:4结束标志位置为:4"},
                        {"<x>", "</b>", "ab", "ab错误!开始标记位置为:0结束标志位置为:0"},
                        {"中", "中", "中中文", "中中文错误!开始标记位置为:2结束标志位置为:2"}};
  for (const auto& c : cases) {
    d.clear();
    EXPECT_EQ(TextBetween(c.start, c.end, c.text), "");
    ASSERT_EQ(d.boxes.size(), 1u);
    EXPECT_EQ(d.boxes[0].text, c.message);
    EXPECT_EQ(d.boxes[0].title, "") << "the program's own name";
    EXPECT_EQ(d.boxes[0].icon, MsgIcon::None);
    d.clear();
    EXPECT_EQ(CutBetween(c.start, c.end, c.text), "");
    EXPECT_TRUE(d.boxes.empty()) << "a cut of a web page shows nothing";
  }
  EXPECT_EQ(CutBetween("<b>", "</b>", "x<b>中文</b>y"), "中文");
}

TEST(Excerpt, CutsLongTextsAtACharacter) {
  EXPECT_EQ(Excerpt("04O75", 20), "04O75");
  EXPECT_EQ(Excerpt("中文网页内容", 4), "中文网页…");
  EXPECT_EQ(Excerpt("abcd", 4), "abcd");
  // Any bytes give a short, valid text.
  EXPECT_EQ(Excerpt(std::string(5000, '\xA0'), 3), "\uFFFD\uFFFD\uFFFD…");
  EXPECT_EQ(Excerpt("04\xFF", 20), "04\uFFFD");
  EXPECT_EQ(Excerpt("\xE4\xB8\xAD\xE6\x96", 1), "中…");
}

TEST(ErrorReason, DropsThePagesTagsAndKeepsOtherText) {
  struct Case {
    std::string what, reason;
  };
  const Case cases[] = {
      // Tags of pages.
      {"<html><b>页面</b>\n  无法解析</html>", "页面 无法解析"},
      {"<!DOCTYPE html><HTML><Head><title>404 Not Found</title></head><body>", "404 Not Found"},
      {"前<!-- 注释 a>b -->后", "前 后"},
      {"<?xml version=\"1.0\" encoding=\"GBK\"?><html>错误</html>", "错误"},
      {"<?xml version='1.0' note=\"a>b\"?>文", "文"},
      {"第一行<br/>第二行<br />第三行<BR>完", "第一行 第二行 第三行 完"},
      {"<p class=err id='m1' hidden>服务器忙</p>", "服务器忙"},
      {"<a href=\"x.asp?a>1&b=2\" title='c>d'>链接</a>", "链接"},
      {"<td width=100 align=center >值</td >", "值"},
      {"</div   >尾", "尾"},
      // Names that end at a digit, as on a web server's own error page.
      {"<center><h1>502 Bad Gateway</h1></center><hr>nginx", "502 Bad Gateway nginx"},
      {"<H2 class=t>标题</H2 ><h6>小</h6>", "标题 小"},
      // Comparisons in formulas stay.
      {"公式 a<b 与 c>d 出错", "公式 a<b 与 c>d 出错"},
      {"公式 a1<a2 or a3>a4 出错", "公式 a1<a2 or a3>a4 出错"},
      {"if x<y and y>z", "if x<y and y>z"},
      {"a<b", "a<b"},
      {"a < b > c", "a < b > c"},
      {"1<2>0", "1<2>0"},
      {"int(a1)<=a2 >= 3", "int(a1)<=a2 >= 3"},
      // A "<" never closed, or a tag broken off.
      {"页面 <div class=\"x", "页面 <div class=\"x"},
      {"<br", "<br"},
      {"<!-- 注释没有结束", "<!-- 注释没有结束"},
      // Comments opened again and again end at the first close; without one they stay text.
      {"<!--<!--<!-- a -->尾<!--b-->完", "尾 完"},
      {"<!--<!--<!--", "<!--<!--<!--"},
      {"前<!--a-->中<!--<!--b", "前 中<!--<!--b"},
      {"<b 与 c>d", "<b 与 c>d"},
      {"<p class=\"a\"b>x", "<p class=\"a\"b>x"},
      {"<p =x>y", "<p =x>y"},
      {"<p a=>y", "<p a=>y"},
      {"<p <b>x</b>", "<p x"},
      {"<!x a<b 与 c>d", "<!x a<b 与 c>d"},
      {"a</b 与 c>d", "a</b 与 c>d"},
      // A comment closes after its opening "<!--": "<!-->" and "<!--->" open one that never closes.
      {"<!-->x", "<!-->x"},
      {"<!--->x", "<!--->x"},
      {"<!---->x", "x"},
      // "<!" and "<?" start a tag only before a letter; a quote left open never ends one.
      {"a<?= b ?>c", "a<?= b ?>c"},
      {"<!DOCTYPE \"x>y", "<!DOCTYPE \"x>y"},
      // Closing tags need a name, of any element; opening tags one of a page.
      {"1</2>0", "1</2>0"},
      {"a</>b", "a</>b"},
      {"a</ >b", "a</ >b"},
      {"</o:p>文", "文"},
      {"<foo>x</foo>", "<foo>x"},
      // Attribute values: an unquoted one ends before "=", a quoted one may hold ">" but must close.
      {"<p a=b=c>x", "<p a=b=c>x"},
      {"<p a='x>y", "<p a='x>y"},
      {"<p a = 'x>y' >z", "z"},
      // Broken bytes are replaced before the tags go.
      {"\xFF<b>x</b>", "\uFFFD x"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorReason(c.what, 200), c.reason) << c.what;
  EXPECT_EQ(ErrorReason("<b>页面内容很长</b>", 4), "页面内容…");
}

TEST(WriteTextFile, WritesWholeFileOrReportsFailure) {
  RecordingDesktop d;
  testing::TempFolder tmp{"write-text"};
  const std::string path = (tmp.path() / "write_test.dmgs").string();
  ASSERT_TRUE(WriteTextFile(path, "第一行\r\n(a1+a2) mod 33"));
  ASSERT_TRUE(WriteTextFile(path, "短"));
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(bytes, FromUtf8("短", "GB18030")) << "replaced, in the files' code page";
  std::string back;
  ASSERT_TRUE(ReadTextFile(path, back));
  EXPECT_EQ(back, "短");

  EXPECT_FALSE(WriteTextFile("/nonexistent-folder/x.dmgs", "x"));
  EXPECT_EQ(d.texts(),
            std::vector<std::string>{"写入文件时出错！/nonexistent-folder/x.dmgs（文件或文件夹不存在）"});
}

TEST(WriteTextFile, FailedWriteKeepsTheEarlierFile) {
  RecordingDesktop d;
  testing::TempFolder tmp{"keep-text"};
  const std::filesystem::path& folder = tmp.path();
  const std::string path = (folder / "formulas.dmgs").string();
  ASSERT_TRUE(WriteTextFile(path, "a1+1\r\na2*2\r\n\r\n"));
  bool written = true;
  {
    FileSizeLimit limit(4096);  // the disk fills up half-way
    written = WriteTextFile(path, std::string(6000, '1') + "\r\n");
  }
  EXPECT_FALSE(written);
  std::string back;
  ASSERT_TRUE(ReadTextFile(path, back));
  EXPECT_EQ(back, "a1+1\r\na2*2\r\n\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no partial file left";
  EXPECT_EQ(d.texts(), std::vector<std::string>{"写入文件时出错！" + path + "（文件超过了系统允许的大小）"});
}

// The file's mode: a new file as the process's mask allows, a replaced one keeps its own; a file that
// happens to stand at the writer's temporary name is not overwritten.
TEST(WriteTextFile, SetsTheModeAndLeavesOtherFilesAlone) {
  RecordingDesktop d;
  testing::TempFolder tmp{"mode-text"};
  const std::string path = (tmp.path() / "new.dmgs").string();
  const auto modeOf = [](const std::string& p) {
    return std::filesystem::status(p).permissions() & std::filesystem::perms::mask;
  };
  using std::filesystem::perms;
  const mode_t oldMask = ::umask(022);
  EXPECT_TRUE(WriteTextFile(path, "a1"));
  EXPECT_EQ(modeOf(path), perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
  ::umask(0);
  const std::string open = (tmp.path() / "open.dmgs").string();
  EXPECT_TRUE(WriteTextFile(open, "a1"));
  EXPECT_EQ(modeOf(open), perms::owner_read | perms::owner_write | perms::group_read | perms::group_write |
                              perms::others_read | perms::others_write);
  ::umask(oldMask);

  std::filesystem::permissions(path, perms::owner_read | perms::owner_write | perms::group_read);
  EXPECT_TRUE(WriteTextFile(path, "a2"));
  EXPECT_EQ(modeOf(path), perms::owner_read | perms::owner_write | perms::group_read) << "kept on replace";
  std::string back;
  ASSERT_TRUE(ReadTextFile(path, back));
  EXPECT_EQ(back, "a2");

  const std::string other = path + "." + std::to_string(::getpid()) + "-0.tmp";
  { std::ofstream(other, std::ios::binary) << "not the writer's"; }
  EXPECT_TRUE(WriteTextFile(path, "a3"));
  ASSERT_TRUE(ReadTextFile(path, back));
  EXPECT_EQ(back, "a3");
  std::ifstream in(other, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "not the writer's");
  EXPECT_TRUE(d.boxes.empty());
}

TEST(ShowFileDialog, ReturnsChoiceOrEmpty) {
  RecordingDesktop d;
  d.dialogAnswers.push_back("/tmp/a.xls");
  EXPECT_EQ(ShowFileDialog(true, "保存", "Excel|*.xls", " "), "/tmp/a.xls");
  EXPECT_EQ(ShowFileDialog(false, "打开", "公式|*.dmgs", ""), "");
  EXPECT_EQ(d.dialogTitles, (std::vector<std::string>{"保存", "打开"}));
}

}  // namespace
}  // namespace ssq
