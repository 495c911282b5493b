#pragma once
// The model behind every result table: cell texts, row and column layout, cell formats, merged
// header cells, the current cell and selection. Windows fill it; the view in ui/ draws it.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/grid/text_pool.h"

namespace ssq {

// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;
constexpr Rgb rgb(int r, int g, int b) {
  return (static_cast<Rgb>(r & 0xFF) << 16) | (static_cast<Rgb>(g & 0xFF) << 8) | static_cast<Rgb>(b & 0xFF);
}
constexpr int rgbRed(Rgb c) {
  return static_cast<int>((c >> 16) & 0xFF);
}
constexpr int rgbGreen(Rgb c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int rgbBlue(Rgb c) {
  return static_cast<int>(c & 0xFF);
}

// Column alignment, horizontal then vertical, numbered as the windows give it (4 = centre-centre).
enum class GridAlign {
  LeftTop = 0,
  LeftCenter = 1,
  LeftBottom = 2,
  CenterTop = 3,
  CenterCenter = 4,
  CenterBottom = 5,
  RightTop = 6,
  RightCenter = 7,
  RightBottom = 8,
  General = 9,  // text to the left, numbers to the right
};

// Which cells may merge with equal neighbours.
enum class MergeMode { Never = 0, Free = 1, FixedOnly = 5 };

// A block of cells, corners inclusive.
struct CellRange {
  int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
  bool contains(int r, int c) const { return r >= row1 && r <= row2 && c >= col1 && c <= col2; }
  bool operator==(const CellRange&) const = default;
};

// What a cell overrides of the grid-wide look; an empty field means the grid's own.
struct CellFormat {
  std::optional<Rgb> backColor;
  std::optional<Rgb> foreColor;
  std::optional<bool> bold;
  std::optional<std::string> fontName;
  std::optional<double> fontSize;
  bool empty() const { return !backColor && !foreColor && !bold && !fontName && !fontSize; }
  bool operator==(const CellFormat&) const = default;
};

class Grid {
 public:
  static constexpr int kDefaultRowHeight = 300;  // twips
  static constexpr int kDefaultColWidth = 1000;  // twips
  static constexpr double kDefaultFontSize = 9;  // points
  // As a row or column index of the size and alignment setters: every present row or column.
  static constexpr int kAll = -1;

  // Flags passed to onChange.
  enum Change : unsigned {
    TextChanged = 1,        // cell texts
    FormatChanged = 2,      // cell formats, grid-wide colours or font
    LayoutChanged = 4,      // rows, columns, fixed counts, sizes, alignment, hidden state, merging
    SelectionChanged = 8,   // current cell or selection
    MergeTextChanged = 16,  // the text of a cell that may merge, so merged blocks may change
    Rebuilt = 32,           // rows or columns set or contents cleared: a table filled anew
  };

  Grid() = default;
  Grid(const Grid&) = delete;
  Grid& operator=(const Grid&) = delete;

  // Called after each change, or once at the end of an update batch with the changes ORed together.
  // A change or batch that rebuilt the table leaves its first data cell current and nothing else
  // selected: cells made current to address them while filling are no choice of the user's.
  std::function<void(unsigned changes)> onChange;
  // Grows with every change; a view can compare it with the one it drew.
  std::uint64_t revision() const { return revision_; }
  // Batches nest; notification waits for the outermost end.
  void beginUpdate() { ++batchDepth_; }
  void endUpdate();
  class UpdateBatch {
   public:
    explicit UpdateBatch(Grid& g) : grid_(g) { grid_.beginUpdate(); }
    ~UpdateBatch() { grid_.endUpdate(); }
    UpdateBatch(const UpdateBatch&) = delete;
    UpdateBatch& operator=(const UpdateBatch&) = delete;

   private:
    Grid& grid_;
  };

  // Size. Growing adds empty rows or columns; shrinking drops them with their contents.
  int rows() const { return static_cast<int>(rows_.size()); }
  int cols() const { return static_cast<int>(cols_.size()); }
  void setRows(int n);
  void setCols(int n);
  // Fixed (header) rows and columns; asking for more than exist adds rows or columns.
  int fixedRows() const { return fixedRows_; }
  int fixedCols() const { return fixedCols_; }
  void setFixedRows(int n);
  void setFixedCols(int n);
  bool contains(int r, int c) const { return r >= 0 && r < rows() && c >= 0 && c < cols(); }
  bool isFixed(int r, int c) const { return r < fixedRows_ || c < fixedCols_; }

  // Cell texts. Reading outside the grid gives the empty text; writing outside it does nothing.
  const std::string& textMatrix(int r, int c) const;
  void setTextMatrix(int r, int c, std::string text);
  // Empties every cell and drops every cell format; layout and grid-wide settings stay.
  void clear();
  // Empties every cell; formats stay.
  void clearTexts();

  // Handles of texts and formats, for fills that write the same few of them into many cells. A handle
  // holds until the grid is cleared or resized or takes a text through setTextMatrix.
  using TextId = TextPool::Id;
  using FormatId = std::uint32_t;
  TextId textId(std::string_view text);
  FormatId formatId(const CellFormat& format);
  // Cells (r, c), (r, c + 1), ... take the texts and, when given, the formats (replacing what they had);
  // cells past the last column are left out. An unknown handle throws std::out_of_range.
  void setRowCells(int r, int c, std::span<const TextId> texts, std::span<const FormatId> formats = {});
  // How many distinct texts the grid keeps for its cells (the empty text aside).
  std::size_t distinctTexts() const { return texts_.size() - 1; }

  // Rows and columns (sizes in twips).
  int rowHeight(int r) const;
  void setRowHeight(int r, int twips);
  int colWidth(int c) const;
  void setColWidth(int c, int twips);
  GridAlign colAlignment(int c) const;
  void setColAlignment(int c, GridAlign align);
  // A hidden column keeps its texts and formats.
  bool colHidden(int c) const;
  void setColHidden(int c, bool hidden);

  // Cell formats, for one cell or the block between two corners (in any order).
  void setCellBackColor(int r, int c, Rgb color) { setCellBackColor(r, c, r, c, color); }
  void setCellBackColor(int r1, int c1, int r2, int c2, Rgb color);
  void setCellForeColor(int r, int c, Rgb color) { setCellForeColor(r, c, r, c, color); }
  void setCellForeColor(int r1, int c1, int r2, int c2, Rgb color);
  void setCellFontBold(int r, int c, bool bold) { setCellFontBold(r, c, r, c, bold); }
  void setCellFontBold(int r1, int c1, int r2, int c2, bool bold);
  void setCellFontName(int r, int c, const std::string& name) { setCellFontName(r, c, r, c, name); }
  void setCellFontName(int r1, int c1, int r2, int c2, const std::string& name);
  void setCellFontSize(int r, int c, double points) { setCellFontSize(r, c, r, c, points); }
  void setCellFontSize(int r1, int c1, int r2, int c2, double points);
  // What the cell overrides (an empty format for a plain cell or one outside the grid).
  const CellFormat& cellFormat(int r, int c) const;
  // The look of a cell: its override, else the grid-wide value (fixed cells take the fixed colours).
  Rgb cellBackColor(int r, int c) const;
  Rgb cellForeColor(int r, int c) const;
  bool cellFontBold(int r, int c) const;
  std::string cellFontName(int r, int c) const;
  double cellFontSize(int r, int c) const;

  // Grid-wide look.
  Rgb backColor() const { return backColor_; }
  void setBackColor(Rgb c) { setLook(backColor_, c); }
  Rgb backColorFixed() const { return backColorFixed_; }
  void setBackColorFixed(Rgb c) { setLook(backColorFixed_, c); }
  Rgb backColorBkg() const { return backColorBkg_; }  // the area beyond the last cells
  void setBackColorBkg(Rgb c) { setLook(backColorBkg_, c); }
  Rgb backColorSel() const { return backColorSel_; }
  void setBackColorSel(Rgb c) { setLook(backColorSel_, c); }
  Rgb foreColor() const { return foreColor_; }
  void setForeColor(Rgb c) { setLook(foreColor_, c); }
  Rgb foreColorFixed() const { return foreColorFixed_; }
  void setForeColorFixed(Rgb c) { setLook(foreColorFixed_, c); }
  Rgb foreColorSel() const { return foreColorSel_; }
  void setForeColorSel(Rgb c) { setLook(foreColorSel_, c); }
  Rgb gridColor() const { return gridColor_; }
  void setGridColor(Rgb c) { setLook(gridColor_, c); }
  Rgb gridColorFixed() const { return gridColorFixed_; }
  void setGridColorFixed(Rgb c) { setLook(gridColorFixed_, c); }
  const std::string& fontName() const { return fontName_; }
  void setFontName(const std::string& name);
  double fontSize() const { return fontSize_; }
  void setFontSize(double points);

  // Merging: equal, non-empty neighbours in a flagged row (side by side) or flagged column (one above
  // the other) show as one cell; with FixedOnly only fixed cells take part.
  MergeMode mergeCells() const { return mergeMode_; }
  void setMergeCells(MergeMode mode);
  bool mergeRow(int r) const;
  void setMergeRow(int r, bool merge);
  bool mergeCol(int c) const;
  void setMergeCol(int c, bool merge);
  // The block that the cell shows as: the cell alone when it merges with nothing. A row run wins over a
  // column run; row runs over the same columns in adjacent rows of flagged columns join into one block.
  CellRange mergedRange(int r, int c) const;

  // Current cell (Row, Col) and selection end (RowSel, ColSel). They lie in the rows and columns that
  // are not fixed (a cell asked for elsewhere moves to the nearest such one); -1 while the grid has
  // no such row or column.
  int Row() const { return row_; }
  int Col() const { return col_; }
  int RowSel() const { return rowSel_; }
  int ColSel() const { return colSel_; }
  // Moving the current cell collapses the selection onto it.
  void setRow(int r);
  void setCol(int c);
  void setRowSel(int r);
  void setColSel(int c);
  // Current cell (r1, c1), selection end (r2, c2).
  void Select(int r1, int c1, int r2, int c2);
  // The selected block with its corners in order; false when nothing is selected.
  bool selection(CellRange& range) const;
  // Texts of the selected block: tab between the cells of a row, carriage return between rows.
  std::string clip() const;

  // The cell under the mouse, kept up to date by the view (-1 outside the cells).
  int mouseRow() const { return mouseRow_; }
  int mouseCol() const { return mouseCol_; }
  void setMouseCell(int r, int c) {
    mouseRow_ = r;
    mouseCol_ = c;
  }
  // Mouse events the view passes on to the window: button 1 left, 2 right; shift state; position in twips.
  std::function<void(int button, int shift, int x, int y)> onMouseDown;
  std::function<void()> onDblClick;

 private:
  // A cell is two handles: its text in texts_ and its format in formats_, 0 standing for none.
  struct RowData {
    std::vector<TextId> texts;      // as wide as the grid from the first text on
    std::vector<FormatId> formats;  // as wide as the grid from the first format on
    int height = kDefaultRowHeight;
    bool merge = false;
  };
  struct ColData {
    int width = kDefaultColWidth;
    GridAlign align = GridAlign::General;
    bool hidden = false;
    bool merge = false;
  };
  struct FormatHash {
    std::size_t operator()(const CellFormat& f) const;
  };

  void changed(unsigned what);
  // Reports what changed, after putting the current cell on the first data cell of a rebuilt table.
  void notify(unsigned what);
  void setLook(Rgb& field, Rgb value);
  void clampSelection();
  int clampRow(int r) const;
  int clampCol(int c) const;
  // The first column that is neither fixed nor hidden, else the first that is not fixed.
  int firstFreeCol() const;
  // Drops the texts no cell holds any more, once they outnumber the cells; renumbers the rest.
  void compactTexts();
  // Applies an edit to every cell of a block, sharing the resulting formats.
  void editFormats(int r1, int c1, int r2, int c2, const std::function<void(CellFormat&)>& edit);
  bool mergeable(int r, int c) const;
  // The run of equal mergeable cells around (r, c) in its row, or the cell alone.
  void rowRun(int r, int c, int& c1, int& c2) const;

  std::vector<RowData> rows_;
  std::vector<ColData> cols_;
  int fixedRows_ = 0;
  int fixedCols_ = 0;

  // Each distinct text and format once per grid: most cells repeat a handful of them.
  TextPool texts_;
  std::vector<CellFormat> formats_{CellFormat{}};
  std::unordered_map<CellFormat, FormatId, FormatHash> formatIds_{{CellFormat{}, 0}};

  Rgb backColor_ = 0xFFFFFF;
  Rgb backColorFixed_ = 0xF0F0F0;
  Rgb backColorBkg_ = 0x808080;
  Rgb backColorSel_ = 0x3399FF;
  Rgb foreColor_ = 0x000000;
  Rgb foreColorFixed_ = 0x000000;
  Rgb foreColorSel_ = 0xFFFFFF;
  Rgb gridColor_ = 0xC0C0C0;
  Rgb gridColorFixed_ = 0x808080;
  std::string fontName_ = "宋体";
  double fontSize_ = kDefaultFontSize;

  MergeMode mergeMode_ = MergeMode::Never;

  int row_ = -1, col_ = -1, rowSel_ = -1, colSel_ = -1;
  int mouseRow_ = -1, mouseCol_ = -1;

  std::uint64_t revision_ = 0;
  int batchDepth_ = 0;
  unsigned pending_ = 0;
};

}  // namespace ssq
