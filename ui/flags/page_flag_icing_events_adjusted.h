#pragma once
// "Adjusted Reference Data", the third page of Flag Icing Events: the
// reference's speed and temperature related to the observed ones by two
// least-squares lines over their concurrent valid steps, shown as a table
// and two scatter plots, and a copy of the reference corrected by the
// lines and flagged with the reference page's settings, saved as a
// workbook file of its own.

#include <string>

#include "ui/flags/page_flag_icing_events.h"

class QLabel;
class QResizeEvent;

namespace plotting {
class MPlotCurvilinear;
}

namespace ui {

class CComboBoxOfColumns;

inline constexpr int IDD_FLAG_ICING_ADJUSTED = 699;
inline constexpr int IDC_ICING_OBSERVED_TEMPERATURE_LABEL = 5612;
inline constexpr int IDC_ICING_OBSERVED_SPEED = 3060;
inline constexpr int IDC_ICING_REFERENCE_TEMPERATURE_LABEL = 6380;
inline constexpr int IDC_ICING_REFERENCE_SPEED = 3124;
inline constexpr int IDC_ICING_CREATE_ADJUSTED = 1408;
inline constexpr int IDC_ICING_TIME_STEP = 6392;
inline constexpr int IDC_ICING_REGRESSION_GRID = 4590;
inline constexpr int IDC_ICING_SPEED_PLOT = 3000;
inline constexpr int IDC_ICING_TEMPERATURE_PLOT = 3001;

// "Time step used for regressions: " and the step in whole minutes, a
// half minute rounding up; empty for no step.
std::string GetRegressionTimeStepText(std::int64_t stepMicroseconds);

class CPageFlagIcingEventsAdjustedReferenceData final : public CPageFlagIcingEvents {
 public:
  CPageFlagIcingEventsAdjustedReferenceData(aeolyx_engine_lib::CWorkbook& workbook, CIcingEventsHelper& helper);
  ~CPageFlagIcingEventsAdjustedReferenceData() override;

  // The page reflects the other pages' choices each time it is shown.
  bool OnSetActive() override;
  // The two speed columns into the runner's settings (the lines are fitted
  // again when they changed), or the settings into the combos.
  void UpdateData(bool bSave);
  // Asks for the file and saves the adjusted reference there.
  void OnCreateAdjustedReferenceDataset();

  plotting::MPlotCurvilinear& GetSpeedPlot() const { return *m_pPlotSpeed; }
  plotting::MPlotCurvilinear& GetTemperaturePlot() const { return *m_pPlotTemperature; }

 protected:
  bool OnInitDialog() override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  void FillControls();
  void UpdateRegressionResults();
  void UpdatePlots();
  void Validate();
  void UpdateControls();
  // The two plots share the page right of the left column.
  void RepositionControls();

  bool m_bUpdating = true;
  QWidget* m_pObservedTitle;  // "Observed data", the column's top
  QLabel* m_pObservedTemperatureTitle;
  QLabel* m_pObservedTemperature;
  QLabel* m_pObservedSpeedLabel;
  CComboBoxOfColumns* m_pObservedSpeed;
  QLabel* m_pReferenceTemperatureTitle;
  QLabel* m_pReferenceTemperature;
  QLabel* m_pReferenceSpeedLabel;
  CComboBoxOfColumns* m_pReferenceSpeed;
  QPushButton* m_pCreate;
  QLabel* m_pTimeStep;
  CGridFormattedData* m_pRegression;
  plotting::MPlotCurvilinear* m_pPlotSpeed;
  plotting::MPlotCurvilinear* m_pPlotTemperature;
};

}  // namespace ui
