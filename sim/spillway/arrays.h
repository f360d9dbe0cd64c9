#pragma once
// One-based, growable arrays for the spillway simulator.
//
// The simulator's routines index points, materials and reaches from 1. These
// containers keep that convention, grow on demand, and refuse an index that is
// out of range with an exception instead of touching foreign memory.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane::spillway {

// A vector indexed from Base: elements Base .. Base + size() - 1. Vec1 is one-based; Vec0 is
// zero-based, for series that the Parts index from 0.
template <class T, int Base>
class BasedVec {
 public:
  BasedVec() = default;
  explicit BasedVec(int n, T fill = T{}) { assign(n, fill); }

  int size() const { return static_cast<int>(v_.size()); }
  bool empty() const { return v_.empty(); }

  // Sets the extent to n elements, all equal to fill.
  void assign(int n, T fill = T{}) { v_.assign(n > 0 ? static_cast<std::size_t>(n) : 0, fill); }
  // Grows (never shrinks) to at least n elements; new elements get fill.
  void ensure(int n, T fill = T{}) {
    if (n > size()) v_.resize(static_cast<std::size_t>(n), fill);
  }
  void clear() { v_.clear(); }

  T& operator()(int i) { return v_[index(i)]; }
  const T& operator()(int i) const { return v_[index(i)]; }

  std::vector<T>& raw() { return v_; }
  const std::vector<T>& raw() const { return v_; }

 private:
  std::size_t index(int i) const {
    if (i < Base || i >= Base + size())
      throw std::out_of_range("index " + std::to_string(i) + " outside " + std::to_string(Base) +
                              ".." + std::to_string(Base + size() - 1));
    return static_cast<std::size_t>(i - Base);
  }
  std::vector<T> v_;
};

template <class T>
using Vec1 = BasedVec<T, 1>;
template <class T>
using Vec0 = BasedVec<T, 0>;

// A set of lines held column by column: element (i, j) is point i of line j,
// both one-based. Each column grows on its own.
template <class T>
class Cols1 {
 public:
  int columns() const { return static_cast<int>(c_.size()); }
  int rows(int j) const { return c_.at(col(j)).size(); }

  void clear() { c_.clear(); }
  // At least ncol columns, each with at least nrow elements.
  void ensure(int nrow, int ncol) {
    if (ncol > columns()) c_.resize(static_cast<std::size_t>(ncol));
    for (auto& c : c_) c.ensure(nrow);
  }
  // Column j holds at least nrow elements (the column is created if needed).
  void ensureRows(int j, int nrow) {
    if (j > columns()) c_.resize(static_cast<std::size_t>(j));
    c_[col(j)].ensure(nrow);
  }
  void assignColumn(int j, int nrow) {
    if (j > columns()) c_.resize(static_cast<std::size_t>(j));
    c_[col(j)].assign(nrow);
  }

  T& operator()(int i, int j) { return c_[col(j)](i); }
  const T& operator()(int i, int j) const { return c_[col(j)](i); }
  Vec1<T>& column(int j) { return c_[col(j)]; }
  const Vec1<T>& column(int j) const { return c_[col(j)]; }

 private:
  std::size_t col(int j) const {
    if (j < 1 || j > columns())
      throw std::out_of_range("line " + std::to_string(j) + " outside 1.." +
                              std::to_string(columns()));
    return static_cast<std::size_t>(j - 1);
  }
  std::vector<Vec1<T>> c_;
};

}  // namespace orvane::spillway
