// A grid control's contents: a table of texts whose row 0 and column 0 hold
// headings, so row and column numbers carry over from the screens unchanged.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::deck {

class TextGrid {
 public:
  TextGrid() = default;
  TextGrid(int rows, int cols)
      : rows_(rows),
        cols_(cols),
        cells_(std::make_shared<std::vector<std::string>>(Size(rows, cols))) {}

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }

  // The text of a cell; the empty text for a cell outside the grid.
  const std::string& Get(int row, int col) const {
    static const std::string kEmpty;
    if (!Inside(row, col)) return kEmpty;
    return (*cells_)[Index(row, col)];
  }

  // Sets a cell; a cell outside the grid is refused (false) and nothing changes.
  bool Set(int row, int col, std::string_view text) {
    if (!Inside(row, col)) return false;
    std::string value(text);
    Own();
    (*cells_)[Index(row, col)] = std::move(value);
    return true;
  }

  bool Inside(int row, int col) const { return row >= 0 && col >= 0 && row < rows_ && col < cols_; }

  // Empties every cell (headings included).
  void Clear() {
    if (!cells_) return;
    Own();
    for (auto& c : *cells_) c.clear();
  }

  bool operator==(const TextGrid& o) const {
    if (rows_ != o.rows_ || cols_ != o.cols_) return false;
    if (cells_ == o.cells_) return true;
    if (!cells_ || !o.cells_) return Size(rows_, cols_) == 0;
    return *cells_ == *o.cells_;
  }

 private:
  static std::size_t Size(int rows, int cols) {
    return rows > 0 && cols > 0 ? static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols)
                                : 0;
  }
  std::size_t Index(int row, int col) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
           static_cast<std::size_t>(col);
  }

  // Copies share their cells until one of them is written: the large grids of a new project
  // start as copies of one default grid.
  void Own() {
    if (cells_.use_count() > 1) cells_ = std::make_shared<std::vector<std::string>>(*cells_);
  }

  int rows_ = 0;
  int cols_ = 0;
  std::shared_ptr<std::vector<std::string>> cells_;
};

}  // namespace orvane::deck
