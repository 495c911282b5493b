/*
 * Checks the grid saver's .xls output at two levels: the cells a reader gets back must equal the
 * grid's texts, and the container and its workbook records must be laid out as a reader expects.
 * checkedWorkbookStream walks the container's header, allocation tables and directory to pull out
 * the "Workbook" stream. xlsRecords splits that stream into records for the flag checks at the
 * end. The fixture gives each test its own temporary folder, and expectRoundTrip bundles the save,
 * the container check and the read-back. Tests cover empty, long, large and over-limit grids,
 * failed writes and replacing a file.
 */
#include "platform/grid/xls_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/file_size_limit.h"
#include "support/temp_folder.h"
#include "support/xls_cells.h"

namespace ssq {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Reads four bytes at the offset as a little-endian number, last byte first: bytes 01 02 03 04
// give 0x04030201. Unlike at16 it does no bounds check, so callers must keep offsets inside the
// string.
std::uint32_t at32(const std::string& d, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(d[at + i]);
  return v;
}

// Follows the container's allocation tables the way a reader does and checks that the "Workbook" stream
// lies in ordinary sectors (at or above the mini-stream cutoff), in one chain of the right length, every
// table sector marked as such. Returns the stream.
std::string checkedWorkbookStream(const std::string& file) {
  constexpr std::uint32_t kEnd = 0xFFFFFFFE, kFatSect = 0xFFFFFFFD, kDifSect = 0xFFFFFFFC;
  std::ifstream in(file, std::ios::binary);
  const std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(d.size() % 512, 0u);
  EXPECT_EQ(d.substr(0, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
  EXPECT_EQ(at32(d, 28) >> 16, 9u);  // 512-byte sectors
  // The mini-stream cutoff. The workbook stream is later required to be at least this size.
  EXPECT_EQ(at32(d, 56), 4096u);
  // The container is a 512-byte header followed by whole 512-byte sectors, so sector id N starts
  // at byte 512 + N × 512 (id 0 at 512). The sector count excludes the header.
  auto sector = [&](std::uint32_t id) { return d.substr(512 + std::size_t{id} * 512, 512); };
  const std::size_t sectors = d.size() / 512 - 1;

  std::vector<std::uint32_t> fatIds, difIds;
  const std::uint32_t numFat = at32(d, 44);
  // The header itself lists at most 109 allocation-table sector ids, from byte 76 up to its end at
  // 512. Any more come from extension sectors.
  for (std::uint32_t i = 0; i < numFat && i < 109; ++i) fatIds.push_back(at32(d, 76 + 4 * i));
  // Extension sectors form their own chain, with the first id at byte 68 and the count at byte 72.
  // Each holds 127 table ids, plus the id of the next extension sector in its last four bytes.
  for (std::uint32_t dif = at32(d, 68), n = 0; n < at32(d, 72); ++n) {
    difIds.push_back(dif);
    const std::string s = sector(dif);
    for (int i = 0; i < 127 && fatIds.size() < numFat; ++i) fatIds.push_back(at32(s, 4 * i));
    dif = at32(s, 508);
  }
  EXPECT_EQ(fatIds.size(), numFat);
  std::vector<std::uint32_t> fat;
  for (std::uint32_t id : fatIds) {
    const std::string s = sector(id);
    // Each table sector gives 128 four-byte entries, and entry N names the sector that follows
    // sector N.
    for (int i = 0; i < 128; ++i) fat.push_back(at32(s, 4 * i));
  }
  // The table must have an entry for every sector in the file; entries past the end are allowed as
  // padding.
  EXPECT_GE(fat.size(), sectors);
  // Sectors that hold the table or its extension must be marked with the reserved values, not
  // handed to a stream.
  for (std::uint32_t id : fatIds) EXPECT_EQ(fat.at(id), kFatSect);
  for (std::uint32_t id : difIds) EXPECT_EQ(fat.at(id), kDifSect);

  auto chain = [&](std::uint32_t start) {
    std::string out;
    std::set<std::uint32_t> seen;
    // Follows next-sector links until the end mark. An id beyond the file, or one seen twice,
    // stops the walk with a failure, so a damaged table can neither loop forever nor read outside
    // the data.
    for (std::uint32_t id = start; id != kEnd; id = fat.at(id)) {
      if (id >= sectors || !seen.insert(id).second) {
        ADD_FAILURE() << "broken chain at " << id;
        break;
      }
      out += sector(id);
    }
    return out;
  };
  // The directory's chain starts at the sector named at byte 48. It is read whole, then scanned in
  // 128-byte entries.
  const std::string dir = chain(at32(d, 48));
  const std::string name("W\0o\0r\0k\0b\0o\0o\0k\0", 16);
  for (std::size_t e = 0; e + 128 <= dir.size(); e += 128) {
    // An entry matches only on its 16-byte UTF-16LE name and on type byte 66 being 2, so an entry
    // with the same name but another type is skipped.
    if (dir.compare(e, 16, name) != 0 || dir[e + 66] != 2) continue;
    const std::uint32_t size = at32(dir, e + 120);
    EXPECT_GE(size, 4096u) << "a smaller stream would belong in the mini stream";
    std::string stream = chain(at32(dir, e + 116));
    // The chain holds whole sectors: a 5000-byte stream needs (5000 + 511) / 512 = 10 sectors,
    // 5120 bytes, and resize then drops the 120 padding bytes.
    EXPECT_EQ(stream.size(), (size + 511) / 512 * 512);
    stream.resize(size);
    EXPECT_EQ(stream.substr(0, 2), std::string("\x09\x08", 2));  // the workbook starts with its BOF
    return stream;
  }
  ADD_FAILURE() << "no Workbook stream";
  return {};
}

class XlsWriter : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  // Gives rows × cols texts, fixed rows and empty cells included, the shape the reader is compared
  // against.
  static Rows texts(const Grid& g) {
    Rows out(static_cast<std::size_t>(g.rows()));
    for (int r = 0; r < g.rows(); ++r)
      for (int c = 0; c < g.cols(); ++c) out[static_cast<std::size_t>(r)].push_back(g.textMatrix(r, c));
    return out;
  }

  // Checks, in order, that the save succeeded with no message, that the container holds a
  // well-formed Workbook stream, and that a reader gets back exactly the grid's texts. The ASSERT
  // stops the test before it reads a file that was never written.
  void expectRoundTrip(const Grid& g, const std::string& name) {
    std::string err;
    ASSERT_TRUE(SaveGrid(g, path(name), err)) << err;
    EXPECT_TRUE(err.empty());
    EXPECT_FALSE(checkedWorkbookStream(path(name)).empty());
    EXPECT_EQ(testing::ReadXlsCells(path(name)), texts(g));
  }

  // tmp_ is declared before folder_, and members initialise in declaration order, so the folder
  // exists when folder_ copies its path.
  testing::TempFolder tmp_{"xls_writer"};
  const std::filesystem::path folder_ = tmp_.path();
};

TEST_F(XlsWriter, SmallGridWithHeadersChineseAndHiddenColumn) {
  Grid g;
  g.setRows(4);
  g.setCols(5);
  g.setFixedRows(2);
  g.setFixedCols(2);
  const Rows cells = {{"开奖号码区", "开奖号码区", "第一组胆码", "第一组胆码", "命中"},
                      {"期号", "开奖号码", "1", "2", ""},
                      {"03001", "01,02,03,04,05,06", "07", "", "√"},
                      {"", "2003002期推荐胆码", "", "33", "×"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) g.setTextMatrix(r, c, cells[r][c]);
  // Hiding, widths, heights and colour are set so the file carries them, but only texts are
  // compared here. The hidden column's cells must still read back.
  g.setColHidden(3, true);
  g.setColWidth(1, 1880);
  g.setRowHeight(0, 400);
  g.setCellBackColor(2, 2, rgb(215, 133, 110));
  expectRoundTrip(g, "small.xls");
}

// A default grid and a 3 × 2 grid with no text must both save and read back as their texts.
TEST_F(XlsWriter, EmptyGridGivesAnEmptySheet) {
  Grid g;
  expectRoundTrip(g, "empty.xls");
  Grid blank;
  blank.setRows(3);
  blank.setCols(2);
  expectRoundTrip(blank, "blank.xls");
}

TEST_F(XlsWriter, LargeGridSpansManySectorsAndStringRecords) {
  // Distinct texts make the string table run over many continuation records.
  Grid g;
  Grid::UpdateBatch batch(g);
  g.setRows(3000);
  g.setCols(10);
  g.setFixedRows(1);
  for (int r = 0; r < 3000; ++r)
    for (int c = 0; c < 10; ++c)
      if ((r + c) % 7 != 0) g.setTextMatrix(r, c, (c % 2 ? "第" : "") + std::to_string(r * 10 + c));
  expectRoundTrip(g, "large.xls");
}

TEST_F(XlsWriter, LongTextsSplitAcrossStringRecords) {
  // Texts longer than one record, and lengths that leave every possible remainder at a record's end.
  Grid g;
  g.setRows(40);
  g.setCols(3);
  std::string han;
  for (int i = 0; i < 6000; ++i) han += i % 2 ? "码" : "红";
  for (int r = 0; r < 40; ++r) {
    // Column 0 holds runs of one letter, from 1000 bytes long at row 0 to 2443 at row 39.
    g.setTextMatrix(r, 0, std::string(1000 + r * 37, static_cast<char>('a' + r % 26)));
    // Each of the two characters is three bytes in UTF-8, so a length of 3 × (r × 101 % 5000 + 1)
    // always cuts on a character boundary. Row 1 takes 102 characters and row 39 takes 3940.
    g.setTextMatrix(r, 1, han.substr(0, 3 * (r * 101 % 5000 + 1)));
    g.setTextMatrix(r, 2, r % 3 ? std::to_string(r) : "");
  }
  expectRoundTrip(g, "long.xls");
}

TEST_F(XlsWriter, GridNeedingMoreFatSectorsThanTheHeaderLists) {
  // Over 109 allocation-table sectors (about 7 MB) need extension sectors.
  Grid g;
  Grid::UpdateBatch batch(g);
  g.setRows(2400);
  // 2400 rows at the widest column count allowed, each cell holding a value from 1 to 33.
  g.setCols(kXlsMaxCols);
  for (int r = 0; r < g.rows(); ++r)
    for (int c = 0; c < g.cols(); ++c) g.setTextMatrix(r, c, std::to_string((r + c) % 33 + 1));
  std::string err;
  ASSERT_TRUE(SaveGrid(g, path("huge.xls"), err)) << err;
  // The 109 header-listed table sectors map 109 × 128 sectors of 512 bytes, 7,143,424 bytes in
  // all. A stream larger than that can only be reached through extension sectors.
  EXPECT_GT(checkedWorkbookStream(path("huge.xls")).size(), 109u * 128u * 512u);
  EXPECT_EQ(testing::ReadXlsCells(path("huge.xls")), texts(g));
}

TEST_F(XlsWriter, RefusesWhatItCannotWrite) {
  Grid wide;
  wide.setRows(2);
  wide.setCols(kXlsMaxCols + 1);
  std::string err;
  // One column past kXlsMaxCols is refused before any file appears, and the message names the
  // file.
  EXPECT_FALSE(SaveGrid(wide, path("wide.xls"), err));
  EXPECT_NE(err.find("wide.xls"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(path("wide.xls")));

  Grid g;
  g.setRows(1);
  g.setCols(1);
  err.clear();
  // A path into a folder that does not exist fails, and the message still names the file.
  EXPECT_FALSE(SaveGrid(g, path("no/such/folder/x.xls"), err));
  EXPECT_NE(err.find("x.xls"), std::string::npos);
}

// A worksheet holds 65536 rows: a grid of that many is written whole, one row more is refused.
TEST_F(XlsWriter, WritesTheLastRowASheetHoldsAndRefusesOneMore) {
  Grid tall;
  tall.setRows(65536);
  tall.setCols(2);
  tall.setTextMatrix(0, 0, "first");
  // Only these two cells hold text, yet the reader must still report all 65536 rows, each two
  // cells wide.
  tall.setTextMatrix(65535, 1, "last");
  std::string err;
  ASSERT_TRUE(SaveGrid(tall, path("tall.xls"), err)) << err;
  const testing::XlsRows cells = testing::ReadXlsCells(path("tall.xls"));
  ASSERT_EQ(cells.size(), 65536u);
  ASSERT_EQ(cells.front().size(), 2u);
  ASSERT_EQ(cells.back().size(), 2u);
  EXPECT_EQ(cells.front()[0], "first");
  EXPECT_EQ(cells.back()[1], "last");

  tall.setRows(65537);
  err.clear();
  // 65537 rows are refused, and no file is created.
  EXPECT_FALSE(SaveGrid(tall, path("taller.xls"), err));
  EXPECT_NE(err.find("taller.xls"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(path("taller.xls")));
}

TEST_F(XlsWriter, FailedWriteKeepsTheEarlierFile) {
  Grid good;
  good.setRows(1);
  good.setCols(1);
  good.setTextMatrix(0, 0, "good");
  std::string err;
  ASSERT_TRUE(SaveGrid(good, path("kept.xls"), err)) << err;

  Grid big;
  Grid::UpdateBatch batch(big);
  big.setRows(400);
  big.setCols(20);
  for (int r = 0; r < big.rows(); ++r)
    for (int c = 0; c < big.cols(); ++c) big.setTextMatrix(r, c, std::to_string(r * 100 + c));
  bool saved = true;
  {
    FileSizeLimit limit(8192);  // the disk fills up half-way
    saved = SaveGrid(big, path("kept.xls"), err);
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(err, "无法写入文件: " + path("kept.xls") + "（文件超过了系统允许的大小）");
  EXPECT_EQ(testing::ReadXlsCells(path("kept.xls")), texts(good));
  // kept.xls must be the only entry left in the folder, so the failed save leaves no other file.
  // Its cells, checked above, must be unchanged.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1) << "no partial file left";
}

TEST_F(XlsWriter, ReplacesAnExistingFile) {
  Grid g;
  g.setRows(1);
  g.setCols(1);
  g.setTextMatrix(0, 0, "first");
  std::string err;
  // This first save creates the file, so the round trip that follows must replace it.
  ASSERT_TRUE(SaveGrid(g, path("same.xls"), err));
  g.setTextMatrix(0, 0, "second");
  expectRoundTrip(g, "same.xls");
}

// ---- the flags and layout a reader takes from the records

std::uint16_t at16(const std::string& d, std::size_t at) {
  // Little-endian 16-bit read. .at() throws on an offset past the end instead of reading outside
  // the string.
  return static_cast<std::uint16_t>(static_cast<unsigned char>(d.at(at)) |
                                    (static_cast<unsigned char>(d.at(at + 1)) << 8));
}

struct XlsRecord {
  std::size_t offset;  // of the record's header in the stream
  unsigned type;
  std::string body;
};

// The records of a workbook stream, in order, up to the worksheet's EOF (padding follows it).
std::vector<XlsRecord> xlsRecords(const std::string& stream) {
  std::vector<XlsRecord> out;
  int bofs = 0;
  for (std::size_t at = 0; at + 4 <= stream.size();) {
    // Each record is a 2-byte type and a 2-byte body length, followed by the body; at then moves
    // to the next header.
    const unsigned type = at16(stream, at), size = at16(stream, at + 2);
    if (at + 4 + size > stream.size()) {
      ADD_FAILURE() << "record " << type << " runs past the stream";
      break;
    }
    out.push_back({at, type, stream.substr(at + 4, size)});
    at += 4 + size;
    // Counting BOF records lets the walk pass the first EOF, which closes the globals, and stop at
    // the sheet's EOF: globals BOF, …, EOF, sheet BOF, …, EOF.
    if (type == 0x0809) ++bofs;
    if (type == 0x000A && bofs == 2) break;
  }
  return out;
}

std::vector<XlsRecord> recordsOfType(const std::vector<XlsRecord>& all, unsigned type) {
  std::vector<XlsRecord> out;
  for (const XlsRecord& r : all)
    if (r.type == type) out.push_back(r);
  return out;
}

TEST_F(XlsWriter, SetsTheFlagsReadersTakeFromTheRecords) {
  Grid g;
  g.setRows(3);
  g.setCols(4);
  g.setFixedRows(1);
  g.setFontName("宋体");
  g.setFontSize(12);
  g.setTextMatrix(0, 0, "期号");
  g.setTextMatrix(2, 3, "33");
  g.setColHidden(1, true);
  g.setColHidden(3, true);
  g.setColWidth(1, 1880);
  g.setColWidth(2, 105);
  g.setColWidth(3, 0);
  g.setRowHeight(0, 400);
  g.setRowHeight(2, 0);
  std::string err;
  ASSERT_TRUE(SaveGrid(g, path("flags.xls"), err)) << err;

  // What libfreexl reports of the workbook.
  const void* handle = nullptr;
  ASSERT_EQ(freexl_open(path("flags.xls").c_str(), &handle), FREEXL_OK);
  const struct {
    unsigned short what;
    unsigned value;
  } infos[] = {
      {FREEXL_CFBF_VERSION, FREEXL_CFBF_VER_3},
      {FREEXL_CFBF_SECTOR_SIZE, FREEXL_CFBF_SECTOR_512},
      {FREEXL_BIFF_VERSION, FREEXL_BIFF_VER_8},
      {FREEXL_BIFF_CODEPAGE, FREEXL_BIFF_UTF16LE},
      {FREEXL_BIFF_PASSWORD, FREEXL_BIFF_PLAIN},
      {FREEXL_BIFF_DATEMODE, FREEXL_BIFF_DATEMODE_1900},
      {FREEXL_BIFF_MAX_RECSIZE, FREEXL_BIFF_MAX_RECSZ_8224},
      {FREEXL_BIFF_SHEET_COUNT, 1},
      {FREEXL_BIFF_STRING_COUNT, 2},  // "期号" and "33"
  };
  for (const auto& i : infos) {
    unsigned value = 0;
    EXPECT_EQ(freexl_get_info(handle, i.what, &value), FREEXL_OK) << i.what;
    EXPECT_EQ(value, i.value) << i.what;
  }
  const char* name = nullptr;
  ASSERT_EQ(freexl_get_worksheet_name(handle, 0, &name), FREEXL_OK);
  EXPECT_STREQ(name, "Sheet1");
  freexl_close(handle);

  // The records themselves.
  const std::vector<XlsRecord> all = xlsRecords(checkedWorkbookStream(path("flags.xls")));
  const std::vector<XlsRecord> bofs = recordsOfType(all, 0x0809);
  ASSERT_EQ(bofs.size(), 2u);
  EXPECT_EQ(at16(bofs[0].body, 2), 0x0005) << "workbook globals";
  EXPECT_EQ(at16(bofs[1].body, 2), 0x0010) << "worksheet";

  const std::vector<XlsRecord> sheets = recordsOfType(all, 0x0085);
  ASSERT_EQ(sheets.size(), 1u);
  ASSERT_GE(sheets[0].body.size(), 6u);
  // The sheet record's first four bytes, read as two 16-bit halves with the low half first, hold
  // the stream offset of the worksheet's BOF.
  EXPECT_EQ(static_cast<std::size_t>(at16(sheets[0].body, 0) | (at16(sheets[0].body, 2) << 16)),
            bofs[1].offset)
      << "the sheet's BOF";
  EXPECT_EQ(sheets[0].body[4], 0) << "a visible sheet";
  EXPECT_EQ(sheets[0].body[5], 0) << "a worksheet";

  const std::vector<XlsRecord> window1 = recordsOfType(all, 0x003D);
  ASSERT_EQ(window1.size(), 1u);
  ASSERT_EQ(window1[0].body.size(), 18u);
  EXPECT_EQ(at16(window1[0].body, 8), 0x0038) << "scroll bars and sheet tabs, shown";
  EXPECT_EQ(at16(window1[0].body, 10), 0) << "the active sheet";
  EXPECT_EQ(at16(window1[0].body, 14), 1) << "sheets selected";

  // Font 0, the grid's: 12 points in twentieths, normal weight, the Chinese character set for a Chinese face.
  const std::vector<XlsRecord> fonts = recordsOfType(all, 0x0031);
  // Five font records are expected. Only the first, the grid's font, is checked in full, and of
  // the second only its character set.
  ASSERT_EQ(fonts.size(), 5u);
  const std::string& f = fonts[0].body;
  ASSERT_GE(f.size(), 16u);
  EXPECT_EQ(at16(f, 0), 240);
  EXPECT_EQ(at16(f, 2), 0) << "not italic, not struck out";
  EXPECT_EQ(at16(f, 6), 400);
  EXPECT_EQ(static_cast<unsigned char>(f[12]), 134) << "GB2312 character set";
  EXPECT_EQ(static_cast<unsigned char>(f[14]), 2) << "two characters";
  EXPECT_EQ(static_cast<unsigned char>(f[15]), 1) << "16-bit characters";
  EXPECT_EQ(f.substr(16), std::string("\x8B\x5B\x53\x4F", 4)) << "宋体 in UTF-16LE";
  EXPECT_EQ(static_cast<unsigned char>(fonts[1].body[12]), 0) << "Arial takes the default character set";

  // Column widths in 256ths of a 105-twip digit and the hidden flag, column by column.
  const std::vector<XlsRecord> colInfos = recordsOfType(all, 0x007D);
  ASSERT_EQ(colInfos.size(), 4u);
  const struct {
    unsigned width;  // twips × 256 / 105, rounded down
    unsigned hidden;
  } cols[] = {{2438, 0}, {4583, 1}, {256, 0}, {0, 1}};
  for (unsigned c = 0; c < 4; ++c) {
    const std::string& b = colInfos[c].body;
    ASSERT_EQ(b.size(), 12u);
    EXPECT_EQ(at16(b, 0), c);
    EXPECT_EQ(at16(b, 2), c);
    EXPECT_EQ(at16(b, 4), cols[c].width) << "column " << c;
    EXPECT_EQ(at16(b, 8) & 1u, cols[c].hidden) << "column " << c;
    EXPECT_EQ(at16(b, 8) & ~1u, 0u) << "no other option, column " << c;
  }

  const std::vector<XlsRecord> dims = recordsOfType(all, 0x0200);
  ASSERT_EQ(dims.size(), 1u);
  ASSERT_EQ(dims[0].body.size(), 14u);
  // These dimension fields are 32-bit, and reading their low half suffices for such small counts.
  EXPECT_EQ(at16(dims[0].body, 4), 3) << "rows end past the last";
  EXPECT_EQ(at16(dims[0].body, 10), 4) << "columns end past the last";

  // Every row with its height in twips, marked as set by hand and not hidden.
  const std::vector<XlsRecord> rows = recordsOfType(all, 0x0208);
  ASSERT_EQ(rows.size(), 3u);
  // Row 1 has no height set and carries 300. Row 2's zero height is stored as it is, without the
  // hidden flag.
  const unsigned heights[] = {400, 300, 0};
  for (unsigned r = 0; r < 3; ++r) {
    const std::string& b = rows[r].body;
    ASSERT_EQ(b.size(), 16u);
    EXPECT_EQ(at16(b, 0), r);
    EXPECT_EQ(at16(b, 2), 0);
    // Each row record spans columns 0 up to 4, one past the last column.
    EXPECT_EQ(at16(b, 4), 4);
    EXPECT_EQ(at16(b, 6), heights[r]) << "row " << r;
    const unsigned flags = at16(b, 12);
    EXPECT_TRUE(flags & 0x0040) << "height set by hand, row " << r;
    EXPECT_TRUE(flags & 0x0100) << "row " << r;
    EXPECT_FALSE(flags & 0x0020) << "shown, row " << r;
    EXPECT_FALSE(flags & 0x0080) << "no row format, row " << r;
  }

  // The sheet window: grid lines, headers, zeros, default colours, outline symbols; selected and shown;
  // no formulas shown and no frozen panes.
  const std::vector<XlsRecord> window2 = recordsOfType(all, 0x023E);
  ASSERT_EQ(window2.size(), 1u);
  ASSERT_GE(window2[0].body.size(), 10u);
  const unsigned w2 = at16(window2[0].body, 0);
  for (unsigned bit : {0x0002u, 0x0004u, 0x0010u, 0x0020u, 0x0080u, 0x0200u, 0x0400u})
    EXPECT_TRUE(w2 & bit) << std::hex << bit;
  for (unsigned bit : {0x0001u, 0x0008u, 0x0040u, 0x0100u, 0x0800u})
    EXPECT_FALSE(w2 & bit) << std::hex << bit;
  EXPECT_EQ(recordsOfType(all, 0x000A).size(), 2u) << "each part ends with its EOF";
}

}  // namespace
}  // namespace ssq
