/*
 * Holds a result table's cells as two handles each: a text id into the TextPool texts_ and a
 * format id into formats_, where equal formats are stored once and looked up through formatIds_.
 * Every mutator ends in changed(), which bumps revision_ and either calls onChange at once or,
 * inside an UpdateBatch, ORs its flags into pending_ for the outermost endUpdate. A change
 * carrying Rebuilt makes notify() put the current cell on the first data cell. Merged blocks are
 * not stored; mergedRange works them out on each call from texts, the mode and the row and column
 * flags. The current cell and selection end are clamped to the non-fixed rows and columns, with -1
 * meaning there are none.
 */
#include "platform/grid/grid.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace ssq {

namespace {

// Static so the references that textMatrix and cellFormat return for cells outside the grid, or
// never written, stay valid after the call.
const std::string kEmpty;
const CellFormat kPlain;

// Folds v into seed, shifting the seed itself, so that equal values in different fields give
// different hashes.
void hashMix(std::size_t& seed, std::size_t v) {
  seed ^= v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

// An unset field hashes as 0 and a set one as its value plus one, so an unset backColor (0)
// differs from black (0 + 1 = 1). bold is 0, 1 or 2 for unset, false and true.
std::size_t Grid::FormatHash::operator()(const CellFormat& f) const {
  std::size_t h = 0;
  hashMix(h, f.backColor ? *f.backColor + 1 : 0);
  hashMix(h, f.foreColor ? *f.foreColor + 1 : 0);
  hashMix(h, f.bold ? (*f.bold ? 2 : 1) : 0);
  hashMix(h, f.fontName ? std::hash<std::string>()(*f.fontName) + 1 : 0);
  hashMix(h, f.fontSize ? std::hash<double>()(*f.fontSize) + 1 : 0);
  return h;
}

// ---- notification

void Grid::changed(unsigned what) {
  // The revision grows even inside a batch; only the notification waits.
  ++revision_;
  if (batchDepth_ > 0) {
    pending_ |= what;
    return;
  }
  notify(what);
}

void Grid::endUpdate() {
  // An endUpdate without a matching begin is ignored, so batchDepth_ never goes below zero.
  if (batchDepth_ == 0) return;
  // Only the outermost end reports, and only if something changed. pending_ is zeroed before
  // onChange runs.
  if (--batchDepth_ > 0 || pending_ == 0) return;
  notify(std::exchange(pending_, 0u));
}

void Grid::notify(unsigned what) {
  // With no free row, clampRow gives -1 and the current cell stays unset. SelectionChanged is
  // added because the cell moved.
  if (what & Rebuilt) {
    row_ = rowSel_ = clampRow(fixedRows_);
    col_ = colSel_ = firstFreeCol();
    what |= SelectionChanged;
  }
  if (onChange) onChange(what);
}

void Grid::setLook(Rgb& field, Rgb value) {
  if (field == value) return;
  field = value;
  changed(FormatChanged);
}

// ---- size

void Grid::setRows(int n) {
  // clampSelection and changed both report; the batch folds them into a single onChange call.
  UpdateBatch batch(*this);
  n = std::max(n, 0);
  rows_.resize(static_cast<std::size_t>(n));
  // Texts of dropped rows stay in the pool until compacted.
  compactTexts();
  fixedRows_ = std::min(fixedRows_, n);
  clampSelection();
  changed(LayoutChanged | TextChanged | Rebuilt);
}

void Grid::setCols(int n) {
  UpdateBatch batch(*this);
  n = std::max(n, 0);
  auto size = static_cast<std::size_t>(n);
  // Row vectors are as wide as the grid once written, so a narrower grid trims them first. Growing
  // leaves them short, and readers take missing entries as the empty text and the plain format.
  if (size < cols_.size()) {
    for (auto& row : rows_) {
      if (row.texts.size() > size) row.texts.resize(size);
      if (row.formats.size() > size) row.formats.resize(size);
    }
  }
  cols_.resize(size);
  compactTexts();
  fixedCols_ = std::min(fixedCols_, n);
  clampSelection();
  changed(LayoutChanged | TextChanged | Rebuilt);
}

void Grid::setFixedRows(int n) {
  UpdateBatch batch(*this);
  n = std::max(n, 0);
  // The grid grows first, so fixedRows_ never exceeds rows(). The inner setRows' Rebuilt is held
  // until this batch ends.
  if (n > rows()) setRows(n);
  fixedRows_ = n;
  clampSelection();
  changed(LayoutChanged);
}

void Grid::setFixedCols(int n) {
  UpdateBatch batch(*this);
  n = std::max(n, 0);
  if (n > cols()) setCols(n);
  fixedCols_ = n;
  clampSelection();
  changed(LayoutChanged);
}

// ---- texts

const std::string& Grid::textMatrix(int r, int c) const {
  if (!contains(r, c)) return kEmpty;
  const auto& texts = rows_[static_cast<std::size_t>(r)].texts;
  return static_cast<std::size_t>(c) < texts.size() ? texts_.text(texts[static_cast<std::size_t>(c)])
                                                    : kEmpty;
}

Grid::TextId Grid::textId(std::string_view text) {
  return texts_.id(text);
}

void Grid::setTextMatrix(int r, int c, std::string text) {
  if (!contains(r, c)) return;
  auto& texts = rows_[static_cast<std::size_t>(r)].texts;
  auto col = static_cast<std::size_t>(c);
  // A row stays without a text vector until it gets its first non-empty text. Writing the empty
  // text there changes nothing and reports nothing.
  if (col >= texts.size()) {
    if (text.empty()) return;
    texts.resize(cols_.size(), 0);
  }
  bool mayMerge = mergeMode_ == MergeMode::Free || (mergeMode_ == MergeMode::FixedOnly && isFixed(r, c));
  // compactTexts may renumber every id, so it runs only when this text was new to the pool. That
  // is why handles from textId go stale after setTextMatrix.
  const std::size_t known = texts_.size();
  texts[col] = texts_.id(text);
  if (texts_.size() > known) compactTexts();
  changed(mayMerge ? TextChanged | MergeTextChanged : TextChanged);
}

void Grid::setRowCells(int r, int c, std::span<const TextId> texts, std::span<const FormatId> formats) {
  // Every handle is checked before any cell is written, so a throw leaves the row as it was.
  if (r < 0 || r >= rows() || c < 0 || c >= cols()) return;
  for (TextId id : texts)
    if (id >= texts_.size()) throw std::out_of_range("unknown text handle");
  for (FormatId id : formats)
    if (id >= formats_.size()) throw std::out_of_range("unknown format handle");
  auto& row = rows_[static_cast<std::size_t>(r)];
  const auto first = static_cast<std::size_t>(c);
  auto put = [&](auto& cells, auto values) {
    // Writes only up to the last column. With 10 columns, c = 8 and 5 texts, 2 cells are written.
    // A row vector is widened only when something is written.
    const std::size_t n = std::min(values.size(), cols_.size() - first);
    if (n == 0) return;
    if (cells.size() < cols_.size()) cells.resize(cols_.size(), 0);
    std::copy_n(values.begin(), n, cells.begin() + static_cast<std::ptrdiff_t>(first));
  };
  put(row.texts, texts);
  put(row.formats, formats);
  // Whether the written cells may merge is judged by the first cell, (r, c).
  const bool mayMerge =
      mergeMode_ == MergeMode::Free || (mergeMode_ == MergeMode::FixedOnly && isFixed(r, c));
  changed(TextChanged | (formats.empty() ? 0u : FormatChanged) | (mayMerge ? MergeTextChanged : 0u));
}

void Grid::compactTexts() {
  const std::size_t cells = rows_.size() * cols_.size();
  // Compaction waits until the pool exceeds twice the cell count plus 4096. For 1000 cells that is
  // over 6096 texts.
  if (texts_.size() <= 2 * cells + 4096) return;
  // keep hands over a remap from old ids to new; each cell's id is rewritten through it.
  texts_.keep([this](auto&& remap) {
    for (auto& row : rows_)
      for (auto& id : row.texts) id = remap(id);
  });
}

void Grid::clear() {
  for (auto& row : rows_) {
    row.texts.clear();
    row.formats.clear();
  }
  texts_.clear();
  // The format table restarts with only the empty format as id 0, so plain cells and formatId of
  // an empty format still give 0.
  formats_.assign(1, CellFormat{});
  formatIds_.clear();
  formatIds_.emplace(CellFormat{}, 0);
  changed(TextChanged | FormatChanged | MergeTextChanged | Rebuilt);
}

void Grid::clearTexts() {
  for (auto& row : rows_) row.texts.clear();
  texts_.clear();
  changed(TextChanged | MergeTextChanged | Rebuilt);
}

// ---- rows and columns

int Grid::rowHeight(int r) const {
  return r >= 0 && r < rows() ? rows_[static_cast<std::size_t>(r)].height : kDefaultRowHeight;
}

void Grid::setRowHeight(int r, int twips) {
  // kAll sets every row. A negative height becomes 0. Any other index outside the grid returns
  // without a notification.
  if (r == kAll) {
    for (auto& row : rows_) row.height = std::max(twips, 0);
  } else if (r >= 0 && r < rows()) {
    rows_[static_cast<std::size_t>(r)].height = std::max(twips, 0);
  } else {
    return;
  }
  changed(LayoutChanged);
}

int Grid::colWidth(int c) const {
  return c >= 0 && c < cols() ? cols_[static_cast<std::size_t>(c)].width : kDefaultColWidth;
}

void Grid::setColWidth(int c, int twips) {
  if (c == kAll) {
    for (auto& col : cols_) col.width = std::max(twips, 0);
  } else if (c >= 0 && c < cols()) {
    cols_[static_cast<std::size_t>(c)].width = std::max(twips, 0);
  } else {
    return;
  }
  changed(LayoutChanged);
}

GridAlign Grid::colAlignment(int c) const {
  return c >= 0 && c < cols() ? cols_[static_cast<std::size_t>(c)].align : GridAlign::General;
}

void Grid::setColAlignment(int c, GridAlign align) {
  if (c == kAll) {
    for (auto& col : cols_) col.align = align;
  } else if (c >= 0 && c < cols()) {
    cols_[static_cast<std::size_t>(c)].align = align;
  } else {
    return;
  }
  changed(LayoutChanged);
}

bool Grid::colHidden(int c) const {
  return c >= 0 && c < cols() && cols_[static_cast<std::size_t>(c)].hidden;
}

void Grid::setColHidden(int c, bool hidden) {
  if (c < 0 || c >= cols()) return;
  cols_[static_cast<std::size_t>(c)].hidden = hidden;
  changed(LayoutChanged);
}

// ---- cell formats

Grid::FormatId Grid::formatId(const CellFormat& f) {
  // Interns the format: an equal one already known gives its id; otherwise it is appended. Ids are
  // not reused until clear.
  auto it = formatIds_.find(f);
  if (it != formatIds_.end()) return it->second;
  auto id = static_cast<FormatId>(formats_.size());
  formats_.push_back(f);
  formatIds_.emplace(f, id);
  return id;
}

void Grid::editFormats(int r1, int c1, int r2, int c2, const std::function<void(CellFormat&)>& edit) {
  // Corners are put in order and clipped to the grid. On an empty grid r2 becomes -1 and nothing
  // happens.
  if (r1 > r2) std::swap(r1, r2);
  if (c1 > c2) std::swap(c1, c2);
  r1 = std::max(r1, 0);
  c1 = std::max(c1, 0);
  r2 = std::min(r2, rows() - 1);
  c2 = std::min(c2, cols() - 1);
  if (r1 > r2 || c1 > c2) return;
  // A block mostly turns a handful of distinct formats into another handful: the last edit is kept at
  // hand, the others looked up.
  FormatId lastFrom = 0, lastTo = 0;
  bool haveLast = false;
  std::unordered_map<FormatId, FormatId> edited;
  // Each distinct source format is edited once. With a row alternating formats 3 and 5, the first
  // 3 is edited and kept as the last pair. At 5, the pair for 3 goes to the map and 5 is edited.
  // The next 3 is then found in the map.
  auto editedId = [&](FormatId id) {
    if (haveLast && id == lastFrom) return lastTo;
    if (haveLast) edited.emplace(lastFrom, lastTo);
    if (auto it = edited.find(id); it != edited.end()) {
      lastTo = it->second;
    } else {
      CellFormat f = formats_[id];
      edit(f);
      lastTo = formatId(f);
    }
    haveLast = true;
    lastFrom = id;
    return lastTo;
  };
  for (int r = r1; r <= r2; ++r) {
    auto& formats = rows_[static_cast<std::size_t>(r)].formats;
    // A row too short for c2 is widened to the full grid width with format 0.
    if (formats.size() <= static_cast<std::size_t>(c2)) formats.resize(cols_.size(), 0);
    for (int c = c1; c <= c2; ++c) {
      auto& id = formats[static_cast<std::size_t>(c)];
      id = editedId(id);
    }
  }
  changed(FormatChanged);
}

void Grid::setCellBackColor(int r1, int c1, int r2, int c2, Rgb color) {
  editFormats(r1, c1, r2, c2, [color](CellFormat& f) { f.backColor = color; });
}

void Grid::setCellForeColor(int r1, int c1, int r2, int c2, Rgb color) {
  editFormats(r1, c1, r2, c2, [color](CellFormat& f) { f.foreColor = color; });
}

void Grid::setCellFontBold(int r1, int c1, int r2, int c2, bool bold) {
  editFormats(r1, c1, r2, c2, [bold](CellFormat& f) { f.bold = bold; });
}

void Grid::setCellFontName(int r1, int c1, int r2, int c2, const std::string& name) {
  editFormats(r1, c1, r2, c2, [&name](CellFormat& f) { f.fontName = name; });
}

void Grid::setCellFontSize(int r1, int c1, int r2, int c2, double points) {
  editFormats(r1, c1, r2, c2, [points](CellFormat& f) { f.fontSize = points; });
}

const CellFormat& Grid::cellFormat(int r, int c) const {
  if (!contains(r, c)) return kPlain;
  const auto& formats = rows_[static_cast<std::size_t>(r)].formats;
  return static_cast<std::size_t>(c) < formats.size() ? formats_[formats[static_cast<std::size_t>(c)]]
                                                      : kPlain;
}

Rgb Grid::cellBackColor(int r, int c) const {
  const auto& f = cellFormat(r, c);
  // The cell's own colour wins; otherwise fixed cells take the fixed colour and other cells the
  // normal one.
  return f.backColor ? *f.backColor : isFixed(r, c) ? backColorFixed_ : backColor_;
}

Rgb Grid::cellForeColor(int r, int c) const {
  const auto& f = cellFormat(r, c);
  return f.foreColor ? *f.foreColor : isFixed(r, c) ? foreColorFixed_ : foreColor_;
}

bool Grid::cellFontBold(int r, int c) const {
  const auto& f = cellFormat(r, c);
  // There is no grid-wide bold, so a cell without an override is not bold.
  return f.bold.value_or(false);
}

std::string Grid::cellFontName(int r, int c) const {
  const auto& f = cellFormat(r, c);
  return f.fontName ? *f.fontName : fontName_;
}

double Grid::cellFontSize(int r, int c) const {
  const auto& f = cellFormat(r, c);
  return f.fontSize ? *f.fontSize : fontSize_;
}

void Grid::setFontName(const std::string& name) {
  if (fontName_ == name) return;
  fontName_ = name;
  changed(FormatChanged);
}

void Grid::setFontSize(double points) {
  if (fontSize_ == points) return;
  fontSize_ = points;
  changed(FormatChanged);
}

// ---- merging

void Grid::setMergeCells(MergeMode mode) {
  mergeMode_ = mode;
  changed(LayoutChanged);
}

bool Grid::mergeRow(int r) const {
  return r >= 0 && r < rows() && rows_[static_cast<std::size_t>(r)].merge;
}

void Grid::setMergeRow(int r, bool merge) {
  if (r < 0 || r >= rows()) return;
  rows_[static_cast<std::size_t>(r)].merge = merge;
  changed(LayoutChanged);
}

bool Grid::mergeCol(int c) const {
  return c >= 0 && c < cols() && cols_[static_cast<std::size_t>(c)].merge;
}

void Grid::setMergeCol(int c, bool merge) {
  if (c < 0 || c >= cols()) return;
  cols_[static_cast<std::size_t>(c)].merge = merge;
  changed(LayoutChanged);
}

bool Grid::mergeable(int r, int c) const {
  // Cells outside the grid and empty cells never merge. Under FixedOnly, only fixed cells do.
  if (mergeMode_ == MergeMode::Never || !contains(r, c) || textMatrix(r, c).empty()) return false;
  return mergeMode_ != MergeMode::FixedOnly || isFixed(r, c);
}

void Grid::rowRun(int r, int c, int& c1, int& c2) const {
  c1 = c2 = c;
  // Extends left and right over equal mergeable texts. mergeable is false outside the grid, so the
  // run stops at the edges.
  if (!mergeRow(r) || !mergeable(r, c)) return;
  const std::string& text = textMatrix(r, c);
  while (mergeable(r, c1 - 1) && textMatrix(r, c1 - 1) == text) --c1;
  while (mergeable(r, c2 + 1) && textMatrix(r, c2 + 1) == text) ++c2;
}

CellRange Grid::mergedRange(int r, int c) const {
  CellRange range{r, c, r, c};
  if (!mergeable(r, c)) return range;
  const std::string& text = textMatrix(r, c);
  int c1, c2;
  rowRun(r, c, c1, c2);
  // Example: rows 0 and 1 both hold "A" in columns 1 to 3, and both rows and all three columns are
  // flagged. The result is rows 0 to 1, columns 1 to 3. If row 1's run reached column 4, it would
  // not join.
  if (c1 < c2) {
    // A row run; the same run in the rows above and below joins it when all its columns merge.
    for (int k = c1; k <= c2; ++k)
      if (!mergeCol(k)) return {r, c1, r, c2};
    // An unflagged adjacent row gives a one-cell run, which never matches this wider run.
    auto sameRun = [&](int rr) {
      if (!mergeable(rr, c1) || textMatrix(rr, c1) != text) return false;
      int d1, d2;
      rowRun(rr, c1, d1, d2);
      return d1 == c1 && d2 == c2;
    };
    int r1 = r, r2 = r;
    while (sameRun(r1 - 1)) --r1;
    while (sameRun(r2 + 1)) ++r2;
    return {r1, c1, r2, c2};
  }
  if (!mergeCol(c)) return range;
  // A column run of cells that merge with nothing in their rows.
  auto joins = [&](int rr) {
    if (!mergeable(rr, c) || textMatrix(rr, c) != text) return false;
    int d1, d2;
    rowRun(rr, c, d1, d2);
    return d1 == d2;
  };
  while (joins(range.row1 - 1)) --range.row1;
  while (joins(range.row2 + 1)) ++range.row2;
  return range;
}

// ---- selection

// The current cell and the selection stay in the rows and columns that are not fixed; without such a
// row or column there is none.
int Grid::clampRow(int r) const {
  // Example: 5 rows with 1 fixed clamps -3 to 1 and 9 to 4. With 1 row and 1 fixed the result is
  // -1.
  return rows() <= fixedRows_ ? -1 : std::clamp(r, fixedRows_, rows() - 1);
}
int Grid::clampCol(int c) const {
  return cols() <= fixedCols_ ? -1 : std::clamp(c, fixedCols_, cols() - 1);
}

int Grid::firstFreeCol() const {
  for (int c = fixedCols_; c < cols(); ++c)
    if (!cols_[static_cast<std::size_t>(c)].hidden) return c;
  // When every free column is hidden, this falls back to the first free column, or -1.
  return clampCol(fixedCols_);
}

void Grid::clampSelection() {
  // A cell left at -1 by an empty grid moves to the first free row or column once one exists,
  // before clamping.
  if (row_ < 0) row_ = rowSel_ = fixedRows_;
  if (col_ < 0) col_ = colSel_ = fixedCols_;
  row_ = clampRow(row_);
  rowSel_ = clampRow(rowSel_);
  col_ = clampCol(col_);
  colSel_ = clampCol(colSel_);
  changed(SelectionChanged);
}

void Grid::setRow(int r) {
  row_ = rowSel_ = clampRow(r);
  colSel_ = col_;
  changed(SelectionChanged);
}

void Grid::setCol(int c) {
  col_ = colSel_ = clampCol(c);
  rowSel_ = row_;
  changed(SelectionChanged);
}

void Grid::setRowSel(int r) {
  rowSel_ = clampRow(r);
  changed(SelectionChanged);
}

void Grid::setColSel(int c) {
  colSel_ = clampCol(c);
  changed(SelectionChanged);
}

// Unlike setRow and setCol, the selection end is set separately and not collapsed onto the current
// cell.
void Grid::Select(int r1, int c1, int r2, int c2) {
  row_ = clampRow(r1);
  col_ = clampCol(c1);
  rowSel_ = clampRow(r2);
  colSel_ = clampCol(c2);
  changed(SelectionChanged);
}

bool Grid::selection(CellRange& range) const {
  // Nothing is selected while any corner is -1.
  if (row_ < 0 || col_ < 0 || rowSel_ < 0 || colSel_ < 0) return false;
  range = {std::min(row_, rowSel_), std::min(col_, colSel_), std::max(row_, rowSel_),
           std::max(col_, colSel_)};
  return true;
}

std::string Grid::clip() const {
  CellRange sel;
  if (!selection(sel)) return {};
  std::string out;
  for (int r = sel.row1; r <= sel.row2; ++r) {
    // No separator comes after the last cell or row. A 2×2 block of a, b, c, d gives "a\tb\rc\td".
    if (r > sel.row1) out += '\r';
    for (int c = sel.col1; c <= sel.col2; ++c) {
      if (c > sel.col1) out += '\t';
      out += textMatrix(r, c);
    }
  }
  return out;
}

}  // namespace ssq
