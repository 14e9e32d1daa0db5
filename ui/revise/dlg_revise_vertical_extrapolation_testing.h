#pragma once
// The window that compares an extrapolated speed series with an expected
// (measured) one at the same height: the two series and their sensors,
// scaling of the expected speeds (overall, by month or by direction
// sector), and both speeds versus direction, month or hour of day as a
// graph or a table. No test data are ever loaded into it, so it computes
// and draws nothing; it offers its choices and their enable rules. The
// vertical extrapolation dialog keeps the button that opens it hidden.

#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "widgets/dialogs/html_help_dialog.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace plotting {
class CTripleTimeSeriesPlot;
class MPlotRose;
}  // namespace plotting

namespace ui {

class CComboBoxOfIntegers;
class CComboBoxOfSectors;
class CGridFormattedData;

inline constexpr int IDD_REVISE_VERTICAL_EXTRAPOLATION_TEST = 624;
inline constexpr int IDC_VE_TEST_PLOT = 601;
inline constexpr int IDC_VE_TEST_ROSE = 602;
inline constexpr int IDC_VE_TEST_SUMMARY = 4728;
inline constexpr int IDC_VE_TEST_EXTRAPOLATED_SENSOR = 2888;
inline constexpr int IDC_VE_TEST_EXPECTED_SENSOR = 2870;
inline constexpr int IDC_VE_TEST_BROWSE = 1228;
inline constexpr int IDC_VE_TEST_SCALE = 1836;
inline constexpr int IDC_VE_TEST_MATCH_LABEL = 5436;
inline constexpr int IDC_VE_TEST_MATCH = 2566;
inline constexpr int IDC_VE_TEST_MATCH_HEIGHT = 5434;
inline constexpr int IDC_VE_TEST_OVERALL = 6042;
inline constexpr int IDC_VE_TEST_BY_MONTH = 6040;
inline constexpr int IDC_VE_TEST_BY_DIRECTION = 6038;
inline constexpr int IDC_VE_TEST_MATCH_SECTORS_LABEL = 6680;
inline constexpr int IDC_VE_TEST_MATCH_SECTORS = 3042;
inline constexpr int IDC_VE_TEST_DISPLAY_LABEL = 2848;
inline constexpr int IDC_VE_TEST_DISPLAY = 2846;
inline constexpr int IDC_VE_TEST_VERSUS_LABEL = 2854;
inline constexpr int IDC_VE_TEST_VERSUS = 2852;
inline constexpr int IDC_VE_TEST_SECTORS_LABEL = 6684;
inline constexpr int IDC_VE_TEST_SECTORS = 3188;
inline constexpr int IDC_VE_TEST_FORMAT_LABEL = 3976;
inline constexpr int IDC_VE_TEST_GRAPH = 5916;
inline constexpr int IDC_VE_TEST_TABLE = 5918;
inline constexpr int IDC_VE_TEST_DEBUG = 6726;

class CDlgReviseVerticalExtrapolationTest final : public CHTMLHelpDialog {
 public:
  // The settings are copied.
  CDlgReviseVerticalExtrapolationTest(aeolyx_engine_lib::CWorkbook& workbook,
                                      const aeolyx_engine_lib::CModSettingsVerticalExtrapolation& settings,
                                      QWidget* pParent);
  ~CDlgReviseVerticalExtrapolationTest() override;

  int GetHelpContextID() const override { return IDD_REVISE_VERTICAL_EXTRAPOLATION_TEST; }
  bool IsTestDataLoaded() const { return m_bTestDataLoaded; }

 protected:
  bool OnInitDialog() override;

 private:
  void ReadControls();
  void Refresh();
  void UpdateControlStates();

  aeolyx_engine_lib::CWorkbook& m_workbook;
  aeolyx_engine_lib::CModSettingsVerticalExtrapolation m_settings;
  aeolyx_engine_lib::CSegmentChain m_extrapolatedSteps;
  aeolyx_engine_lib::CSegmentChain m_expectedSteps;
  aeolyx_engine_lib::CSegmentChain m_commonSteps;
  // The choices: display, versus, format (0 graph, 1 table), match mode
  // (0 overall, 1 by month, 2 by direction) and the scale switch.
  int m_nDisplay = 0;
  int m_nVersus = 0;
  int m_nFormat = 0;
  int m_nMatchMode = 0;
  bool m_bScale = false;
  // Nothing turns this on: the test has no data source.
  bool m_bTestDataLoaded = false;

  plotting::CTripleTimeSeriesPlot* m_pPlot = nullptr;
  plotting::MPlotRose* m_pRose = nullptr;
  CGridFormattedData* m_pSummary = nullptr;
  CComboBoxOfIntegers* m_pExtrapolatedSensor = nullptr;
  CComboBoxOfIntegers* m_pExpectedSensor = nullptr;
  QCheckBox* m_pScale = nullptr;
  QLabel* m_pMatchLabel = nullptr;
  CComboBoxOfIntegers* m_pMatch = nullptr;
  QLabel* m_pMatchHeight = nullptr;
  QRadioButton* m_pOverall = nullptr;
  QRadioButton* m_pByMonth = nullptr;
  QRadioButton* m_pByDirection = nullptr;
  QLabel* m_pMatchSectorsLabel = nullptr;
  CComboBoxOfSectors* m_pMatchSectors = nullptr;
  QLabel* m_pDisplayLabel = nullptr;
  CComboBoxOfIntegers* m_pDisplay = nullptr;
  QLabel* m_pVersusLabel = nullptr;
  CComboBoxOfIntegers* m_pVersus = nullptr;
  QLabel* m_pSectorsLabel = nullptr;
  CComboBoxOfSectors* m_pSectors = nullptr;
  QLabel* m_pFormatLabel = nullptr;
  QRadioButton* m_pGraph = nullptr;
  QRadioButton* m_pTable = nullptr;
  QLabel* m_pDebug = nullptr;
};

}  // namespace ui
