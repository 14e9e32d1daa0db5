/*
 * Compares, converts and archives the statistics of one data column, with a basic part (count,
 * mean, extremes, standard deviation) as the base class of the fuller record. The derived
 * operations run the base one first and then treat their own fields, among them the Weibull fit
 * and two units records. Loading accepts older records and fills what they lack from fields
 * already read, so the read order is part of the format.
 */
#include "engine/vocabulary/stats_data_column.h"

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archive_text.h"

#include "engine/foundation/archive_schema.h"
#include "engine/foundation/numeric_helpers.h"
#include "engine/vocabulary/measurement_units.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float kTolerance = 0.0001f;
// Version 1 added the total units and the total factor, version 2 the separate m_fMoMMSansCFs;
// load branches on both steps.
constexpr std::uint16_t kStatsDataColumnVersion = 2;

bool Near(float a, float b) { return utilities::AreAlmostEqualFloat(a, b, kTolerance); }

// A units record: u16 version 0 (ignored on reading), code and label.
void SaveUnits(cereal::BinaryOutputArchive& ar, std::int32_t code, const std::string& label) {
  ar(std::uint16_t{0}, code, label);
}

void LoadUnits(cereal::BinaryInputArchive& ar, std::int32_t& code, std::string& label) {
  std::uint16_t version = 0;
  ar(version, code);
  utilities::LoadArchiveText(ar, label);
}

}  // namespace

CStatsBasic::~CStatsBasic() = default;

bool CStatsBasic::operator==(const CStatsBasic& other) const {
  return m_nCount == other.m_nCount && Near(m_fMean, other.m_fMean) && Near(m_fMin, other.m_fMin) &&
         Near(m_fMax, other.m_fMax) && Near(m_fSD, other.m_fSD);
}

bool CStatsBasic::ConvertUnits(std::int32_t from, std::int32_t to) {
  SUnitConversion conversion;
  if (!convert_units(from, to, conversion)) {
    return false;
  }
  m_fMean = conversion.Apply(m_fMean);
  m_fMin = conversion.Apply(m_fMin);
  m_fMax = conversion.Apply(m_fMax);
  // A spread takes the scale but no offset. From Celsius to Fahrenheit a mean of 10 becomes 50,
  // while a deviation of 5 becomes 9.
  m_fSD *= conversion.m_fScale;
  return true;
}

void CStatsBasic::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0}, m_nCount, m_fMean, m_fMin, m_fMax, m_fSD);
}

void CStatsBasic::load(cereal::BinaryInputArchive& ar) {
  std::uint16_t version = 0;
  ar(version, m_nCount, m_fMean, m_fMin, m_fMax, m_fSD);
}

// The copy constructor relies on the assignment below, so a new field has to be added to that list
// or copies will lose it.
CStatsDataColumn::CStatsDataColumn(const CStatsDataColumn& other) : CStatsBasic(other) { *this = other; }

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

// A label counts only where its units code is 0; two columns with the same nonzero code are equal
// whatever their labels say. The method code of the Weibull fit takes no part.
bool CStatsDataColumn::operator==(const CStatsDataColumn& other) const {
  return CStatsBasic::operator==(other) && m_nPossibleTimeSteps == other.m_nPossibleTimeSteps &&
         Near(m_fMoMMWithCFs, other.m_fMoMMWithCFs) && Near(m_fMoMMSansCFs, other.m_fMoMMSansCFs) &&
         Near(m_fMedian, other.m_fMedian) && Near(m_Weibull.m_fK, other.m_Weibull.m_fK) &&
         Near(m_Weibull.m_fA, other.m_Weibull.m_fA) && m_iUnits == other.m_iUnits &&
         (m_iUnits != 0 || m_sUnits == other.m_sUnits) && m_iTotalUnits == other.m_iTotalUnits &&
         (m_iTotalUnits != 0 || m_sTotalUnits == other.m_sTotalUnits) && Near(m_fTotalFactor, other.m_fTotalFactor);
}

void CStatsDataColumn::Reset() {
  const std::uint16_t version = m_nVersion;
  *this = CStatsDataColumn();
  m_nVersion = version;
}

bool CStatsDataColumn::ConvertUnits(std::int32_t to) {
  SUnitConversion conversion;
  // The conversion is looked up before the base changes its fields, so an unsupported pair of
  // units leaves the whole record as it was. Both calls need the old m_iUnits, which is why it is
  // replaced only further down.
  if (!convert_units(m_iUnits, to, conversion) || !CStatsBasic::ConvertUnits(m_iUnits, to)) {
    return false;
  }
  m_fMoMMWithCFs = conversion.Apply(m_fMoMMWithCFs);
  m_fMoMMSansCFs = conversion.Apply(m_fMoMMSansCFs);
  m_fMedian = conversion.Apply(m_fMedian);
  // Only the scale A carries the column's units; the shape k is a pure number and stays.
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
  const std::uint16_t version = utilities::LoadArchiveSchema(ar, kStatsDataColumnVersion, "CStatsDataColumn");
  CStatsBasic::load(ar);
  ar(m_nPossibleTimeSteps, m_fMoMMWithCFs);
  // A record before version 2 holds one value for both fields: 6.5 in the stream gives 6.5 in
  // each. A newer record overwrites this copy with its own value.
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
    // Version 0 knew no separate totals, so they take the column's own units, which must have been
    // read by now, with a factor of 1.
    m_iTotalUnits = m_iUnits;
    m_sTotalUnits = m_sUnits;
    m_fTotalFactor = 1.0f;
  }
}

}  // namespace aeolyx_engine_lib
