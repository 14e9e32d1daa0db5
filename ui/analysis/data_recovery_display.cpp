// The data coverage window's units and how their results reach its
// viewers, plots and tables.

#include <memory>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "grids/formatters/data_recovery_tables.h"
#include "grids/formatters/dataset_statistics_tables.h"
#include "grids/formatters/kestran_data_recovery_tables.h"
#include "grids/formatters/missing_data_table.h"
#include "grids/formatters/workbook_summary_tables.h"
#include "grids/grid_formatted_data.h"
#include "plotting/data_coverage.h"
#include "ui/analysis/dlg_analyze_data_recovery.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/status/popup_status.h"
#include "ui/plots/plot_data_recovery.h"
#include "ui/plots/plot_missing_data.h"

namespace ui {
namespace {

// Runs the unit with the pop-up as its receiver, then lets go of it.
template <class TUnit, class FRun>
void RunReporting(TUnit& unit, const std::shared_ptr<CDlgPopUpStatus>& pStatus, FRun run) {
  // The unit only gets a weak hold on the pop-up, and the pop-up's lifetime stays with the caller,
  // so pStatus has to stay alive in the caller until run() has returned.
  unit.SetCallbackReceiver(pStatus);
  run();
  // The empty weak pointer detaches the unit, which is a dialog member and lives on after the
  // pop-up. A later Generate called directly, outside this helper, therefore runs with no
  // receiver.
  unit.SetCallbackReceiver(std::weak_ptr<callbacks::ICallbackReceiver>());
}

// The plot's series the user hid stay hidden across the refill.
template <class THost, class FFill>
void RefillKeepingVisibility(THost& host, FFill fill) {
  plotting::MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  // The settings are copied by value before the fill, because fill() replaces the plot's data
  // through the same host and the user's choices have to be read while the old series are still
  // there.
  const plotting::MPlotVisibilitySettings visibility = plot.GetVisibilitySettings();
  fill();
  // Visibility goes back on before the legend buttons are made and the layout is recalculated, so
  // both are built from the restored state rather than from freshly filled series.
  plot.ApplyVisibilitySettings(visibility);
  host.CreateLegendButtons();
  host.RecalcLayout();
  host.update();
}

}  // namespace

// Runs just the units that the current display and versus choice need and leaves the results in
// the members. FillGraphs and FillGrids read those members and branch on the same getters, so a
// new display or versus value has to be handled in all three methods.
void CDlgAnalyzeDataRecovery::Calculate() {
  if (m_upSettings == nullptr || GetFilterCriteria() == nullptr) {
    return;
  }
  // The formatters are built from the units' results, so they are dropped before any unit
  // generates again.
  for (std::unique_ptr<CGridFormatter>& upFormatter : m_aupFormatters) {
    upFormatter.reset();
  }
  ++m_nCalculations;
  // One pop-up serves each unit run in this call in turn; the local shared pointer keeps it alive
  // until the method returns.
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 50);
  const aeolyx_engine_lib::CWorkbook& workbook = *m_pWorkbook;
  const aeolyx_engine_lib::CVizadivaSettings& settings = *m_upSettings;
  const int nDisplay = GetDisplay();
  if (IsWorkbookDisplay()) {
    // For the workbook displays the flags come from the settings; the valid and invalid displays
    // further down read the ticks in the flag list instead.
    const aeolyx_engine_lib::CFilterCriteria filter = MakeValidFlagFilter(settings.m_aidSelectedFlags);
    RunReporting(m_workbookCoverage, pStatus, [&] {
      m_workbookCoverage.Generate(workbook, workbook.GetDatasetIDs(true), filter, m_pcmbColumnType->GetSelectedType(),
                                  true);
    });
    // The summary feeds the periods of record table, while the coverage above feeds the viewer and
    // the statistics table. Both are generated for either workbook display.
    RunReporting(m_workbookSummary, pStatus, [&] { m_workbookSummary.Generate(workbook, settings); });
  } else if (nDisplay == MISSING_DATA) {
    RunReporting(m_missingData, pStatus,
                 [&] { m_missingData.Generate(workbook, settings.m_akColumns, settings.m_FilterCriteria); });
  } else if (nDisplay == VALID_DATA || nDisplay == INVALID_DATA) {
    // Invalid data: the flags not ticked as valid are the ones taken in.
    const aeolyx_engine_lib::CFilterCriteria filter = MakeValidFlagFilter(
        nDisplay == VALID_DATA ? m_plstFlags->GetCheckedFlagIDs() : m_plstFlags->GetUncheckedFlagIDs());
    // With flags 1, 2 and 3 listed and only 1 ticked, the valid display filters on flag 1 and the
    // invalid display on flags 2 and 3. Both store their result in m_columnCoverage, so it holds
    // whichever of the two ran last.
    RunReporting(m_columnCoverage, pStatus,
                 [&] { m_columnCoverage.Generate(workbook, m_plstColumns->GetCheckedColumnKeys(), filter, false); });
  } else if (m_nDatasetSelectionState == ONE_DATASET) {
    const aeolyx_engine_lib::CDataFrame* pFrame = GetSelectedFrame();
    switch (GetVersus()) {
      case BY_HEIGHT:
        RunReporting(m_byHeight, pStatus, [&] { m_byHeight.Generate(workbook, settings); });
        break;
      case BY_MONTH:
        RunReporting(m_byMonth, pStatus, [&] { m_byMonth.Generate(workbook, settings); });
        break;
      case BY_HOUR:
        RunReporting(m_byHour, pStatus, [&] { m_byHour.Generate(workbook, settings); });
        break;
      case BY_SECTOR:
        RunReporting(m_bySector, pStatus, [&] { m_bySector.Generate(workbook, settings); });
        break;
      case BY_BIN:
        RunReporting(m_byBin, pStatus, [&] { m_byBin.Generate(workbook, settings); });
        break;
      case BY_MONTH_AND_HOUR:
        // The table's all-months column and all-hours row.
        RunReporting(m_byMonthAndHour, pStatus, [&] { m_byMonthAndHour.Generate(workbook, settings); });
        // These two runs have no receiver, so the pop-up follows the main table only. They are
        // needed because the month-and-hour formatter takes all three results, and without them
        // its totals would come from an earlier calculation.
        m_byMonth.Generate(workbook, settings);
        m_byHour.Generate(workbook, settings);
        break;
      case BY_YEAR_AND_MONTH:
        RunReporting(m_byYearAndMonth, pStatus, [&] { m_byYearAndMonth.Generate(workbook, settings); });
        // Both the year-and-month plot and its table take m_byMonth next to the main result, so
        // the two must be generated with the same settings.
        m_byMonth.Generate(workbook, settings);
        break;
      case BY_MONTH_OF_DATASET:
        // This unit reads a single frame instead of the workbook, so there is nothing to run
        // without a selected one.
        if (pFrame != nullptr) {
          RunReporting(m_byMonthOfDataset, pStatus, [&] { m_byMonthOfDataset.Generate(*pFrame, settings); });
        }
        break;
      case BY_COLUMN_AND_MONTH:
        RunReporting(m_byColumnAndMonth, pStatus, [&] { m_byColumnAndMonth.Generate(workbook, settings); });
        break;
      case BY_HEIGHT_AND_MONTH:
        if (pFrame != nullptr) {
          RunReporting(m_byHeightAndMonth, pStatus, [&] { m_byHeightAndMonth.Generate(*pFrame, settings); });
        }
        break;
      default:
        break;
    }
  }
}

// Generates nothing itself: it hands over what Calculate left in the units, so Calculate has to
// run first whenever the display, versus choice or settings change. The quantity is applied here,
// at fill time, and is not passed to any unit directly.
void CDlgAnalyzeDataRecovery::FillGraphs() {
  if (m_upSettings == nullptr) {
    return;
  }
  const int nDisplay = GetDisplay();
  const std::int32_t nQuantity = GetQuantity();
  if (IsWorkbookDisplay()) {
    if (nDisplay == PERIODS_OF_RECORD) {
      FillPeriodsOfRecord();
    } else {
      m_pWorkbookViewer->SetCoverageInfo(m_workbookCoverage);
      m_pWorkbookViewer->update();
    }
    return;
  }
  if (nDisplay == VALID_DATA || nDisplay == INVALID_DATA) {
    m_pCoverageViewer->SetCoverageInfo(m_columnCoverage);
    m_pCoverageViewer->update();
    return;
  }
  if (nDisplay == MISSING_DATA) {
    FillMissingDataPlot();
    return;
  }
  if (!IsCountingDisplay(nDisplay) || m_nDatasetSelectionState != ONE_DATASET) {
    return;
  }
  const aeolyx_engine_lib::CWorkbook& workbook = *m_pWorkbook;
  switch (GetVersus()) {
    case BY_HEIGHT:
      m_pByHeightPlot->SetData(m_byHeight, nQuantity);
      break;
    case BY_MONTH:
      RefillKeepingVisibility(*m_pByMonthPlot, [&] { m_pByMonthPlot->SetData(m_byMonth, workbook, nQuantity); });
      break;
    case BY_HOUR:
      RefillKeepingVisibility(*m_pByHourPlot, [&] { m_pByHourPlot->SetData(m_byHour, workbook, nQuantity); });
      break;
    // Takes the same steps as RefillKeepingVisibility, written out because the series are reached
    // through GetRose() and the helper calls GetCurvilinearPlot().
    case BY_SECTOR: {
      plotting::MPlotRose& rose = m_pBySectorPlot->GetRose();
      const plotting::MPlotVisibilitySettings visibility = rose.GetVisibilitySettings();
      m_pBySectorPlot->SetData(m_bySector, workbook, nQuantity);
      rose.ApplyVisibilitySettings(visibility);
      m_pBySectorPlot->CreateLegendButtons();
      m_pBySectorPlot->RecalcLayout();
      m_pBySectorPlot->update();
      break;
    }
    case BY_BIN:
      RefillKeepingVisibility(*m_pByBinPlot, [&] { m_pByBinPlot->SetData(m_byBin, workbook, nQuantity); });
      break;
    case BY_MONTH_AND_HOUR:
      RefillKeepingVisibility(*m_pByMonthAndHourPlot,
                              [&] { m_pByMonthAndHourPlot->SetData(m_byMonthAndHour, m_byHour, nQuantity); });
      break;
    case BY_YEAR_AND_MONTH:
      RefillKeepingVisibility(*m_pByYearAndMonthPlot, [&] {
        // The selected frame picks the SetData overload: with a frame the plot is filled from that
        // frame, otherwise from the whole workbook.
        if (const aeolyx_engine_lib::CDataFrame* pFrame = GetSelectedFrame()) {
          m_pByYearAndMonthPlot->SetData(m_byYearAndMonth, m_byMonth, *pFrame, nQuantity);
        } else {
          m_pByYearAndMonthPlot->SetData(m_byYearAndMonth, m_byMonth, workbook, nQuantity);
        }
      });
      break;
    case BY_MONTH_OF_DATASET:
      RefillKeepingVisibility(*m_pByMonthOfDatasetPlot, [&] {
        m_pByMonthOfDatasetPlot->SetData(m_byMonthOfDataset, workbook, nQuantity);
      });
      break;
    // The column-and-month and height-and-month choices end up here, as their results are shown
    // only as tables by FillGrids.
    default:
      break;
  }
}

void CDlgAnalyzeDataRecovery::FillPeriodsOfRecord() {
  m_pWorkbookViewer->RemoveAllRows();
  // A range fixed by an earlier fill must not carry over; it is fixed again below only if the
  // coverage has a valid range, for example not when there is none to show.
  m_pWorkbookViewer->m_bRangeFixed = false;
  for (const aeolyx_engine_lib::CDataCoverageInfo& row : m_workbookCoverage.m_aCoverage) {
    m_pWorkbookViewer->AddRangeRow(row.m_DateRange, row.m_sLabel, static_cast<platform::ColorRef>(row.m_iColor));
  }
  if (m_workbookCoverage.m_DateRange.IsValid()) {
    m_pWorkbookViewer->m_drRange = m_workbookCoverage.m_DateRange;
    m_pWorkbookViewer->m_bRangeFixed = true;
  }
  // Comes after the rows and the range are in place, since it works from both.
  m_pWorkbookViewer->Recalculate();
  m_pWorkbookViewer->update();
}

void CDlgAnalyzeDataRecovery::FillMissingDataPlot() {
  const aeolyx_engine_lib::CFilterCriteria& filter = m_upSettings->m_FilterCriteria;
  const aeolyx_engine_lib::CFilterCriterionTime& time = filter.GetTimeCriterion();
  // A single entry of year 2020 and month -1 restricts, and a single entry of -1 and -1 does not.
  // The size test also keeps front() from being called on an empty list.
  const std::vector<aeolyx_engine_lib::CYearMonth>& months = time.m_yearMonths.m_aMonths;
  // One year/month entry of neither year nor month restricts nothing.
  const bool bRestricts =
      time.m_dateRangeFilter.m_iDateMode != aeolyx_engine_lib::CFilterCriterionTime::CDateRangeFilter::ALL_DATA ||
      (months.size() == 1 && (months.front().m_iYear != -1 || months.front().m_iMonthOneIndexed != -1));
  m_pMissingPlot->m_bRangeFixed = false;
  const aeolyx_engine_lib::CDataFrame* pFrame = GetSelectedFrame();
  // The selection's start and end are worked out from the frame, so this return is what makes
  // dereferencing pFrame below valid.
  if (bRestricts && pFrame == nullptr) {
    return;
  }
  m_pMissingPlot->SetData(m_missingData);
  if (bRestricts) {
    // In overlap mode the range is the one common to the workbook's datasets, not the one selected
    // in this frame.
    if (time.m_dateRangeFilter.m_iDateMode ==
        aeolyx_engine_lib::CFilterCriterionTime::CDateRangeFilter::OVERLAP_PERIOD) {
      m_pMissingPlot->m_drRange =
          aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetCommonDateRange(m_pWorkbook->GetDatasetIDs(true));
    } else {
      m_pMissingPlot->m_drRange =
          aeolyx_engine_lib::CDateRange(filter.GetSelectionStart(*pFrame), filter.GetSelectionEnd(*pFrame));
    }
    m_pMissingPlot->m_bRangeFixed = true;
  }
  m_pMissingPlot->Recalculate();
  m_pMissingPlot->update();
}

void CDlgAnalyzeDataRecovery::FillGrids() {
  if (m_upSettings == nullptr) {
    return;
  }
  const int nDecimals = aeolyx_engine_lib::GetUserPreferences().GetDecimalsDRR();
  const int nDisplay = GetDisplay();
  const std::int32_t nQuantity = GetQuantity();
  const auto show = [this](int nGrid, std::unique_ptr<CGridFormatter> upFormatter) {
    CGridFormattedData* pGrid = GetGrid(nGrid);
    // The grid and the column fitting use the formatter before it is moved into its slot. The move
    // comes last because upFormatter is null afterwards, and it also destroys any formatter the
    // slot still held, by which time the grid has been given the new one.
    pGrid->DisplayFormatter(*upFormatter, false);
    pGrid->FitShownColumns(*upFormatter);
    m_aupFormatters[static_cast<std::size_t>(nGrid)] = std::move(upFormatter);
    pGrid->update();
  };
  if (IsWorkbookDisplay()) {
    if (nDisplay == PERIODS_OF_RECORD) {
      show(PORS_GRID, std::make_unique<CGridFormatterWorkbookPORs>(m_workbookSummary));
    } else {
      show(STATS_GRID, std::make_unique<CGridFormatterDataRecoveryStats>(m_workbookCoverage));
    }
    return;
  }
  if (nDisplay == VALID_DATA || nDisplay == INVALID_DATA) {
    show(STATS_GRID, std::make_unique<CGridFormatterDataRecoveryStats>(m_columnCoverage));
    return;
  }
  if (nDisplay == MISSING_DATA) {
    show(MISSING_GRID, std::make_unique<CGridFormatterMissingData>(m_missingData.m_aMissingDataSegments, *m_pWorkbook));
    return;
  }
  if (!IsCountingDisplay(nDisplay) || m_nDatasetSelectionState != ONE_DATASET) {
    return;
  }
  const int nVersus = GetVersus();
  std::unique_ptr<CGridFormatter> upFormatter;
  switch (nVersus) {
    case BY_HEIGHT:
      upFormatter = std::make_unique<CGridFormatterDataRecoveryByHeight>(nQuantity, nDecimals, m_byHeight);
      break;
    case BY_MONTH:
      upFormatter = std::make_unique<CGridFormatterDataRecoveryByMonth>(nQuantity, nDecimals, m_byMonth);
      break;
    case BY_HOUR:
      upFormatter = std::make_unique<CGridFormatterDataRecoveryByHour>(nQuantity, nDecimals, m_byHour);
      break;
    case BY_SECTOR:
      upFormatter = std::make_unique<CGridFormatterDataRecoveryBySector>(nQuantity, nDecimals, m_bySector);
      break;
    case BY_BIN:
      upFormatter = std::make_unique<CGridFormatterDataRecoveryByBin>(nQuantity, nDecimals, m_byBin);
      break;
    case BY_MONTH_AND_HOUR:
      upFormatter = std::make_unique<CGridFormatterDataRecoveryByMonthAndHour>(nQuantity, nDecimals, m_byMonthAndHour,
                                                                              m_byMonth, m_byHour);
      break;
    case BY_YEAR_AND_MONTH:
      upFormatter = std::make_unique<CGridFormatterDataRecoveryByYearAndMonth>(nQuantity, nDecimals, m_byYearAndMonth,
                                                                              m_byMonth);
      break;
    case BY_MONTH_OF_DATASET:
      upFormatter =
          std::make_unique<CGridFormatterDataRecoveryByMonthOfDataSet>(nQuantity, nDecimals, m_byMonthOfDataset);
      break;
    case BY_COLUMN_AND_MONTH:
      upFormatter = std::make_unique<CGridFormatterKestranDRRByColumnAndMonth>(nDecimals, m_byColumnAndMonth);
      break;
    case BY_HEIGHT_AND_MONTH:
      upFormatter = std::make_unique<CGridFormatterKestranDRRByHeightAndMonth>(nDecimals, m_byHeightAndMonth);
      break;
    default:
      // Leaving here keeps a null formatter from reaching show, which dereferences it.
      return;
  }
  // The versus grids must be numbered consecutively in the order of the versus values: value 3
  // uses grid FIRST_VERSUS_GRID + 3. The same number indexes m_aupFormatters, so adding a versus
  // value means extending the grids and that array together.
  show(FIRST_VERSUS_GRID + nVersus, std::move(upFormatter));
}

}  // namespace ui
