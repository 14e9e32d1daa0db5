#pragma once
// The turbine output window's detailed results, for every shortlisted
// turbine with current statistics side by side: a time series of the output
// columns with their inputs, the summary table, one of the output
// statistics by year, calendar month, month of the dataset, hour of day,
// month and hour, direction sector, hour of year or day and hour, as a
// graph or a table, the histogram of gross power over bins of the user's
// settings, or gross power against any column, optionally coloured by
// another. The direction results are made here, for the sector count
// chosen. A filter of its own recomputes every entry's statistics,
// directions and frequencies over the time steps it selects, so that every
// display describes the same steps.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/vocabulary/statistics/bin_settings.h"
#include "widgets/dialogs/html_help_dialog.h"
#include "widgets/subdialogs/subdlg_callbacks.h"

class QCheckBox;
class QLabel;
class QRadioButton;


namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace plotting {
class CTripleTimeSeriesPlot;
class MPlotCurvilinear;
class MPlotRose;
}  // namespace plotting

namespace ui {

class CComboBoxOfIntegers;
class cdxCRotBevelLine;
class CComboBoxOfSectors;
class CSubdlgBinSettings;
class CSubdlgFilterSettings;
class CDlgTurbineOutput;
class CGridFormattedData;

class CDlgTurbineOutputDetailed final : public CHTMLHelpDialog, public ICallbackSubdlgBinSettings {
 public:
  static constexpr int kTemplateID = 647;

  // The displays' item data: the statistics 1 to 8 are 3 to 10.
  enum EDisplay : int { TIME_SERIES = 1, HISTOGRAM = 2, SCATTER = 11, SUMMARY_TABLE = 12 };
  static constexpr int DisplayOfStatistic(int statistic) { return statistic + 2; }
  enum EVersus : int { BY_YEAR = 1, BY_MONTH = 2, BY_MONTH_OF_DATASET = 3, BY_HOUR_OF_DAY = 4, BY_MONTH_AND_HOUR = 5,
                       BY_DIRECTION = 6, BY_HOUR_OF_YEAR = 7, BY_DAY_AND_HOUR = 8 };

  CDlgTurbineOutputDetailed(aeolyx_engine_lib::CWorkbook& workbook, CDlgTurbineOutput& turbineOutput,
                            QWidget* pParent);
  ~CDlgTurbineOutputDetailed() override;

  int GetHelpContextID() const override { return kTemplateID; }

  // The entries whose statistics this window recomputed with a filter of
  // its own; the turbine output window makes them again over the dataset.
  const std::vector<std::size_t>& GetEntriesRecomputedWithFilter() const { return m_aRecomputedWithFilter; }

  void SelectDisplay(int display);
  void SelectVersus(int versus);
  void SelectFormat(bool bTable);
  void SelectSectors(int sectors);
  // The scatter's turbine (shortlist index) and x column (frame column ID);
  // a colour column (empty for none) colours that turbine's points alone.
  void SelectScatter(std::size_t entry, const std::string& columnID, const std::string& colorColumnID = {});
  // The histogram's bins as the user sets them in the bin panel.
  void SetBinSettings(const aeolyx_engine_lib::CBinSettings& settings);
  const std::vector<float>& GetBinEdges() const { return m_afBinEdges; }
  // Every result made again under the filter's criteria.
  void OnFilterSettingsChanged();
  CSubdlgFilterSettings* GetFilter() const { return m_pFilter.get(); }
  CComboBoxOfIntegers& GetDisplayCombo() const { return *m_pcmbDisplay; }
  CComboBoxOfIntegers& GetVersusCombo() const { return *m_pcmbVersus; }
  // The line plot of the breakdown chosen, the histogram's or the
  // scatter's, as the display says.
  plotting::MPlotCurvilinear& GetPlot() const;
  plotting::MPlotRose& GetRose() const { return *m_pRose; }
  plotting::CTripleTimeSeriesPlot& GetTimeSeries() const { return *m_pTimeSeries; }
  CGridFormattedData& GetGrid() const { return *m_pGrid; }
  CSubdlgBinSettings& GetBinPanel() const { return *m_pBins; }
  QLabel& GetLossNote() const { return *m_plblNote; }
  CComboBoxOfIntegers& GetTurbineCombo() const { return *m_pcmbTurbine; }
  QRadioButton& GetGraphButton() const { return *m_pradGraph; }

  // The bin panel's settings changed; a switch of it toggled.
  void OnSettingsChanged() override;
  void OnOptionsToggled() override {}

 protected:
  bool OnInitDialog() override;
  bool event(QEvent* pEvent) override;

 private:
  void FillDisplayList();
  // The breakdowns for the display chosen, the previous one kept when
  // offered, else the first.
  void FillVersusList();
  void Rebuild();
  void BuildTimeSeries();
  // Every current entry's day-by-hour table of the statistic, a column
  // each.
  void BuildHourOfYearTable(int statistic);
  void BuildGraph(int statistic, int versus);
  void BuildTable(int statistic, int versus);
  // Bars for one turbine, lines for several, over the shared power bins.
  void BuildHistogram(bool bTable);
  // The chosen turbine's power (without curtailment) against the chosen
  // column at the steps where both hold values.
  void BuildScatter();
  void FillScatterChoices();
  void FillTurbineList();
  // The statistic of the chosen display; 0 for the others.
  int GetStatistic() const;
  int GetVersus() const;
  int GetDisplay() const;
  // The chosen turbine's month-by-hour or day-by-hour table of the
  // statistic (the gross and net power, capacity factors and energy).
  void BuildTwoWayTable(int statistic, int versus);
  void ShowControls();
  // The direction results of every entry with current output.
  void CalculateDirections();

  CDlgTurbineOutput& m_turbineOutput;
  std::unique_ptr<CSubdlgFilterSettings> m_pFilter;
  bool m_bCurtailment;
  aeolyx_engine_lib::CBinSettings m_binSettings;
  std::vector<float> m_afBinEdges;
  bool m_bTimeSeriesShown = false;
  std::vector<std::size_t> m_aRecomputedWithFilter;
  QLabel* m_plblVersus = nullptr;
  CComboBoxOfIntegers* m_pcmbDisplay = nullptr;
  CComboBoxOfIntegers* m_pcmbVersus = nullptr;
  QLabel* m_plblSectors = nullptr;
  QLabel* m_plblScatterX = nullptr;
  CComboBoxOfIntegers* m_pcmbScatterX = nullptr;
  QCheckBox* m_pchkColorBy = nullptr;
  CComboBoxOfIntegers* m_pcmbColor = nullptr;
  QLabel* m_plblTurbine = nullptr;
  CComboBoxOfIntegers* m_pcmbTurbine = nullptr;
  std::vector<std::string> m_astrColumnIDs;
  CComboBoxOfSectors* m_pcmbSectors = nullptr;
  QRadioButton* m_pradGraph = nullptr;
  QRadioButton* m_pradTable = nullptr;
  QLabel* m_plblFormat = nullptr;
  QLabel* m_plblNote = nullptr;
  QLabel* m_plblNoteIcon = nullptr;
  cdxCRotBevelLine* m_plblBins = nullptr;
  CSubdlgBinSettings* m_pBins = nullptr;
  // By month, month of the dataset, year and hour of day.
  enum : std::size_t { kMonthPlot, kMonthOfDatasetPlot, kYearPlot, kHourPlot };
  std::array<plotting::MPlotCurvilinear*, 4> m_apBreakdownPlots{};
  plotting::MPlotCurvilinear* m_pHistogramPlot = nullptr;
  plotting::MPlotCurvilinear* m_pScatterPlot = nullptr;
  plotting::MPlotRose* m_pRose = nullptr;
  plotting::CTripleTimeSeriesPlot* m_pTimeSeries = nullptr;
  CGridFormattedData* m_pGrid = nullptr;
};

}  // namespace ui
