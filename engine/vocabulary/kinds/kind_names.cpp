/*
 * Reads the export format name and converts codes stored by older files. Each legacy map is a
 * constant array sorted by the older code and searched by bisection, with the order checked at
 * compile time. Both public functions either return a usable code or throw, so callers have no
 * failure value to test.
 */
#include "engine/vocabulary/kinds/kind_names.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/general_exception.h"

namespace aeolyx_engine_lib {
namespace {

struct SCodePair {
  std::int32_t older;
  std::int32_t current;
};

// Each map ascends by the older code.
constexpr SCodePair kMeasurementTypes[] = {
    {-1, 0}, {0, 1},  {1, 2},   {2, 3},   {3, 4},   {4, 5},   {5, 6},   {6, 7},   {7, 8},
    {8, 9},  {9, 10}, {10, 11}, {11, 19}, {12, 16}, {13, 12}, {14, 15}, {15, 14}, {16, 13},
};

// Only 3 and 4 differ: they change places.
constexpr SCodePair kStatisticSubtypes[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 3}};

constexpr SCodePair kHeightUnits[] = {{0, 23}, {1, 26}};

// Older and current codes overlap with different meanings: older 200 becomes 500, while an older
// 500 becomes 4100. A code must therefore be converted exactly once.
constexpr SCodePair kCalculatedColumnKinds[] = {
    {100, 300},   {101, 301},   {102, 302},   {103, 303},   {104, 304},   {105, 305},   {106, 306},   {107, 307},
    {108, 308},   {109, 309},   {200, 500},   {201, 501},   {202, 502},   {203, 503},   {300, 200},   {301, 800},
    {400, 4200},  {500, 4100},  {600, 1800},  {601, 1810},  {602, 1900},  {603, 2000},  {604, 1811},  {700, 600},
    {800, 1200},  {900, 100},   {1000, 1400}, {1100, 1300}, {1200, 3000}, {1201, 3001}, {1202, 3002}, {1203, 3003},
    {1204, 3004}, {1205, 3005}, {1206, 3006}, {1207, 3007}, {1208, 3008}, {1300, 1600}, {1500, 400},  {1550, 1500},
    {1560, 1510}, {1600, 4000}, {1700, 1100}, {1800, 700},  {1900, 1700}, {2000, 1000}, {2100, 900},
};

// The strict comparison rejects equal codes as well as descending ones, so each older code has one
// meaning. Taking the array by reference lets the compiler deduce its length.
template <std::size_t N>
constexpr bool AscendsByOlderCode(const SCodePair (&pairs)[N]) {
  for (std::size_t i = 1; i < N; ++i) {
    if (!(pairs[i - 1].older < pairs[i].older)) {
      return false;
    }
  }
  return true;
}

// A new map has to be added here too, as FindOlderCode gives wrong results on unsorted pairs.
static_assert(AscendsByOlderCode(kMeasurementTypes) && AscendsByOlderCode(kStatisticSubtypes) &&
              AscendsByOlderCode(kHeightUnits) && AscendsByOlderCode(kCalculatedColumnKinds));

template <std::size_t N>
const SCodePair* FindOlderCode(const SCodePair (&pairs)[N], std::int32_t olderCode) {
  const SCodePair* found = std::lower_bound(std::begin(pairs), std::end(pairs), olderCode,
                                            [](const SCodePair& pair, std::int32_t code) { return pair.older < code; });
  // The search stops at the first code not below the one sought, so the equality test is needed to
  // reject gaps: older 204 lands on the pair of 300.
  return found != std::end(pairs) && found->older == olderCode ? found : nullptr;
}

}  // namespace

std::int32_t GetExportKindFromFormat(std::string_view format) {
  std::int32_t kind = 0;
  // A name can be found and still be refused: the table's fallback entry stands for no export
  // kind.
  if (!FindEnumFromName(ExportKindNames, format, kind) || kind == ExportKindNames.GetFallback().value) {
    throw callbacks::general_exception("ERROR_EXPORT_SETTINGS_INVALID_FORMAT",
                                       "Invalid format type in export settings text archive.", 3);
  }
  return kind;
}

std::int32_t ConvertLegacyCode(ELegacyCodeMap map, std::int32_t olderCode) {
  // Stays null when the code is not in the chosen map, and also when the map value matches no
  // case; both end in the exception below.
  const SCodePair* pair = nullptr;
  const char* mapName = "";
  switch (map) {
    case ELegacyCodeMap::MEASUREMENT_TYPE:
      pair = FindOlderCode(kMeasurementTypes, olderCode);
      mapName = "measurement type";
      break;
    case ELegacyCodeMap::STATISTIC_SUBTYPE:
      pair = FindOlderCode(kStatisticSubtypes, olderCode);
      mapName = "statistic subtype";
      break;
    case ELegacyCodeMap::HEIGHT_UNITS:
      pair = FindOlderCode(kHeightUnits, olderCode);
      mapName = "height units";
      break;
    case ELegacyCodeMap::CALCULATED_COLUMN_KIND:
      pair = FindOlderCode(kCalculatedColumnKinds, olderCode);
      mapName = "calculated-column kind";
      break;
  }
  if (pair == nullptr) {
    throw callbacks::general_exception(
        "ERROR_OPEN_UNKNOWN_LEGACY_CODE",
        std::string("Unknown ") + mapName + " code " + utilities::ToText(olderCode) + " in a file of an older version.",
        3);
  }
  return pair->current;
}

}  // namespace aeolyx_engine_lib
