/*
 * Carries out the arithmetic, unit conversion, comparison and archiving of one column's
 * statistics. The operations that change or compare figures let CStatsBasic handle the basic ones
 * and then treat the fields added here in the same way, so a new field has to be followed through
 * each of them. Saving and loading walk the fields in one fixed order, and the version at the head
 * of a record decides which of them are read. Two free functions at the end summarise a series of
 * columns.
 */
#include "engine/vocabulary/statistics/stats_data_column.h"

#include <cereal/archives/binary.hpp>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/known_statistics.h"
#include "engine/vocabulary/statistics/stats_basic.h"
#include "engine/vocabulary/units/measurement_units.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kStatsDataColumnVersion = 2;

// A units record: u16 version 0 (ignored on reading), code and label.
void SaveUnits(cereal::BinaryOutputArchive& ar, std::int32_t code, const std::string& label) {
  ar(std::uint16_t{0}, code, label);
}

void LoadUnits(cereal::BinaryInputArchive& ar, std::int32_t& code, std::string& label) {
  std::uint16_t version = 0;
  // The version has to be read, though its value is not used, because the code starts right after
  // it in the stream.
  ar(version, code);
  utilities::LoadArchiveText(ar, label);
}

}  // namespace

// The member initialisers run before the body, so a copy starts at version 2 whatever the source
// carries.
CStatsDataColumn::CStatsDataColumn(const CStatsDataColumn& other) : CStatsBasic(other) { *this = other; }

// m_nVersion is not assigned, so the target keeps its own. A field missing from this list would be
// lost in copies and would survive Reset(), which works by assigning a default object.
CStatsDataColumn& CStatsDataColumn::operator=(const CStatsDataColumn& other) {
  CStatsBasic::operator=(other);
  m_nPossibleTimeSteps = other.m_nPossibleTimeSteps;
  m_fMoMMWithCFs = other.m_fMoMMWithCFs;
  m_fMoMMSansCFs = other.m_fMoMMSansCFs;
  m_fMedian = other.m_fMedian;
  m_Weibull = other.m_Weibull;
  m_iUnits = other.m_iUnits;
  m_sUnits = other.m_sUnits;
  m_iTotalUnits = other.m_iTotalUnits;
  m_sTotalUnits = other.m_sTotalUnits;
  m_fTotalFactor = other.m_fTotalFactor;
  return *this;
}

CStatsDataColumn::~CStatsDataColumn() = default;

bool CStatsDataColumn::operator==(const CStatsDataColumn& other) const {
  // Neither m_nVersion nor the method of the Weibull fit takes part. Closeness within a tolerance
  // is not transitive, so equal neighbours in a chain do not make its ends equal.
  return CStatsBasic::operator==(other) && m_nPossibleTimeSteps == other.m_nPossibleTimeSteps &&
         AreStatisticsNear(m_fMoMMWithCFs, other.m_fMoMMWithCFs) &&
         AreStatisticsNear(m_fMoMMSansCFs, other.m_fMoMMSansCFs) && AreStatisticsNear(m_fMedian, other.m_fMedian) &&
         AreStatisticsNear(m_Weibull.m_fK, other.m_Weibull.m_fK) &&
         AreStatisticsNear(m_Weibull.m_fA, other.m_Weibull.m_fA) && m_iUnits == other.m_iUnits &&
         (m_iUnits != 0 || m_sUnits == other.m_sUnits) && m_iTotalUnits == other.m_iTotalUnits &&
         (m_iTotalUnits != 0 || m_sTotalUnits == other.m_sTotalUnits) &&
         AreStatisticsNear(m_fTotalFactor, other.m_fTotalFactor);
}

void CStatsDataColumn::Reset() {
  const std::uint16_t version = m_nVersion;
  *this = CStatsDataColumn();
  m_nVersion = version;
}

void CStatsDataColumn::Reset(float value) {
  // The full reset has to come first, as it would wipe the values set below. The median is not set
  // again and stays 0.
  Reset();
  CStatsBasic::Reset(value);
  m_fMoMMWithCFs = value;
  m_fMoMMSansCFs = value;
}

void CStatsDataColumn::Scale(float factor) {
  CStatsBasic::Scale(factor);
  m_fMoMMWithCFs *= factor;
  m_fMoMMSansCFs *= factor;
  m_fMedian *= factor;
  // A is expressed in the units of the values and follows them; the shape k has no unit and stays
  // as it is.
  m_Weibull.m_fA *= factor;
}

void CStatsDataColumn::Offset(float offset) {
  CStatsBasic::Offset(offset);
  m_fMoMMWithCFs += offset;
  m_fMoMMSansCFs += offset;
  m_fMedian += offset;
  m_Weibull.m_fA += offset;
}

std::string CStatsDataColumn::GetText() const {
  return CStatsBasic::GetText() + "PossibleTimeSteps = " + utilities::UInt64ToString(m_nPossibleTimeSteps, true) +
         "\nMoMMWithCFs = " + FormatFigure(m_fMoMMWithCFs) + "\nMoMMSansCFs = " + FormatFigure(m_fMoMMSansCFs) +
         "\nMedian = " + FormatFigure(m_fMedian) + "\nWeibullK = " + FormatFigure(m_Weibull.m_fK) +
         "\nWeibullA = " + FormatFigure(m_Weibull.m_fA) + "\n";
}

float CStatsDataColumn::GetTimeStepFactor() const { return m_fTotalFactor; }

float CStatsDataColumn::GetMoMM(bool withCompletenessFactors) const {
  return withCompletenessFactors ? m_fMoMMWithCFs : m_fMoMMSansCFs;
}

float CStatsDataColumn::GetSum() const {
  // Count times mean is formed in double and narrowed once, before the factor: 50 values of mean
  // 16 with factor 0.5 give 800 x 0.5 = 400.
  return GetTimeStepFactor() * static_cast<float>(static_cast<double>(m_nCount) * static_cast<double>(m_fMean));
}

float CStatsDataColumn::GetDataRecoveryRate() const {
  if (m_nPossibleTimeSteps == 0) {
    return 0.0f;
  }
  // 50 values of 200 possible steps give 25. The result is not capped, so a count above the
  // possible steps gives more than 100.
  return static_cast<float>(static_cast<double>(m_nCount) * 100.0 / static_cast<double>(m_nPossibleTimeSteps));
}

bool CStatsDataColumn::ConvertToUnits(std::int32_t to) {
  SUnitConversion conversion;
  // Both conversions must succeed before a field of this class is touched. The base gets the old
  // code, so m_iUnits may change only afterwards.
  if (!convert_units(m_iUnits, to, conversion) || !CStatsBasic::ConvertUnits(m_iUnits, to)) {
    return false;
  }
  m_fMoMMWithCFs = conversion.Apply(m_fMoMMWithCFs);
  m_fMoMMSansCFs = conversion.Apply(m_fMoMMSansCFs);
  m_fMedian = conversion.Apply(m_fMedian);
  m_Weibull.m_fA = conversion.Apply(m_Weibull.m_fA);
  m_iUnits = to;
  m_iTotalUnits = to;
  return true;
}

void CStatsDataColumn::save(cereal::BinaryOutputArchive& ar) const {
  ar(m_nVersion);
  CStatsBasic::save(ar);
  ar(m_nPossibleTimeSteps, m_fMoMMWithCFs, m_fMoMMSansCFs, m_fMedian);
  m_Weibull.save(ar);
  SaveUnits(ar, m_iUnits, m_sUnits);
  SaveUnits(ar, m_iTotalUnits, m_sTotalUnits);
  ar(m_fTotalFactor);
}

void CStatsDataColumn::load(cereal::BinaryInputArchive& ar) {
  // A record newer than the constant ends in an exception here, before a member has been
  // overwritten.
  const std::uint16_t version = utilities::LoadArchiveSchema(ar, kStatsDataColumnVersion, "CStatsDataColumn");
  CStatsBasic::load(ar);
  ar(m_nPossibleTimeSteps, m_fMoMMWithCFs);
  // Versions 0 and 1 hold a single mean of monthly means, which then serves for both; version 2
  // replaces this copy with its own figure.
  m_fMoMMSansCFs = m_fMoMMWithCFs;
  if (version >= 2) {
    ar(m_fMoMMSansCFs);
  }
  ar(m_fMedian);
  m_Weibull.load(ar);
  LoadUnits(ar, m_iUnits, m_sUnits);
  if (version >= 1) {
    LoadUnits(ar, m_iTotalUnits, m_sTotalUnits);
    ar(m_fTotalFactor);
  } else {
    // Version 0 ends after the first units record. Setting these explicitly matters when the
    // object was loaded before and still holds other total units.
    m_iTotalUnits = m_iUnits;
    m_sTotalUnits = m_sUnits;
    m_fTotalFactor = 1.0f;
  }
}

std::vector<float> GetMeansOrMissing(std::span<const CStatsDataColumn> series) {
  std::vector<float> means;
  means.reserve(series.size());
  for (const CStatsDataColumn& stats : series) {
    // An entry is added even for a column without values, so index i of the result still belongs
    // to column i.
    means.push_back(GetKnownMean(stats).value_or(MissingValue));
  }
  return means;
}

float GetCountWeightedMean(std::span<const CStatsDataColumn> series) {
  float sum = 0.0f;
  float weights = 0.0f;
  for (const CStatsDataColumn& stats : series) {
    const auto weight = static_cast<float>(stats.m_nCount);
    sum += (stats.m_nCount > 0 ? stats.m_fMean : MissingValue) * weight;
    weights += weight;
  }
  return weights == 0.0f ? 0.0f : sum / weights;
}

}  // namespace aeolyx_engine_lib
