/*
 * Turns a project's records for one auxiliary spillway into a deck, a text of fixed-column cards
 * that each end in a line break. BuildDeck appends the cards in order: pool, profile, surface,
 * materials and their boundaries, listing, then sampling. The helpers append to the same string
 * and throw BuildFailure when a record cannot be used. WriteSpillwayDeck stores the text only
 * after the build returns and turns failures into a message. The listing file is written before
 * its time is read, and material numbers are positions in the spillway's order, so each group of
 * cards must number them alike.
 */
#include "deck/spillway_deck_builder.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "deck/cards.h"
#include "deck/helpers.h"
#include "deck/vbconv.h"
#include "sim/common/files.h"

namespace orvane::deck {

namespace {

// A run-time failure of the build: the deck is not replaced. `why` names a file that could not
// be written; empty for the other failures.
struct BuildFailure {
  std::string why;
};

std::string Num(int n) {
  return std::to_string(n);
}

void Card(std::string& deck, std::string_view card) {
  deck += card;
  deck += LineBreak;
}

bool Blank(std::string_view text) {
  return VbTrim(text).empty();
}

const MaterialRecord& OrderedMaterial(const Project& p, int spillway, int m) {
  // The position m counts from 1, while the stored row is an index from 0. A row outside the
  // records ends the whole build, so no card is written for a material that is not there.
  const int r = p.MaterialOrder[spillway][m - 1];
  if (r < 0 || r >= kMaterialRecords) throw BuildFailure{};
  return p.MaterialRecords[spillway][r];
}

std::string MaterialRow(int number, const MaterialRecord& mat, bool trimDetachment) {
  std::string clay;
  // One field, columns 41-50, carries either quantity, and the minus sign marks the detachment
  // rate: a rate of "0.5" is written "-0.5". Without trimming, a leading blank would land between
  // the sign and the number.
  if (mat.PercentClayGiven)
    clay = mat.PercentClay;
  else
    clay = "-" + (trimDetachment ? VbTrim(mat.DetachmentRate) : mat.DetachmentRate);
  return Fit("", 10) + Fit(Num(number), 10) + Fit(mat.PlasticityIndex, 10) +
         Fit(mat.RepresentativeDiameter, 10) + Fit(clay, 10) + Fit(mat.DryDensity, 10) +
         mat.HeadcutIndex;
}

std::string MaterialHeader(const AuxSpillwayRecord& rec, int n) {
  // External fills are numbered after the n ordered materials, which must agree with the extra
  // rows BuildDeck adds. With n = 3 an external topsoil is material 4 and an external general fill
  // is 5, even when the topsoil is not external.
  const std::string ext1 = Num(n + 1);
  const std::string ext2 = Num(n + 2);
  const std::string& t = rec.FillMaterial[0];
  const std::string& g = rec.FillMaterial[1];
  // Fills the topsoil columns when there is none, so that the general fill still starts in column
  // 21.
  const std::string blank(10, ' ');
  // Topsoil choice by row, general fill choice by column; the first pair whose
  // two flags are both set gives the card.
  const std::string table[3][3] = {
      {"", blank + g, blank + ext2},
      {t, Fit(t, 10) + g, Fit(t, 10) + ext2},
      {ext1, Fit(ext1, 10) + g, Fit(ext1, 10) + Fit(ext2, 10)},
  };
  for (int a = 0; a < 3; ++a) {
    const bool top = a == 0 ? rec.FillNone[0] : a == 1 ? rec.FillInPlace[0] : rec.FillExternal[0];
    if (!top) continue;
    for (int b = 0; b < 3; ++b) {
      const bool gen = b == 0 ? rec.FillNone[1] : b == 1 ? rec.FillInPlace[1] : rec.FillExternal[1];
      if (gen) return "ASMATERIAL" + table[a][b];
    }
  }
  // Reached only when one of the two fills has no choice set; the card then names no fill.
  return "ASMATERIAL";
}

// Rows of the profile (the last elevation of a three-point card written whole)
// or of a material boundary (every value cut and padded), three points to a card.
void PointRows(std::string& deck, const std::array<std::array<std::string, 100>, 2>& points,
               bool boundary) {
  const std::vector<int> filled = FilledPoints(points);
  const int count = static_cast<int>(filled.size());
  // The index j counts filled points, not grid columns, so gaps in the grid close up. Past the
  // last point the text is empty, which leaves blank fields on a last card with fewer than three
  // points.
  auto station = [&](int j) -> std::string { return j < count ? points[0][filled[j]] : ""; };
  auto elevation = [&](int j) -> std::string { return j < count ? points[1][filled[j]] : ""; };
  // Stops at 99 points, 33 full cards; a hundredth point gets its own card below. With 4 points
  // the second card starts at k = 3 and holds one point.
  for (int k = 0; k < count && k < 99; k += 3) {
    std::string card = Fit("", 10) + Fit(station(k), 10) + Fit(elevation(k), 10) +
                       Fit(station(k + 1), 10) + Fit(elevation(k + 1), 10) +
                       Fit(station(k + 2), 10);
    card += boundary ? Fit(elevation(k + 2), 10) : elevation(k + 2);
    Card(deck, card);
  }
  if (count == 100) {
    std::string card = Fit("", 10) + Fit(station(99), 10) + Fit(elevation(99), 10);
    // Pads the boundary card to the 70 columns of the others: 10 + 10 + 10 + 40.
    if (boundary) card += Fit("", 40);
    Card(deck, card);
  }
}

void SurfaceRows(std::string& deck, const Project& p, const AuxSpillwayRecord& rec) {
  const int reaches = p.frmAuxSpillwayProfile.grdCond.Cols() - 1;
  // The loop reads profile point c up to the number of reaches, and the arrays hold 100 points, so
  // 99 is the highest index allowed.
  if (reaches > 99) throw BuildFailure{};
  // The reaches join consecutive filled points, as the profile rows do: a
  // reach runs from the last filled point before its end point, and a reach
  // with no filled point before it has no start and is left out.
  int from = -1;
  for (int c = 1; c <= reaches; ++c) {
    // Runs before the end point is tested, so a filled start is remembered even if this reach is
    // skipped. With points 1, 2 and 4 filled, the rows are 1 to 2 and 2 to 4, and the second takes
    // the conditions of reach 3, the one that ends at point 4.
    if (!Blank(rec.Profile[0][c - 1])) from = c - 1;
    if (Blank(rec.Profile[0][c]) || from < 0) continue;
    Card(deck, Fit("", 10) + Fit(rec.Profile[0][from], 10) + Fit(rec.Profile[0][c], 10) +
                   Fit(rec.Conditions[0][c - 1], 10) + Fit(rec.Conditions[1][c - 1], 10) +
                   Fit(rec.Conditions[2][c - 1], 10) + rec.Conditions[3][c - 1]);
  }
}

void CoordTables(std::string& deck, const Project& p, int i, const AuxSpillwayRecord& rec, int n) {
  for (int m = 1; m <= n; ++m) {
    const MaterialRecord& mat = OrderedMaterial(p, i, m);
    std::string header = "ASCOORD   " + Fit(Num(m), 10);
    // Only the first material's header carries the barrier data: description in columns 21-30,
    // barrier station in 41-50, breach depth in 51-60 and the crest barrier flag in 61. Its
    // description is therefore cut to ten columns, while later headers write theirs whole.
    if (m == 1) {
      header += Fit(mat.Description, 10) + Fit("N", 10);
      header += rec.Barrier == 1 ? Fit(rec.BarrierStation, 10) : Fit("", 10);
      header += rec.CrestBarrier == 1 ? Fit(rec.BreachDepth, 10) + "Y" : Fit("", 10) + "N";
    } else {
      header += mat.Description;
    }
    Card(deck, header);
    PointRows(deck, mat.BoundaryPoints, true);
    Card(deck, "ENDTABLE");
  }
}

// The present moment in local time.
FileTime NowLocal() {
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  struct tm local {};
  const time_t secs = now.tv_sec;
  // Seconds east of UTC; 0 when the conversion fails, which leaves the result in UTC.
  const long offset = localtime_r(&secs, &local) != nullptr ? local.tm_gmtoff : 0;
  constexpr int64_t kUnixEpochSeconds = 11644473600;  // 1601-01-01 to 1970-01-01
  // Counts units of 100 nanoseconds: 10,000,000 to a second, so half a second adds 500,000,000 /
  // 100 = 5,000,000.
  return (static_cast<int64_t>(now.tv_sec) + kUnixEpochSeconds + offset) * 10000000 +
         now.tv_nsec / 100;
}

void WriteListingPlaceholder(const std::string& path) {
  std::string why;
  // The reason travels with the failure, so that WriteSpillwayDeck can show it.
  if (!simc::replaceFileText(path, "Error\r\n", &why)) throw BuildFailure{why};
}

std::string DistributionRow(std::string_view quantity, std::string_view material, int index,
                            const DistributionRecord& d) {
  // The widths must match the columns SplitSamplingRow reads: 5, 5, 10 and 10, then ten blanks, so
  // the parameters start at column 41.
  return Fit(quantity, 5) + Fit(material, 5) + Fit(Num(index), 10) + Fit(Num(d.Kind), 10) +
         Fit("", 10) + Fit(d.Param1, 10) + Fit(d.Param2, 10) + Fit(d.Param3, 10) +
         Fit(d.Param4, 10);
}

void SamplingGroup(std::string& deck, const Project& p, int i, int n) {
  Card(deck, "LHS       " + Fit(p.InstanceCount, 10) + Fit(p.SampleSeed, 10) +
                 Fit(p.LhsSampling ? "1" : "0", 10) + Fit(p.LhsPairing ? "1" : "0", 10));
  for (int q = 1; q <= 2; ++q) {
    const DistributionRecord& d = p.HydroDists[q - 1];
    if (d.Kind != 0) Card(deck, DistributionRow("1", "", q, d));
  }
  for (int m = 1; m <= n; ++m) {
    const MaterialRecord& mat = OrderedMaterial(p, i, m);
    for (int prop = 1; prop <= 6; ++prop) {
      const DistributionRecord& d = mat.Props[prop - 1];
      if (d.Kind == 0) continue;
      // Percent clay and detachment rate share one field of the material row, so a distribution is
      // written only for a quantity marked as given.
      if (prop == 4 && !mat.DetachmentRateGiven) continue;
      if (prop == 3 && !mat.PercentClayGiven) continue;
      Card(deck, DistributionRow("3", Num(m), prop, d));
    }
  }
  Card(deck, "ENDTABLE  ");
}

std::string BuildDeck(Project& p, int i, const std::string& controlPath,
                      ListingPlaceholder listing) {
  const AuxSpillwayRecord& rec = p.AuxSpillwayRecords[i];
  const int n = p.MaterialCounts[i];
  // Zero materials is allowed and simply gives no material rows.
  if (n < 0 || n > 100) throw BuildFailure{};
  const std::string& label = p.frmAuxSpillways.txtsway[i];
  std::string deck;

  Card(deck, "VEXA      02/09/2002" + Fit(Num(i + 1), 10) + label);
  Card(deck, "HYD       9                   C");
  Card(deck, "          1");
  Card(deck, "ENDTABLE");
  Card(deck, "POOLDATA  " + Fit("ELEV", 10) + Fit("", 40) + Fit(rec.ValleyFloorElevation, 10));

  Card(deck, "ASSPRFL   41        " + Fit(rec.TopsoilDepth, 10) + Fit("", 10) + label);
  PointRows(deck, rec.Profile, false);
  Card(deck, "ENDTABLE");

  Card(deck, "ASSURFACE 41        " + Fit(rec.ExitChannelEnd, 10));
  SurfaceRows(deck, p, rec);
  Card(deck, "ENDTABLE");

  // The 13 characters of the card's start and 27 blanks make 40, which puts the side slope in
  // columns 41-50.
  Card(deck, "ASDATA    41 " + Fit("", 27) + Fit(rec.SideSlope, 10));
  // The width starts at column 21, where ReadSpillwayRunDeck looks for the first design
  // alternative.
  Card(deck, "BTMWIDTH  FEET      " + rec.BottomWidth);

  if (p.frmAuxSpillways.optVexa(i)) {
    Card(deck, MaterialHeader(rec, n));
    for (int m = 1; m <= n; ++m) Card(deck, MaterialRow(m, OrderedMaterial(p, i, m), true));
    // External fills come straight from record rows n + 1 and n + 2, not through the material
    // order, so the record array must reach row n + 2.
    if (rec.FillExternal[0]) Card(deck, MaterialRow(n + 1, p.MaterialRecords[i][n + 1], false));
    if (rec.FillExternal[1]) Card(deck, MaterialRow(n + 2, p.MaterialRecords[i][n + 2], false));
    Card(deck, "ENDTABLE");
    // Covers the ordered materials only; external fills get no boundary table.
    CoordTables(deck, p, i, rec, n);
    const frmHeadcut& hc = p.frmHeadcut;
    if (hc.method == frmHeadcut::Method::optMORDU) {
      Card(deck, "MORDU     " + Fit(hc.txta1, 10) + Fit(hc.txtb1, 10) + Fit(hc.txta2, 10) +
                     Fit(hc.txtb2, 10) + Fit(hc.txtc2, 10) +
                     (hc.rateForm == frmHeadcut::RateForm::optSemiLog ? "0" : "1"));
    }
  }

  const std::optional<std::string> listingPath = ListingPathOf(controlPath);
  if (!listingPath) throw BuildFailure{};
  // Must come before the listing's time is read below, so that the MODIFIED card holds the time of
  // the placeholder just written.
  if (listing == ListingPlaceholder::Write) WriteListingPlaceholder(*listingPath);

  Card(deck, "GRAPHICS  I");
  Card(deck, "GO,HYD    L         " + Fit("", 20) + "1         ");
  // The path starts at column 21 and is written whole; ReadSpillwayRunDeck takes everything from
  // there on as the listing.
  Card(deck, "ORVANE    " + Fit(Num(i + 1), 10) + *listingPath);
  if (const auto when = ListingTimeText(*listingPath)) {
    Card(deck, "MODIFIED  " + *when);
  } else if (listing == ListingPlaceholder::Skip) {
    // A deck built only for comparison keeps the card (with the moment of the
    // build), so that its lines and length stay in step with the saved deck,
    // whose card the comparison skips.
    Card(deck, "MODIFIED  " + FileTimeText(NowLocal()));
  }

  if (HasMaterialDistributions(p, i)) SamplingGroup(deck, p, i, n);
  Card(deck, "ENDJOB");
  Card(deck, "ENDRUN");
  return deck;
}

}  // namespace

std::vector<int> FilledPoints(const std::array<std::array<std::string, 100>, 2>& points) {
  std::vector<int> filled;
  // Only the station decides: a point with a station but no elevation counts as filled. Indexes
  // are from 0 and ascending.
  for (int k = 0; k < 100; ++k)
    if (!Blank(points[0][k])) filled.push_back(k);
  return filled;
}

std::optional<std::string> ListingPathOf(const std::string& controlPath) {
  const std::optional<std::string> stem = simc::outputStem(controlPath);
  if (!stem) return std::nullopt;
  // The stem keeps its final ".", so "dam.dat" gives "dam.OUT".
  return *stem + "OUT";
}

std::optional<std::string> ListingTimeText(const std::string& listingPath) {
  FileTime created = 0, accessed = 0, written = 0;
  if (!GetFileTimeStamps(listingPath, created, accessed, written, true)) return std::nullopt;
  return FileTimeText(written);
}

bool WriteSpillwayDeck(Project& p, int spillway, const std::string& controlPath, UiPort& ui,
                       ListingPlaceholder listing) {
  try {
    // Thrown inside the try block, so a bad spillway number gets the same message as any other
    // failure.
    if (spillway < 0 || spillway >= kSpillways) throw BuildFailure{};
    // The assignment happens only once BuildDeck has returned, so an exception leaves the previous
    // deck in place.
    p.SpillwayDeckTexts[spillway] = BuildDeck(p, spillway, controlPath, listing);
    return true;
  } catch (const BuildFailure& failure) {
    // A file that could not be written is named with its reason, after the usual word.
    if (!failure.why.empty()) {
      ui.MessageBox("Error\n\nThe deck of auxiliary spillway " + Num(spillway + 1) +
                        " was not made: " + failure.why + ".",
                    kAppTitle, MsgIcon::None, MsgButtons::Ok);
      return false;
    }
  } catch (const std::exception&) {
  }
  ui.MessageBox("Error", kAppTitle, MsgIcon::None, MsgButtons::Ok);
  return false;
}

// Replaces the decks of all spillways with the same single header card, dropping any that were
// built.
void WriteVexaHeader(Project& p) {
  const std::string deck =
      "VEXA      01/01/2009" + Fit(p.frmProjectInformation.txtWatershedID, 50) + LineBreak;
  for (auto& text : p.SpillwayDeckTexts) text = deck;
}

bool HasMaterialDistributions(const Project& p, int spillway) {
  // The hydrograph distributions belong to the whole project, so one of them is enough for any
  // spillway, even one without materials.
  if (p.HydroDists[0].Kind != 0 || p.HydroDists[1].Kind != 0) return true;
  if (spillway < 0 || spillway >= kSpillways) return false;
  const int n = p.MaterialCounts[spillway];
  for (int m = 1; m <= n && m <= kMaterialPositions; ++m) {
    const int r = p.MaterialOrder[spillway][m - 1];
    // Rows outside the records are passed over here, where OrderedMaterial would end the build.
    if (r < 0 || r >= kMaterialRecords) continue;
    for (const DistributionRecord& d : p.MaterialRecords[spillway][r].Props)
      if (d.Kind != 0) return true;
  }
  return false;
}

std::string LhsVariableName(int16_t quantity, int16_t index, int16_t material, int16_t) {
  if (quantity == 1 && index == 1) return "PK";
  if (quantity == 1 && index == 2) return "DU";
  // The order follows property numbers 1 to 6: quantity 3, index 2, material 4 gives "RD(4)".
  // Other combinations fall through to the plain name below, so 2, 1, 3 gives "Sample213".
  static const char* const kProps[] = {"IW(", "RD(", "PC(", "DR(", "GD(", "KH("};
  if (quantity == 3 && index >= 1 && index <= 6)
    return std::string(kProps[index - 1]) + std::to_string(material) + ")";
  return "Sample" + std::to_string(quantity) + std::to_string(index) + std::to_string(material);
}

}  // namespace orvane::deck
