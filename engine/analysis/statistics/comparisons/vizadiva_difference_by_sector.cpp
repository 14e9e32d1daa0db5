/*
 * Computes statistics of the difference A - B for each direction sector and offers the medians and
 * quartiles as curves for a rose. Generate clears the old result, stores settings and labels, and
 * looks up the columns; GenerateFrom then reads the values and GenerateFromValues fills the bins.
 * Callers that already hold the three lists can start at GenerateFromValues. The getters only read
 * m_aBins, so they describe the last computation and are empty before it.
 */
#include "engine/analysis/statistics/comparisons/vizadiva_difference_by_sector.h"

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {

CVizadivaDifferenceBySectorBin::~CVizadivaDifferenceBySectorBin() = default;

void CVizadivaDifferenceBySectorBin::CalculateBin(const std::vector<float>& values) { Calculate(values, false); }

// The comparison base takes nothing over from the other unit, so the copy has its bins and figures
// but empty column labels and no settings.
CVizadivaDifferenceBySector::CVizadivaDifferenceBySector(const CVizadivaDifferenceBySector& other)
    : CVizadivaDataColumnComparison(other), CVizadivaUnitBase(other) {
  *this = other;
}

// The comparison base is left out on purpose of its copy rule: the target keeps its own labels and
// settings, so after an assignment GetComparisonText still names the target's columns.
CVizadivaDifferenceBySector& CVizadivaDifferenceBySector::operator=(const CVizadivaDifferenceBySector& other) {
  CVizadivaUnitBase::operator=(other);
  m_aBins = other.m_aBins;
  m_iTotalOccurrences = other.m_iTotalOccurrences;
  m_sWDColumnLabel = other.m_sWDColumnLabel;
  return *this;
}

CVizadivaDifferenceBySector::~CVizadivaDifferenceBySector() = default;

std::string CVizadivaDifferenceBySector::GetComparisonText() const {
  return "'" + m_sFirstLabel + "' and '" + m_sSecondLabel + "'";
}

std::string CVizadivaDifferenceBySector::GetTitleText() const {
  return "Median Difference between " + GetComparisonText();
}

void CVizadivaDifferenceBySector::Reset() {
  m_aBins.clear();
  m_iTotalOccurrences = 0;
  m_sWDColumnLabel.clear();
}

namespace {

// A bin per sector, each with its centre: the sector's own, known without
// a value (a read of none leaves the bins so).
void SizeSectors(std::vector<CVizadivaDifferenceBySectorBin>& bins, std::uint64_t sectors) {
  bins.assign(sectors, CVizadivaDifferenceBySectorBin());
  // Callers check the count first, so this never divides by zero. 72 sectors give a width of 5
  // degrees, and sector 3 has its centre at 15; sector 0 is centred on north.
  const float width = 360.0f / static_cast<float>(sectors);
  for (std::size_t k = 0; k < sectors; ++k) {
    bins[k].m_fSectorMidpoint = static_cast<float>(k) * width;
  }
}

}  // namespace

template <typename TSource>
bool CVizadivaDifferenceBySector::GenerateFrom(const TSource& source, const CDataColumn& second,
                                               const CDataColumn& direction, std::uint64_t sectors) {
  // Set before the count is checked, so the direction's label and the units are there even when
  // the computation fails. The units are those of the second column.
  m_sWDColumnLabel = direction.GetLabel(false);
  m_iUnits = second.GetUnits().m_iUnits;
  m_sUnitsLabel = second.GetUnits().m_sUnits;
  if (!IsSectorCountAccepted(sectors)) {
    return false;
  }
  // The bins get their centres before the read, so a failed read still leaves a full set of empty
  // sectors.
  SizeSectors(m_aBins, sectors);
  std::vector<float> a;
  std::vector<float> b;
  std::vector<float> directions;
  // TSource, a workbook or a frame, picks the matching ReadValues. The read has to stand first, as
  // it fills the lists the second call uses.
  return ReadValues(source, GetFilterWithoutSectors(), a, b, directions) &&
         GenerateFromValues(a, b, directions, sectors);
}

bool CVizadivaDifferenceBySector::Generate(const CWorkbook& workbook,
                                           const CVizadivaSettingsDataColumnComparison& settings) {
  // Comes first, so that a key without a column leaves no bins of an earlier computation.
  Reset();
  SetSettings(workbook, settings);
  const CDataColumn* first = workbook.GetDataColumn(settings.m_kFirstColumn);
  const CDataColumn* second = workbook.GetDataColumn(settings.m_kSecondColumn);
  const CDataColumn* direction = workbook.GetDataColumn(settings.m_kDirectionColumn);
  // The null tests have to precede the call, which dereferences the second and the direction
  // column.
  return first != nullptr && second != nullptr && direction != nullptr &&
         GenerateFrom(workbook, *second, *direction, settings.m_iSectors);
}

bool CVizadivaDifferenceBySector::Generate(const CDataFrame& frame,
                                           const CVizadivaSettingsDataColumnComparison& settings) {
  Reset();
  SetSettings(frame, settings);
  const CDataColumn* first = frame.FindColumnByID(settings.m_kFirstColumn.m_sColumnID);
  const CDataColumn* second = frame.FindColumnByID(settings.m_kSecondColumn.m_sColumnID);
  const CDataColumn* direction = frame.FindColumnByID(settings.m_kDirectionColumn.m_sColumnID);
  return first != nullptr && second != nullptr && direction != nullptr &&
         GenerateFrom(frame, *second, *direction, settings.m_iSectors);
}

bool CVizadivaDifferenceBySector::GenerateFromValues(const std::vector<float>& a, const std::vector<float>& b,
                                                     const std::vector<float>& directions,
                                                     std::uint64_t sectors) {
  m_aBins.clear();
  m_iTotalOccurrences = 0;
  if (!IsSectorCountAccepted(sectors)) {
    return false;
  }
  SizeSectors(m_aBins, sectors);
  // Lists of unequal length are refused, not cut to the shortest. The bins remain with their
  // centres and no values, whereas a refused sector count leaves no bins.
  if (a.size() != b.size() || a.size() != directions.size()) {
    return false;
  }
  std::vector<std::vector<float>> differences = SplitBySector(a, b, directions, sectors, EComparison::DIFFERENCE);
  for (std::size_t k = 0; k < sectors; ++k) {
    m_aBins[k].CalculateBin(differences[k]);
    // Swapping with an empty list gives the memory back at once; clear() would keep the capacity.
    std::vector<float>().swap(differences[k]);  // held no longer than needed
  }
  // Counts all triples passed in, also those with a missing value or a direction in no sector, so
  // it can exceed the sum of the bins' counts.
  m_iTotalOccurrences = a.size();
  return true;
}

std::vector<float> CVizadivaDifferenceBySector::GetSectorMidpoints() const {
  std::vector<float> midpoints;
  midpoints.reserve(m_aBins.size());
  for (const CVizadivaDifferenceBySectorBin& bin : m_aBins) {
    midpoints.push_back(bin.m_fSectorMidpoint);
  }
  return midpoints;
}

std::vector<float> CVizadivaDifferenceBySector::Collect(float CStatsWithPercentiles::*figure, float fill) const {
  std::vector<float> values;
  values.reserve(m_aBins.size());
  for (const CVizadivaDifferenceBySectorBin& bin : m_aBins) {
    // A sector without values gives the fill value and is not skipped, so that entry k of every
    // curve belongs to midpoint k.
    values.push_back(bin.m_nCount > 0 ? bin.*figure : fill);
  }
  return values;
}

std::vector<float> CVizadivaDifferenceBySector::GetLowerQuartiles(float fill) const {
  return Collect(&CStatsWithPercentiles::m_fPercentile25, fill);
}

std::vector<float> CVizadivaDifferenceBySector::GetMedians(float fill) const {
  return Collect(&CStatsWithPercentiles::m_fMedian, fill);
}

std::vector<float> CVizadivaDifferenceBySector::GetUpperQuartiles(float fill) const {
  return Collect(&CStatsWithPercentiles::m_fPercentile75, fill);
}

void CVizadivaDifferenceBySector::GetRoseCurves(std::vector<float>& midpoints, std::vector<float>& lowerQuartiles,
                                                std::vector<float>& medians,
                                                std::vector<float>& upperQuartiles) const {
  midpoints = GetSectorMidpoints();
  lowerQuartiles = GetLowerQuartiles(0.0f);
  medians = GetMedians(0.0f);
  upperQuartiles = GetUpperQuartiles(0.0f);
  // Must come after all curves are collected. The first centre is 0, so 72 sectors give 73 points,
  // the last at 360 with the values of sector 0.
  CloseAtNorth(midpoints, {&lowerQuartiles, &medians, &upperQuartiles});
}

}  // namespace aeolyx_engine_lib
