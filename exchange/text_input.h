// The text input of the files the programs exchange: whole regular files, capped at the input
// limit, split into lines by the one line-end rule (simc::splitLines: LF, CR LF or a lone CR,
// a byte-order mark dropped).
#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::exchange {

// The bytes of a regular file; nothing when it is missing, is not a regular file (a FIFO or a
// device is refused before a byte is read), is larger than the input limit (EFBIG) or cannot
// be read (the reason, an errno value, in *error).
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, int* error = nullptr);

// The lines of a file read as ReadTextFile does, without their ends.
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path,
                                                      int* error = nullptr);

// Partial input is said, never guessed: a row or block of a simulator's file that cannot be
// read whole (cut short by a full disk or a stopped run, asterisks where a value overflowed its
// field, a tab where the program writes blanks, a field that is not a number) is not handed on
// as values. The reader leaves it out and notes its line here, and the caller says so.
struct Damage {
  std::size_t line = 0;  // the first damaged line, from 1; 0 when everything read was whole
  explicit operator bool() const { return line != 0; }
  // Notes the line of index `index` (from 0) when it comes before the one noted.
  void Note(std::size_t index) {
    if (line == 0 || index + 1 < line) line = index + 1;
  }
};

// How a reader's caller names a file it could not read whole, where the user looks (a graph's
// notice, a run's message): "NAME Damaged at Line N", the file's name without its folder and
// the first damaged line (from 1). A listing (extension "OUT", any letter case) that holds the
// simulator's error is not damaged: its run stopped, and the notice says so (StoppedRunNotice
// of exchange/listing.h), read from the file at `path`.
std::string DamageNotice(const std::filesystem::path& path, std::size_t line);

// How a caller names a file it looked for and did not find: "NAME not found".
std::string MissingNotice(std::string_view name);

// Appends the notice unless the list holds it already: each file is named once.
void AddNotice(std::vector<std::string>& notices, std::string notice);

// The columns of a field of a row, both included, from 1.
struct Span {
  std::size_t first, last;
};

// Whether a row can be read whole: at least `width` characters, no tab or other control
// character, the `key` field a number and every other field blank or a number (by the one
// number rule: asterisks are no number).
bool WholeRow(std::string_view row, Span key, std::initializer_list<Span> fields,
              std::size_t width = 0);

// Where a table that ends at a blank line ends. The simulators end a table with a blank line
// only where it is done: what follows, past any more blank lines, is a heading, a sentence or
// the end of the file. When the next line that is not blank starts as a row of the table does
// (it reaches the end of the `key` field, which holds a number), the blank line stands inside
// the table and the rows after it would be dropped unseen: the table still ends there, and the
// blank line (index `end`, from 0) is noted in `damage`.
void NoteRowsAfterEnd(const std::vector<std::string>& lines, std::size_t end, Span key,
                      Damage& damage);

}  // namespace orvane::exchange
