// The representative-year comparison: the year built in the unit's own
// workbook, then each compared column's figures from the source and from
// the year.

#include <algorithm>
#include <atomic>
#include <chrono>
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
#include "engine/foundation/threads/thread_pool.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "platform/processes.h"

namespace aeolyx_engine_lib {

namespace {

// Used only when the source frame belongs to no dataset and so has no ID to take over.
constexpr char kDefaultDatasetID[] = "RepresentativeYearDS";
constexpr std::int32_t kProgressIntervalMs = 100;
// How often the thread that waits for the columns compared elsewhere
// reports.
constexpr std::chrono::milliseconds kWaitingInterval{50};

// The source's workbook, which the key-based profiles read.
const CWorkbook& OwnerWorkbook(const CDataFrame& frame) {
  // Both links are checked, frame to dataset and dataset to workbook, because a frame can exist
  // without either. The reference returned belongs to the source's side, not to the comparison's
  // own m_Workbook.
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
  // A negative preference means the type has none. A mean of 8.4 has order of magnitude 0 and gets
  // 2 decimals (8.40); a mean of 1013 has order 3, and 2 - 3 = -1 is raised to 0.
  return preferred >= 0 ? preferred : std::max(0, 2 - utilities::GetOrderOfMagnitude(stats.m_fMean));
}

}  // namespace

// Prepares the comparison's own workbook with a single dataset under the source's ID, into which
// Generate later builds the year. The source is kept by pointer, so it must outlive this object.
CVizadivaRepresentativeYearComparison::CVizadivaRepresentativeYearComparison(CDataFrame& source)
    : m_pSourceDataFrame(&source),
      m_sDatasetID(source.GetDataset() != nullptr ? source.GetDataset()->m_sDatasetID : kDefaultDatasetID),
      m_Settings(source) {
  auto dataset = std::make_unique<CDataset>(&m_Workbook);
  {
    // The inner block ends this changer before the dataset is handed to the workbook.
    CDatasetChanger changer(*dataset);
    changer.SetDatasetID(m_sDatasetID);
  }
  CWorkbookChanger changer(m_Workbook);
  if (const CDataset* added = m_Workbook.AddDataset(dataset)) {
    // The ID is read back from the dataset as added, because Generate looks it up by this member.
    m_sDatasetID = added->m_sDatasetID;
  }
}

// Builds the year into the own dataset's frame and compares the columns only if that succeeded.
// The builder's result code is returned unchanged, so a caller can tell a failed build from a
// finished one; a missing own dataset counts as a failure.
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

  // Two steps: building the year, then comparing. The second is also taken when the comparison is
  // skipped, so the progress still completes.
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

// Fills one record per column found in both frames, in two phases: the records are made on this
// thread, then filled in parallel. Source figures use the settings' filter, while the year's use a
// filter made from the year's own frame.
void CVizadivaRepresentativeYearComparison::CompareColumns(const CDataFrame& source, CDataFrame& year) {
  callbacks::CProgressTask columns(GetReceiver(), "RYCols", m_Settings.m_aidColumns.size(), kProgressIntervalMs);
  const CFilterCriteria yearFilter(year);
  const CFilterCriteria& sourceFilter = m_Settings.m_FilterCriteria;
  // Fetched before any record is made, so a source without a workbook throws here rather than
  // inside a parallel piece.
  const CWorkbook& owner = OwnerWorkbook(source);
  // Every compared column's record is made first, so that none moves while
  // the columns are compared side by side: each reads both frames and
  // writes only its own record (a column listed twice is compared once).
  std::vector<std::string> compared;
  for (const std::string& id : m_Settings.m_aidColumns) {
    // IDs that either frame lacks are skipped, which is why the pieces below can dereference the
    // source column without a check. With the list A, B, A and B missing from the year, only A is
    // compared, once.
    if (source.FindColumnByID(id) != nullptr && year.FindColumnByID(id) != nullptr &&
        std::find(compared.begin(), compared.end(), id) == compared.end()) {
      FindOrAddComparison(id);
      compared.push_back(id);
    }
  }
  // Pieces finish on several threads, so the count is atomic; the waiting thread reads it to
  // report progress.
  std::atomic<std::uint64_t> done{0};
  const auto compare = [&](std::size_t k) {
    const std::string& id = compared[k];
    const CDataColumn& sourceColumn = *source.FindColumnByID(id);
    // The record already exists, so this call only finds it. An insertion here would change the
    // shared collection while other pieces use it.
    SRepresentativeYearColumnComparison& comparison = FindOrAddComparison(id);
    comparison.m_SourceStats = source.GetSpy().GetColumnStats(id, sourceFilter, false);
    comparison.m_SourceMonthly.SetCallbackReceiver(GetReceiver());
    comparison.m_SourceMonthly.Calculate(source, id, sourceFilter);

    const TriKey key = sourceColumn.GetTriKey();
    comparison.m_SourceDiurnal.SetCallbackReceiver(GetReceiver());
    comparison.m_SourceDiurnal.CalculateByKey(owner, key, sourceFilter);
    // The distribution is taken from the column the workbook resolves the key to, and from that
    // column's own frame. If the key does not resolve, the source distribution is left
    // uncalculated.
    const CDataColumn* keyed = owner.GetDataColumn(key);
    if (keyed != nullptr && keyed->GetDataFrame() != nullptr) {
      comparison.m_SourceDistribution.SetCallbackReceiver(GetReceiver());
      comparison.m_SourceDistribution.Calculate(*keyed->GetDataFrame(), key.m_sColumnID, sourceFilter, CBinSettings());
    }
    // Has to follow the source statistics, whose mean decides the decimals when the type has no
    // preference.
    comparison.m_iDecimals = DecimalsFor(sourceColumn, comparison.m_SourceStats);

    comparison.m_RepresentativeStats = year.GetSpy().GetColumnStats(id, yearFilter, false);
    comparison.m_RepresentativeMonthly.SetCallbackReceiver(GetReceiver());
    comparison.m_RepresentativeMonthly.Calculate(year, id, yearFilter);
    comparison.m_RepresentativeDiurnal.SetCallbackReceiver(GetReceiver());
    comparison.m_RepresentativeDiurnal.Calculate(year, id, yearFilter);
    comparison.m_RepresentativeDistribution.SetCallbackReceiver(GetReceiver());
    // The year is binned on the edges of the source's distribution, so that the two can be
    // compared bin by bin; the source's must therefore be calculated first. The edges are passed
    // as a copy.
    comparison.m_RepresentativeDistribution.CalculateScaledWithEdges(
        year, id, yearFilter, 1.0f, std::vector<float>(comparison.m_SourceDistribution.m_afEdges), 0);
    ++done;
  };
  // One piece per compared column. Progress is reported from the waiting callback, not from the
  // pieces, so `columns` is not touched by several threads at once. The lambdas capture locals by
  // reference, so the pieces must be finished before this function returns.
  task_manager::RunPiecesWhileWaiting(task_manager::g_ThreadPool, compared.size(), platform::GetUsableProcessorCount(),
                                      compare, kWaitingInterval, [&] { columns.SetProgress(done.load()); });
  // The last pieces may end between two reports, so the final count is set once more.
  columns.SetProgress(done.load());
}

}  // namespace aeolyx_engine_lib
