/*
 * Turns Fortran-style format strings and typed items into text records, and sends those records to
 * a file, to memory or to the console. A format is parsed once per thread into a tree of nodes; an
 * Executor then walks the tree, taking items in order and building records by column position. The
 * single edits (formatF, formatI, formatA) do the number and text layout and can be called alone.
 * A Channel emits the finished records and keeps one left open by "$" as pending text, which the
 * next formatted write or writeLine continues and writeRaw or close ends. Write errors are
 * remembered and reported by close().
 */
#include "sim/common/format.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace orvane::simc {

namespace {

// Bounds every number in a format, repeat counts and columns included, as well as the widths given
// to the single edits.
constexpr int kMaxWidth = 1000;
constexpr int kMaxDecimals = 30;

// Format errors are thrown, not returned, with the whole format quoted so that the faulty call can
// be found.
[[noreturn]] void fail(std::string_view what, std::string_view format) {
  throw std::invalid_argument(std::string(what) + " in format \"" + std::string(format) + "\"");
}

// ---------------------------------------------------------------- parsed formats

struct Node {
  // TL and TR move left and right from the current position, while T goes to an absolute column.
  enum class Type { F, I, A, X, T, TL, TR, Slash, Literal, Group, Colon };
  Type type = Type::X;
  int repeat = 1;
  int w = -1;  // width (A: -1 = own length); X/T/TL/TR/Slash: the count or column
  int d = -1;  // decimals of F, minimum digits of I (-1: none)
  std::string text;
  std::vector<Node> children;
};

struct ParsedFormat {
  std::vector<Node> nodes;
  bool dollar = false;
  // Where the walk restarts when items are left over after the last node; 0 restarts the whole
  // format.
  std::size_t reversion = 0;  // index of the last top-level group, 0 when none
};

// Recursive descent over the format text with a single cursor, i_. Letters are accepted in either
// case, and blanks outside quoted texts carry no meaning.
class Parser {
 public:
  explicit Parser(std::string_view f) : f_(f) {}

  ParsedFormat parse() {
    ParsedFormat pf;
    skipBlanks();
    bool outer = false;
    if (i_ < f_.size() && f_[i_] == '(') {
      outer = true;
      ++i_;
    }
    pf.nodes = parseList(pf);
    if (outer) {
      if (i_ >= f_.size() || f_[i_] != ')') fail("missing ')'", f_);
      ++i_;
    }
    skipBlanks();
    if (i_ < f_.size()) fail("unexpected text after the format", f_);
    // The last group wins: in "(A4,2(F5.1),3(I2))" the nodes are 0, 1 and 2, so reversion is 2 and
    // leftover items reuse 3(I2) with its repeat count.
    for (std::size_t k = 0; k < pf.nodes.size(); ++k) {
      if (pf.nodes[k].type == Node::Type::Group) pf.reversion = k;
    }
    return pf;
  }

 private:
  void skipBlanks() {
    while (i_ < f_.size() && (f_[i_] == ' ' || f_[i_] == '\t')) ++i_;
  }

  bool peekDigit() {
    skipBlanks();
    return i_ < f_.size() && f_[i_] >= '0' && f_[i_] <= '9';
  }

  // Blanks between digits are skipped, so "1 0" reads as 10. The limit is tested after each digit,
  // which stops a long digit string before v can overflow.
  int number() {
    skipBlanks();
    if (i_ >= f_.size() || f_[i_] < '0' || f_[i_] > '9') fail("number expected", f_);
    long v = 0;
    while (i_ < f_.size() && ((f_[i_] >= '0' && f_[i_] <= '9') || f_[i_] == ' ')) {
      if (f_[i_] != ' ') {
        v = 10 * v + (f_[i_] - '0');
        if (v > kMaxWidth) fail("number too large", f_);
      }
      ++i_;
    }
    return static_cast<int>(v);
  }

  char upperAt() {
    skipBlanks();
    if (i_ >= f_.size()) fail("unexpected end", f_);
    char c = f_[i_];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return c;
  }

  // Reads nodes up to a ")" or the end of the text and leaves the ")" unread, so the caller that
  // consumed the "(" must check for it. Commas only separate: missing or doubled ones are
  // accepted.
  std::vector<Node> parseList(ParsedFormat& pf) {
    std::vector<Node> nodes;
    for (;;) {
      skipBlanks();
      while (i_ < f_.size() && (f_[i_] == ',' || f_[i_] == ' ')) ++i_;
      if (i_ >= f_.size() || f_[i_] == ')') return nodes;
      Node n;
      bool counted = false;
      if (peekDigit()) {
        n.repeat = number();
        counted = true;
      }
      const char c = upperAt();
      ++i_;
      switch (c) {
        case '(':
          n.type = Node::Type::Group;
          n.children = parseList(pf);
          if (i_ >= f_.size() || f_[i_] != ')') fail("missing ')'", f_);
          ++i_;
          break;
        case 'F':
          n.type = Node::Type::F;
          n.w = number();
          if (upperAt() != '.') fail("F needs decimals", f_);
          ++i_;
          n.d = number();
          if (n.w < 1 || n.d > kMaxDecimals) fail("bad F edit", f_);
          break;
        case 'I':
          n.type = Node::Type::I;
          n.w = number();
          if (n.w < 1) fail("bad I edit", f_);
          skipBlanks();
          if (i_ < f_.size() && f_[i_] == '.') {
            ++i_;
            n.d = number();
          }
          break;
        case 'A':
          n.type = Node::Type::A;
          if (peekDigit()) {
            n.w = number();
            if (n.w < 1) fail("bad A edit", f_);
          }
          break;
        case 'X':
          n.type = Node::Type::X;
          // The count goes into w and repeat returns to 1, so 20X is one move of 20 columns. Slash
          // does the same.
          n.w = counted ? n.repeat : 1;
          n.repeat = 1;
          break;
        case 'T': {
          // T, TL and TR share their first letter, so the next character that is not a blank
          // decides; a digit there means plain T.
          skipBlanks();
          char t = i_ < f_.size() ? f_[i_] : ' ';
          if (t >= 'a' && t <= 'z') t = static_cast<char>(t - 32);
          n.type = Node::Type::T;
          if (t == 'L' || t == 'R') {
            n.type = t == 'L' ? Node::Type::TL : Node::Type::TR;
            ++i_;
          }
          n.w = number();
          if (n.type == Node::Type::T && n.w < 1) fail("bad T edit", f_);
          if (counted) fail("repeat count on T", f_);
          break;
        }
        case '/':
          n.type = Node::Type::Slash;
          n.w = counted ? n.repeat : 1;
          n.repeat = 1;
          break;
        case '\'':
        case '"': {
          if (counted) fail("repeat count on a text", f_);
          n.type = Node::Type::Literal;
          for (;;) {
            if (i_ >= f_.size()) fail("unterminated text", f_);
            if (f_[i_] == c) {
              // A doubled quote stands for one quote character: 'it''s' gives it's. The other kind
              // of quote needs no doubling.
              if (i_ + 1 < f_.size() && f_[i_ + 1] == c) {
                n.text += c;
                i_ += 2;
                continue;
              }
              ++i_;
              break;
            }
            n.text += f_[i_++];
          }
          break;
        }
        case '$':
          if (counted) fail("repeat count on $", f_);
          pf.dollar = true;
          // Skips the push_back below: "$" becomes a flag of the whole format, not a node, so it
          // acts the same wherever it stands.
          continue;
        case ':':
          n.type = Node::Type::Colon;
          break;
        default:
          fail(std::string("unsupported edit '") + c + "'", f_);
      }
      nodes.push_back(std::move(n));
    }
  }

  std::string_view f_;
  std::size_t i_ = 0;
};

// The returned reference stays valid because entries are never removed while the thread runs, and
// being thread_local the cache needs no lock. A format that fails to parse throws before it is
// stored, so it fails again at the next use.
const ParsedFormat& parsedFormat(std::string_view format) {
  thread_local std::unordered_map<std::string, std::unique_ptr<ParsedFormat>> cache;
  std::string key(format);
  auto it = cache.find(key);
  if (it != cache.end()) return *it->second;
  auto pf = std::make_unique<ParsedFormat>(Parser(format).parse());
  return *cache.emplace(std::move(key), std::move(pf)).first->second;
}

// ---------------------------------------------------------------- execution

class Executor {
 public:
  // An open record is the start of the first new one, with the position at its end; T and TL can
  // therefore move back into text of an earlier write.
  Executor(std::string_view format, std::span<const FormatItem> items, std::string_view pending)
      : format_(format), items_(items), rec_(pending), pos_(pending.size()) {}

  FormattedRecords run(const ParsedFormat& pf) {
    bool finished = runList(pf.nodes, 0);
    // Items left after a full pass start a new record at the reversion point: "(1X,I3)" with 1 and
    // 2 gives two records, "   1" and "   2". A pass that ends for lack of items returns false and
    // stops the loop.
    while (finished && next_ < items_.size()) {
      const std::size_t before = next_;
      endRecord();
      finished = runList(pf.nodes, pf.reversion);
      // A pass that takes no item would repeat forever, so it is an error.
      if (finished && next_ == before) fail("no data edit for the items", format_);
    }
    if (pf.dollar) {
      // The record will be continued, so columns skipped by a trailing X must be real blanks by
      // now.
      if (pos_ > rec_.size()) rec_.resize(pos_, ' ');
      out_.records.push_back(std::move(rec_));
      out_.open = true;
    } else {
      endRecord();
    }
    return std::move(out_);
  }

 private:
  // Writes over what is already at the position and appends the rest: "xy" at position 1 of
  // "ABCDE" gives "AxyDE". Skipped columns become blanks only here, when something is put after
  // them.
  void put(std::string_view s) {
    if (pos_ > rec_.size()) rec_.resize(pos_, ' ');
    const std::size_t overlap = std::min(s.size(), rec_.size() - pos_);
    rec_.replace(pos_, overlap, s.substr(0, overlap));
    rec_.append(s.substr(overlap));
    pos_ += s.size();
  }

  // Columns moved over but never written are dropped, so a trailing X adds no blanks to the
  // record.
  void endRecord() {
    out_.records.push_back(std::move(rec_));
    rec_.clear();
    pos_ = 0;
  }

  // false: the write ended at a data edit with no item left.
  bool runList(const std::vector<Node>& nodes, std::size_t from) {
    for (std::size_t k = from; k < nodes.size(); ++k) {
      const Node& n = nodes[k];
      switch (n.type) {
        case Node::Type::Group:
          for (int r = 0; r < n.repeat; ++r) {
            if (!runList(n.children, 0)) return false;
          }
          break;
        case Node::Type::F:
        case Node::Type::I:
        case Node::Type::A:
          for (int r = 0; r < n.repeat; ++r) {
            // Texts before this edit are already out, those after it are not: "(I2,' ft',I2)" with
            // the single item 5 writes " 5 ft".
            if (next_ >= items_.size()) return false;
            edit(n, items_[next_++]);
          }
          break;
        case Node::Type::X:
          pos_ += static_cast<std::size_t>(n.w);
          break;
        case Node::Type::T:
          // Columns count from 1, positions from 0. Moving back erases nothing; characters stay
          // until put overwrites them.
          pos_ = static_cast<std::size_t>(n.w - 1);
          break;
        case Node::Type::TL:
          // Stops at the first column, since the unsigned subtraction would wrap.
          pos_ = pos_ > static_cast<std::size_t>(n.w) ? pos_ - static_cast<std::size_t>(n.w) : 0;
          break;
        case Node::Type::TR:
          pos_ += static_cast<std::size_t>(n.w);
          break;
        case Node::Type::Slash:
          for (int r = 0; r < n.w; ++r) endRecord();
          break;
        case Node::Type::Literal:
          put(n.text);
          break;
        case Node::Type::Colon:
          // Ends the write before the texts that follow when no item is left; with items left it
          // does nothing.
          if (next_ >= items_.size()) return false;
          break;
      }
    }
    return true;
  }

  void edit(const Node& n, const FormatItem& item) {
    using K = FormatItem::Kind;
    switch (n.type) {
      case Node::Type::F:
        if (item.kind() == K::Real) {
          put(formatF(item.real(), n.w, n.d));
        } else if (item.kind() == K::Integer) {
          put(formatF(static_cast<double>(item.integer()), n.w, n.d));
        } else {
          fail("text item for an F edit", format_);
        }
        break;
      case Node::Type::I:
        if (item.kind() != K::Integer) fail("non-integer item for an I edit", format_);
        put(formatI(item.integer(), n.w, n.d));
        break;
      default:
        if (item.kind() != K::Text) fail("number item for an A edit", format_);
        put(formatA(item.text(), n.w));
        break;
    }
  }

  std::string_view format_;
  std::span<const FormatItem> items_;
  std::size_t next_ = 0;
  std::string rec_;
  std::size_t pos_;
  FormattedRecords out_;
};

// Rounds a digit string such as "12.34" up by one unit of its last digit.
void roundUpDigits(std::string& s) {
  // Carries from the right past nines and the point: "9.99" becomes "10.00", the new leading 1
  // being inserted when every digit was a nine.
  for (std::size_t i = s.size(); i-- > 0;) {
    if (s[i] == '.') continue;
    if (s[i] == '9') {
      s[i] = '0';
    } else {
      ++s[i];
      return;
    }
  }
  s.insert(s.begin(), '1');
}

// |a| (finite, >= 0, below 1e300) with d decimals, the exact binary value rounded to nearest
// and exact ties away from zero. No point when d is 0.
std::string fixedDigits(double a, int d) {
  // Values below 1e300 have at most 300 digits before the point, which leaves room for the point
  // and kMaxDecimals + 1 decimals.
  char buf[400 + kMaxDecimals];
  // Number of fractional decimal digits of the exact value: that of its binary fraction.
  int e = 0;
  const double m = std::frexp(a, &e);
  // Writes a as mant * 2^exp2 with all 53 significant bits in an integer. Stripping the trailing
  // zero bits makes mant odd; a fraction odd / 2^k then has exactly k decimals, the last one a 5.
  // Zero is kept out of the loop, which would not end for it.
  auto mant = static_cast<std::uint64_t>(std::ldexp(m, 53));
  int exp2 = e - 53;
  while (mant != 0 && (mant & 1u) == 0) {
    mant >>= 1;
    ++exp2;
  }
  const int exactDigits = exp2 < 0 ? -exp2 : 0;
  // Ties are handled apart because to_chars rounds them to even. 0.125 is 1 * 2^-3, so it has 3
  // decimals; with d = 2 it prints as "0.125", is cut to "0.12" and rounded up to "0.13".
  if (mant != 0 && exactDigits == d + 1) {
    // An exact tie: the expansion ends with a 5 right after the last kept decimal.
    auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, d + 1);
    std::string s(buf, r.ptr);
    s.pop_back();
    if (d == 0) s.pop_back();  // the point
    roundUpDigits(s);
    return s;
  }
  auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, d);
  return std::string(buf, r.ptr);
}

}  // namespace

// ---------------------------------------------------------------- single edits

std::string formatF(double value, int w, int d) {
  if (w < 1 || w > kMaxWidth || d < 0 || d > kMaxDecimals) {
    throw std::invalid_argument("bad F edit width or decimals");
  }
  const std::string stars(static_cast<std::size_t>(w), '*');
  // NaN, infinities and values of 1e300 or more fill the field with stars, as a number too wide
  // for it does.
  if (!std::isfinite(value)) return stars;
  const bool negative = value < 0;
  const double a = std::fabs(value);
  if (a >= 1e300) return stars;
  const std::string digits = fixedDigits(a, d);
  const std::size_t point = digits.find('.');
  const std::string_view intPart = point == std::string::npos
                                       ? std::string_view(digits)
                                       : std::string_view(digits).substr(0, point);
  const std::string_view frac =
      point == std::string::npos ? std::string_view() : std::string_view(digits).substr(point + 1);
  // The zero before the point is printed only if there is room: 0.5 with two decimals is ".50" in
  // width 3 and "0.50" in width 4. With d = 0 it is the only digit and has to stay.
  const bool optionalZero = intPart == "0" && d > 0;
  std::string body;
  if (!optionalZero) body = intPart;
  // The point is written even without decimals, so 3 with d = 0 is "3." and needs width 2.
  body += '.';
  body += frac;
  // The sign comes from the value before rounding: -0.001 in F5.2 gives "-0.00".
  if (negative) body.insert(body.begin(), '-');
  if (body.size() > static_cast<std::size_t>(w)) return stars;
  if (optionalZero && body.size() < static_cast<std::size_t>(w)) {
    body.insert(body.begin() + (negative ? 1 : 0), '0');
  }
  return std::string(static_cast<std::size_t>(w) - body.size(), ' ') + body;
}

std::string formatI(long long value, int w, int m) {
  if (w < 1 || w > kMaxWidth || m > kMaxWidth) {
    throw std::invalid_argument("bad I edit width");
  }
  const bool negative = value < 0;
  // Negating as unsigned also holds for the smallest long long, whose magnitude does not fit the
  // signed type.
  const unsigned long long mag = negative ? 0ull - static_cast<unsigned long long>(value)
                                          : static_cast<unsigned long long>(value);
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, mag);
  std::string body(buf, r.ptr);
  if (m >= 0) {
    // With a minimum of 0 digits the value 0 prints as blanks only.
    if (m == 0 && mag == 0) body.clear();
    if (body.size() < static_cast<std::size_t>(m))
      body.insert(0, static_cast<std::size_t>(m) - body.size(), '0');
  }
  // Added after the zero padding, so the sign is not one of the m digits: -5 with w = 4 and m = 3
  // gives "-005".
  if (negative) body.insert(body.begin(), '-');
  if (body.size() > static_cast<std::size_t>(w))
    return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - body.size(), ' ') + body;
}

// A long text keeps its first w characters and a short one is set to the right: "AB" in width 4 is
// "  AB".
std::string formatA(std::string_view text, int w) {
  if (w < 0) return std::string(text);
  if (w > kMaxWidth) throw std::invalid_argument("bad A edit width");
  const auto uw = static_cast<std::size_t>(w);
  if (text.size() >= uw) return std::string(text.substr(0, uw));
  return std::string(uw - text.size(), ' ') + std::string(text);
}

// Widens the field until the value prints without stars. The search stops at 24, so a huge value
// can still give stars there; a w already at 24 or more comes back unchanged.
int fittingWidth(double value, int w, int d) {
  while (w < 24 && formatF(value, w, d).find('*') != std::string::npos) ++w;
  return w;
}

// Each item follows one blank, and reals use the shortest digits that read back as the same value.
// An empty list still gives a record of one blank.
std::string formatFree(std::span<const FormatItem> items) {
  std::string out;
  for (const auto& item : items) {
    out += ' ';
    char buf[64];
    switch (item.kind()) {
      case FormatItem::Kind::Text:
        out += item.text();
        break;
      case FormatItem::Kind::Integer: {
        auto r = std::to_chars(buf, buf + sizeof buf, item.integer());
        out.append(buf, r.ptr);
        break;
      }
      case FormatItem::Kind::Real: {
        auto r = std::to_chars(buf, buf + sizeof buf, item.real());
        out.append(buf, r.ptr);
        break;
      }
    }
  }
  if (out.empty()) out = " ";
  return out;
}

FormattedRecords formatRecords(std::string_view format, std::span<const FormatItem> items,
                               std::string_view pending) {
  const ParsedFormat& pf = parsedFormat(format);
  return Executor(format, items, pending).run(pf);
}

// ---------------------------------------------------------------- channels

Channel::~Channel() {
  // The result is lost here, so a caller that must know whether the file was written calls close()
  // itself.
  close();
}

Channel::Channel(Channel&& o) noexcept
    : file_(o.file_),
      path_(std::move(o.path_)),
      replacing_(std::move(o.replacing_)),
      failed_(o.failed_),
      memory_(o.memory_),
      captured_(std::move(o.captured_)),
      pending_(std::move(o.pending_)),
      pendingOpen_(o.pendingOpen_) {
  // The source must let go of the file and the pending text, or its destructor would close or
  // write them a second time. It is left as a console channel.
  o.file_ = nullptr;
  o.path_.clear();
  o.failed_ = false;
  o.memory_ = false;
  o.pendingOpen_ = false;
  o.pending_.clear();
}

Channel& Channel::operator=(Channel&& o) noexcept {
  if (this != &o) {
    // The current file is finished before its members are overwritten; its result is not passed
    // on.
    close();
    file_ = o.file_;
    path_ = std::move(o.path_);
    replacing_ = std::move(o.replacing_);
    failed_ = o.failed_;
    memory_ = o.memory_;
    captured_ = std::move(o.captured_);
    pending_ = std::move(o.pending_);
    pendingOpen_ = o.pendingOpen_;
    o.file_ = nullptr;
    o.path_.clear();
    o.failed_ = false;
    o.memory_ = false;
    o.pendingOpen_ = false;
    o.pending_.clear();
  }
  return *this;
}

Channel Channel::memory() {
  Channel c;
  c.memory_ = true;
  return c;
}

bool Channel::openReplacing(const std::filesystem::path& path) {
  close();
  // The console programs replace a link named like their output, never writing through it: the
  // link goes first. Anything else that is no regular file is refused by the writer.
  struct stat st {};
  // lstat reports on the link itself, so the link goes and its target stays as it is.
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) ::unlink(path.c_str());
  auto writer = std::make_unique<ReplacingFile>();
  if (!writer->open(path)) return false;
  // The stream still belongs to the writer; close() therefore ends it through commit() and must
  // not fclose it.
  file_ = writer->stream();
  replacing_ = std::move(writer);
  path_ = path;
  memory_ = false;
  return true;
}

bool Channel::close() {
  // The open record has to go out while the file is still there, and its own write error then
  // counts in the result.
  endPending();
  if (!file_) {
    if (!memory_) std::fflush(stdout);
    return true;
  }
  bool ok;
  if (replacing_) {
    // Tells the writer of a failed write before commit(), which could not know of it otherwise.
    if (failed_) replacing_->fail();
    ok = replacing_->commit();
    replacing_.reset();
  } else {
    ok = !failed_ && std::fflush(file_) == 0 && !std::ferror(file_);
    // fclose stands first so that it runs even when the flush failed.
    ok = std::fclose(file_) == 0 && ok;
  }
  file_ = nullptr;
  path_.clear();
  failed_ = false;
  return ok;
}

void Channel::endPending() {
  if (pendingOpen_) {
    pendingOpen_ = false;
    std::string rec = std::move(pending_);
    pending_.clear();
    emit(rec);
  }
}

// Files and memory get CR LF, the console LF. After the first failed write nothing more goes to
// the file, and failed_ holds until close() reports it.
void Channel::emit(std::string_view record) {
  if (file_) {
    if (failed_) return;
    failed_ = std::fwrite(record.data(), 1, record.size(), file_) != record.size() ||
              std::fwrite("\r\n", 1, 2, file_) != 2;
  } else if (memory_) {
    captured_ += record;
    captured_ += "\r\n";
  } else {
    std::fwrite(record.data(), 1, record.size(), stdout);
    std::fputc('\n', stdout);
  }
}

void Channel::writeItems(std::string_view format, std::span<const FormatItem> items) {
  // The pending text is cleared only after this call, so a format error that throws leaves it in
  // place.
  FormattedRecords r = formatRecords(format, items, pendingOpen_ ? pending_ : std::string_view());
  pendingOpen_ = false;
  pending_.clear();
  std::size_t complete = r.records.size();
  // The last record was left open by "$": it is held back, and all before it are complete.
  if (r.open) {
    --complete;
    pending_ = std::move(r.records.back());
    pendingOpen_ = true;
  }
  for (std::size_t i = 0; i < complete; ++i) emit(r.records[i]);
}

void Channel::writeLine(std::string_view text) {
  if (pendingOpen_) {
    std::string rec = std::move(pending_);
    pending_.clear();
    pendingOpen_ = false;
    // Completes the open record: after a write of "(' Depth',$)", the line " 12" gives " Depth
    // 12".
    rec += text;
    emit(rec);
  } else {
    emit(text);
  }
}

// Adds no line end of its own; an open record is ended first, so the raw text starts on a new
// line.
void Channel::writeRaw(std::string_view text) {
  endPending();
  if (file_) {
    if (!failed_) failed_ = std::fwrite(text.data(), 1, text.size(), file_) != text.size();
  } else if (memory_) {
    captured_ += text;
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
}

// Passes on what was already emitted; a record left open stays pending.
void Channel::flush() {
  if (file_) {
    if (std::fflush(file_) != 0) failed_ = true;
  } else if (!memory_) {
    std::fflush(stdout);
  }
}

// One channel for all callers, so text left open by one of them is continued by the next write of
// another.
Channel& console() {
  static Channel c;
  return c;
}

}  // namespace orvane::simc
