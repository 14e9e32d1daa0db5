// The wind rose window's tables: the one of the choices is refilled from
// the unit that ran, whatever the format, so that switching to the table
// shows the same results as the rose.

#include <QString>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/energy_by_sector_tables.h"
#include "grids/formatters/frequency_tables.h"
#include "grids/formatters/single_statistic_tables.h"
#include "grids/formatters/statistics_by_bins_tables.h"
#include "grids/grid_formatted_data.h"
#include "ui/analysis/dlg_analyze_wind_rose.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "ui/plots/wind_rose_statistic.h"

namespace ui {

// Empties the grids among the result widgets, then fills at most one of them, picked by the
// statistic and the direction kind. A statistic that fits none of the branches leaves the grids
// without rows.
void CDlgAnalyzeWindRose::FillTables() {
  // The tables of other choices keep no results of an earlier dataset or
  // filter: emptied, they are filled when their choice comes.
  for (QWidget* pResult : m_apResults) {
    // The result widgets include plots as well as grids. The cast gives null for a plot, which is
    // passed over.
    if (auto* pGrid = dynamic_cast<CGridFormattedData*>(pResult)) {
      pGrid->SetNumberOfRows(0);
    }
  }
  const int nStatistic = GetStatistic();
  const int nKind = GetDirectionKind();
  if (nStatistic == WIND_ROSE_TOTAL_ENERGY) {
    // The kind matters here only for the split by month; any other kind gets the table by sector
    // alone.
    if (nKind == DIRECTION_AND_MONTH) {
      FillTotalEnergyBySectorAndMonthTable();
    } else {
      FillTotalEnergyBySectorTable();
    }
  } else if (nStatistic == WIND_ROSE_FREQUENCY_AND_ENERGY) {
    // The kind plays no part here: whether one dataset or all of them are selected decides between
    // two grids inside the call.
    FillFrequencyAndEnergyTable();
  } else if (IsPlainWindRoseStatistic(nStatistic)) {
    switch (nKind) {
      case ALL_DIRECTION_SENSORS:
        FillFrequencyBySectorTable();
        break;
      case DIRECTION:
        FillStatisticsBySectorTable();
        break;
      case DIRECTION_AND_MONTH:
        FillStatisticsBySectorAndMonthTable();
        break;
      case DIRECTION_AND_HOUR:
        FillStatisticsBySectorAndHourTable();
        break;
      case DIRECTION_AND_BIN:
        FillStatisticsByBinTable();
        break;
      default:
        break;
    }
  }
}

void CDlgAnalyzeWindRose::FillFrequencyBySectorTable() {
  CGridFormatterFrequencyBySector frequency;
  // One formatter serves both statistics: counts of points for occurrences, shares of them for
  // frequency.
  frequency.m_bShowOccurrences = GetStatistic() == WIND_ROSE_OCCURRENCES;
  frequency.m_sectorLabelOptions = aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings();
  for (const aeolyx_engine_lib::SFrequencyBySectorEntry& entry : m_pFrequency->m_aEntries) {
    frequency.AddUnit(entry.m_frequency, QString::fromStdString(entry.m_sLabel));
  }
  // Both calls read the same local formatter, so the columns are fitted to the content just
  // displayed.
  m_pFrequencyGrid->DisplayFormatter(frequency, false);
  m_pFrequencyGrid->FitShownColumns(frequency);
}

void CDlgAnalyzeWindRose::FillStatisticsBySectorTable() {
  CGridFormatterSingleStatisticBySector statistics(GetStatistic());
  for (const aeolyx_engine_lib::SStatisticsBySectorEntry& entry : m_pStatistics->m_aEntries) {
    statistics.AddUnit(entry.m_Vizadiva, QString::fromStdString(entry.m_sLabel));
  }
  m_pStatisticsGrid->DisplayFormatter(statistics, false);
  m_pStatisticsGrid->FitShownColumns(statistics);
}

void CDlgAnalyzeWindRose::FillStatisticsBySectorAndMonthTable() {
  CGridFormatterStatisticsBySectorAndMonth byMonth(GetStatistic());
  byMonth.AddUnitsByMonth(m_byMonth);
  m_pMonthGrid->DisplayFormatter(byMonth, false);
  m_pMonthGrid->FitShownColumns(byMonth);
}

void CDlgAnalyzeWindRose::FillStatisticsBySectorAndHourTable() {
  CGridFormatterStatisticsBySectorAndHour byHour(GetStatistic());
  byHour.AddUnitsByHour(m_byHour);
  m_pHourGrid->DisplayFormatter(byHour, false);
  m_pHourGrid->FitShownColumns(byHour);
}

void CDlgAnalyzeWindRose::FillStatisticsByBinTable() {
  // The banded rose and the surface have results of their own, with different bins, so the table
  // takes the unit of the view in use; with the other one its bins would not match the plot.
  CGridFormatterStatisticsByBinAndDirection byBin(IsBandedView() ? m_byBinBanded : m_byBin, GetStatistic());
  m_pBinGrid->DisplayFormatter(byBin, false);
  m_pBinGrid->FitShownColumns(byBin);
}

// Compares the number of result objects with the number of visible HWS mean columns of the
// selected dataset. With three such columns a result of 3 objects passes and one of 2 does not.
bool CDlgAnalyzeWindRose::IsTotalEnergyOfDataset(std::size_t nResults) const {
  const aeolyx_engine_lib::CColumnExpression speeds(
      m_pcmbDatasets->GetSelectedDatasetID(),
      {aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS),
       aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN)},
      aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE, aeolyx_engine_lib::EColumnOriginFilter::ANY,
      aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
  return nResults == aeolyx_engine_lib::CColumnFinderWB(m_pWorkbook).FindColumns(speeds).size();
}

void CDlgAnalyzeWindRose::FillTotalEnergyBySectorTable() {
  if (!IsTotalEnergyOfDataset(m_totalEnergy.m_aObjects.size())) {
    // The grid stays empty, as FillTables left it, rather than show shares that do not fit the
    // selected dataset.
    return;
  }
  CGridFormatterTotalWindEnergyBySector shares;
  shares.m_totalWindEnergy = m_totalEnergy;
  m_pTotalEnergyGrid->DisplayFormatter(shares, false);
  m_pTotalEnergyGrid->FitShownColumns(shares);
}

void CDlgAnalyzeWindRose::FillTotalEnergyBySectorAndMonthTable() {
  // The dataset is looked up first, so the month results are not touched when the selection names
  // none. The first month's object count stands for that of the other months.
  if (m_pWorkbook->GetDataset(m_pcmbDatasets->GetSelectedDatasetID()) == nullptr ||
      !IsTotalEnergyOfDataset(m_totalEnergyByMonth.m_aMonths.front().m_aObjects.size())) {
    return;
  }
  CGridFormatterTotalWindEnergyBySectorAndMonth shares;
  shares.m_totalWindEnergyByMonth = m_totalEnergyByMonth;
  // The result holds the shares of several speed columns for a month, while the table shows one of
  // them: the key picks it and the label names it.
  shares.m_columnKey = m_pcmbSpeed->GetSelectedColumnKey();
  shares.m_sColumnLabel = QString::fromStdString(GetColumnLabel(shares.m_columnKey));
  m_pTotalEnergyByMonthGrid->DisplayFormatter(shares, false);
  m_pTotalEnergyByMonthGrid->FitShownColumns(shares);
}

void CDlgAnalyzeWindRose::FillFrequencyAndEnergyTable() {
  // The datasets side by side and the single dataset have separate results and separate grids, so
  // each branch has to pair its own unit with its own grid.
  if (m_nDatasetSelectionState == ALL_DATASETS) {
    CGridFormatterSpeedAndEnergyBySectorCaboodle datasets(*m_pSpeedAndEnergyCaboodle);
    m_pFrequencyAndEnergyDatasetsGrid->DisplayFormatter(datasets, false);
    m_pFrequencyAndEnergyDatasetsGrid->FitShownColumns(datasets);
  } else {
    CGridFormatterSpeedAndEnergyBySector speedAndEnergy(m_speedAndEnergy);
    m_pFrequencyAndEnergyGrid->DisplayFormatter(speedAndEnergy, false);
    m_pFrequencyAndEnergyGrid->FitShownColumns(speedAndEnergy);
  }
}

}  // namespace ui
