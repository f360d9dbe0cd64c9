#pragma once
// What the loader reads as a number on each card and the limits it applies to a
// deck's values: one definition, shared by the loader and the spillway-deck
// checker, so that both judge a deck alike.

#include <array>
#include <cstdint>
#include <string_view>

namespace orvane::spillway {

// A numeric field: card columns first..last, read as an integer (Iw) or a real.
struct NumField {
  int first;
  int last;
  bool integer;
};

// The fields each card's reader takes as numbers, in the order it reads them.
inline constexpr std::array<NumField, 1> kPooldataFields{{{61, 70, false}}};
inline constexpr std::array<NumField, 5> kBtmwidthFields{
    {{21, 30, false}, {31, 40, false}, {41, 50, false}, {51, 60, false}, {61, 70, false}}};
inline constexpr std::array<NumField, 7> kAsdataFields{{{11, 12, true},
                                                        {14, 20, false},
                                                        {21, 30, true},
                                                        {31, 40, false},
                                                        {41, 50, false},
                                                        {51, 60, false},
                                                        {61, 70, false}}};
inline constexpr std::array<NumField, 6> kMorduFields{{{11, 20, false},
                                                       {21, 30, false},
                                                       {31, 40, false},
                                                       {41, 50, false},
                                                       {51, 60, false},
                                                       {61, 70, true}}};
inline constexpr std::array<NumField, 1> kGohydFields{{{41, 50, true}}};
// HYD table: the first row holds the time step and the start time, every further row five
// flows.
inline constexpr std::array<NumField, 2> kHydFirstRowFields{{{21, 30, false}, {31, 40, false}}};
inline constexpr std::array<NumField, 5> kHydFlowRowFields{
    {{21, 30, false}, {31, 40, false}, {41, 50, false}, {51, 60, false}, {61, 70, false}}};
// ASMATERIAL header (topsoil and general fill numbers, load factor) and its rows (material
// number, plasticity index, diameter, percent clay or detachment rate, density, headcut index).
inline constexpr std::array<NumField, 3> kAsmaterialFields{
    {{11, 20, true}, {21, 30, true}, {31, 40, false}}};
inline constexpr std::array<NumField, 6> kAsmaterialRowFields{{{11, 20, true},
                                                               {21, 30, false},
                                                               {31, 40, false},
                                                               {41, 50, false},
                                                               {51, 60, false},
                                                               {61, 70, false}}};
// ASSURFACE header (profile number, end of the exit channel, stress) and its reach rows.
inline constexpr std::array<NumField, 3> kAssurfaceFields{
    {{11, 20, true}, {21, 30, false}, {31, 40, false}}};
inline constexpr std::array<NumField, 6> kAssurfaceRowFields{{{11, 20, false},
                                                              {21, 30, false},
                                                              {31, 40, false},
                                                              {41, 50, false},
                                                              {51, 60, false},
                                                              {61, 70, false}}};
// ASSPRFL header (profile number, topsoil depth); ASCOORD header (material number) with the
// barrier station and the breach depth that only the first header of a job gives.
inline constexpr std::array<NumField, 2> kAssprflFields{{{11, 20, true}, {21, 30, false}}};
inline constexpr std::array<NumField, 1> kAscoordFields{{{11, 20, true}}};
inline constexpr NumField kAscoordBarrierStation{41, 50, false};
inline constexpr NumField kAscoordBreachDepth{51, 60, false};
// Rows of the ASSPRFL and ASCOORD tables: three points, station then elevation.
inline constexpr std::array<NumField, 6> kPointRowFields{{{11, 20, false},
                                                          {21, 30, false},
                                                          {31, 40, false},
                                                          {41, 50, false},
                                                          {51, 60, false},
                                                          {61, 70, false}}};

// The program dates a "VEXA" header may carry in columns 11-20.
inline constexpr std::string_view kDeckDate = "02/09/2002";
inline constexpr std::string_view kDeckDateLater = "05/01/2004";
bool deckDateAccepted(std::string_view date);

// Whether the first ASCOORD header of a job gives a barrier station (columns 41-50 not blank)
// and a crest barrier with its breach depth (no "N" in columns 61-70); rest is the 70-column
// rest of the card (card columns 11-80).
bool coordBarrierGiven(std::string_view rest);
bool coordCrestBarrierGiven(std::string_view rest);

// Material values the loader refuses (a fatal input error).
bool plasticityIndexRefused(float pi);
bool diameterRefused(float diameter);
bool percentClayRefused(float percentClay);

// Station-elevation tables (ASSPRFL, ASCOORD): a point whose station field holds a value while
// its elevation field is blank; read as 0, the elevation would put the point at 0 ft.
bool pointElevationMissing(std::string_view stationField, std::string_view elevationField);
// A point after a table's last point taken (ASCOORD: the last with a distance and an elevation
// above 0; ASSPRFL: the last with a station or an elevation above 0) that still holds a value:
// the loader leaves it out.
bool coordPointLeftOut(float station, float elevation);
// An ASSURFACE reach whose ending station is upstream of its beginning station.
bool reachReversed(float begin, float end);
// An ASSURFACE reach that does not begin where the reach before it ends: the loader keys each
// reach on its ending station alone, so a gap would take the next reach's surface and an
// overlap the previous one's.
bool reachDetached(float previousEnd, float begin);
// A negative rooting depth on an ASSURFACE reach: the loader would take it for none.
bool rootDepthRefused(float depth);
// Bottom width `place` (1-5) of the BTMWIDTH card when some width is above 0 and `last` is the
// place of the last one: a value after the last would be dropped without a word, a blank
// before it run as a width of 0, and a negative width before it is no channel. (A width of 0
// before the last runs as a V channel, or is skipped with a message when the side slope
// leaves it no flow section.)
bool bottomWidthRefused(bool blank, float width, int place, int last);
// Column 13 of the ASDATA card holding neither a blank nor a letter (a minus sign or digit of
// the tie-in station written a column early, say): the loader would ignore it. A letter other
// than a class A to E reads as no class.
bool retardanceLetterRefused(char column13);
// A negative side slope on the ASDATA card: the channel's sides would lean over its bottom.
bool sideSlopeRefused(float slope);
// Whether the ASDATA card gives a crest tie-in station: the field holds a value other than 0
// (a blank or 0 gives none).
bool tieInGiven(std::string_view field, float station);
// A tie-in station given alongside an ASSPRFL profile that lies outside the profile's first
// and last stations: it names no point of the profile (the crest station replaces it).
bool tieInOutsideProfile(float station, float first, float last);
// The first ASSURFACE reach beginning downstream of the first ASSPRFL point: the loader would
// give the stretch before it the first reach's surface.
bool firstReachLate(float firstBegin, float firstPoint);
// Whether an ASMATERIAL row numbered `rowNumber` is the row of topsoil fill material number
// `topsoil` (as the header gives it; 50 also takes the rows numbered 99 and above).
bool topsoilRowNamed(int32_t rowNumber, int32_t topsoil);
// A flow field of the HYD table left blank before a later flow above 0: read as 0. Blanks
// before later zeros (a hydrograph's tail) read as meant.
bool flowLeftBlank(bool blank, bool laterFlow);
// A field left blank where the deck's writer always gives a number (the percent clay of an
// ASMATERIAL row, the vegetal cover factor of an ASSURFACE reach): read as 0, a legal value, so
// the loader warns.
bool fieldBlank(std::string_view field);
inline constexpr int kAsmaterialClayField = 4;  // 1-based place among kAsmaterialRowFields
inline constexpr int kAssurfaceCoverField = 4;  // 1-based place among kAssurfaceRowFields

// Material values outside their usual range (counted warnings). The percent-clay field holds a
// detachment rate when negative.
bool densityBelowUsual(float density);
bool densityAboveUsual(float density);
bool headcutIndexUnusual(float kh);
bool diameterLarge(float diameter);
bool detachmentRateLarge(float percentClayField);

}  // namespace orvane::spillway
