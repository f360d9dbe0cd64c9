// Finding a result file whatever the letter case of its extension: the name as spelled, another
// spelling of its extension, the choice among several, another run's name that differs only in
// letter case, and what does not count as a file.
#include "exchange/result_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/testsupport.h"

namespace orvane::exchange {
namespace {

namespace fs = std::filesystem;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

TEST(ResultFiles, FoundByNameThenAnyCase) {
  struct Entry {
    std::string name;
    enum { File, Folder, DanglingLink, LinkToFile } kind;
  };
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    std::string wanted;
    std::optional<std::string> found;  // the file name found
  };
  const std::vector<Case> cases = {
      {"exact name", {{"run.OUT", Entry::File}, {"run.out", Entry::File}}, "run.OUT", "run.OUT"},
      {"exact name in lower case",
       {{"run.out", Entry::File}, {"RUN.OUT", Entry::File}},
       "run.out",
       "run.out"},
      {"other case", {{"run.out", Entry::File}}, "run.OUT", "run.out"},
      {"several: the smallest name",
       {{"run.out", Entry::File}, {"run.Out", Entry::File}, {"RUN.out", Entry::File}},
       "run.OUT",
       "run.Out"},
      // File names tell case apart: "Run" and "run" are two runs, each with its own outputs.
      {"another run's name in other case", {{"RUN.OUT", Entry::File}}, "run.OUT", std::nullopt},
      {"another run's name, extension in other case",
       {{"Run.out", Entry::File}, {"RUN.Out", Entry::File}},
       "run.OUT",
       std::nullopt},
      {"only the last extension folded",
       {{"dam.A.out", Entry::File}, {"dam.a.out", Entry::File}},
       "dam.a.OUT",
       "dam.a.out"},
      {"no extension: the name as spelled only", {{"RUN", Entry::File}}, "run", std::nullopt},
      {"a link counts by its target", {{"run.Out", Entry::LinkToFile}}, "run.OUT", "run.Out"},
      {"dangling link passed over",
       {{"run.OUT", Entry::DanglingLink}, {"run.out", Entry::File}},
       "run.OUT",
       "run.out"},
      {"dangling link alone", {{"run.OUT", Entry::DanglingLink}}, "run.OUT", std::nullopt},
      {"folder passed over",
       {{"run.OUT", Entry::Folder}, {"run.Out", Entry::Folder}, {"run.out", Entry::File}},
       "run.OUT",
       "run.out"},
      {"folder alone", {{"run.OUT", Entry::Folder}}, "run.OUT", std::nullopt},
      {"missing", {{"run.BRE", Entry::File}, {"run.OUTX", Entry::File}}, "run.OUT", std::nullopt},
      {"only A-Z folded", {{"r\xc3\xa9s.out", Entry::File}}, "R\xc3\x89S.OUT", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    for (const Entry& e : c.entries) {
      const fs::path p = dir / e.name;
      switch (e.kind) {
        case Entry::File:
          WriteFile(p, "x");
          break;
        case Entry::Folder:
          fs::create_directory(p);
          break;
        case Entry::DanglingLink:
          fs::create_symlink(dir / "nowhere", p);
          break;
        case Entry::LinkToFile:
          WriteFile(dir / "target", "x");
          fs::create_symlink(dir / "target", p);
          break;
      }
    }
    const std::optional<fs::path> expected =
        c.found ? std::optional<fs::path>(dir / *c.found) : std::nullopt;
    EXPECT_EQ(FindFileAnyCase(dir / c.wanted), expected);
    // A finder that has listed the folder already answers the same.
    FileFinder finder;
    finder.Find(dir / "other");
    EXPECT_EQ(finder.Find(dir / c.wanted), expected);
    // A control file's result file: the stem up to the last "." and the extension.
    const std::string control = (dir / "run.ovc").string();
    const std::string ext = c.wanted.substr(c.wanted.rfind('.') + 1);
    if (c.wanted.rfind("run.", 0) == 0 && ext == "OUT") {
      EXPECT_EQ(ResultFilePath(control, ext),
                expected ? std::optional<std::string>(expected->string()) : std::nullopt);
    }
  }
}

TEST(ResultFiles, PathsKeepTheirForm) {
  TempDir dir;
  fs::create_directories(dir / "a.d");
  WriteFile(dir / "a.d" / "run.dis", "x");
  // The folder part is kept as given; a relative name stays relative.
  EXPECT_EQ(FindFileAnyCase(dir / "a.d" / "run.DIS"), dir / "a.d" / "run.dis");
  EXPECT_EQ(ResultFilePath((dir / "a.d" / "run").string(), "DIS"), std::nullopt);  // no "."
  EXPECT_EQ(ResultFilePath((dir / "a.d").string() + "/", "DIS"), std::nullopt);
  EXPECT_EQ(FindFileAnyCase(dir.path() / ""), std::nullopt);
  const fs::path old = fs::current_path();
  fs::current_path(dir / "a.d");
  const auto relative = FindFileAnyCase("run.DIS");
  fs::current_path(old);
  EXPECT_EQ(relative, fs::path("run.dis"));
}

}  // namespace
}  // namespace orvane::exchange
