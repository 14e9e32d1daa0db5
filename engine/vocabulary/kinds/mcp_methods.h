#pragma once
// The measure-correlate-predict methods and the gap-filling methods: the
// one table of them that the engine and the windows share. A method is
// known by its type id; settings store it by its enumeration name, lists
// and labels show its display name, and a new algorithm takes the default
// abbreviation and the settings kind of its row. Every lookup of an id
// outside the table gives "<unknown>" (or nothing), never an error, so
// that describing or saving settings of a damaged id still works.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/foundation/texts/enum_name_table.h"
#include "engine/vocabulary/statistics/figure_outcome.h"

namespace aeolyx_engine_lib {

enum class EMCPAlgorithm : std::int32_t {
  UNKNOWN = -1,
  LINEAR_LEAST_SQUARES = 0,
  TOTAL_LEAST_SQUARES = 1,
  VARIANCE_RATIO = 2,
  WEIBULL_FIT = 3,
  SPEEDSORT = 4,
  VERTICAL_SLICE = 5,
  BULK_SPEED_RATIO = 6,
  MATRIX_TIME_SERIES = 7,
  CONSTANT_OFFSET = 8,
};

// The class of settings an algorithm holds, which also selects their
// stored form.
enum class EMCPSettingsKind : std::int32_t {
  BASE = 0,
  LINEAR = 1,
  SPEED_SORT = 2,
  PIECEWISE_LINEAR = 3,
  MATRIX = 4,
  CONSTANT_OFFSET = 5,
};

// How gap filling fills the steps of a column.
enum class EReconstructionMechanism : std::int32_t {
  UNKNOWN = -1,
  PATTERN_BASED = 0,
  PATTERN_BASED_AND_MARKOV_BASED = 1,
};

struct SMCPMethod {
  EMCPAlgorithm m_eAlgorithm;
  std::string_view m_sDisplayName;
  EMCPSettingsKind m_eSettingsKind;
  std::string_view m_sDefaultAbbreviation;
  // The fewest concurrent pairs the method makes a relation of its own
  // from; below them nothing is predicted, tested or adjusted by it.
  std::size_t m_nLeastPairs;
  // Of the concurrent pairs (their references), those its relation is
  // made from, which its least pairs count; null for every pair.
  std::size_t (*m_pCountPairsOfRelation)(const std::vector<float>& references) = nullptr;
  // The fit makes no relation of fewer pairs than the settings' least
  // time steps per division (Weibull fit): those are its least pairs too.
  bool m_bNeedsLeastPerDivision = false;
  // Why no relation of the method is made from fewer than its own least
  // pairs, where they exceed those of any relation; empty otherwise.
  std::string_view m_sTooFewPairsKey = {};
  // Why no relation was made of enough pairs whose fit failed (the Weibull
  // fit's distributions, of no speed above 0); empty for a method whose
  // fit of its least pairs is always made.
  std::string_view m_sNotFittedKey = {};
};

// The speed sort's low-speed end of these references: half their mean, at
// most 4 m/s. Its line is fitted to the pairs above it; below it the
// prediction is a ratio.
float GetSpeedSortLowSpeedEnd(const std::vector<float>& references);
// The pairs whose reference lies above that end.
std::size_t CountSpeedSortPairsOfRelation(const std::vector<float>& references);

// The fewest concurrent pairs of any relation: a line through one, two or
// three pairs says nothing of the long term (two points fit any line).
inline constexpr std::size_t kLeastPairsOfARelation = 4;
// Speed sort fits no line from five or fewer sorted pairs above its
// low-speed end: it would predict the reference's own speeds.
inline constexpr std::size_t kLeastPairsOfSpeedSort = 6;

// Settings that keep no least time steps per division (a relation of all
// data alone).
inline constexpr std::int64_t kNoLeastPerDivision = 0;

// In type-id order. "SpeedSort" is one word, unlike the other names.
inline constexpr std::array<SMCPMethod, 9> kMCPMethods{{
    {EMCPAlgorithm::LINEAR_LEAST_SQUARES, "Linear Least Squares", EMCPSettingsKind::LINEAR, "LLS",
     kLeastPairsOfARelation},
    {EMCPAlgorithm::TOTAL_LEAST_SQUARES, "Total Least Squares", EMCPSettingsKind::LINEAR, "TLS",
     kLeastPairsOfARelation},
    {EMCPAlgorithm::VARIANCE_RATIO, "Variance Ratio", EMCPSettingsKind::LINEAR, "VR", kLeastPairsOfARelation},
    {EMCPAlgorithm::WEIBULL_FIT, "Weibull Fit", EMCPSettingsKind::BASE, "WBL", kLeastPairsOfARelation, nullptr,
     true, "WARNING_LTA_TOO_FEW_PAIRS_FOR_WEIBULL_FIT", "WARNING_LTA_WEIBULL_DISTRIBUTIONS_NOT_FITTED"},
    {EMCPAlgorithm::SPEEDSORT, "SpeedSort", EMCPSettingsKind::SPEED_SORT, "SS", kLeastPairsOfSpeedSort,
     CountSpeedSortPairsOfRelation, false, "WARNING_LTA_TOO_FEW_PAIRS_FOR_SPEEDSORT"},
    {EMCPAlgorithm::VERTICAL_SLICE, "Vertical Slice", EMCPSettingsKind::PIECEWISE_LINEAR, "VS",
     kLeastPairsOfARelation},
    {EMCPAlgorithm::BULK_SPEED_RATIO, "Bulk Speed Ratio", EMCPSettingsKind::LINEAR, "BSR", kLeastPairsOfARelation},
    {EMCPAlgorithm::MATRIX_TIME_SERIES, "Matrix Time Series", EMCPSettingsKind::MATRIX, "MTS",
     kLeastPairsOfARelation},
    {EMCPAlgorithm::CONSTANT_OFFSET, "Constant Offset", EMCPSettingsKind::CONSTANT_OFFSET, "CO",
     kLeastPairsOfARelation},
}};

// The names under which settings store a method and a gap-filling method;
// "<unknown>" (-1) is what a name outside the table reads as.
inline constexpr CEnumNameTable MCPAlgorithmNames({{-1, "<unknown>"},
                                                   {0, "LINEAR_LEAST_SQUARES"},
                                                   {1, "TOTAL_LEAST_SQUARES"},
                                                   {2, "VARIANCE_RATIO"},
                                                   {3, "WEIBULL_FIT"},
                                                   {4, "SPEEDSORT"},
                                                   {5, "VERTICAL_SLICE"},
                                                   {6, "BULK_SPEED_RATIO"},
                                                   {7, "MATRIX_TIME_SERIES"},
                                                   {8, "CONSTANT_OFFSET"}});
inline constexpr CEnumNameTable ReconstructionMechanismNames(
    {{-1, "<unknown>"}, {0, "PATTERN_BASED"}, {1, "PATTERN_BASED_AND_MARKOV_BASED"}});

// The row of the id; null outside the table.
const SMCPMethod* FindMCPMethod(EMCPAlgorithm algorithm);
// "<unknown>" outside the table.
std::string GetMCPAlgorithmDisplayName(EMCPAlgorithm algorithm);
// The method's fewest pairs under settings of this least time steps per
// division; the fewest of any relation outside the table.
std::size_t GetMCPAlgorithmLeastPairs(EMCPAlgorithm algorithm, std::int64_t leastPerDivision);
// Whether the method's relation is made from this many concurrent pairs
// of its relation under settings of this least time steps per division:
// the one rule that every fit, prediction, test, table, plot and legend
// of a relation asks.
CFigureOutcome GetMCPRelationOutcome(EMCPAlgorithm algorithm, std::uint64_t pairs, std::int64_t leastPerDivision);
// Those of these concurrent pairs (their references) its relation is made
// from (SMCPMethod::m_pCountPairsOfRelation); every pair outside the table.
std::size_t CountMCPPairsOfRelation(EMCPAlgorithm algorithm, const std::vector<float>& references);
// The same rule of the pairs themselves, which also asks for spread of
// the references: of the least pairs of any relation on, references of one
// value make none (NO_SPREAD), whatever the method.
CFigureOutcome GetMCPRelationOutcome(EMCPAlgorithm algorithm, const std::vector<float>& references,
                                     std::int64_t leastPerDivision);
// SMCPMethod::m_sTooFewPairsKey; empty outside the table.
std::string GetMCPTooFewPairsKey(EMCPAlgorithm algorithm);
// SMCPMethod::m_sNotFittedKey; empty outside the table.
std::string GetMCPNotFittedKey(EMCPAlgorithm algorithm);
// Empty outside the table.
std::string GetMCPAlgorithmDefaultAbbreviation(EMCPAlgorithm algorithm);
// The enumeration name; "<unknown>" outside the table.
std::string GetMCPAlgorithmName(EMCPAlgorithm algorithm);
// UNKNOWN for "<unknown>" and every name outside the table.
EMCPAlgorithm GetMCPAlgorithmFromName(const std::string& name);
std::string GetReconstructionMechanismName(EReconstructionMechanism mechanism);
EReconstructionMechanism GetReconstructionMechanismFromName(const std::string& name);

}  // namespace aeolyx_engine_lib
