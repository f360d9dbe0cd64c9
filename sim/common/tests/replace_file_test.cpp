#include "sim/common/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "sim/common/format.h"
#include "sim/common/text_lines.h"
#include "testsupport/testsupport.h"

namespace orvane::simc {
namespace {

namespace fs = std::filesystem;

using orvane::testing::ReadFile;
using orvane::testing::WriteFile;

class ReplaceFileTest : public ::testing::Test {
 protected:
  // The names in the folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  const orvane::testing::TempDir tmp_{"orvane_replace"};
  const fs::path dir_ = tmp_.path();
};

mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

// A link planted where a writer might put its temporary, or at the target itself, never makes it
// write outside the folder: the temporary is a new file of a name of its own, and a link at the
// target is refused.
TEST_F(ReplaceFileTest, PlantedLinksAreNeverWrittenThrough) {
  const fs::path outside = dir_ / "outside.txt";
  const fs::path target = dir_ / "run.OUT";
  {
    WriteFile(outside, "keep");
    fs::create_symlink(outside, dir_ / "run.OUT.tmp");
    std::string why;
    ASSERT_TRUE(replaceFileText(target, "new\r\n", &why)) << why;
    EXPECT_EQ(ReadFile(outside), "keep");
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(ReadFile(target), "new\r\n");
    fs::remove(dir_ / "run.OUT.tmp");

    fs::remove(target);
    fs::create_symlink(outside, target);
    EXPECT_FALSE(replaceFileText(target, "new", &why));
    EXPECT_NE(why.find("not a regular file"), std::string::npos) << why;
    EXPECT_EQ(ReadFile(outside), "keep");
    EXPECT_TRUE(fs::is_symlink(target));
    // Only the link and the file it names are left: no temporary.
    EXPECT_EQ(Names(), (std::vector<std::string>{"outside.txt", "run.OUT"}));
  }
}

// What is no regular file at the target is refused before anything is written, without
// blocking on a FIFO; the channels of the simulators refuse it the same way.
TEST_F(ReplaceFileTest, OnlyRegularFilesAreReplaced) {
  const fs::path fifo = dir_ / "fifo.OUT";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder.OUT");
  for (const fs::path& p : {fifo, dir_ / "folder.OUT"}) {
    EXPECT_FALSE(replaceFileText(p, "x")) << p;
    Channel ch;
    EXPECT_FALSE(ch.openReplacing(p)) << p;
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"fifo.OUT", "folder.OUT"}));
}

// A new file gets 0666 less the umask; a replaced file keeps its own mode.
TEST_F(ReplaceFileTest, PermissionsAsAnEditorGivesThem) {
  const fs::path fresh = dir_ / "fresh.txt", old = dir_ / "old.txt";
  for (mode_t mask : {mode_t{022}, mode_t{002}, mode_t{077}}) {
    const mode_t saved = ::umask(mask);
    fs::remove(fresh);
    const bool ok = replaceFileText(fresh, "a");
    ::umask(saved);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ModeOf(fresh), 0666 & ~mask) << std::oct << mask;
  }
  WriteFile(old, "old");
  for (mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0755}}) {
    ASSERT_EQ(::chmod(old.c_str(), mode), 0);
    ASSERT_TRUE(replaceFileText(old, "new"));
    EXPECT_EQ(ModeOf(old), mode) << std::oct << mode;
    EXPECT_EQ(ReadFile(old), "new");
  }
}

// A document marked read-only is not replaced, whoever saves it: the error names it, the file and
// the folder stay as they were. A program's output marked read-only is replaced, its mode kept.
TEST_F(ReplaceFileTest, AReadOnlyDocumentIsKeptAndAnOutputReplaced) {
  const fs::path old = dir_ / "kept.OVC";
  for (mode_t mode : {mode_t{0444}, mode_t{0400}, mode_t{0000}}) {
    fs::remove(old);
    WriteFile(old, "old");
    ASSERT_EQ(::chmod(old.c_str(), mode), 0);
    ReplacingFile document;
    EXPECT_FALSE(document.open(old, ReadOnlyTarget::Keep)) << std::oct << mode;
    EXPECT_EQ(document.error(), old.string() + " is read-only; it is not replaced");
    EXPECT_EQ(Names(), std::vector<std::string>{"kept.OVC"});

    std::string why;
    EXPECT_TRUE(replaceFileText(old, "new", &why)) << std::oct << mode << " " << why;
    struct stat st {};
    ASSERT_EQ(::stat(old.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, mode);
    ::chmod(old.c_str(), 0644);
    EXPECT_EQ(ReadFile(old), "new");
    EXPECT_EQ(Names(), std::vector<std::string>{"kept.OVC"});
  }
}

// A write that fails part way (a full disk) leaves the old file whole and no temporary.
TEST_F(ReplaceFileTest, FailedWriteKeepsTheOldFile) {
  const fs::path target = dir_ / "deck.OVC";
  WriteFile(target, "old cards\r\n");
  {
    std::string why;
    {
      const orvane::testing::ScopedFileSizeLimit limit(4096);
      EXPECT_FALSE(replaceFileText(target, std::string(100000, 'x'), &why));
    }
    EXPECT_NE(why.find("deck.OVC"), std::string::npos) << why;
    EXPECT_EQ(ReadFile(target), "old cards\r\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"deck.OVC"});
  }
}

// Temporaries fit in a file name whenever the name fits: the part before the extension is
// shortened, the extension kept, so the outputs of one run keep distinct temporaries; a killed
// writer's temporaries are found by their output's name, and only those.
TEST_F(ReplaceFileTest, TemporaryNamesFitLongNamesAndAreFoundByTheirOutput) {
  struct Case {
    const char* name;
    const char* target;
    bool temporary;
  };
  const Case cases[] = {
      {"run.OUT.~Ab12Cd", "run.OUT", true},   {"run.OUT.~Ab12C", "run.OUT", false},
      {"run.OUT.~Ab-2Cd", "run.OUT", false},  {"run.OUT.tmp", "run.OUT", false},
      {"xrun.OUT.~Ab12Cd", "run.OUT", false}, {"run.HCT.~Ab12Cd", "run.OUT", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isTemporaryOf(c.name, c.target), c.temporary) << c.name;

  const std::string stem(251, 'n');  // stem + ".OUT" is 255 characters
  ReplacingFile out, hct;
  ASSERT_TRUE(out.open(dir_ / (stem + ".OUT")));
  ASSERT_TRUE(hct.open(dir_ / (stem + ".HCT")));
  for (const ReplacingFile* f : {&out, &hct}) {
    const std::string name = f->temporary().filename().string();
    EXPECT_LE(name.size(), kMaxFileName);
    EXPECT_TRUE(isTemporaryOf(name, f->target().filename().string())) << name;
  }
  EXPECT_NE(out.temporary().filename().string().find(".OUT.~"), std::string::npos);
  EXPECT_NE(hct.temporary().filename().string().find(".HCT.~"), std::string::npos);
  // A writer killed on the way: its temporaries of the listing go, nothing else.
  WriteFile(dir_ / (stem + ".OUT"), "an earlier listing");
  removeTemporariesOf(dir_ / (stem + ".OUT"));
  EXPECT_FALSE(fs::exists(out.temporary()));
  EXPECT_TRUE(fs::exists(hct.temporary()));
  EXPECT_EQ(ReadFile(dir_ / (stem + ".OUT")), "an earlier listing");
  hct.discard();
  fs::remove(dir_ / (stem + ".OUT"));

  for (std::size_t length : {246, 250, 255}) {
    const fs::path target = dir_ / (std::string(length - 4, 'L') + ".OVC");
    std::string why;
    EXPECT_TRUE(replaceFileText(target, "cards", &why)) << length << " " << why;
    EXPECT_EQ(ReadFile(target), "cards");
    Channel ch;
    ASSERT_TRUE(ch.openReplacing(target)) << length;
    ch.writeLine("listing");
    EXPECT_TRUE(ch.close());
    EXPECT_EQ(ReadFile(target), "listing\r\n");
    fs::remove(target);
  }
  EXPECT_TRUE(Names().empty());
}

// The control file and its spillway decks are all written before any is renamed: the
// temporaries of the several files live side by side, each renamed by its own writer.
TEST_F(ReplaceFileTest, SeveralFilesInstalledTogether) {
  ReplacingFile a, b;
  ASSERT_TRUE(a.open(dir_ / "x.AS1"));
  ASSERT_TRUE(b.open(dir_ / "x.OVC"));
  EXPECT_NE(a.temporary(), b.temporary());
  ASSERT_TRUE(a.write("deck") && b.write("control"));
  ASSERT_TRUE(a.finish(true) && b.finish(true));
  EXPECT_FALSE(fs::exists(dir_ / "x.AS1"));
  ASSERT_TRUE(a.install() && b.install());
  EXPECT_EQ(ReadFile(dir_ / "x.AS1"), "deck");
  EXPECT_EQ(ReadFile(dir_ / "x.OVC"), "control");
  {
    ReplacingFile c;  // dropped unfinished: its temporary goes, the file stays
    ASSERT_TRUE(c.open(dir_ / "x.OVC"));
    c.write("half");
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"x.AS1", "x.OVC"}));
  EXPECT_EQ(ReadFile(dir_ / "x.OVC"), "control");
}

TEST_F(ReplaceFileTest, CopiesRegularFilesOnly) {
  WriteFile(dir_ / "src", std::string(200000, 'c'));
  ASSERT_TRUE(copyFileReplacing(dir_ / "src", dir_ / "dst"));
  EXPECT_EQ(ReadFile(dir_ / "dst"), std::string(200000, 'c'));
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string why;
  EXPECT_FALSE(copyFileReplacing(fifo, dir_ / "dst", &why));
  EXPECT_FALSE(copyFileReplacing("/dev/zero", dir_ / "dst", &why));
  EXPECT_EQ(ReadFile(dir_ / "dst"), std::string(200000, 'c'));
}

// One line split: LF, CR LF and a lone CR each end a line; a byte-order mark is dropped.
TEST(TextLines, EveryLineEnd) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\rc", {"a", "b", "c"}},
      {"a\r\rb\r", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"\xEF\xBB\xBFORVANE\rX\r", {"ORVANE", "X"}},
      {"\n", {""}},
      {"\r", {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitLines(c.text), c.lines) << c.text;
}

}  // namespace
}  // namespace orvane::simc
