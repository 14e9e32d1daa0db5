/*
 * Works out, for one calendar month, what percentage of the time steps of each listed column
 * carries each flag that is excluded from calculations. Generate walks the datasets, cuts each
 * frame's grid to the month and intersects it with the column's flagged segments. The shares are
 * stored under flag IDs, while the collected and sorted ID list gives the flags their positions;
 * GetApplicationRatio translates between the two. That list outlives a run, whereas the rows are
 * rebuilt by each one.
 */
#include "engine/analysis/statistics/summaries/monthly_flag_application.h"

#include <algorithm>
#include <set>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

// On the same 0 to 100 scale as the ratios. It is only handed on to the table; nothing here
// compares against it.
constexpr float kHighlightPercent = 5.0f;

}  // namespace

const std::vector<std::int32_t>& GetMonthlyStatusColumnTypes() {
  static const std::vector<std::int32_t> types = {ToCode(EMeasurementType::HWS), ToCode(EMeasurementType::WD),
                                                  ToCode(EMeasurementType::VWS), ToCode(EMeasurementType::TMP),
                                                  ToCode(EMeasurementType::RH),  ToCode(EMeasurementType::PRES)};
  return types;
}

CVizadivaMonthlyFlagApplication::~CVizadivaMonthlyFlagApplication() = default;

float CVizadivaMonthlyFlagApplication::GetApplicationRatio(std::size_t row, std::size_t column,
                                                           std::size_t flag) const {
  // The order of the tests matters: each index is checked before it is used to reach the next
  // level.
  if (row >= m_aRows.size() || column >= m_aRows[row].m_aColumns.size() || flag >= m_asFlagIDs.size()) {
    return -1.0f;
  }
  const std::map<std::string, float>& ratios = m_aRows[row].m_aColumns[column].m_mapRatios;
  // -1 differs from 0: a dataset that does not have the flag gives -1, whereas one that has it but
  // never applied it to this column gives 0.
  const auto found = ratios.find(m_asFlagIDs[flag]);
  return found != ratios.end() ? found->second : -1.0f;
}

bool CVizadivaMonthlyFlagApplication::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  // Cleared before the check for datasets, so an empty workbook leaves no rows from an earlier
  // month.
  m_aRows.clear();
  const std::vector<std::string> datasetIDs = workbook.GetDatasetIDs(true);
  if (datasetIDs.empty()) {
    return false;
  }
  const CYearMonth& month = settings.m_YearMonth;
  m_iYear = static_cast<std::int32_t>(month.m_iYear);
  m_iMonth = static_cast<std::int32_t>(month.m_iMonthOneIndexed);
  m_fHighlightThreshold = kHighlightPercent;
  ReportStatus("Generating monthly flag application table", false);
  callbacks::CProgressTask task(GetReceiver(), "MonthlyFlagApplication", datasetIDs.size(),
                                callbacks::kDefaultProgressIntervalMs);
  for (const std::string& id : datasetIDs) {
    // Steps before the skips below, so that passed-over datasets count towards the progress total
    // too.
    task.Step();
    const CDataset* dataset = workbook.GetDataset(id);
    if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
      continue;
    }
    const CDataFrame& frame = *dataset->m_pDataFrame;
    const std::string& nickname = frame.GetMetadata().m_sNickname;
    ReportStatus("Analyzing flags in '" + nickname + "'", true);
    // Every step of the month on the frame's grid, data or not.
    const CDateRange range = month.GetDateRange(frame.GetReferenceDate());
    // Without a valid month range the whole frame becomes the base of the percentages.
    const CSegmentChain monthSteps =
        range.IsValid() ? CSegmentChain(CSmartSegment(frame, range)) : CSegmentChain(frame);
    const std::int64_t stepsInMonth = monthSteps.GetNumberOfTimeSteps();
    const std::set<std::string> flagIDs = frame.GetFlagManager().GetFlagIDsExcludedFromCalculations();
    // A dataset without such flags gets no row, even if it has columns of the listed types.
    if (flagIDs.empty()) {
      continue;
    }
    SFlagApplicationRow row{id, nickname, {}};
    const CDataFrameQuery query(&frame);
    for (const std::int32_t type : GetMonthlyStatusColumnTypes()) {
      for (const CDataColumn* column :
           query.GetColumnsOfTypeAndSubtype(type, ToCode(EMeasurementSubtype::MEAN), EColumnSortOrder::DISPLAY_ORDER)) {
        SFlagApplicationColumn& entry = row.m_aColumns.emplace_back();
        entry.m_idColumn = column->GetID();
        entry.m_sLabel = column->GetLabel(false);
        // The column stays listed but without shares, so lookups give -1. This also keeps the
        // division below from a zero divisor.
        if (stepsInMonth == 0) {
          continue;
        }
        for (const std::string& flagID : flagIDs) {
          // A fresh copy for each flag, because the intersection narrows the chain in place and
          // monthSteps is needed again.
          CSegmentChain flagged = monthSteps;
          const CSegmentChain* chain = column->GetFlaggedSegments().FindChain(flagID);
          if (chain != nullptr) {
            flagged.And(*chain);
          } else {
            // A flag never set on this column must count as 0 percent, not as the full month the
            // copy started with.
            flagged.Clear();
          }
          // With ten-minute steps, a 30-day month has 4320 steps; 432 flagged ones give 10
          // percent.
          entry.m_mapRatios[flagID] =
              static_cast<float>(flagged.GetNumberOfTimeSteps()) * 100.0f / static_cast<float>(stepsInMonth);
          if (std::find(m_asFlagIDs.begin(), m_asFlagIDs.end(), flagID) == m_asFlagIDs.end()) {
            m_asFlagIDs.push_back(flagID);
          }
        }
      }
    }
    if (!row.m_aColumns.empty()) {
      m_aRows.push_back(std::move(row));
    }
  }
  // Sorting can shift the positions of flags known from earlier runs. The rows are unaffected,
  // since they refer to flags by ID.
  std::sort(m_asFlagIDs.begin(), m_asFlagIDs.end());
  ClearProgressMessage();
  return false;
}

}  // namespace aeolyx_engine_lib
