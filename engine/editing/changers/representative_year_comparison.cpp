// The representative-year comparison: the year built in the unit's own
// workbook, then each compared column's figures from the source and from
// the year.

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analysis/statistics/gapfill/vizadiva_representative_year_comparison.h"
#include "engine/analysis/workhorses/workhorse_downsample.h"
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/units/domain_preferences.h"

namespace aeolyx_engine_lib {

namespace {

constexpr char kDefaultDatasetID[] = "RepresentativeYearDS";
constexpr std::int32_t kProgressIntervalMs = 100;

// The source's workbook, which the key-based profiles read.
const CWorkbook& OwnerWorkbook(const CDataFrame& frame) {
  const CDataset* dataset = frame.GetDataset();
  if (dataset == nullptr || dataset->m_pWorkbook == nullptr) {
    throw std::runtime_error(CVizadivaRepresentativeYearComparison::kNoOwnerWorkbook);
  }
  return *dataset->m_pWorkbook;
}

// The type's preferred decimals, else enough for three significant digits
// of the mean.
std::int64_t DecimalsFor(const CDataColumn& column, const CStatsDataColumn& stats) {
  const std::int32_t preferred = GetDomainPreferences().GetPreferredDecimals({column.GetType(), column.GetSubtype()});
  return preferred >= 0 ? preferred : std::max(0, 2 - utilities::GetOrderOfMagnitude(stats.m_fMean));
}

}  // namespace

CVizadivaRepresentativeYearComparison::CVizadivaRepresentativeYearComparison(CDataFrame& source)
    : m_pSourceDataFrame(&source),
      m_sDatasetID(source.GetDataset() != nullptr ? source.GetDataset()->m_sDatasetID : kDefaultDatasetID),
      m_Settings(source) {
  auto dataset = std::make_unique<CDataset>(&m_Workbook);
  {
    CDatasetChanger changer(*dataset);
    changer.SetDatasetID(m_sDatasetID);
  }
  CWorkbookChanger changer(m_Workbook);
  if (const CDataset* added = m_Workbook.AddDataset(dataset)) {
    m_sDatasetID = added->m_sDatasetID;
  }
}

std::int32_t CVizadivaRepresentativeYearComparison::Generate() {
  CWorkhorseDownsample workhorse;
  workhorse.SetCallbackReceiver(GetReceiver());
  CWorkbookChanger workbookChanger(m_Workbook, GetReceiver());
  CDataset* dataset = m_Workbook.FindDataset(m_sDatasetID);
  if (dataset == nullptr) {
    return CWorkhorseDownsample::REPRESENTATIVE_YEAR_FAILED;
  }
  // The builder rewrites the frame: nothing may still be reading it.
  dataset->m_pDataFrame->GetSpy().StopBackgroundWork();

  callbacks::CProgressTask progress(GetReceiver(), "RYComp", 2, kProgressIntervalMs);
  CDatasetChanger datasetChanger(*dataset);
  CDataFrame& year = *dataset->m_pDataFrame;
  const CDataFrame& source = *m_pSourceDataFrame;
  const std::int32_t result = workhorse.GenerateRepresentativeYear(source, m_Settings, year);
  progress.Step();
  if (result == CWorkhorseDownsample::REPRESENTATIVE_YEAR_GENERATED) {
    CompareColumns(source, year);
  }
  progress.Step();
  return result;
}

void CVizadivaRepresentativeYearComparison::CompareColumns(const CDataFrame& source, CDataFrame& year) {
  callbacks::CProgressTask columns(GetReceiver(), "RYCols", m_Settings.m_aidColumns.size(), kProgressIntervalMs);
  const CFilterCriteria yearFilter(year);
  const CFilterCriteria& sourceFilter = m_Settings.m_FilterCriteria;
  for (const std::string& id : m_Settings.m_aidColumns) {
    const CDataColumn* sourceColumn = source.FindColumnByID(id);
    if (sourceColumn == nullptr || year.FindColumnByID(id) == nullptr) {
      continue;
    }
    SRepresentativeYearColumnComparison& comparison = FindOrAddComparison(id);
    comparison.m_SourceStats = source.GetSpy().GetColumnStats(id, sourceFilter, false);
    comparison.m_SourceMonthly.SetCallbackReceiver(GetReceiver());
    comparison.m_SourceMonthly.Calculate(source, id, sourceFilter);

    const CWorkbook& owner = OwnerWorkbook(source);
    const TriKey key = sourceColumn->GetTriKey();
    comparison.m_SourceDiurnal.SetCallbackReceiver(GetReceiver());
    comparison.m_SourceDiurnal.CalculateByKey(owner, key, sourceFilter);
    const CDataColumn* keyed = owner.GetDataColumn(key);
    if (keyed != nullptr && keyed->GetDataFrame() != nullptr) {
      comparison.m_SourceDistribution.SetCallbackReceiver(GetReceiver());
      comparison.m_SourceDistribution.Calculate(*keyed->GetDataFrame(), key.m_sColumnID, sourceFilter, CBinSettings());
    }
    comparison.m_iDecimals = DecimalsFor(*sourceColumn, comparison.m_SourceStats);

    comparison.m_RepresentativeStats = year.GetSpy().GetColumnStats(id, yearFilter, false);
    comparison.m_RepresentativeMonthly.SetCallbackReceiver(GetReceiver());
    comparison.m_RepresentativeMonthly.Calculate(year, id, yearFilter);
    comparison.m_RepresentativeDiurnal.SetCallbackReceiver(GetReceiver());
    comparison.m_RepresentativeDiurnal.Calculate(year, id, yearFilter);
    comparison.m_RepresentativeDistribution.SetCallbackReceiver(GetReceiver());
    comparison.m_RepresentativeDistribution.CalculateScaledWithEdges(
        year, id, yearFilter, 1.0f, std::vector<float>(comparison.m_SourceDistribution.m_afEdges), 0);
    columns.Step();
  }
}

}  // namespace aeolyx_engine_lib
