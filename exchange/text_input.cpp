/*
 * Reads text files whole, turns a failed read into an errno value, and holds the checks and
 * wordings that table readers share. ReadTextLines builds on ReadTextFile, so both fail for the
 * same reasons. WholeRow judges a single row, while NoteRowsAfterEnd looks past the blank line
 * that closed a table and records into the caller's Damage. Nothing is kept between calls.
 */
#include "exchange/text_input.h"

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "deck/cards.h"
#include "exchange/listing.h"
#include "sim/common/card_deck.h"
#include "sim/common/text_lines.h"

namespace orvane::exchange {

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, int* error) {
  if (error) *error = 0;
  std::string text;
  const simc::ReadStatus status = simc::readInputFile(path, text);
  if (status == simc::ReadStatus::Ok) return text;
  if (error) {
    // Why it was not read: missing, a folder, not a plain file, too large or unreadable.
    struct stat st {};
    // Size is tested first because stat succeeds on an oversized file, which would then end as
    // EIO. EIO is left for a readable regular file whose read still failed.
    if (status == simc::ReadStatus::TooLarge)
      *error = EFBIG;
    else if (::stat(path.c_str(), &st) != 0)
      *error = errno;
    else if (S_ISDIR(st.st_mode))
      *error = EISDIR;
    else if (!S_ISREG(st.st_mode))
      *error = EINVAL;
    else
      *error = ::access(path.c_str(), R_OK) != 0 ? errno : EIO;
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path,
                                                      int* error) {
  const std::optional<std::string> text = ReadTextFile(path, error);
  if (!text) return std::nullopt;
  return simc::splitLines(*text);
}

std::string DamageNotice(const std::filesystem::path& path, std::size_t line) {
  // A listing cut short by the simulator's own stop on an error is the run's end, no damage.
  std::string ext = path.extension().string();
  // The cast to unsigned char matters: toupper is undefined for a negative char.
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (ext == ".OUT")
    if (std::optional<std::string> stopped = StoppedRunNotice(path)) return *stopped;
  return path.filename().string() + " Damaged at Line " + std::to_string(line);
}

std::string MissingNotice(std::string_view name) {
  return std::string(name) + " not found";
}

void AddNotice(std::vector<std::string>& notices, std::string notice) {
  if (std::find(notices.begin(), notices.end(), notice) == notices.end())
    notices.push_back(std::move(notice));
}

bool WholeRow(std::string_view row, Span key, std::initializer_list<Span> fields,
              std::size_t width) {
  if (row.size() < width) return false;
  for (const char c : row)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  if (!deck::FieldNumber(deck::Columns(row, key.first, key.last))) return false;
  for (const Span f : fields) {
    // A blank field passes here; the key above has no such exemption.
    const std::string_view text = deck::Columns(row, f.first, f.last);
    if (!deck::TrimField(text).empty() && !deck::FieldNumber(text)) return false;
  }
  return true;
}

void NoteRowsAfterEnd(const std::vector<std::string>& lines, std::size_t end, Span key,
                      Damage& damage) {
  std::size_t next = end + 1;
  while (next < lines.size() && deck::TrimField(lines[next]).empty()) ++next;
  if (next < lines.size() && lines[next].size() >= key.last &&
      deck::FieldNumber(deck::Columns(lines[next], key.first, key.last)))
    damage.Note(end);
}

}  // namespace orvane::exchange
