#pragma once
// The turbine output window's detailed results, for every shortlisted
// turbine with current statistics side by side: the summary table, or one
// of the output statistics by year, calendar month, month of the dataset or
// hour of day or direction sector, the histogram of gross power, as a graph
// or a table, or one turbine's gross power against any column. The direction results are made here, for the sector
// count chosen, from the dataset's primary direction column. A filter of
// its own recomputes every entry's statistics, directions and frequencies
// over the time steps it selects, so that every display describes the
// same steps.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "widgets/dialogs/html_help_dialog.h"

class QLabel;
class QRadioButton;

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace plotting {
class MPlotCurvilinear;
}

namespace ui {

class CComboBoxOfIntegers;
class CComboBoxOfSectors;
class CSubdlgFilterSettings;
class CDlgTurbineOutput;
class CGridFormattedData;

class CDlgTurbineOutputDetailed final : public CHTMLHelpDialog {
 public:
  static constexpr int kTemplateID = 647;

  // The displays' item data: the statistics 1 to 8 are 3 to 10.
  enum EDisplay : int { HISTOGRAM = 2, SCATTER = 11, SUMMARY_TABLE = 12 };
  static constexpr int DisplayOfStatistic(int statistic) { return statistic + 2; }
  enum EVersus : int { BY_YEAR = 1, BY_MONTH = 2, BY_MONTH_OF_DATASET = 3, BY_HOUR_OF_DAY = 4, BY_MONTH_AND_HOUR = 5,
                       BY_DIRECTION = 6, BY_DAY_AND_HOUR = 8 };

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
  // The scatter's turbine (shortlist index) and x column (frame column ID).
  void SelectScatter(std::size_t entry, const std::string& columnID);
  // Every result made again under the filter's criteria.
  void OnFilterSettingsChanged();
  CSubdlgFilterSettings* GetFilter() const { return m_pFilter.get(); }
  CComboBoxOfIntegers& GetDisplayCombo() const { return *m_pcmbDisplay; }
  CComboBoxOfIntegers& GetVersusCombo() const { return *m_pcmbVersus; }
  plotting::MPlotCurvilinear& GetPlot() const { return *m_pPlot; }
  CGridFormattedData& GetGrid() const { return *m_pGrid; }

 protected:
  bool OnInitDialog() override;
  bool event(QEvent* pEvent) override;

 private:
  void FillDisplayList();
  void Rebuild();
  void BuildGraph(int statistic, int versus);
  void BuildTable(int statistic, int versus);
  // Bars for one turbine, lines for several, over the shared power bins.
  void BuildHistogram(bool bTable);
  // The chosen turbine's power (without curtailment) against the chosen
  // column at the steps where both hold values.
  void BuildScatter();
  void FillScatterChoices();
  // The chosen turbine's month-by-hour or day-by-hour table of the
  // statistic (the gross and net power, capacity factors and energy).
  void BuildTwoWayTable(int statistic, int versus);
  void ShowControls();
  // The direction results of every entry with current output.
  void CalculateDirections();

  CDlgTurbineOutput& m_turbineOutput;
  std::unique_ptr<CSubdlgFilterSettings> m_pFilter;
  bool m_bCurtailment;
  std::vector<std::size_t> m_aRecomputedWithFilter;
  QLabel* m_plblVersus = nullptr;
  CComboBoxOfIntegers* m_pcmbDisplay = nullptr;
  CComboBoxOfIntegers* m_pcmbVersus = nullptr;
  QLabel* m_plblSectors = nullptr;
  QLabel* m_plblScatterX = nullptr;
  CComboBoxOfIntegers* m_pcmbScatterX = nullptr;
  QLabel* m_plblTurbine = nullptr;
  CComboBoxOfIntegers* m_pcmbTurbine = nullptr;
  std::vector<std::string> m_astrColumnIDs;
  CComboBoxOfSectors* m_pcmbSectors = nullptr;
  QRadioButton* m_pradGraph = nullptr;
  QRadioButton* m_pradTable = nullptr;
  plotting::MPlotCurvilinear* m_pPlot = nullptr;
  CGridFormattedData* m_pGrid = nullptr;
};

}  // namespace ui
