// The stored forms of the MCP algorithm settings. Their registrations for
// polymorphic archiving are units of their own, which this one forces in
// (mcp_algorithm_settings_registration*.cpp).

#include <cereal/archives/binary.hpp>
#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/polymorphic.hpp>
#include "engine/foundation/archives/archive_text.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/json_archive_access.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/general_exception.h"

// Writes and reads the settings in binary, JSON and XML. In binary a subclass puts its own schema
// number first, then the base block, then its own fields, and since nothing is named there, each
// load must read in exactly the order of its save. The text forms nest the base fields in one
// named member with the subclass's fields beside it, and for some of them the presence of a member
// is itself the value of a switch. JSON and XML share templates, and small overloads absorb what
// differs between the two. The limits on counts are checked after reading, so a load that throws
// leaves the object partly overwritten.
CEREAL_FORCE_DYNAMIC_INIT(aeolyx_mcp_line_settings)
CEREAL_FORCE_DYNAMIC_INIT(aeolyx_mcp_constant_offset_settings)
CEREAL_FORCE_DYNAMIC_INIT(aeolyx_mcp_speed_sort_settings)
CEREAL_FORCE_DYNAMIC_INIT(aeolyx_mcp_matrix_settings)
CEREAL_FORCE_DYNAMIC_INIT(aeolyx_mcp_piecewise_linear_settings)

namespace aeolyx_engine_lib {
namespace {

// Shared by the base block and every class except the matrix settings, so raising it would change
// the number all of them write; a class whose layout grows needs a constant of its own, as the
// matrix has.
constexpr std::uint16_t kSchema = 0;

// These names are the stored format. Renaming a required one makes existing records fail to load,
// and renaming an optional one makes them read silently as if the member were absent.
constexpr const char* kBaseMember = "base_algorithm_settings";
constexpr const char* kAbbreviation = "abbreviation";
constexpr const char* kSectors = "sectors";
constexpr const char* kYearDivisions = "year_divisions";
constexpr const char* kCutoffSpeed = "cutoff_speed";
constexpr const char* kSeparateDivision = "use_separate_division_below_cutoff";
constexpr const char* kTimeOfDayDivisions = "time_of_day_divisions";
constexpr const char* kForceZeroIntercept = "force_zero_intercept";
constexpr const char* kMinimumSpeed = "minimum_speed";
// The spelling is what stored records contain, so it has to stay as it is for them to be found.
constexpr const char* kTransitionSpeed = "transistion_speed";
constexpr const char* kBins = "bins";
constexpr const char* kReferenceBinSize = "reference_bin_size";
constexpr const char* kTargetBinSize = "target_bin_size";
constexpr const char* kMovingAverageWindow = "moving_avg_window_size_hrs";
constexpr const char* kJPDWindow = "jpd_window";
// Schema 1 of the matrix settings adds the JPD window; older records read
// as window 1.
constexpr std::uint16_t kMatrixSchema = 1;

// The division counts a stored record may hold: at most 360 of each (the
// most direction sectors the program offers; its divisions of the year and
// of the day stay far below), and a grid of at most 2^20 cells with the
// division of slow steps. A damaged record can so neither overflow the
// grid's size nor ask for gigabytes.
constexpr std::uint64_t kMostDivisions = 360;
// 360 sectors with 12 divisions of the year and 24 of the day make 361 x 12 x 24 = 103968 cells
// and pass; 360 x 360 x 12 gives 361 x 360 x 12 = 1559520 and is refused, although each count is
// within its own limit.
constexpr std::uint64_t kMostGridCells = std::uint64_t{1} << 20;

// Called by both base loaders, so no stored form of any kind gets round it. A count of 0 passes.
void ThrowIfDivisionsDamaged(const CMCPAlgorithmSettings& settings) {
  const std::uint64_t sectors = settings.m_nDirectionSectors;
  const std::uint64_t years = settings.m_nYearDivisions;
  const std::uint64_t times = settings.m_nTimeOfDayDivisions;
  // The order matters: the product is only evaluated once each count is known to be at most 360,
  // which bounds it by 361 x 360 x 360 = 46785600, far from overflowing. The extra sector is
  // counted whether or not the cutoff is in use.
  if (sectors > kMostDivisions || years > kMostDivisions || times > kMostDivisions ||
      (sectors + 1) * years * times > kMostGridCells) {
    throw callbacks::general_exception("ERROR_LFO_AEOLYX_DAMAGED");
  }
}

// The speed bins a stored piecewise-linear record may hold: each bin makes
// three lists at every fit, and a damaged count must not ask for gigabytes.
constexpr std::int32_t kMostSpeedBins = 100000;

// The limit itself passes: 100000 bins are read, 100001 throw.
void ThrowIfSpeedBinsDamaged(std::int32_t bins) {
  if (bins > kMostSpeedBins) {
    throw callbacks::general_exception("ERROR_LFO_AEOLYX_DAMAGED");
  }
}

// ---- What differs between XML and JSON ----

bool Has(cereal::JSONInputArchive& ar, const char* name) { return utilities::TrySearch(ar, name); }
// The pair of overloads lets the shared templates ask for a member without knowing the format. The
// answer often decides a value: no cutoff speed clears use cutoff, no JPD window gives 1.
bool Has(cereal::XMLInputArchive& ar, const char* name) { return utilities::HasXmlChild(ar, name); }

// JSON has a boolean type, so the ordinary read serves; in XML a switch is text and takes a
// helper.
void LoadSwitch(cereal::JSONInputArchive& ar, const char* name, bool& value) { ar(cereal::make_nvp(name, value)); }
void LoadSwitch(cereal::XMLInputArchive& ar, const char* name, bool& value) {
  value = utilities::LoadXmlBool(ar, name);
}

// A number or a text that is a number as a whole; anything else (or an
// overflow) keeps the value.
void LoadFloat(cereal::JSONInputArchive& ar, const char* name, float& value) {
  utilities::LoadJsonFloatKeepingBadText(ar, name, value);
}
void LoadFloat(cereal::XMLInputArchive& ar, const char* name, float& value) {
  const std::string text = utilities::LoadXmlText(ar, name);
  float read = 0.0f;
  const char* last = text.data() + text.size();
  // from_chars ignores the locale, so the decimal separator is a point on every machine. It stops
  // at the first character it cannot use: "5.5e+00" is consumed whole and gives 5.5, while "5.5
  // m/s" stops at the space and fails the test on end below. "1e39" is beyond a float and sets the
  // error.
  const auto [end, error] = std::from_chars(text.data(), last, read);
  if (error == std::errc() && end == last && !text.empty()) {
    value = read;
  }
}

// For required members: cereal throws when the name is not found, so a record lacking one fails
// instead of keeping the old value.
template <class TArchive, typename T>
void LoadValue(TArchive& ar, const char* name, T& value) {
  ar(cereal::make_nvp(name, value));
}

}  // namespace

// ---- Base ----

void CMCPAlgorithmSettings::SaveBaseBlock(cereal::BinaryOutputArchive& ar) const {
  // The base block carries its own schema number even inside a subclass record, so the two can
  // change independently. Speed and separate division are written even when the cutoff is off, so
  // binary keeps them where the text forms drop them.
  ar(kSchema, m_nDirectionSectors, m_nYearDivisions, m_fCutoffSpeed, m_bUseCutoff, m_bSeparateDivisionBelowCutoff,
     m_sAbbreviation, m_nTimeOfDayDivisions);
}

void CMCPAlgorithmSettings::LoadBaseBlock(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kSchema, "CMCPAlgorithmSettings");
  ar(m_nDirectionSectors, m_nYearDivisions, m_fCutoffSpeed);
  utilities::LoadBool(ar, m_bUseCutoff);
  utilities::LoadBool(ar, m_bSeparateDivisionBelowCutoff);
  utilities::LoadArchiveText(ar, m_sAbbreviation);
  ar(m_nTimeOfDayDivisions);
  // The check has to wait until here because the time-of-day count is stored last, after the
  // abbreviation.
  ThrowIfDivisionsDamaged(*this);
}

template <class TArchive>
void CMCPAlgorithmSettings::SaveBaseMember(TArchive& ar) const {
  // The name must be set before the node is started, as the node takes it on opening; otherwise
  // cereal would make up a name and the loader would not find the member.
  ar.setNextName(kBaseMember);
  ar.startNode();
  ar(cereal::make_nvp(kAbbreviation, m_sAbbreviation), cereal::make_nvp(kSectors, m_nDirectionSectors),
     cereal::make_nvp(kYearDivisions, m_nYearDivisions));
  // Leaving the members out is how "not used" is stored. A speed entered while the switch is off
  // is therefore not kept by the text forms.
  if (m_bUseCutoff) {
    ar(cereal::make_nvp(kCutoffSpeed, m_fCutoffSpeed), cereal::make_nvp(kSeparateDivision, m_bSeparateDivisionBelowCutoff));
  }
  ar(cereal::make_nvp(kTimeOfDayDivisions, m_nTimeOfDayDivisions));
  ar.finishNode();
}

template <class TArchive>
void CMCPAlgorithmSettings::LoadBaseMember(TArchive& ar) {
  ar.setNextName(kBaseMember);
  ar.startNode();
  LoadValue(ar, kAbbreviation, m_sAbbreviation);
  LoadValue(ar, kSectors, m_nDirectionSectors);
  LoadValue(ar, kYearDivisions, m_nYearDivisions);
  m_bUseCutoff = Has(ar, kCutoffSpeed);
  if (m_bUseCutoff) {
    // The switch is already set by the member's presence, so a text that is no number leaves the
    // cutoff on with the speed the object had: "5.5 m/s" read into a new object gives use cutoff
    // at 4.
    LoadFloat(ar, kCutoffSpeed, m_fCutoffSpeed);
  }
  // Asked separately and not inside the cutoff branch, so that a record holding only this member
  // still has it honoured.
  if (Has(ar, kSeparateDivision)) {
    LoadSwitch(ar, kSeparateDivision, m_bSeparateDivisionBelowCutoff);
  }
  LoadValue(ar, kTimeOfDayDivisions, m_nTimeOfDayDivisions);
  ar.finishNode();
  ThrowIfDivisionsDamaged(*this);
}

// Settings of the base alone are written with the member too, so that the
// user's divisions and abbreviation are kept; a record without it reads as
// the defaults.
template <class TArchive>
void CMCPAlgorithmSettings::LoadBaseMemberWhenPresent(TArchive& ar) {
  // Nothing is reset when the member is missing; the defaults come from the object being newly
  // constructed.
  if (Has(ar, kBaseMember)) {
    LoadBaseMember(ar);
  }
}

// The base alone writes one schema number, a subclass record begins with two.
void CMCPAlgorithmSettings::save(cereal::BinaryOutputArchive& ar) const { SaveBaseBlock(ar); }
void CMCPAlgorithmSettings::load(cereal::BinaryInputArchive& ar) { LoadBaseBlock(ar); }
void CMCPAlgorithmSettings::save(cereal::JSONOutputArchive& ar) const { SaveBaseMember(ar); }
// Only the base tolerates a missing member; the subclasses call LoadBaseMember directly and fail
// without it.
void CMCPAlgorithmSettings::load(cereal::JSONInputArchive& ar) { LoadBaseMemberWhenPresent(ar); }
void CMCPAlgorithmSettings::save(cereal::XMLOutputArchive& ar) const { SaveBaseMember(ar); }
void CMCPAlgorithmSettings::load(cereal::XMLInputArchive& ar) { LoadBaseMemberWhenPresent(ar); }

// ---- Linear ----

void CMCPAlgorithmSettingsLinear::save(cereal::BinaryOutputArchive& ar) const {
  ar(kSchema);
  SaveBaseBlock(ar);
  ar(m_bForceZeroIntercept);
}

void CMCPAlgorithmSettingsLinear::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kSchema, "CMCPAlgorithmSettingsLinear");
  LoadBaseBlock(ar);
  utilities::LoadBool(ar, m_bForceZeroIntercept);
}

template <class TArchive>
void CMCPAlgorithmSettingsLinear::LoadText(TArchive& ar) {
  LoadBaseMember(ar);
  // Required, unlike the optional members of the base: a record without it throws.
  LoadSwitch(ar, kForceZeroIntercept, m_bForceZeroIntercept);
}

void CMCPAlgorithmSettingsLinear::save(cereal::JSONOutputArchive& ar) const {
  SaveBaseMember(ar);
  ar(cereal::make_nvp(kForceZeroIntercept, m_bForceZeroIntercept));
}
void CMCPAlgorithmSettingsLinear::load(cereal::JSONInputArchive& ar) { LoadText(ar); }
void CMCPAlgorithmSettingsLinear::save(cereal::XMLOutputArchive& ar) const {
  SaveBaseMember(ar);
  ar(cereal::make_nvp(kForceZeroIntercept, m_bForceZeroIntercept));
}
void CMCPAlgorithmSettingsLinear::load(cereal::XMLInputArchive& ar) { LoadText(ar); }

// ---- Constant offset ----

void CMCPAlgorithmSettingsConstantOffset::save(cereal::BinaryOutputArchive& ar) const {
  ar(kSchema);
  SaveBaseBlock(ar);
  ar(m_bUseMinimumSpeed, m_fMinimumSpeed);
}

void CMCPAlgorithmSettingsConstantOffset::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kSchema, "CMCPAlgorithmSettingsConstantOffset");
  LoadBaseBlock(ar);
  utilities::LoadBool(ar, m_bUseMinimumSpeed);
  ar(m_fMinimumSpeed);
}

template <class TArchive>
void CMCPAlgorithmSettingsConstantOffset::SaveText(TArchive& ar) const {
  SaveBaseMember(ar);
  if (m_bUseMinimumSpeed) {
    // Only three significant digits survive in the text forms: 12.345 is written as "12.3" and
    // reads back as 12.3. Binary keeps the full float.
    const std::string text =
        utilities::FloatToString(m_fMinimumSpeed, utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, 3, true);
    ar(cereal::make_nvp(kMinimumSpeed, text));
  }
}

template <class TArchive>
void CMCPAlgorithmSettingsConstantOffset::LoadText(TArchive& ar) {
  LoadBaseMember(ar);
  // Set both ways, so an object whose switch was on before loading loses it when the member is
  // absent. A bad text such as "3.00x" turns it on and keeps the old speed.
  m_bUseMinimumSpeed = Has(ar, kMinimumSpeed);
  if (m_bUseMinimumSpeed) {
    LoadFloat(ar, kMinimumSpeed, m_fMinimumSpeed);
  }
}

void CMCPAlgorithmSettingsConstantOffset::save(cereal::JSONOutputArchive& ar) const { SaveText(ar); }
void CMCPAlgorithmSettingsConstantOffset::load(cereal::JSONInputArchive& ar) { LoadText(ar); }
void CMCPAlgorithmSettingsConstantOffset::save(cereal::XMLOutputArchive& ar) const { SaveText(ar); }
void CMCPAlgorithmSettingsConstantOffset::load(cereal::XMLInputArchive& ar) { LoadText(ar); }

// ---- Speed sort ----

void CMCPAlgorithmSettingsSpeedSort::save(cereal::BinaryOutputArchive& ar) const {
  ar(kSchema);
  SaveBaseBlock(ar);
  ar(m_fTransitionSpeed);
}

void CMCPAlgorithmSettingsSpeedSort::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kSchema, "CMCPAlgorithmSettingsSpeedSort");
  LoadBaseBlock(ar);
  ar(m_fTransitionSpeed);
}

template <class TArchive>
void CMCPAlgorithmSettingsSpeedSort::LoadText(TArchive& ar) {
  LoadBaseMember(ar);
  // Written as a number, but a text that is wholly a number is accepted too.
  LoadFloat(ar, kTransitionSpeed, m_fTransitionSpeed);
}

void CMCPAlgorithmSettingsSpeedSort::save(cereal::JSONOutputArchive& ar) const {
  SaveBaseMember(ar);
  ar(cereal::make_nvp(kTransitionSpeed, m_fTransitionSpeed));
}
void CMCPAlgorithmSettingsSpeedSort::load(cereal::JSONInputArchive& ar) { LoadText(ar); }
void CMCPAlgorithmSettingsSpeedSort::save(cereal::XMLOutputArchive& ar) const {
  SaveBaseMember(ar);
  ar(cereal::make_nvp(kTransitionSpeed, m_fTransitionSpeed));
}
void CMCPAlgorithmSettingsSpeedSort::load(cereal::XMLInputArchive& ar) { LoadText(ar); }

// ---- Piecewise linear ----

void CMCPAlgorithmSettingsPiecewiseLinear::save(cereal::BinaryOutputArchive& ar) const {
  ar(kSchema);
  SaveBaseBlock(ar);
  ar(m_nWindSpeedBins);
}

void CMCPAlgorithmSettingsPiecewiseLinear::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kSchema, "CMCPAlgorithmSettingsPiecewiseLinear");
  LoadBaseBlock(ar);
  ar(m_nWindSpeedBins);
  // Repeated in LoadText, since the bins belong to this class and the base's check does not see
  // them.
  ThrowIfSpeedBinsDamaged(m_nWindSpeedBins);
}

template <class TArchive>
void CMCPAlgorithmSettingsPiecewiseLinear::LoadText(TArchive& ar) {
  LoadBaseMember(ar);
  LoadValue(ar, kBins, m_nWindSpeedBins);
  ThrowIfSpeedBinsDamaged(m_nWindSpeedBins);
}

void CMCPAlgorithmSettingsPiecewiseLinear::save(cereal::JSONOutputArchive& ar) const {
  SaveBaseMember(ar);
  ar(cereal::make_nvp(kBins, m_nWindSpeedBins));
}
void CMCPAlgorithmSettingsPiecewiseLinear::load(cereal::JSONInputArchive& ar) { LoadText(ar); }
void CMCPAlgorithmSettingsPiecewiseLinear::save(cereal::XMLOutputArchive& ar) const {
  SaveBaseMember(ar);
  ar(cereal::make_nvp(kBins, m_nWindSpeedBins));
}
void CMCPAlgorithmSettingsPiecewiseLinear::load(cereal::XMLInputArchive& ar) { LoadText(ar); }

// ---- Matrix ----

void CMCPAlgorithmSettingsMatrix::save(cereal::BinaryOutputArchive& ar) const {
  ar(kMatrixSchema);
  SaveBaseBlock(ar);
  ar(m_fReferenceBinSize, m_fTargetBinSize, m_fMovingAverageWindowHours, m_iJPDWindow);
}

void CMCPAlgorithmSettingsMatrix::load(cereal::BinaryInputArchive& ar) {
  // The constant is the newest schema accepted; the returned number is the one found in the record
  // and decides below what follows the floats.
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kMatrixSchema, "CMCPAlgorithmSettingsMatrix");
  LoadBaseBlock(ar);
  ar(m_fReferenceBinSize, m_fTargetBinSize, m_fMovingAverageWindowHours);
  // Set before the test so that an object already holding another window does not keep it when the
  // record is of schema 0.
  m_iJPDWindow = 1;
  // A schema 0 record ends after the three floats; reading on would run past its end or take bytes
  // that belong to whatever follows.
  if (schema >= 1) {
    ar(m_iJPDWindow);
  }
}

template <class TArchive>
void CMCPAlgorithmSettingsMatrix::SaveText(TArchive& ar) const {
  SaveBaseMember(ar);
  ar(cereal::make_nvp(kReferenceBinSize, m_fReferenceBinSize), cereal::make_nvp(kTargetBinSize, m_fTargetBinSize),
     cereal::make_nvp(kMovingAverageWindow, m_fMovingAverageWindowHours), cereal::make_nvp(kJPDWindow, m_iJPDWindow));
}

template <class TArchive>
void CMCPAlgorithmSettingsMatrix::LoadText(TArchive& ar) {
  LoadBaseMember(ar);
  LoadFloat(ar, kReferenceBinSize, m_fReferenceBinSize);
  LoadFloat(ar, kTargetBinSize, m_fTargetBinSize);
  LoadFloat(ar, kMovingAverageWindow, m_fMovingAverageWindowHours);
  // The text forms carry no schema number, so the member's absence alone marks an older record.
  m_iJPDWindow = 1;
  if (Has(ar, kJPDWindow)) {
    LoadValue(ar, kJPDWindow, m_iJPDWindow);
  }
}

void CMCPAlgorithmSettingsMatrix::save(cereal::JSONOutputArchive& ar) const { SaveText(ar); }
void CMCPAlgorithmSettingsMatrix::load(cereal::JSONInputArchive& ar) { LoadText(ar); }
void CMCPAlgorithmSettingsMatrix::save(cereal::XMLOutputArchive& ar) const { SaveText(ar); }
void CMCPAlgorithmSettingsMatrix::load(cereal::XMLInputArchive& ar) { LoadText(ar); }

}  // namespace aeolyx_engine_lib
