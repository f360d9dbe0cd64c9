// Fortran-style record formatting and the output channels of the simulators.
//
// A format is the text of a FORMAT statement, with or without its outer parentheses, e.g.
// "(1X,F10.2,I5)". It is parsed once and cached. Edit descriptors (case-insensitive, blanks
// outside quotes ignored, commas optional around "/" and quoted texts):
//   Fw.d    a real right-justified in w columns with d decimals (d up to 30)
//   Iw      an integer right-justified in w columns; Iw.m with at least m digits
//   Aw      a text in w columns: right-justified when shorter, its first w characters when
//           longer; A alone writes the text at its own length
//   nX      n blanks (0X writes nothing); Tn next item at column n; TLn / TRn move left / right
//   /       ends the record (n/ ends n records)
//   'text'  written unchanged ("text" too); a doubled quote inside stands for one quote
//   n(...)  the group repeated n times; nFw.d, nIw, nAw repeat an edit n times
//   $       the record is left open: the next write continues the same line
//
// Items are taken in order. The write ends at the first data edit (F, I, A) for which no item
// is left; text, blanks and "/" before it are written. When the items outlast the format, the
// record ends and the format starts again at its last top-level group (or at its beginning
// when it has no group), as Fortran does. Blanks from X or T count only when data follows them
// on the record: a record never ends in blanks that only X produced.
//
// Numbers:
// - Fw.d rounds the exact binary value of the double (F10.2 of 0.105 is "      0.10" because
//   0.105 is stored as 0.10499999999999999611...). An exact tie rounds away from zero (F4.1 of
//   0.25 is " 0.3", of -0.25 is "-0.3").
// - A negative value that rounds to zero keeps its minus sign (F5.2 of -0.001 is "-0.00"); zero
//   itself, also a negative zero, is written without sign.
// - The zero before the decimal point of a value below 1 is written when the field has room for
//   it and dropped when it does not (F4.2 of 0.25 is "0.25", F3.2 of 0.25 is ".25").
// - A value that does not fit, NaN and infinities fill the field with asterisks.
// - An integer item given to F is written as a real. A real given to I, a number given to A or a
//   text given to F or I is a programming error: std::invalid_argument is thrown, as for a
//   malformed format.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "sim/common/replace_file.h"

namespace orvane::simc {

// One output item: a real, an integer or a text (a view: the text must outlive the write).
class FormatItem {
 public:
  enum class Kind { Real, Integer, Text };

  FormatItem(double v) : kind_(Kind::Real), real_(v) {}
  FormatItem(float v) : kind_(Kind::Real), real_(static_cast<double>(v)) {}
  FormatItem(long double v) : kind_(Kind::Real), real_(static_cast<double>(v)) {}
  FormatItem(int v) : kind_(Kind::Integer), int_(v) {}
  FormatItem(short v) : kind_(Kind::Integer), int_(v) {}
  FormatItem(long v) : kind_(Kind::Integer), int_(v) {}
  FormatItem(long long v) : kind_(Kind::Integer), int_(v) {}
  FormatItem(unsigned v) : kind_(Kind::Integer), int_(v) {}
  FormatItem(unsigned short v) : kind_(Kind::Integer), int_(v) {}
  FormatItem(unsigned long v) : kind_(Kind::Integer), int_(static_cast<long long>(v)) {}
  FormatItem(std::int8_t v) : kind_(Kind::Integer), int_(v) {}
  FormatItem(char c) = delete;  // use a one-character text
  FormatItem(bool) = delete;
  FormatItem(std::string_view s) : kind_(Kind::Text), text_(s) {}
  FormatItem(const std::string& s) : kind_(Kind::Text), text_(s) {}
  FormatItem(const char* s) : kind_(Kind::Text), text_(s) {}

  Kind kind() const { return kind_; }
  double real() const { return real_; }
  long long integer() const { return int_; }
  std::string_view text() const { return text_; }

 private:
  Kind kind_;
  double real_ = 0;
  long long int_ = 0;
  std::string_view text_;
};

namespace detail {
template <class T>
concept ScalarItem = std::is_constructible_v<FormatItem, const T&>;

template <class R>
concept ItemRange = !ScalarItem<R> && requires(const R& r) {
  std::begin(r);
  std::end(r);
  FormatItem(*std::begin(r));
};

template <class T>
void appendItems(std::vector<FormatItem>& out, const T& v) {
  if constexpr (ScalarItem<T>) {
    out.emplace_back(v);
  } else {
    static_assert(ItemRange<T>, "not a formattable item");
    for (const auto& e : v) out.emplace_back(e);
  }
}
}  // namespace detail

// Builds the item list of a write. Scalars give one item each; a range (vector, span, array) of
// numbers or texts gives one item per element, like an implied-do list.
template <class... Args>
std::vector<FormatItem> makeItems(const Args&... args) {
  std::vector<FormatItem> items;
  items.reserve(sizeof...(Args));
  (detail::appendItems(items, args), ...);
  return items;
}

// Records produced by one write: complete records, and whether the last one is left open ($).
struct FormattedRecords {
  std::vector<std::string> records;
  bool open = false;
};

// Formats items with a format; `pending` is an open record continued by this write (its
// characters come first). Throws std::invalid_argument on a malformed format or a wrong item.
FormattedRecords formatRecords(std::string_view format, std::span<const FormatItem> items,
                               std::string_view pending = {});

// The records of one write joined with "\n" (no line end after the last one).
template <class... Args>
std::string formatText(std::string_view format, const Args&... args) {
  const auto items = makeItems(args...);
  const auto r = formatRecords(format, items);
  std::string out;
  for (std::size_t i = 0; i < r.records.size(); ++i) {
    if (i) out += '\n';
    out += r.records[i];
  }
  return out;
}

// Single edits. formatF(v, w, d) is Fw.d; formatI(v, w, m) is Iw.m (m < 0: Iw); formatA(s, w)
// is Aw (w < 0: A). Widths are limited to 1000 columns.
std::string formatF(double value, int w, int d);
// The width of an F edit with d decimals that shows value: w, or as much wider as the value needs
// so that it does not print as asterisks (at most 24).
int fittingWidth(double value, int w, int d);
std::string formatI(long long value, int w, int m = -1);
std::string formatA(std::string_view text, int w);

// Free-form (list-directed) record: one blank, then the items separated by one blank; texts
// as they are, integers in decimal, reals in their shortest round-trip form.
std::string formatFree(std::span<const FormatItem> items);

// An output unit: a file written with CR LF record ends, or the console (standard output,
// LF record ends) when no file is open, or a string in memory (CR LF record ends; for tests).
// A record left open by "$" is continued by the next write and ended by the next record end,
// by close() or by the destructor.
class Channel {
 public:
  Channel() = default;  // the console
  ~Channel();
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;
  Channel(Channel&& o) noexcept;
  Channel& operator=(Channel&& o) noexcept;

  // A channel that collects its output in memory (see captured()).
  static Channel memory();

  // Opens a file that is written whole or not at all: the records go to a temporary beside it
  // (see ReplacingFile), of a name of its own, which close() renames over the file only when every
  // write reached it and the file is a regular file or none. An open file is closed first; on
  // failure false is returned and the channel is the console.
  bool openReplacing(const std::filesystem::path& path);
  // Ends a pending record and closes the file; the channel is the console again. false when a
  // write, the flush or the close of the file failed (a full disk): a replacing file's temporary
  // is then removed and the file left as it was. The destructor closes the same way.
  bool close();
  bool isFile() const { return file_ != nullptr; }
  bool isConsole() const { return file_ == nullptr && !memory_; }
  // The file the channel writes (for a replacing file the final name); empty for the console.
  const std::filesystem::path& path() const { return path_; }

  // One formatted write (a FORMAT-directed WRITE statement).
  template <class... Args>
  void write(std::string_view format, const Args&... args) {
    const auto items = makeItems(args...);
    writeItems(format, items);
  }
  void writeItems(std::string_view format, std::span<const FormatItem> items);
  // One record holding text (continues a pending record).
  void writeLine(std::string_view text);
  // Text written as it stands, holding its own record ends (a pending record is ended first).
  void writeRaw(std::string_view text);
  // One free-form record (see formatFree).
  template <class... Args>
  void writeFree(const Args&... args) {
    const auto items = makeItems(args...);
    writeLine(formatFree(items));
  }

  // The open record left by "$", empty when none.
  bool hasPending() const { return pendingOpen_; }
  const std::string& pending() const { return pending_; }

  void flush();
  // Everything written to a memory channel (records ended by CR LF).
  const std::string& captured() const { return captured_; }

 private:
  void emit(std::string_view record);
  void endPending();

  std::FILE* file_ = nullptr;
  std::filesystem::path path_;                // the file written, empty for the console and memory
  std::unique_ptr<ReplacingFile> replacing_;  // a replacing file's writer, null otherwise
  bool failed_ = false;                       // a write or flush of the file has failed
  bool memory_ = false;
  std::string captured_;
  std::string pending_;
  bool pendingOpen_ = false;
};

// The console as a channel (standard output).
Channel& console();

}  // namespace orvane::simc
