#include "outside/sampler/sampler.h"

#include <algorithm>
#include <boost/math/special_functions/erf.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <optional>
#include <random>
#include <system_error>

#include "sim/common/card_deck.h"
#include "sim/common/files.h"
#include "sim/common/format.h"
#include "sim/common/text_lines.h"

namespace orvane::lhs {

namespace fs = std::filesystem;

namespace {

// The largest sample the program takes on: rows times variables.
constexpr int64_t kMaxValues = 20'000'000;
constexpr int64_t kMaxCount = 10'000'000;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Upper(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

// The blank-delimited words of a text.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    const size_t start = i;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// A whole number of decimal digits only (leading zeros allowed).
std::optional<uint64_t> ParseWhole(std::string_view s) {
  if (s.empty()) return std::nullopt;
  uint64_t v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

// A decimal number (optional sign, digits, point, exponent), without locale.
std::optional<double> ParseNumber(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  double v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

class Rng {
 public:
  explicit Rng(uint64_t seed) : gen_(seed) {}
  // 0 < u < 1 from the 53 high bits.
  double Next() { return (static_cast<double>(gen_() >> 11) + 0.5) * 0x1p-53; }
  // A whole number 0 to n - 1.
  size_t Below(size_t n) { return std::min(static_cast<size_t>(Next() * n), n - 1); }

 private:
  std::mt19937_64 gen_;
};

double PhiInv(double u) {
  return -std::sqrt(2.0) * boost::math::erfc_inv(2.0 * u);
}

// rank[i * rankStride] = the position of values[i * stride] in ascending
// order (ties by row). The column is sorted as a contiguous copy.
void Ranks(const double* values, int64_t rows, int stride,
           std::vector<std::pair<double, int64_t>>& order, int64_t* rank, int rankStride) {
  order.resize(rows);
  for (int64_t i = 0; i < rows; ++i) order[i] = {values[i * stride], i};
  std::sort(order.begin(), order.end());
  for (int64_t r = 0; r < rows; ++r) rank[order[r].second * rankStride] = r;
}

// Lower Cholesky factor of a symmetric matrix (n x n, row-major); false when it
// is not positive definite.
bool Cholesky(std::vector<double>& a, int n) {
  for (int j = 0; j < n; ++j) {
    double d = a[j * n + j];
    for (int k = 0; k < j; ++k) d -= a[j * n + k] * a[j * n + k];
    if (!(d > 1e-12)) return false;
    d = std::sqrt(d);
    a[j * n + j] = d;
    for (int i = j + 1; i < n; ++i) {
      double s = a[i * n + j];
      for (int k = 0; k < j; ++k) s -= a[i * n + k] * a[j * n + k];
      a[i * n + j] = s / d;
    }
    for (int k = j + 1; k < n; ++k) a[j * n + k] = 0;
  }
  return true;
}

std::string FormatValue(double v) {
  if (!std::isfinite(v)) return std::string(22, '*');
  char buf[40];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
  std::string s(buf, ec == std::errc() ? ptr : buf);
  for (char& c : s)
    if (c == 'e') c = 'E';
  if (s.size() > 22) return std::string(22, '*');
  return std::string(22 - s.size(), ' ') + s;
}

std::string RightAligned(int64_t v, size_t width) {
  std::string s = std::to_string(v);
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

std::string NumberText(double v) {
  char buf[40];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, ec == std::errc() ? ptr : buf);
}

// Writes a file whole or not at all, never through a link (see simc::Channel::openReplacing).
void WriteText(const fs::path& path, const std::string& text) {
  simc::Channel f;
  if (!f.openReplacing(path)) throw std::runtime_error("cannot write " + path.string());
  f.writeRaw(text);
  if (!f.close()) throw std::runtime_error("cannot write " + path.string());
}

// A path named in the input file, made absolute against the folder of the
// input file; refused when its folder, with every link in it resolved, is not
// that folder or one inside it, or when it names a folder or the input file.
// The name itself is not resolved: a link there is replaced, never followed.
std::optional<fs::path> PathInside(const fs::path& dir, const fs::path& lhi,
                                   const std::string& text, std::string& why) {
  fs::path p(text);
  if (p.is_relative()) p = dir / p;
  p = p.lexically_normal();
  const fs::path name = p.filename();
  std::error_code ec;
  const fs::path parent = fs::weakly_canonical(p.parent_path(), ec);
  const fs::path base = fs::weakly_canonical(dir, ec);
  const fs::path rel = parent.lexically_relative(base);
  if (ec || rel.empty() || *rel.begin() == "..") {
    why = "the path " + text + " lies outside the folder of the sampler input file";
    return std::nullopt;
  }
  const fs::path full = parent / name;
  if (name.empty() || name == "." || name == ".." ||
      fs::symlink_status(full, ec).type() == fs::file_type::directory ||
      full == fs::weakly_canonical(lhi, ec)) {
    why = "the path " + text + " does not name a file the sampler may write";
    return std::nullopt;
  }
  return full;
}

const char* KindName(Kind kind) {
  return InfoOf(kind).name;
}

}  // namespace

ParsedInput ParseSamplerInput(std::string_view text) {
  ParsedInput r;
  SamplerInput& in = r.input;
  auto fail = [&](int line, std::string_view var, const std::string& why) {
    if (!r.error.empty()) return;
    r.error = "Line " + std::to_string(line);
    if (!var.empty()) r.error += ", variable " + std::string(var);
    r.error += ": " + why;
  };
  text = simc::withoutByteOrderMark(text);

  bool inData = false, haveCount = false, haveSeed = false;
  int lineNo = 0;
  size_t pos = 0;
  std::string_view line;
  while (simc::nextLine(text, pos, line)) {
    ++lineNo;
    line = Trim(line);
    if (line.empty()) continue;
    size_t cut = 0;
    while (cut < line.size() && !IsBlank(line[cut])) ++cut;
    const std::string_view word = line.substr(0, cut);
    const std::string_view rest = Trim(line.substr(cut));

    if (inData) {
      size_t nameLength = 0;
      const auto kind = MatchKindName(rest, nameLength);
      if (!kind) {
        fail(lineNo, word, "unknown distribution \"" + std::string(rest) + "\"");
        continue;
      }
      const auto words = Words(rest.substr(nameLength));
      const int want = InfoOf(*kind).parameters;
      if (static_cast<int>(words.size()) != want) {
        fail(lineNo, word,
             std::string(KindName(*kind)) + " takes " + std::to_string(want) +
                 (want == 1 ? " parameter, " : " parameters, ") + std::to_string(words.size()) +
                 " given");
        continue;
      }
      std::array<double, 4> p{};
      bool ok = true;
      for (int i = 0; i < want && ok; ++i) {
        const auto v = ParseNumber(words[i]);
        if (!v) {
          fail(lineNo, word,
               "parameter " + std::to_string(i + 1) + " (" + std::string(words[i]) +
                   ") is not a number");
          ok = false;
        } else {
          p[i] = *v;
        }
      }
      if (!ok) continue;
      std::string why;
      auto dist = Distribution::Make(*kind, p, why);
      if (!dist) {
        fail(lineNo, word, std::string(KindName(*kind)) + ": " + why);
        continue;
      }
      in.variables.push_back({std::string(word), *dist});
      continue;
    }

    const std::string key = Upper(word);
    if (key == "LHSTITL") {
      in.title = rest;
    } else if (key == "LHSOBS") {
      const auto v = ParseWhole(rest);
      if (!v || *v < 1 || *v > static_cast<uint64_t>(kMaxCount))
        fail(lineNo, {},
             "LHSOBS must be a whole number from 1 to " + std::to_string(kMaxCount) + ", not \"" +
                 std::string(rest) + "\"");
      else
        in.count = static_cast<int64_t>(*v);
      haveCount = true;
    } else if (key == "LHSSEED") {
      const auto v = ParseWhole(rest);
      if (!v)
        fail(lineNo, {}, "LHSSEED must be a whole number, not \"" + std::string(rest) + "\"");
      else
        in.seed = *v;
      haveSeed = true;
    } else if (key == "LHSPVAL") {
      if (!ParseWhole(rest))
        fail(lineNo, {}, "LHSPVAL must be a whole number, not \"" + std::string(rest) + "\"");
    } else if (key == "LHSOPTS") {
      const auto words = Words(rest);
      for (size_t i = 0; i < words.size(); i += 2) {
        const std::string what = i + 1 < words.size() ? Upper(words[i + 1]) : "";
        if (Upper(words[i]) == "RANDOM" && what == "SAMPLE") {
          in.randomSample = true;
        } else if (Upper(words[i]) == "RANDOM" && what == "PAIRING") {
          in.randomPairing = true;
        } else {
          fail(lineNo, {}, "unknown option in \"" + std::string(rest) + "\"");
          break;
        }
      }
    } else if (key == "LHSOUT" || key == "LHSPOST" || key == "LHSMSG") {
      std::string& target = key == "LHSOUT" ? in.out : key == "LHSPOST" ? in.post : in.msg;
      target = rest;
      if (key == "LHSOUT") r.out = target;
      if (key == "LHSMSG") r.msg = target;
      if (target.empty()) fail(lineNo, {}, key + " names no file");
    } else if (key == "DATASET:") {
      inData = true;
    } else {
      fail(lineNo, {}, "unknown keyword \"" + std::string(word) + "\"");
    }
  }

  if (!haveCount) fail(lineNo, {}, "the file has no LHSOBS line");
  if (!haveSeed) fail(lineNo, {}, "the file has no LHSSEED line");
  if (in.out.empty()) fail(lineNo, {}, "the file has no LHSOUT line");
  if (!inData) fail(lineNo, {}, "the file has no DATASET: line");
  if (inData && in.variables.empty() && r.error.empty())
    fail(lineNo, {}, "no variable follows DATASET:");
  if (r.error.empty() && in.count * static_cast<int64_t>(in.variables.size()) > kMaxValues)
    fail(lineNo, {},
         "the sample of " + std::to_string(in.count) + " instances of " +
             std::to_string(in.variables.size()) + " variables exceeds " +
             std::to_string(kMaxValues) + " values");
  return r;
}

std::vector<double> DrawProbabilities(const SamplerInput& input) {
  const int64_t n = input.count;
  const int cols = static_cast<int>(input.variables.size());
  std::vector<double> u(static_cast<size_t>(n) * cols);
  Rng rng(input.seed);
  std::vector<int64_t> perm(n);
  for (int j = 0; j < cols; ++j) {
    if (input.randomSample) {
      for (int64_t i = 0; i < n; ++i) u[i * cols + j] = rng.Next();
      continue;
    }
    std::iota(perm.begin(), perm.end(), 0);
    for (int64_t i = n - 1; i > 0; --i)
      std::swap(perm[i], perm[rng.Below(static_cast<size_t>(i) + 1)]);
    for (int64_t i = 0; i < n; ++i) {
      const double lo = static_cast<double>(perm[i]) / n;
      const double hi = std::nextafter(static_cast<double>(perm[i] + 1) / n, 0.0);
      double v = (static_cast<double>(perm[i]) + rng.Next()) / n;
      v = std::clamp(v, lo, hi);
      if (v <= 0) v = std::nextafter(0.0, 1.0);
      u[i * cols + j] = v;
    }
  }
  if (!input.randomPairing) RestrictPairing(u, n, cols);
  return u;
}

void RestrictPairing(std::vector<double>& u, int64_t rows, int cols) {
  if (cols < 2 || rows <= cols) return;
  // Van der Waerden scores of the ranks.
  std::vector<double> score(rows);
  for (int64_t r = 0; r < rows; ++r) score[r] = PhiInv(static_cast<double>(r + 1) / (rows + 1));
  std::vector<int64_t> rank(static_cast<size_t>(rows) * cols), best;
  std::vector<std::pair<double, int64_t>> order;
  for (int j = 0; j < cols; ++j) Ranks(&u[j], rows, cols, order, &rank[j], cols);

  std::vector<double> s(static_cast<size_t>(rows) * cols);
  std::vector<double> c(static_cast<size_t>(cols) * cols);
  double bestCorrelation = 2;
  // Each pass moves the score correlations towards the identity; a few passes
  // take out what the first leaves, and the best arrangement is kept.
  for (int pass = 0; pass < 4; ++pass) {
    for (size_t k = 0; k < s.size(); ++k) s[k] = score[rank[k]];
    std::fill(c.begin(), c.end(), 0.0);
    for (int64_t i = 0; i < rows; ++i) {
      const double* row = &s[i * cols];
      for (int j = 0; j < cols; ++j) {
        const double sj = row[j];
        double* cj = &c[j * cols];
        for (int k = 0; k <= j; ++k) cj[k] += sj * row[k];
      }
    }
    const double var = c[0];
    double worst = 0;
    for (int j = 0; j < cols; ++j) {
      for (int k = 0; k < j; ++k) {
        c[j * cols + k] /= var;
        c[k * cols + j] = c[j * cols + k];
        worst = std::max(worst, std::fabs(c[j * cols + k]));
      }
      c[j * cols + j] = 1;
    }
    if (worst >= bestCorrelation) break;
    const bool enough = worst < 0.01 || worst > 0.75 * bestCorrelation;
    bestCorrelation = worst;
    best = rank;
    if (enough || !Cholesky(c, cols)) break;
    // s_i := L^-1 s_i, so that the new scores are uncorrelated; column by
    // column of L (row j of its transpose), so the inner loop runs straight.
    std::vector<double> lt(static_cast<size_t>(cols) * cols);
    for (int j = 0; j < cols; ++j)
      for (int k = 0; k <= j; ++k) lt[k * cols + j] = c[j * cols + k];
    for (int64_t i = 0; i < rows; ++i) {
      double* row = &s[i * cols];
      for (int j = 0; j < cols; ++j) {
        const double* col = &lt[j * cols];
        const double v = row[j] / col[j];
        row[j] = v;
        for (int k = j + 1; k < cols; ++k) row[k] -= col[k] * v;
      }
    }
    for (int j = 0; j < cols; ++j) Ranks(&s[j], rows, cols, order, &rank[j], cols);
  }
  // Each column takes its own sorted values in the order of the best ranks.
  std::vector<double> sorted(rows);
  for (int j = 0; j < cols; ++j) {
    for (int64_t i = 0; i < rows; ++i) sorted[i] = u[i * cols + j];
    std::sort(sorted.begin(), sorted.end());
    for (int64_t i = 0; i < rows; ++i) u[i * cols + j] = sorted[best[i * cols + j]];
  }
}

void AppendSample(std::string& out, int64_t number, const double* values, int count) {
  out += RightAligned(number, 12);
  out += RightAligned(count, 12);
  out += "  ";
  int onLine = 0, perLine = 3;
  for (int j = 0; j < count; ++j) {
    if (onLine == perLine) {
      out += "\r\n   ";
      onLine = 0;
      perLine = 4;
    } else if (onLine > 0) {
      out += "  ";
    }
    out += FormatValue(values[j]);
    ++onLine;
  }
  out += "\r\n";
}

int RunSamplerProgram(const fs::path& lhiArg) {
  std::error_code ec;
  const fs::path lhi = fs::absolute(lhiArg, ec);
  const fs::path dir = lhi.parent_path();
  std::optional<fs::path> msgPath, outPath, postPath;

  int status = simc::kExitDone;
  auto failWith = [&](const std::string& why, int failure = simc::kExitRunFailed) {
    status = failure;
    const std::string text = "QuintraLHS: random numbers not generated\r\nInput: " + lhi.string() +
                             "\r\n" + why + "\r\n";
    // No output of a failed run is kept: the samples and the post-processing record go.
    if (outPath) simc::removeOutput(outPath->string());
    if (postPath) simc::removeOutput(postPath->string());
    bool told = false;
    try {
      if (msgPath) WriteText(*msgPath, text);
      told = msgPath.has_value();
    } catch (const std::exception&) {
      status = simc::kExitCannotWrite;
    }
    try {
      WriteText(dir / "LHS.ERR", text);
      told = true;
    } catch (const std::exception&) {
      status = simc::kExitCannotWrite;
    }
    // No file could take the explanation (a folder that cannot be written, a full disk): the
    // console gets it.
    if (!told) {
      std::string line = text;
      for (std::size_t at; (at = line.find('\r')) != std::string::npos;) line.erase(at, 1);
      std::fputs(line.c_str(), stderr);
      std::fputs(("QuintraLHS: cannot write in the folder " + dir.string() + "\n").c_str(), stderr);
    }
  };

  // Regular files only, up to the input limit: a FIFO or a device is refused unread.
  std::string text;
  switch (simc::readInputFile(lhi, text)) {
    case simc::ReadStatus::Ok:
      break;
    case simc::ReadStatus::TooLarge:
      failWith(simc::tooLargeMessage(lhi.string()));
      return status;
    case simc::ReadStatus::CannotRead:
      failWith("The sampler input file cannot be read.");
      return status;
  }

  ParsedInput parsed = ParseSamplerInput(text);
  std::string why, error = parsed.error;
  // The explanation goes into the message file and a stale sample file goes,
  // but only where the paths stay inside the folder of the input file.
  if (!parsed.msg.empty()) {
    msgPath = PathInside(dir, lhi, parsed.msg, why);
    if (!msgPath && error.empty()) error = "LHSMSG: " + why;
  }
  if (!parsed.out.empty()) {
    outPath = PathInside(dir, lhi, parsed.out, why);
    if (!outPath && error.empty()) error = "LHSOUT: " + why;
  }
  // Also when the input holds a fault further on: the post-processing record of an earlier run
  // goes too, or it would pass for this run's.
  if (!parsed.input.post.empty()) {
    postPath = PathInside(dir, lhi, parsed.input.post, why);
    if (!postPath && error.empty()) error = "LHSPOST: " + why;
  }
  // The outputs of an earlier run of this input go before anything else, so that none is left
  // beside this run's whatever ends it: a fault, a full disk, a signal.
  for (const std::optional<fs::path>* output : {&outPath, &postPath, &msgPath})
    if (*output) simc::removeOutput((*output)->string());
  if (!error.empty()) {
    failWith(error);
    return status;
  }

  const SamplerInput& in = parsed.input;
  const int cols = static_cast<int>(in.variables.size());
  try {
    const std::vector<double> u = DrawProbabilities(in);
    std::vector<double> x(cols);
    std::vector<double> low(cols, INFINITY), high(cols, -INFINITY), sum(cols, 0.0);

    {
      simc::Channel f;
      if (!f.openReplacing(*outPath))
        throw std::runtime_error("cannot write the sample file " + outPath->string());
      std::string buf = (in.title.empty() ? std::string("QuintraLHS samples") : in.title);
      if (Upper(Trim(buf)) == "@SAMPLEDATA") buf = "QuintraLHS samples";
      buf += "\r\n@SAMPLEDATA\r\n";
      for (int64_t i = 0; i < in.count; ++i) {
        for (int j = 0; j < cols; ++j) {
          x[j] = in.variables[j].dist.Quantile(u[i * cols + j]);
          low[j] = std::min(low[j], x[j]);
          high[j] = std::max(high[j], x[j]);
          sum[j] += x[j];
        }
        AppendSample(buf, i + 1, x.data(), cols);
        if (buf.size() > (1 << 20)) {
          f.writeRaw(buf);
          buf.clear();
        }
      }
      f.writeRaw(buf);
      if (!f.close()) throw std::runtime_error("cannot write the sample file " + outPath->string());
    }

    std::string record =
        "QuintraLHS run\r\nInput: " + lhi.string() + "\r\nTitle: " + in.title +
        "\r\nInstances: " + std::to_string(in.count) + "\r\nSeed: " + std::to_string(in.seed) +
        "\r\nSampling: " + (in.randomSample ? "random sample" : "Latin hypercube") +
        "\r\nPairing: " + (in.randomPairing ? "random" : "restricted") +
        "\r\nVariables: " + std::to_string(cols) + "\r\n";
    std::string post = record;
    for (int j = 0; j < cols; ++j) {
      const auto& v = in.variables[j];
      record += "  " + v.name + "  " + KindName(v.dist.kind()) + "\r\n";
      post += "  " + v.name + "  " + KindName(v.dist.kind()) + "  min " + NumberText(low[j]) +
              "  max " + NumberText(high[j]) + "  mean " +
              NumberText(sum[j] / static_cast<double>(in.count)) + "\r\n";
    }
    record += "Samples written: " + outPath->string() + "\r\n";
    if (postPath) WriteText(*postPath, post);
    if (msgPath) WriteText(*msgPath, record);
    simc::removeOutput((dir / "LHS.ERR").string());
  } catch (const std::exception& e) {
    // An output that cannot be written is said on the console too, as every program says it.
    std::fputs((std::string("QuintraLHS: ") + e.what() + "\n").c_str(), stderr);
    failWith(std::string("The samples could not be written: ") + e.what(), simc::kExitCannotWrite);
  }
  return status;
}

}  // namespace orvane::lhs
