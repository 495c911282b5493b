#include "platform/grid/xls_writer.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/file/whole_file.h"
#include "platform/text/encoding.h"

namespace ssq {

namespace {

// ---- little-endian bytes

void put8(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
}
void put16(std::string& out, unsigned v) {
  put8(out, v);
  put8(out, v >> 8);
}
void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
void patch32(std::string& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// ---- BIFF8 records

constexpr unsigned kBof = 0x0809, kEof = 0x000A, kCodepage = 0x0042, kWindow1 = 0x003D, kFont = 0x0031,
                   kXf = 0x00E0, kStyle = 0x0293, kBoundSheet = 0x0085, kSst = 0x00FC, kContinue = 0x003C,
                   kColInfo = 0x007D, kDimensions = 0x0200, kRow = 0x0208, kLabelSst = 0x00FD,
                   kWindow2 = 0x023E;
constexpr std::size_t kMaxRecordBody = 8224;
constexpr std::size_t kMaxCellChars = 32767;
constexpr unsigned kCellXf = 15;

void record(std::string& out, unsigned type, const std::string& body) {
  put16(out, type);
  put16(out, static_cast<unsigned>(body.size()));
  out += body;
}

std::string utf16(const std::string& text) {
  return FromUtf8(text, "UTF-16LE");
}

void bof(std::string& out, unsigned kind) {
  std::string b;
  put16(b, 0x0600);  // BIFF8
  put16(b, kind);
  put16(b, 0x0DBB);  // build
  put16(b, 0x07CC);  // year
  put32(b, 0);
  put32(b, 0x0006);  // lowest version that reads the file
  record(out, kBof, b);
}

void font(std::string& out, const std::string& name, double points) {
  std::string b;
  put16(b, static_cast<unsigned>(std::clamp(points, 1.0, 409.0) * 20));
  put16(b, 0);       // not italic, not struck out
  put16(b, 0x7FFF);  // automatic colour
  put16(b, 400);     // normal weight
  put16(b, 0);       // no super/subscript
  put8(b, 0);        // no underline
  put8(b, 0);        // family
  bool ascii = std::all_of(name.begin(), name.end(), [](char ch) { return (ch & 0x80) == 0; });
  put8(b, ascii ? 0 : 134);  // GB2312 for a Chinese face
  put8(b, 0);
  std::string chars = utf16(name).substr(0, 255 * 2);
  put8(b, static_cast<unsigned>(chars.size() / 2));
  put8(b, 1);  // 16-bit characters
  b += chars;
  record(out, kFont, b);
}

// A style XF (ignoring the attributes that ignoreMask names) or a cell XF on the Normal style.
void xf(std::string& out, unsigned fontIndex, bool style, unsigned ignoreMask = 0) {
  std::string b;
  put16(b, fontIndex);
  put16(b, 0);                        // General number format
  put16(b, style ? 0xFFF5 : 0x0001);  // style XF / cell XF with the Normal style as parent; locked
  put8(b, 0x20);                      // general horizontal alignment, bottom
  put8(b, 0);                         // no rotation
  put8(b, 0);                         // no indent
  put8(b, ignoreMask);
  put32(b, 0);       // no borders
  put32(b, 0);       // no pattern
  put16(b, 0x20C0);  // default pattern colours
  record(out, kXf, b);
}

// The shared strings, split over CONTINUE records: a string's header never splits, its characters may,
// and each continued part starts again with the option byte.
class SstWriter {
 public:
  SstWriter(std::string& out, std::uint32_t total, std::uint32_t unique) : out_(out) {
    put32(body_, total);
    put32(body_, unique);
  }
  void add(const std::string& chars) {
    std::size_t n = chars.size() / 2;
    if (body_.size() + 3 + (n ? 2 : 0) > kMaxRecordBody) flush();
    put16(body_, static_cast<unsigned>(n));
    put8(body_, 1);
    std::size_t pos = 0;
    while (pos < chars.size()) {
      std::size_t room = (kMaxRecordBody - body_.size()) & ~std::size_t{1};
      if (room == 0) {
        flush();
        put8(body_, 1);
        continue;
      }
      std::size_t take = std::min(room, chars.size() - pos);
      body_.append(chars, pos, take);
      pos += take;
    }
  }
  void finish() { flush(); }

 private:
  void flush() {
    record(out_, type_, body_);
    body_.clear();
    type_ = kContinue;
  }
  std::string& out_;
  std::string body_;
  unsigned type_ = kSst;
};

// A column width in units of 1/256 of a digit's width (7 pixels, 105 twips).
unsigned xlsColWidth(int twips) {
  return static_cast<unsigned>(std::clamp(twips * 256 / 105, 0, 0xFFFF));
}

std::string workbookStream(const Grid& grid) {
  const int rows = grid.rows(), cols = grid.cols();

  // Shared strings: each distinct text once, in order of first use.
  std::unordered_map<std::string, std::uint32_t> index;
  std::vector<const std::string*> strings;
  std::uint32_t total = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const std::string& t = grid.textMatrix(r, c);
      if (t.empty()) continue;
      ++total;
      if (index.emplace(t, static_cast<std::uint32_t>(strings.size())).second) strings.push_back(&t);
    }

  std::string out;
  bof(out, 0x0005);
  {
    std::string b;
    put16(b, 1200);  // UTF-16
    record(out, kCodepage, b);
  }
  {
    std::string b;
    put16(b, 0);
    put16(b, 0);
    put16(b, 0x4000);
    put16(b, 0x2000);
    put16(b, 0x0038);  // horizontal and vertical scroll bars, sheet tabs
    put16(b, 0);       // active sheet
    put16(b, 0);       // first visible tab
    put16(b, 1);       // selected sheets
    put16(b, 600);     // tab bar width, per mille
    record(out, kWindow1, b);
  }
  // Font 0 is the grid's; font 4 does not exist in the format, so five records give 0-3 and 5.
  font(out, grid.fontName(), grid.fontSize());
  for (int i = 0; i < 4; ++i) font(out, "Arial", 10);
  for (unsigned i = 0; i < 15; ++i)
    xf(out, i == 0 ? 0 : (i < 5 ? 1 + (i - 1) % 2 : 0), true, i == 0 ? 0 : 0xF4);
  xf(out, 0, false);
  {
    std::string b;
    put16(b, 0x8000);  // built-in style on XF 0
    put8(b, 0);        // Normal
    put8(b, 0xFF);
    record(out, kStyle, b);
  }
  std::size_t sheetOffsetAt = out.size() + 4;
  {
    std::string b;
    put32(b, 0);  // patched below
    put16(b, 0);  // visible worksheet
    const std::string name = utf16("Sheet1");
    put8(b, static_cast<unsigned>(name.size() / 2));
    put8(b, 1);
    b += name;
    record(out, kBoundSheet, b);
  }
  {
    SstWriter sst(out, total, static_cast<std::uint32_t>(strings.size()));
    for (const std::string* s : strings) sst.add(utf16(*s).substr(0, kMaxCellChars * 2));
    sst.finish();
  }
  record(out, kEof, {});

  patch32(out, sheetOffsetAt, static_cast<std::uint32_t>(out.size()));
  bof(out, 0x0010);
  for (int c = 0; c < cols; ++c) {
    std::string b;
    put16(b, c);
    put16(b, c);
    put16(b, xlsColWidth(grid.colWidth(c)));
    put16(b, kCellXf);
    put16(b, grid.colHidden(c) ? 1 : 0);
    put16(b, 0);
    record(out, kColInfo, b);
  }
  {
    std::string b;
    put32(b, 0);
    put32(b, static_cast<std::uint32_t>(rows));
    put16(b, 0);
    put16(b, static_cast<unsigned>(cols));
    put16(b, 0);
    record(out, kDimensions, b);
  }
  // Rows in blocks of 32: the row records, then the cells of those rows.
  for (int first = 0; first < rows; first += 32) {
    int last = std::min(first + 32, rows);
    for (int r = first; r < last; ++r) {
      std::string b;
      put16(b, r);
      put16(b, 0);
      put16(b, static_cast<unsigned>(cols));
      put16(b, static_cast<unsigned>(std::clamp(grid.rowHeight(r), 0, 0x7FFF)));
      put16(b, 0);
      put16(b, 0);
      put32(b, 0x0100 | 0x0040 | (kCellXf << 16));  // height set by hand
      record(out, kRow, b);
    }
    for (int r = first; r < last; ++r)
      for (int c = 0; c < cols; ++c) {
        const std::string& t = grid.textMatrix(r, c);
        if (t.empty()) continue;
        std::string b;
        put16(b, r);
        put16(b, c);
        put16(b, kCellXf);
        put32(b, index.at(t));
        record(out, kLabelSst, b);
      }
  }
  {
    std::string b;
    put16(b, 0x06B6);  // grid lines, headers, zeros, default grid colour, outline, selected, shown
    put16(b, 0);
    put16(b, 0);
    put16(b, 0x40);  // default header colour
    put16(b, 0);
    put16(b, 0);
    put16(b, 0);
    put32(b, 0);
    record(out, kWindow2, b);
  }
  record(out, kEof, {});
  return out;
}

// ---- compound document holding one stream named "Workbook"

constexpr std::uint32_t kFreeSect = 0xFFFFFFFF, kEndOfChain = 0xFFFFFFFE, kFatSect = 0xFFFFFFFD,
                        kDifSect = 0xFFFFFFFC, kNoStream = 0xFFFFFFFF;
constexpr std::size_t kSector = 512;
constexpr std::size_t kIdsPerSector = kSector / 4;
constexpr std::size_t kHeaderFatIds = 109;
constexpr std::size_t kMiniStreamCutoff = 4096;

std::string directoryEntry(const std::string& name, unsigned type, std::uint32_t child, std::uint32_t start,
                           std::uint32_t size) {
  std::string e;
  std::string n = utf16(name);
  e += n;
  e.append(64 - n.size(), '\0');
  put16(e, name.empty() ? 0 : static_cast<unsigned>(n.size() + 2));
  put8(e, type);
  put8(e, 1);  // black
  put32(e, kNoStream);
  put32(e, kNoStream);
  put32(e, child);
  e.append(16 + 4 + 8 + 8, '\0');  // class id, state bits, times
  put32(e, start);
  put32(e, size);
  put32(e, 0);
  return e;
}

std::string compoundDocument(std::string stream) {
  // A stream below the cutoff would belong in the mini stream; padding keeps it in ordinary sectors.
  if (stream.size() < kMiniStreamCutoff) stream.resize(kMiniStreamCutoff, '\0');
  const std::uint32_t streamSize = static_cast<std::uint32_t>(stream.size());
  stream.resize((stream.size() + kSector - 1) / kSector * kSector, '\0');

  const std::size_t streamSectors = stream.size() / kSector;
  const std::size_t dirSector = streamSectors;
  // FAT and DIFAT sectors hold ids for every sector, their own included.
  std::size_t fatSectors = 1, difSectors = 0;
  for (;;) {
    std::size_t total = streamSectors + 1 + fatSectors + difSectors;
    std::size_t needFat = (total + kIdsPerSector - 1) / kIdsPerSector;
    std::size_t needDif =
        needFat > kHeaderFatIds ? (needFat - kHeaderFatIds + kIdsPerSector - 2) / (kIdsPerSector - 1) : 0;
    if (needFat == fatSectors && needDif == difSectors) break;
    fatSectors = std::max(fatSectors, needFat);
    difSectors = needDif;
  }
  const std::size_t firstFat = dirSector + 1;
  const std::size_t firstDif = firstFat + fatSectors;

  std::vector<std::uint32_t> fat(fatSectors * kIdsPerSector, kFreeSect);
  for (std::size_t i = 0; i < streamSectors; ++i)
    fat[i] = i + 1 < streamSectors ? static_cast<std::uint32_t>(i + 1) : kEndOfChain;
  fat[dirSector] = kEndOfChain;
  for (std::size_t i = 0; i < fatSectors; ++i) fat[firstFat + i] = kFatSect;
  for (std::size_t i = 0; i < difSectors; ++i) fat[firstDif + i] = kDifSect;

  std::string doc;
  doc.reserve((1 + firstDif + difSectors) * kSector);
  // Header.
  doc += std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  doc.append(16, '\0');
  put16(doc, 0x003E);
  put16(doc, 0x0003);
  put16(doc, 0xFFFE);  // little-endian
  put16(doc, 9);       // 512-byte sectors
  put16(doc, 6);       // 64-byte mini sectors
  doc.append(6, '\0');
  put32(doc, 0);  // directory sectors (unused in version 3)
  put32(doc, static_cast<std::uint32_t>(fatSectors));
  put32(doc, static_cast<std::uint32_t>(dirSector));
  put32(doc, 0);
  put32(doc, kMiniStreamCutoff);
  put32(doc, kEndOfChain);  // no mini FAT
  put32(doc, 0);
  put32(doc, difSectors ? static_cast<std::uint32_t>(firstDif) : kEndOfChain);
  put32(doc, static_cast<std::uint32_t>(difSectors));
  for (std::size_t i = 0; i < kHeaderFatIds; ++i)
    put32(doc, i < fatSectors ? static_cast<std::uint32_t>(firstFat + i) : kFreeSect);

  doc += stream;

  std::string dir;
  dir += directoryEntry("Root Entry", 5, 1, kEndOfChain, 0);
  dir += directoryEntry("Workbook", 2, kNoStream, 0, streamSize);
  dir += directoryEntry("", 0, kNoStream, 0, 0);
  dir += directoryEntry("", 0, kNoStream, 0, 0);
  doc += dir;

  for (std::uint32_t id : fat) put32(doc, id);

  // DIFAT sectors: 127 further FAT sector ids each, then the next DIFAT sector.
  std::size_t next = kHeaderFatIds;
  for (std::size_t d = 0; d < difSectors; ++d) {
    for (std::size_t i = 0; i + 1 < kIdsPerSector; ++i, ++next)
      put32(doc, next < fatSectors ? static_cast<std::uint32_t>(firstFat + next) : kFreeSect);
    put32(doc, d + 1 < difSectors ? static_cast<std::uint32_t>(firstDif + d + 1) : kEndOfChain);
  }
  return doc;
}

}  // namespace

bool SaveGrid(const Grid& grid, const std::string& path, std::string& errMsg) {
  if (grid.rows() > kXlsMaxRows || grid.cols() > kXlsMaxCols) {
    errMsg = "无法写入文件: " + path + "（表格超出 Excel 工作表的大小，最多 65536 行、256 列）";
    return false;
  }
  std::string reason;
  if (!WriteWholeFile(path, compoundDocument(workbookStream(grid)), reason)) {
    errMsg = "无法写入文件: " + path + "（" + reason + "）";
    return false;
  }
  return true;
}

}  // namespace ssq
