/*
 * Holds the settings of the MCP algorithms: a base class with the division grid and the cutoff,
 * and a derived class for each kind that has more to set. Derived classes build on the base
 * methods for equality and, in most cases, for description and hashing, then add their own fields.
 * Settings are handled through base pointers, so Clone and IsEqual are virtual and a kind value
 * tells the classes apart. The functions at the end create settings from a kind or an algorithm
 * and turn a stored name back into an algorithm.
 */
#include "engine/analysis/mcp/mcp_algorithm_settings.h"

#include <cmath>
#include <limits>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/columns/hash_accumulator.h"

namespace aeolyx_engine_lib {
namespace {

// The allowance for comparing speeds, bin sizes and hours, so that a tiny rounding difference does
// not make two settings unequal.
constexpr float kTolerance = 1e-4f;

bool AreNearlyEqual(float a, float b) { return utilities::AreAlmostEqualFloat(a, b, kTolerance); }

// A speed in thousandths, truncated toward zero as the processor's
// conversion does; a NaN or a value outside the 32-bit range gives the
// processor's "indefinite" integer instead of undefined behaviour.
std::int32_t Thousandths(float value) {
  // The product is rounded as a float first and only then widened; the double is needed because
  // the limits below have no exact float form. A speed of 3.5 gives 3500, and 0.0019 gives 1.
  const double scaled = static_cast<double>(value * 1000.0f);
  // Written as a negated range test so that a NaN, which fails both comparisons, also takes this
  // branch. The lower limit is one below the smallest integer because truncation toward zero still
  // brings -2147483648.5 into range.
  if (!(scaled > -2147483649.0 && scaled < 2147483648.0)) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(scaled);
}

// Up to `digits` significant digits, trailing zeros dropped, grouped.
std::string SignificantText(float value, int digits) {
  return utilities::FloatToString(value, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, digits, true);
}

std::string CountText(std::uint64_t value) { return utilities::UInt64ToString(value, true); }

// The other settings as the same class; null for another kind.
template <typename TSettings>
const TSettings* AsSameKind(const TSettings& self, const CMCPAlgorithmSettings& other) {
  // The kind is compared before the cast, and the cast still yields null if the object is not of
  // the class its kind suggests. The pointer refers to the caller's object and owns nothing.
  return other.GetSettingsKind() == self.GetSettingsKind() ? dynamic_cast<const TSettings*>(&other) : nullptr;
}

}  // namespace

// ---- Base ----

CMCPAlgorithmSettings::~CMCPAlgorithmSettings() = default;

bool CMCPAlgorithmSettings::IsCutoffInEffect() const {
  // All three conditions must hold: a cutoff switched on with a speed of 0 has no effect, and
  // neither does a positive speed while one of the flags is off.
  return m_bCutoffApplies && m_bUseCutoff && m_fCutoffSpeed > 0.0f;
}

bool CMCPAlgorithmSettings::HasSeparateBelowCutoffDivision() const {
  // Needs at least one direction sector on top of a working cutoff; with zero sectors the answer
  // is false whatever the flag says.
  return m_nDirectionSectors >= 1 && IsCutoffInEffect() && m_bSeparateDivisionBelowCutoff;
}

std::string CMCPAlgorithmSettings::GetDescription() const {
  // Later lines bring their own leading line break, so the text ends without one and a derived
  // class can append to it in the same way.
  std::string text = "Direction sectors: " + CountText(m_nDirectionSectors);
  text += "\nYearly divisions: " + CountText(m_nYearDivisions);
  text += "\nTime of day divisions: " + CountText(m_nTimeOfDayDivisions);
  // A stored cutoff speed that is not in effect is left out, so the text shows only what applies.
  if (IsCutoffInEffect()) {
    text += "\nCutoff speed: " + SignificantText(m_fCutoffSpeed, 3) + " m/s";
    if (m_bSeparateDivisionBelowCutoff) {
      text += "\nSeparate subdivision below cutoff";
    }
  }
  return text;
}

// Empty here, so a caller can append the result without a check; several derived classes return
// text that starts with a comma for the same use.
std::string CMCPAlgorithmSettings::GetShortDescription() const { return {}; }

void CMCPAlgorithmSettings::AddToHash(CHashAccumulator& hasher) const {
  hasher.Add(m_nDirectionSectors);
  hasher.Add(m_nYearDivisions);
  // The speed enters in thousandths, so 4.0 and 4.0001 both add 4000. It is added even when the
  // cutoff is switched off.
  hasher.Add(Thousandths(m_fCutoffSpeed));
  hasher.Add(m_bUseCutoff);
  hasher.Add(m_bSeparateDivisionBelowCutoff);
}

std::unique_ptr<CMCPAlgorithmSettings> CMCPAlgorithmSettings::Clone() const {
  // Copies exactly this class. A derived class has to override Clone, or a copy made through a
  // base pointer would lose its own fields.
  return std::make_unique<CMCPAlgorithmSettings>(*this);
}

bool CMCPAlgorithmSettings::IsBaseEqual(const CMCPAlgorithmSettings& other) const {
  // Comparing the kinds first keeps settings of different classes from being equal when their
  // shared fields match. The cutoff speeds count even when the cutoff is off, and a different
  // abbreviation alone makes two settings unequal.
  return GetSettingsKind() == other.GetSettingsKind() && m_nDirectionSectors == other.m_nDirectionSectors &&
         m_nYearDivisions == other.m_nYearDivisions && m_nTimeOfDayDivisions == other.m_nTimeOfDayDivisions &&
         AreNearlyEqual(m_fCutoffSpeed, other.m_fCutoffSpeed) && m_bUseCutoff == other.m_bUseCutoff &&
         m_bSeparateDivisionBelowCutoff == other.m_bSeparateDivisionBelowCutoff &&
         m_sAbbreviation == other.m_sAbbreviation &&
         m_nMinimumTimeStepsPerDivision == other.m_nMinimumTimeStepsPerDivision &&
         m_bCutoffApplies == other.m_bCutoffApplies;
}

bool CMCPAlgorithmSettings::IsEqual(const CMCPAlgorithmSettings& other) const { return IsBaseEqual(other); }

// ---- Linear ----

std::string CMCPAlgorithmSettingsLinear::GetDescription() const {
  return CMCPAlgorithmSettings::GetDescription() + "\nForce zero intercept: " + (m_bForceZeroIntercept ? "Yes" : "No");
}

std::string CMCPAlgorithmSettingsLinear::GetShortDescription() const {
  return m_bForceZeroIntercept ? ", forcing zero intercept" : "";
}

std::unique_ptr<CMCPAlgorithmSettings> CMCPAlgorithmSettingsLinear::Clone() const {
  return std::make_unique<CMCPAlgorithmSettingsLinear>(*this);
}

bool CMCPAlgorithmSettingsLinear::IsEqual(const CMCPAlgorithmSettings& other) const {
  const auto* same = AsSameKind(*this, other);
  // The null test must come first, since it guards the access through the pointer at the end. The
  // other derived classes follow the same pattern.
  return same != nullptr && IsBaseEqual(other) && m_bForceZeroIntercept == same->m_bForceZeroIntercept;
}

// ---- Constant offset ----

std::string CMCPAlgorithmSettingsConstantOffset::GetDescription() const {
  std::string text = CMCPAlgorithmSettings::GetDescription();
  // The minimum speed appears only when it is used, both here and in the short description,
  // although equality and the hash take it into account either way.
  if (m_bUseMinimumSpeed) {
    text += "\nMinimum speed: " + SignificantText(m_fMinimumSpeed, 4) + " m/s";
  }
  return text;
}

std::string CMCPAlgorithmSettingsConstantOffset::GetShortDescription() const {
  // Four significant digits with trailing zeros dropped, so 3.5 reads ", minimum speed 3.5 m/s".
  return m_bUseMinimumSpeed ? ", minimum speed " + SignificantText(m_fMinimumSpeed, 4) + " m/s" : "";
}

void CMCPAlgorithmSettingsConstantOffset::AddToHash(CHashAccumulator& hasher) const {
  // The base fields go in first and the fields of this class follow.
  CMCPAlgorithmSettings::AddToHash(hasher);
  hasher.Add(m_bUseMinimumSpeed);
  hasher.Add(Thousandths(m_fMinimumSpeed));
}

std::unique_ptr<CMCPAlgorithmSettings> CMCPAlgorithmSettingsConstantOffset::Clone() const {
  return std::make_unique<CMCPAlgorithmSettingsConstantOffset>(*this);
}

bool CMCPAlgorithmSettingsConstantOffset::IsEqual(const CMCPAlgorithmSettings& other) const {
  const auto* same = AsSameKind(*this, other);
  return same != nullptr && IsBaseEqual(other) && m_bUseMinimumSpeed == same->m_bUseMinimumSpeed &&
         AreNearlyEqual(m_fMinimumSpeed, same->m_fMinimumSpeed);
}

// ---- Speed sort ----

std::string CMCPAlgorithmSettingsSpeedSort::GetDescription() const {
  return CMCPAlgorithmSettings::GetDescription() + "\nTransition speed: " + SignificantText(m_fTransitionSpeed, 4);
}

std::string CMCPAlgorithmSettingsSpeedSort::GetShortDescription() const {
  return ", transition speed " + SignificantText(m_fTransitionSpeed, 4);
}

std::unique_ptr<CMCPAlgorithmSettings> CMCPAlgorithmSettingsSpeedSort::Clone() const {
  return std::make_unique<CMCPAlgorithmSettingsSpeedSort>(*this);
}

bool CMCPAlgorithmSettingsSpeedSort::IsEqual(const CMCPAlgorithmSettings& other) const {
  const auto* same = AsSameKind(*this, other);
  // The transition speed has to match exactly, while the cutoff speed inside IsBaseEqual is
  // compared with the tolerance.
  return same != nullptr && IsBaseEqual(other) && m_fTransitionSpeed == same->m_fTransitionSpeed;
}

// ---- Piecewise linear ----

std::string CMCPAlgorithmSettingsPiecewiseLinear::GetDescription() const {
  return CMCPAlgorithmSettings::GetDescription() + "\nWind speed bins: " + utilities::IntToString(m_nWindSpeedBins, true);
}

std::string CMCPAlgorithmSettingsPiecewiseLinear::GetShortDescription() const {
  return CMCPAlgorithmSettings::GetDescription() + ", " + utilities::ToText(m_nWindSpeedBins) + " bins";
}

std::unique_ptr<CMCPAlgorithmSettings> CMCPAlgorithmSettingsPiecewiseLinear::Clone() const {
  return std::make_unique<CMCPAlgorithmSettingsPiecewiseLinear>(*this);
}

bool CMCPAlgorithmSettingsPiecewiseLinear::IsEqual(const CMCPAlgorithmSettings& other) const {
  const auto* same = AsSameKind(*this, other);
  // The number of bins is a whole number, so it needs no tolerance.
  return same != nullptr && IsBaseEqual(other) && m_nWindSpeedBins == same->m_nWindSpeedBins;
}

// ---- Matrix ----

std::string CMCPAlgorithmSettingsMatrix::GetDescription() const {
  // Builds the whole text itself and does not extend the base description, so the time-of-day
  // divisions and the cutoff are not listed for a matrix.
  return "Direction sectors: " + CountText(m_nDirectionSectors) + "\nYearly divisions: " + CountText(m_nYearDivisions) +
         "\nReference speed bin size: " + SignificantText(m_fReferenceBinSize, 3) +
         "\nTarget speed bin size: " + SignificantText(m_fTargetBinSize, 3) +
         "\nMoving average window: " + SignificantText(m_fMovingAverageWindowHours, 3) + " hrs" +
         "\nJPD window: " + utilities::IntToString(m_iJPDWindow, true);
}

std::string CMCPAlgorithmSettingsMatrix::GetShortDescription() const {
  // Starts with the sector count and not with a comma, so it reads as a complete phrase, unlike
  // the short texts of the linear or speed sort settings.
  return CountText(m_nDirectionSectors) + " sectors, " + CountText(m_nYearDivisions) + " yearly divisions, " +
         "reference bin size " + SignificantText(m_fReferenceBinSize, 3) + ", " + "target bin size " +
         SignificantText(m_fTargetBinSize, 3) + ", " + SignificantText(m_fMovingAverageWindowHours, 3) +
         "hr moving average window" + ", " + "JPD window " + utilities::IntToString(m_iJPDWindow, true);
}

void CMCPAlgorithmSettingsMatrix::AddToHash(CHashAccumulator& hasher) const {
  CMCPAlgorithmSettings::AddToHash(hasher);
  hasher.Add(Thousandths(m_fReferenceBinSize));
  hasher.Add(Thousandths(m_fTargetBinSize));
  // The window length is added as it is, while the two bin sizes go in as thousandths.
  hasher.Add(m_fMovingAverageWindowHours);
  hasher.Add(m_iJPDWindow);
}

std::unique_ptr<CMCPAlgorithmSettings> CMCPAlgorithmSettingsMatrix::Clone() const {
  return std::make_unique<CMCPAlgorithmSettingsMatrix>(*this);
}

bool CMCPAlgorithmSettingsMatrix::IsEqual(const CMCPAlgorithmSettings& other) const {
  const auto* same = AsSameKind(*this, other);
  // The three fractional values are compared with the tolerance and the whole-number JPD window
  // exactly.
  return same != nullptr && IsBaseEqual(other) && AreNearlyEqual(m_fReferenceBinSize, same->m_fReferenceBinSize) &&
         AreNearlyEqual(m_fTargetBinSize, same->m_fTargetBinSize) &&
         AreNearlyEqual(m_fMovingAverageWindowHours, same->m_fMovingAverageWindowHours) &&
         m_iJPDWindow == same->m_iJPDWindow;
}

// ---- Making settings ----

std::unique_ptr<CMCPAlgorithmSettings> MakeMCPAlgorithmSettings(EMCPSettingsKind kind) {
  // There is no default branch, so a compiler that checks enum switches can point out a kind added
  // later. BASE, or a value outside the enum, leaves the switch and gets a plain base object, so
  // the result is never null.
  switch (kind) {
    case EMCPSettingsKind::LINEAR:
      return std::make_unique<CMCPAlgorithmSettingsLinear>();
    case EMCPSettingsKind::SPEED_SORT:
      return std::make_unique<CMCPAlgorithmSettingsSpeedSort>();
    case EMCPSettingsKind::PIECEWISE_LINEAR:
      return std::make_unique<CMCPAlgorithmSettingsPiecewiseLinear>();
    case EMCPSettingsKind::MATRIX:
      return std::make_unique<CMCPAlgorithmSettingsMatrix>();
    case EMCPSettingsKind::CONSTANT_OFFSET:
      return std::make_unique<CMCPAlgorithmSettingsConstantOffset>();
    case EMCPSettingsKind::BASE:
      break;
  }
  return std::make_unique<CMCPAlgorithmSettings>();
}

std::unique_ptr<CMCPAlgorithmSettings> MakeDefaultMCPAlgorithmSettings(EMCPAlgorithm algorithm) {
  const SMCPMethod* method = FindMCPMethod(algorithm);
  // An algorithm without a method entry gives null, so the caller must test the result before
  // using it.
  if (method == nullptr) {
    return nullptr;
  }
  // The method entry decides the class through its settings kind, so several algorithms can share
  // one. The abbreviation is then the only field set here; the rest keep their initial values.
  std::unique_ptr<CMCPAlgorithmSettings> settings = MakeMCPAlgorithmSettings(method->m_eSettingsKind);
  settings->m_sAbbreviation = std::string(method->m_sDefaultAbbreviation);
  return settings;
}

EMCPAlgorithm GetStoredMCPAlgorithmType(const std::string& name) {
  const EMCPAlgorithm algorithm = GetMCPAlgorithmFromName(name);
  // An unknown name ends in an exception, so a caller that gets a value back never has to handle
  // UNKNOWN.
  if (algorithm == EMCPAlgorithm::UNKNOWN) {
    throw callbacks::general_exception("ERROR_XML_FILE_FAILED_TO_PARSE_FILE", "Unknown MCP algorithem type.", 3);
  }
  return algorithm;
}

}  // namespace aeolyx_engine_lib
