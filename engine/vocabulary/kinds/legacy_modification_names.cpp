/*
 * Turns a modification code into its display name by a binary search over a constant table of code
 * runs. A run holds neighbouring codes that share a name, so a lookup finds the one run that could
 * contain the code and then tests whether it does. Codes that fall between, before or after the
 * runs get a text that carries the number, so no input is an error.
 */
#include "engine/vocabulary/kinds/legacy_modification_names.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/foundation/display/number_format.h"

namespace LegacyFileOpen {
namespace {

// Inclusive runs of codes, ascending and disjoint.
struct SLegacyNameRun {
  std::int32_t m_iFirst;
  std::int32_t m_iLast;
  std::string_view m_sName;
};

// Names used by more than one code are spelled once here. The views point at string literals,
// which live as long as the program, so the table owns no text.
constexpr std::string_view kConfigurationChange = "Configuration change";
constexpr std::string_view kReconstruction = "Reconstruction";
constexpr std::string_view kVerticalExtrapolation = "Vertical extrapolation";
constexpr std::string_view kScaleOrOffset = "Apply scale or offset";
constexpr std::string_view kTimeShift = "Time shift";
constexpr std::string_view kDataDeletion = "Data deletion";
constexpr std::string_view kMCP = "Measure-correlate-predict";
constexpr std::string_view kApplyCalibration = "Apply calibration values";
constexpr std::string_view kFileAppend = "File append";
constexpr std::string_view kUnflagScatter = "Unflag points via scatter plot";
constexpr std::string_view kIcing = "Flag icing events";

// Keep a new row in code order and raise the size with it. A size larger than the number of rows
// would append rows of zeros, which the check below rejects because 0 lies before 2000. Gaps such
// as 133, 154 and 159 are deliberate results of the lookup: they read as unknown. "File import"
// (100) and "File Import" (1100) differ in case, so they cannot share a constant.
constexpr std::array<SLegacyNameRun, 55> kLegacyNames{{
    {100, 100, "File import"},
    {101, 101, kConfigurationChange},
    {102, 102, kReconstruction},
    {103, 103, kVerticalExtrapolation},
    {104, 104, "Turbine output"},
    {105, 105, kScaleOrOffset},
    {106, 106, "Column deletion"},
    {107, 107, "Data segment deletion"},
    {108, 108, kTimeShift},
    {109, 109, kDataDeletion},
    {110, 110, kMCP},
    {111, 111, kDataDeletion},
    {112, 112, "Fixed quantization"},
    {113, 114, kTimeShift},
    {115, 115, kApplyCalibration},
    {116, 116, "Store calibration values"},
    {117, 117, kFileAppend},
    {118, 118, kConfigurationChange},
    {119, 119, kMCP},
    {120, 120, "Added a review period"},
    {121, 121, "Deleted a review period"},
    {122, 122, "Changed a review period"},
    {123, 123, kApplyCalibration},
    {124, 124, "NRG #40 TI adjustment"},
    {130, 132, kConfigurationChange},
    {134, 136, kConfigurationChange},
    {140, 153, kConfigurationChange},
    {155, 158, kConfigurationChange},
    {200, 200, kDataDeletion},
    {201, 201, "Data replacement"},
    {202, 202, kReconstruction},
    {203, 203, "Data restoration"},
    {300, 300, "Flag addition"},
    {301, 301, "Flag deletion"},
    {302, 302, "Flag rule addition"},
    {303, 303, "Flag rule deletion"},
    {304, 304, "Flag rule execution"},
    {305, 305, "Manually apply flag to segment"},
    {306, 306, "Flag modification"},
    {307, 307, "Flag rule modification"},
    {308, 308, "Manually remove flag from segment"},
    {309, 309, "Manually remove all flags from segment"},
    {310, 310, "Remove all flagged segments"},
    {311, 311, "Flag points via scatter plot"},
    {312, 313, kUnflagScatter},
    {314, 314, "Remove flag from data columns"},
    {315, 315, "Manually remove flags from segments"},
    {316, 317, kIcing},
    {1100, 1100, "File Import"},
    {1102, 1102, kReconstruction},
    {1103, 1103, kVerticalExtrapolation},
    {1105, 1105, kScaleOrOffset},
    {1117, 1117, kFileAppend},
    {1124, 1124, "Special adjustment"},
    {2000, 2000, "Correct tower distortion"},
}};

// Compilation stops when a run ends before the first code of the run ahead of it, as {107, 107}
// would after {108, 108}.
static_assert(std::is_sorted(kLegacyNames.begin(), kLegacyNames.end(),
                             [](const SLegacyNameRun& a, const SLegacyNameRun& b) { return a.m_iLast < b.m_iFirst; }));

}  // namespace

std::string GetLegacyModificationName(std::int32_t kind) {
  // Finds the first run whose last code is not below the kind. For 150 that is {140, 153}; for 133
  // it is {134, 136}, the next run after the gap.
  const auto run = std::lower_bound(kLegacyNames.begin(), kLegacyNames.end(), kind,
                                    [](const SLegacyNameRun& entry, std::int32_t code) { return entry.m_iLast < code; });
  // The end test must come first, since a kind above 2000 leaves no run to read. The second test
  // rejects gaps: 134 is above 133, so 133 has no name. A negative kind stops at the first run and
  // fails the same way.
  if (run != kLegacyNames.end() && run->m_iFirst <= kind) {
    return std::string(run->m_sName);
  }
  return "Unknown legacy mod type (" + utilities::IntToString(kind, true) + ")";
}

}  // namespace LegacyFileOpen
