// Field reading, names, control words, the deck pre-pass and the geology of
// the material lines.

#include <gtest/gtest.h>

#include <cmath>

#include "sim/spillway/driver.h"
#include "sim/spillway/fields.h"
#include "sim/spillway/geology.h"
#include "sim/spillway/loader.h"

namespace orvane::spillway {
namespace {

// A blank field or a lone minus reads as zero, while nullopt marks text that is no number or a
// number beyond float. The decimals count applies to digits without a point: 125 with 2 decimals
// is 1.25, but 1.25 stays as it is. The exponent may follow E, D or just a sign, so 1.5+2 is 150.
TEST(SpillwayFields, RealFields) {
  struct {
    const char* text;
    int decimals;
    std::optional<float> value;
  } cases[] = {{"   12.5   ", 0, 12.5f},
               {"          ", 0, 0.0f},
               {"-3", 0, -3.0f},
               {"1 0 0", 0, 100.0f},
               {"1.5E2", 0, 150.0f},
               {"1.5d2", 0, 150.0f},
               {"1.5+2", 0, 150.0f},
               {"2.5E-1", 0, 0.25f},
               {".5", 0, 0.5f},
               {"5.", 0, 5.0f},
               {"-", 0, 0.0f},
               {"125", 2, 1.25f},
               {"1.25", 2, 1.25f},
               {"0.035", 0, 0.035f},
               {"1.2.3", 0, std::nullopt},
               {"12,5", 0, std::nullopt},
               {"1020ft", 0, std::nullopt},
               {"E5", 0, std::nullopt},
               {".", 0, std::nullopt},
               {"1e99", 0, std::nullopt},
               {"1.5E", 0, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(readReal(c.text, c.decimals), c.value) << c.text;
}

// Blanks inside the field are dropped, so " 4 1" is 41. A blank field is 0 and no error; a decimal
// point, a letter or a value too large for 32 bits gives nullopt.
TEST(SpillwayFields, IntegerFields) {
  EXPECT_EQ(readInt("41        "), 41);
  EXPECT_EQ(readInt(" 4 1"), 41);
  EXPECT_EQ(readInt("   "), 0);
  EXPECT_EQ(readInt("-7"), -7);
  EXPECT_EQ(readInt("1.5"), std::nullopt);
  EXPECT_EQ(readInt("N"), std::nullopt);
  EXPECT_EQ(readInt("99999999999"), std::nullopt);
}

// The result counts the characters before the last dot of the last component, or the whole name
// without trailing blanks when it has no extension. In runs.v2/dam the dot belongs to the folder,
// so all 11 characters count.
TEST(SpillwayNames, ExtensionOfTheLastPathComponent) {
  EXPECT_EQ(IXLC("C:\\proj\\run1.AS1"), 12);
  // Only "/" separates folders: a backslash or a colon is part of a file name.
  EXPECT_EQ(IXLC("C:\\proj.old\\deck"), 7);
  EXPECT_EQ(IXLC("a.b.c"), 3);
  // A dot in first place starts the name and not an extension, so all 4 characters count.
  EXPECT_EQ(IXLC(".AS1"), 4);
  EXPECT_EQ(IXLC("runs.v2/dam"), 11);
  EXPECT_EQ(IXLC("runs/dam.AS1   "), 8);
}

// CNTRL returns the word's number, or 0 for a field it does not know, and rewrites the field in
// place with its blanks squeezed out and ten columns filled. Case matters, and HYDRO is not taken
// for the shorter HYD.
TEST(SpillwayControlWords, SqueezedFivePrefixMatch) {
  struct {
    const char* field;
    int32_t number;
    const char* squeezed;
  } cases[] = {{"GO, HYD", 5, "GO,HYD    "},    {"  HYD", 2, "HYD       "},
               {"go,hyd", 0, "go,hyd    "},     {"*", 6, "*         "},
               {"*comment", 0, "*comment  "},   {"", 25, "          "},
               {"HYDRO", 0, "HYDRO     "},      {"ORVANE", 0, "ORVANE    "},
               {"ASINCLINE", 15, "ASINCLINE "}, {"ENDTABLE", 7, "ENDTABLE  "},
               {"ASSURFACE", 20, "ASSURFACE "}};
  for (const auto& c : cases) {
    std::string field = c.field;
    EXPECT_EQ(CNTRL(field), c.number) << c.field;
    EXPECT_EQ(field, c.squeezed);
  }
}

std::vector<std::string> rows(int n, const std::string& row = "          1.0       2.0") {
  return std::vector<std::string>(static_cast<std::size_t>(n), row);
}

std::vector<std::string> table(const std::string& card, int n) {
  std::vector<std::string> t{card};
  for (const auto& r : rows(n)) t.push_back(r);
  t.push_back("ENDTABLE");
  return t;
}

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST(SpillwayPrePass, CountsAndCapacities) {
  Counts c = countDeck(join({table("ASCOORD   1", 7),
                             table("ASSURFACE 41", 3),
                             table("ASSURFACE 41", 3),
                             {"GRAPHICS  I"}}));
  EXPECT_EQ(c.NMAT, 1);
  // Seven rows of three points would be 21; the capacity is three more, just as the single row
  // further down gives 6.
  EXPECT_EQ(c.MAXPTS, 24);
  EXPECT_EQ(c.NSURFROWS, 8);
  EXPECT_EQ(c.NPRFPTS, 72);
  EXPECT_EQ(c.MAXLINEPTS, 58);
  EXPECT_EQ(c.NCELLS, 80);
  EXPECT_TRUE(c.graph);

  c = countDeck({"VEXA      02/09/2002", "GO,HYD"});
  // Without tables the row and profile capacities keep a small minimum, but with no material the
  // cell count is 0 x (4 + 5) = 0.
  EXPECT_EQ(c.NMAT, 0);
  EXPECT_EQ(c.MAXPTS, 0);
  EXPECT_EQ(c.NSURFROWS, 4);
  EXPECT_EQ(c.NPRFPTS, 5);
  EXPECT_EQ(c.NCELLS, 0);
  EXPECT_FALSE(c.graph);

  // A GRAPH card inside a table is not seen; a table cut off by the end of the
  // deck counts its material but not its points.
  c = countDeck(join({table("ASSURFACE 41", 1),
                      {"ASSURFACE 41", "GRAPHICS", "ENDTABLE"},
                      {"ASCOORD   1", "          1.0"}}));
  EXPECT_FALSE(c.graph);
  EXPECT_EQ(c.NMAT, 1);
  EXPECT_EQ(c.MAXPTS, 0);

  // A 100-point profile over one short material line: the profile storage
  // holds the whole profile.
  c = countDeck(join({table("ASSPRFL   41", 34), table("ASCOORD   1", 1)}));
  EXPECT_EQ(c.MAXPTS, 6);
  EXPECT_GE(c.NPRFPTS, 102);
  EXPECT_EQ(c.NCELLS, c.NMAT * (c.NSURFROWS + c.NPRFPTS));
}

// Material lines for the geology tests.
Job linesJob(const std::vector<std::vector<std::pair<float, float>>>& lines) {
  Job job;
  Counts c;
  c.NMAT = static_cast<int32_t>(lines.size());
  c.MAXPTS = 30;
  c.NPRFPTS = 100;
  c.NWORKPTS = 100;
  // The arrays need their size before the loops fill them; 30 points a line is ample, as the tests
  // pass four at most.
  job.size(c);
  for (std::size_t m = 0; m < lines.size(); ++m) {
    const int32_t mm = static_cast<int32_t>(m + 1);
    job.NPTMAT(mm) = static_cast<int32_t>(lines[m].size());
    for (std::size_t i = 0; i < lines[m].size(); ++i) {
      job.XMAT(static_cast<int32_t>(i + 1), mm) = lines[m][i].first;
      job.YMAT(static_cast<int32_t>(i + 1), mm) = lines[m][i].second;
    }
  }
  job.NCOORD = c.NMAT;
  return job;
}

// What GCHEXS hands back besides its changes to the job. Status is 0 on success, positive when the
// trials run out and -1 for a refused point, whose number is then in ipt; on success the tests
// read ipt as the number of gaps.
struct Outcome {
  int32_t status, ipt, nexist, iter;
  float val;
};

Outcome gchexs(Job& job) {
  Outcome o{};
  // The closing 4 limits the trials; a run that uses them up reports iter as 5.
  GCHEXS(job, job.NCOORD, o.status, o.ipt, o.val, o.nexist, o.iter, 4);
  return o;
}

// The lines meet at (5, 5): material 1 is higher upstream and material 2 downstream, so neither
// order keeps one on top throughout.
TEST(SpillwayGeology, CrossingLinesExhaustTheTrials) {
  Job job = linesJob({{{0, 10}, {10, 0}}, {{0, 0}, {10, 10}}});
  const Outcome o = gchexs(job);
  EXPECT_GT(o.status, 0);
  EXPECT_EQ(o.iter, 5);
  EXPECT_EQ(o.nexist, 0);
}

TEST(SpillwayGeology, SeparateLinesJoinWithOneGap) {
  Job job = linesJob({{{0, 100}, {100, 100}}, {{200, 90}, {300, 90}}});
  const Outcome o = gchexs(job);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.iter, 0);
  EXPECT_EQ(o.nexist, 4);
  EXPECT_EQ(o.ipt, 1);
  EXPECT_FLOAT_EQ(o.val, 150.0f);
  EXPECT_EQ(job.MATORDER(1), 1);
}

TEST(SpillwayGeology, HigherMaterialMovesToTheTop) {
  Job job = linesJob({{{0, 90}, {100, 90}}, {{0, 100}, {100, 101}}});
  const Outcome o = gchexs(job);
  EXPECT_EQ(o.status, 0);
  // One trial goes on exchanging the two materials; MATORDER holds the material number for each
  // place, the top first.
  EXPECT_EQ(o.iter, 1);
  EXPECT_EQ(job.MATORDER(1), 2);
  EXPECT_EQ(job.MATORDER(2), 1);
  ASSERT_EQ(o.nexist, 2);
  EXPECT_FLOAT_EQ(job.EXELEV(2), 101.0f);
}

// A point 0.05 ft behind its predecessor is moved to 0.01 ft beyond it, from 99.95 to 100.01. At
// 0.2 ft back, point 3 is refused and no surface is built.
TEST(SpillwayGeology, SmallStepBackOpensLargeOneRefused) {
  Job job = linesJob({{{0, 100}, {100, 100}, {99.95f, 90}, {200, 90}}});
  Outcome o = gchexs(job);
  EXPECT_EQ(o.status, 0);
  EXPECT_NEAR(job.XMAT(3, 1), 100.01f, 1e-4f);
  job = linesJob({{{0, 100}, {100, 100}, {99.8f, 90}, {200, 90}}});
  o = gchexs(job);
  EXPECT_EQ(o.status, -1);
  EXPECT_EQ(o.ipt, 3);
  EXPECT_EQ(o.nexist, 0);
}

TEST(SpillwayGeology, SharedVerticalStepMovesOnBothLines) {
  // Both lines step down at station 100 through the shared point (100, 95).
  Job job = linesJob(
      {{{0, 100}, {100, 100}, {100, 95}, {200, 95}}, {{0, 90}, {100, 95}, {100, 90}, {200, 90}}});
  const Outcome o = gchexs(job);
  EXPECT_EQ(o.status, 0);
  EXPECT_NEAR(job.XMAT(3, 1), 100.01f, 1e-4f);
  EXPECT_FLOAT_EQ(job.XMAT(2, 2), job.XMAT(3, 1));
}

TEST(SpillwayGeology, LowerPointsUnderAHigherLineStayHidden) {
  // Material 2 reaches beyond material 1 only downstream; its points under
  // material 1's range never enter the surface, even where 1 ends above them.
  Job job = linesJob({{{0, 100}, {100, 100}}, {{0, 90}, {100, 90}, {150, 80}}});
  const Outcome o = gchexs(job);
  EXPECT_EQ(o.status, 0);
  ASSERT_EQ(o.nexist, 3);
  EXPECT_FLOAT_EQ(job.EXSTA(3), 150.0f);
  EXPECT_FLOAT_EQ(job.EXELEV(3), 80.0f);
  EXPECT_EQ(o.ipt, 1);  // the drop from 100 ft to 80 ft lies on no line
}

}  // namespace
}  // namespace orvane::spillway
