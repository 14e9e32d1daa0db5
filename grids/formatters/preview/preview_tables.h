#pragma once
// The tables the preview window shows: each registered with its title and
// how it is made for one dataset. Every table family adds its tables with
// one registration call.

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CWorkbook;
class CDataset;
}  // namespace aeolyx_engine_lib

namespace ui::preview {

// A computed table: the unit and the formatter that reads it.
struct SPreviewTableInstance {
  std::shared_ptr<const void> m_pUnit;
  std::unique_ptr<CGridFormatter> m_pFormatter;
};

struct SPreviewTable {
  QString m_sTitle;
  // Computes the unit for the dataset under its default filter; no
  // formatter when the unit has no result. Tables of long-term adjustments
  // may add one to the workbook and make its statistics.
  std::function<SPreviewTableInstance(aeolyx_engine_lib::CWorkbook&, const aeolyx_engine_lib::CDataset&)> m_fnMake;
};

class CPreviewTableRegistry {
 public:
  void Add(SPreviewTable table) { m_aTables.push_back(std::move(table)); }
  const std::vector<SPreviewTable>& GetTables() const { return m_aTables; }

 private:
  std::vector<SPreviewTable> m_aTables;
};

// The families' registration calls, and all of them.
void RegisterColumnSummaryPreviews(CPreviewTableRegistry& registry);
void RegisterMeanOfMonthlyMeansPreviews(CPreviewTableRegistry& registry);
void RegisterCalibrationHistoryPreviews(CPreviewTableRegistry& registry);
void RegisterWorkbookSummaryPreviews(CPreviewTableRegistry& registry);
void RegisterFlagStatisticsPreviews(CPreviewTableRegistry& registry);
void RegisterDistributionPreviews(CPreviewTableRegistry& registry);
void RegisterMonthlyStatusPreviews(CPreviewTableRegistry& registry);
void RegisterPeriodStatisticsPreviews(CPreviewTableRegistry& registry);
void RegisterTurbulencePreviews(CPreviewTableRegistry& registry);
void RegisterInflowAnglePreviews(CPreviewTableRegistry& registry);
void RegisterMCPPreviews(CPreviewTableRegistry& registry);
void RegisterLongTermComparisonPreviews(CPreviewTableRegistry& registry);
void RegisterCorrelationPreviews(CPreviewTableRegistry& registry);
void RegisterComparisonPreviews(CPreviewTableRegistry& registry);
void RegisterTowerDistortionPreviews(CPreviewTableRegistry& registry);
void RegisterProfilePreviews(CPreviewTableRegistry& registry);
void RegisterFrequencyBySectorPreviews(CPreviewTableRegistry& registry);
void RegisterDataCoveragePreviews(CPreviewTableRegistry& registry);
void RegisterFlaggingPreviews(CPreviewTableRegistry& registry);
void RegisterLongRecordPreviews(CPreviewTableRegistry& registry);
void RegisterModResultsPreviews(CPreviewTableRegistry& registry);
void RegisterExtrapolationTestPreviews(CPreviewTableRegistry& registry);
void RegisterSensorComparisonPreviews(CPreviewTableRegistry& registry);
void RegisterShearCaboodlePreviews(CPreviewTableRegistry& registry);
void RegisterBreakdownPreviews(CPreviewTableRegistry& registry);
void RegisterLongTermAdjustmentPreviews(CPreviewTableRegistry& registry);
void RegisterGapFillUncertaintyPreviews(CPreviewTableRegistry& registry);
void RegisterAllPreviewTables(CPreviewTableRegistry& registry);

}  // namespace ui::preview
