#pragma once
// The "Axes" page of the curvilinear, time-series and box-plot settings
// dialogs: the title and axis texts, each axis's scale, range and grid
// lines, and the second y axis's texts and range. The time-series page has
// no x units or x range, and adds the autoscale switch; the box-plot page
// shows no x units, x axis group or second axis range.

#include <array>
#include <memory>

#include "plotting/dialogs/page_axis_range.h"
#include "plotting/dialogs/page_field_exchange.h"
#include "widgets/dialogs/smart_property_page.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace plotting {

class MPlotCartesianSettings;
class MPlotRectangularSettings;
class MPlotTimeSeriesSettings;

class CPageMPlotAxes : public ui::CSmartPropertyPage {
 public:
  // The tab's text.
  static constexpr const char* kTitle = "Axes";

  enum EKind { CURVILINEAR, BOX_PLOT };

  // The records belong to the dialog and outlive the page.
  CPageMPlotAxes(MPlotRectangularSettings* pRectangular, MPlotCartesianSettings* pCartesian,
                 EKind eKind = CURVILINEAR);
  // The time-series page.
  CPageMPlotAxes(MPlotRectangularSettings* pRectangular, MPlotCartesianSettings* pCartesian,
                 MPlotTimeSeriesSettings* pTimeSeries);
  ~CPageMPlotAxes() override;

  int GetHelpContextID() const override { return GetTemplateID(); }
  bool OnKillActive() override;

  // Loads the controls from the records, or saves them into the records:
  // all or, when a number does not parse, nothing.
  bool DoDataExchange(bool bSave);
  void UpdateControlStates();

  // Set by the plot before the dialog runs.
  bool hasSecondaryAxis = false;
  bool xRangeFixable = false;

 protected:
  bool OnInitDialog() override;

 private:
  // A label's edit and its units edit, both text pairs.
  QLineEdit* AddTextPair(int nRow, const char* caption, int nEditID, int nUnitsID, QLabel** ppLabel = nullptr,
                         QLabel** ppUnitsLabel = nullptr);
  SAxisRangeControls AddAxisGroup(int nRow, const char* heading, const std::array<int, 7>& anIDs, bool bSecond,
                                  QWidget** ppHeading = nullptr);
  CPageMPlotAxes(MPlotRectangularSettings* pRectangular, MPlotCartesianSettings* pCartesian,
                 MPlotTimeSeriesSettings* pTimeSeries, EKind eKind);
  void OnCheckBoxClicked();

  MPlotRectangularSettings* m_pRectangular;
  MPlotCartesianSettings* m_pCartesian;
  MPlotTimeSeriesSettings* m_pTimeSeries = nullptr;
  QCheckBox* m_pAutoscale = nullptr;

  enum ETextField : int { FIELD_TITLE, FIELD_X_LABEL, FIELD_X_UNITS, FIELD_Y_LABEL, FIELD_Y_UNITS, FIELD_Y2_LABEL,
                          FIELD_Y2_UNITS, FIELD_COUNT };
  std::array<std::unique_ptr<CTextPairField>, FIELD_COUNT> m_apTexts;
  QLabel* m_pY2Label = nullptr;
  QLabel* m_pY2UnitsLabel = nullptr;
  QLineEdit* m_pY2LabelEdit = nullptr;
  QLineEdit* m_pY2UnitsEdit = nullptr;
  SAxisRangeControls m_x;
  SAxisRangeControls m_y;
  SAxisRangeControls m_y2;
};

}  // namespace plotting
