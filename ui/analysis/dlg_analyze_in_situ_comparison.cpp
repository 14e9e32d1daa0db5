/*
 * Compares two anemometers of one dataset: a line relates their speeds in a training period, and
 * its estimates are set against measured speeds in a verification period. ReadControls carries the
 * controls into m_pSettings, RunTest copies those into m_nsInSitu and computes there, and
 * FillDisplays then redraws the diagram, coverage strips, scatter plots and table. WriteControls
 * is the way back, for settings that changed other than by typing. m_pSettings stays null until
 * the first RefreshFromWorkbook, so the methods that use it test for null first. The run's own
 * copy may hold other periods than m_pSettings, and the coverage and plot titles follow the copy.
 */
#include "ui/analysis/dlg_analyze_in_situ_comparison.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "engine/analysis/statistics/comparisons/in_situ_comparison_settings.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/views/data_column_spy.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "grids/formatters/in_situ_comparison_table.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "plotting/data_coverage.h"
#include "plotting/diagrams/booms_and_valid_sector_diagram.h"
#include "plotting/plot_curvilinear.h"
#include "ui/analysis/analysis_controls.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/status/popup_status.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/controls/number_fields.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;

// The two period colors tie the window together: each marks its period's row in the overall
// coverage strip and the markers of its scatter plot.
constexpr platform::ColorRef kTrainingColor = platform::MakeColorRef(228, 186, 45);
constexpr platform::ColorRef kVerificationColor = platform::MakeColorRef(153, 131, 169);
constexpr platform::ColorRef kControlBoomColor = platform::MakeColorRef(192, 192, 192);
// For a coverage row whose key finds no column, or for which the color list has no entry.
constexpr platform::ColorRef kUnknownColumnColor = platform::MakeColorRef(255, 0, 0);

constexpr const char* kSpeedUnits = "m/s";

// Seven significant digits hide the noise of a float widened to double: 0.1f is 0.10000000149 as a
// double and is written as 0.1, while 345 stays 345 without decimals.
QString NumberText(double value) { return QString::number(value, 'g', 7); }

// Accepts null, as when no dataset is selected, and then answers false.
bool HasTemperature(const aeolyx_engine_lib::CDataFrame* pFrame) {
  return pFrame != nullptr && pFrame->GetSpy().HasColumnOfType(aeolyx_engine_lib::ToCode(EMeasurementType::TMP));
}

// Lists the visible columns of the type with the MEAN subtype, in display order. The empty name
// sets no particular column, and a hidden column cannot be chosen in this window's lists.
std::vector<aeolyx_engine_lib::CDataColumn*> ColumnsOfType(const aeolyx_engine_lib::CDataFrame& frame,
                                                           EMeasurementType type) {
  return frame.FindColumns(aeolyx_engine_lib::CColumnExpression(
      std::string(), aeolyx_engine_lib::MakeTypeKey(type, EMeasurementSubtype::MEAN),
      aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE, aeolyx_engine_lib::EColumnOriginFilter::ANY,
      aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER));
}

}  // namespace

// The controls must exist before they are connected, written or laid out. There are no settings
// yet, so WriteControls puts in the default sector alone and UpdateResultText leaves the
// temperature controls disabled. The first test waits for RefreshFromWorkbook.
CDlgAnalyzeInSituComparison::CDlgAnalyzeInSituComparison(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_IN_SITU_COMPARISON, pParent) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  CreateControls();
  ConnectControls();
  WriteControls();
  resize(1000, 760);
  LayoutControls();
  UpdateResultText();
}

CDlgAnalyzeInSituComparison::~CDlgAnalyzeInSituComparison() = default;

// The rectangles given here are starting positions. The rows added to m_leftColumn give the order
// from top to bottom, and LayoutControls places everything again, so a new control of the left
// column needs both a rectangle and a row.
void CDlgAnalyzeInSituComparison::CreateControls() {
  CreateDatasetCombo();
  m_pDatasetCaption->setGeometry(8, 8, 300, 18);
  m_pcmbDatasets->setGeometry(8, 28, 300, 24);
  auto* pPrimary = MakeAnalysisControl<QLabel>(*this, 3112, {8, 58, 300, 18}, "Primary anemometer");
  m_pcmbPrimary = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_IN_SITU_PRIMARY, {8, 78, 300, 24});
  auto* pControl = MakeAnalysisControl<QLabel>(*this, 2738, {8, 108, 300, 18}, "Control anemometer");
  m_pcmbControl = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_IN_SITU_CONTROL, {8, 128, 300, 24});
  auto* pDirection = MakeAnalysisControl<QLabel>(*this, 3424, {8, 158, 300, 18}, "Direction sensor");
  m_pcmbDirection = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_IN_SITU_DIRECTION, {8, 178, 300, 24});
  auto* pBetween =
      MakeAnalysisControl<QLabel>(*this, 3962, {8, 210, 220, 20}, "Use time steps with direction between");
  m_pedtSectorFrom = MakeAnalysisControl<QLineEdit>(*this, IDC_IN_SITU_SECTOR_FROM, {8, 232, 50, 22});
  auto* pAnd = MakeAnalysisControl<QLabel>(*this, 3964, {62, 234, 30, 20}, "and");
  m_pedtSectorTo = MakeAnalysisControl<QLineEdit>(*this, IDC_IN_SITU_SECTOR_TO, {94, 232, 50, 22});
  auto* pDegrees = MakeAnalysisControl<QLabel>(*this, 3966, {148, 234, 20, 20}, "\u00b0");
  m_pchkTemperature = MakeAnalysisControl<QCheckBox>(*this, IDC_IN_SITU_TEMPERATURE_CHECK, {8, 262, 210, 20},
                                                     "Require primary temperature above");
  m_pedtTemperature = MakeAnalysisControl<QLineEdit>(*this, IDC_IN_SITU_TEMPERATURE, {222, 260, 50, 22});
  m_pTemperatureUnits = MakeAnalysisControl<QLabel>(*this, IDC_IN_SITU_TEMPERATURE_UNITS, {276, 262, 30, 20}, "\u00b0C");
  auto* pAtLeast =
      MakeAnalysisControl<QLabel>(*this, 5478, {8, 290, 210, 20}, "Require each bin to contain at least");
  m_pedtMinimumPoints = MakeAnalysisControl<QLineEdit>(*this, IDC_IN_SITU_MINIMUM_POINTS, {222, 288, 50, 22});
  auto* pPoints = MakeAnalysisControl<QLabel>(*this, 5480, {276, 290, 32, 20}, "data points");
  // Qt reads a single ampersand in a button's text as the mark of a shortcut key; the doubled one
  // shows as one ampersand.
  m_pchkMovePeriods = MakeAnalysisControl<QCheckBox>(*this, IDC_IN_SITU_MOVE_PERIODS, {8, 316, 300, 20},
                                                     "Move verification && training periods to avoid invalid data");
  auto* pPlaceholder = MakeAnalysisControl<QWidget>(*this, IDC_FILTER_PLACEHOLDER, {8, 344, 300, 170});
  pPlaceholder->hide();
  pPlaceholder->setEnabled(false);
  // The format switch stays hidden: the window shows plots and its table
  // together.
  CreateFormatSwitch(true);
  m_pradGraphical->hide();
  m_pradTabular->hide();
  m_leftColumn.AddRow({{m_pDatasetCaption}});
  m_leftColumn.AddRow({{m_pcmbDatasets}});
  m_leftColumn.AddRow({{pPrimary}});
  m_leftColumn.AddRow({{m_pcmbPrimary}});
  m_leftColumn.AddRow({{pControl}});
  m_leftColumn.AddRow({{m_pcmbControl}});
  m_leftColumn.AddRow({{pDirection}});
  m_leftColumn.AddRow({{m_pcmbDirection}});
  m_leftColumn.AddRow({{pBetween}}, false);
  m_leftColumn.AddRow({{m_pedtSectorFrom}, {pAnd}, {m_pedtSectorTo}, {pDegrees}}, false);
  m_leftColumn.AddRow({{m_pchkTemperature}, {m_pedtTemperature}, {m_pTemperatureUnits}}, false);
  m_leftColumn.AddRow({{pAtLeast}, {m_pedtMinimumPoints}, {pPoints}}, false);
  m_leftColumn.AddRow({{m_pchkMovePeriods}}, false);
  m_leftColumn.AddRow({{pPlaceholder}});

  // The plots, the grid and the warning line get their real geometry in LayoutControls, which
  // measures them against the window.
  m_pDiagram = MakeAnalysisPlot<plotting::CDiagramBoomsAndValidSector>(*this, 4382);
  m_pCoverageOverall = MakeAnalysisPlot<plotting::CDataCoverage>(*this, 4383);
  m_pCoverageTraining = MakeAnalysisPlot<plotting::CDataCoverage>(*this, 4384);
  m_pCoverageVerification = MakeAnalysisPlot<plotting::CDataCoverage>(*this, 4385);
  m_pplotTraining = MakeAnalysisPlot<plotting::MPlotCurvilinear>(*this, 4386);
  m_pplotVerification = MakeAnalysisPlot<plotting::MPlotCurvilinear>(*this, 4387);
  m_pgridResults = new CGridFormattedData(this);
  SetControlID(*m_pgridResults, 4594);
  m_pgridResults->CreateGrid();
  m_pWarningIcon = MakeAnalysisControl<QLabel>(*this, IDC_IN_SITU_WARNING_ICON, {0, 0, 20, 20});
  m_pWarningIcon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  m_pWarningText = MakeAnalysisControl<QLabel>(*this, IDC_IN_SITU_WARNING, {0, 0, 100, 20}, "Warning message");
  // With wrapping on, the height that LayoutControls asks of this label grows as the window gets
  // narrower.
  m_pWarningText->setWordWrap(true);
}

// The signals used here, activated, textEdited and clicked, come from the user's actions and not
// from setText, setChecked or a selection made in code. Filling the controls from the settings
// therefore starts no test.
void CDlgAnalyzeInSituComparison::ConnectControls() {
  // Runs the test and then hands the focus back to the control that caused it, so that the user
  // can go on with the keyboard.
  const auto refocus = [this](QWidget* pControl) {
    return [this, pControl] {
      OnSettingsChanged();
      pControl->setFocus();
    };
  };
  // The filter panel learns the new columns before the test reads its criteria. ReadControls may
  // then have derived a new sector from the booms, which exists in the settings alone:
  // WriteControls has to show it, or the next ReadControls would take the old numbers from the
  // fields and undo it.
  for (CComboBoxOfColumns* pCombo : {m_pcmbPrimary, m_pcmbControl}) {
    connect(pCombo, &QComboBox::activated, this, [this, pCombo] {
      UpdateFilterColumns();
      OnSettingsChanged();
      WriteControls();
      pCombo->setFocus();
    });
  }
  // The direction sensor is not among the filter panel's analysed columns and does not move the
  // sector, so rerunning the test is enough.
  connect(m_pcmbDirection, &QComboBox::activated, this, refocus(m_pcmbDirection));
  // Every keystroke reruns the test, unless a number is no number in its
  // range.
  SetNumberField(*m_pedtSectorFrom, QStringLiteral("Sector from (°)"), 0.0, 360.0);
  SetNumberField(*m_pedtSectorTo, QStringLiteral("Sector to (°)"), 0.0, 360.0);
  SetNumberField(*m_pedtTemperature, QStringLiteral("Temperature above"), -100.0, 100.0);
  SetNumberField(*m_pedtMinimumPoints, QStringLiteral("At least (points)"), 0.0, 1e9);
  for (QLineEdit* pEdit : {m_pedtSectorFrom, m_pedtSectorTo, m_pedtTemperature, m_pedtMinimumPoints}) {
    // The fields are not written back here, so a half-typed number keeps its text and cursor.
    // Typing 15 into an empty field runs the test with 1 and then with 15.
    connect(pEdit, &QLineEdit::textEdited, this, [this, pEdit] {
      if (NumberFieldsKeepTheirRules(*this)) {
        OnSettingsChanged();
      }
      pEdit->setFocus();
    });
  }
  // A click on either box moves the focus to the filter panel if there is one. The temperature
  // field is enabled or disabled at the end of the same pass, in UpdateResultText.
  for (QCheckBox* pCheck : {m_pchkTemperature, m_pchkMovePeriods}) {
    connect(pCheck, &QCheckBox::clicked, this, [this] {
      OnSettingsChanged();
      if (m_upSubdlgFilterSettings != nullptr) {
        m_upSubdlgFilterSettings->setFocus();
      }
    });
  }
}

// Finds one of the four number fields by its control ID. The ID of another kind of control gives
// null, so callers must test the result.
QLineEdit* CDlgAnalyzeInSituComparison::GetEdit(int nID) const {
  for (QLineEdit* pEdit : {m_pedtSectorFrom, m_pedtSectorTo, m_pedtTemperature, m_pedtMinimumPoints}) {
    if (GetControlID(*pEdit) == nID) {
      return pEdit;
    }
  }
  return nullptr;
}

void CDlgAnalyzeInSituComparison::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

// Works from the bottom up, because the height of the warning text depends on the width: first the
// warnings, then the grid above them, and the scatter plots take what is left below the diagram.
// In a window 760 high with a warning text of 20, the icon is at 739, the grid starts at 547 and
// the plots reach from 178 to 547, a height of 369.
void CDlgAnalyzeInSituComparison::LayoutControls() {
  const int nLeft = FitLeftColumn() + 10;
  ExtendFilterPanelToBottom();
  // Below these sizes the layout stops shrinking and controls run past the window's edge. The
  // std::max(0, ...) calls further down keep widths and heights from turning negative: at height
  // 250 the grid starts at 37, above the plots' top of 178, and the plots get height 0.
  const int nWidth = std::max(width(), 350);
  const int nHeight = std::max(height(), 250);
  const int nRight = nWidth - 5;
  const int nAreaWidth = std::max(0, nRight - nLeft);
  // Right of the left column: the booms over the coverage, the two
  // scatter plots side by side, the results and the warning line.
  // The warnings wrap onto as many lines as the width leaves them.
  const int nTextWidth = std::max(0, nWidth - 10 - (nLeft + 24));
  const int nTextHeight = std::max(20, m_pWarningText->heightForWidth(nTextWidth));
  m_pWarningIcon->setGeometry(nLeft, nHeight - 1 - nTextHeight, 20, 20);
  m_pWarningText->setGeometry(nLeft + 24, nHeight - 1 - nTextHeight, nTextWidth, nTextHeight);
  const int nGridHeight = 190;
  // Reads back the position just given to the icon, so the icon must be placed before the grid.
  const int nGridTop = m_pWarningIcon->y() - 2 - nGridHeight;
  m_pgridResults->setGeometry(nLeft, nGridTop, nAreaWidth, nGridHeight);
  // The diagram ends at 174. Beside it the overall strip takes 4 to 88 and the two period strips
  // 92 to 172, so a change of this size means changing those numbers too.
  const int nDiagramSize = 170;
  m_pDiagram->setGeometry(nLeft, 4, nDiagramSize, nDiagramSize);
  const int nCoverageLeft = nLeft + nDiagramSize + 6;
  const int nCoverageWidth = std::max(0, nRight - nCoverageLeft);
  // The period strips stop 3 short of the middle and start 3 beyond it, which leaves a gap of 6
  // between them.
  const int nMiddle = nCoverageLeft + nCoverageWidth / 2;
  m_pCoverageOverall->setGeometry(nCoverageLeft, 4, nCoverageWidth, 84);
  m_pCoverageTraining->setGeometry(nCoverageLeft, 92, std::max(0, nMiddle - 3 - nCoverageLeft), 80);
  m_pCoverageVerification->setGeometry(nMiddle + 3, 92, std::max(0, nRight - nMiddle - 3), 80);
  const int nPlotsTop = 4 + nDiagramSize + 4;
  const int nPlotsHeight = std::max(0, nGridTop - nPlotsTop);
  // The right plot is measured from the right edge, so it gets the odd pixel: an area 677 wide is
  // split into 338 and 339.
  const int nPlotsMiddle = nLeft + nAreaWidth / 2;
  m_pplotTraining->setGeometry(nLeft, nPlotsTop, nPlotsMiddle - nLeft, nPlotsHeight);
  m_pplotVerification->setGeometry(nPlotsMiddle, nPlotsTop, std::max(0, nRight - nPlotsMiddle), nPlotsHeight);
  update();
}

// The settings are made once, on the first refresh, and the same object serves all later ones.
// They must exist before OnDatasetChanged, which fits them to the dataset and runs the test.
void CDlgAnalyzeInSituComparison::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  if (m_pSettings == nullptr) {
    m_pSettings = std::make_unique<aeolyx_engine_lib::CVizadivaSettingsInSituComparisonOfAnemometers>(*m_pWorkbook);
  }
  if (CSubdlgFilterSettings* pFilter = GetFilterSubdialog(); pFilter != nullptr && pFilter->IsCreated()) {
    // The window has its own valid sector.
    pFilter->ShowOptionGroup(CSubdlgFilterSettings::DIRECTION_SECTOR_GROUP, false);
    pFilter->ArrangeControls();
  }
  OnDatasetChanged(true);
  LayoutControls();
}

// A selection change that arrives before the settings exist goes no further than the base class;
// the refresh that makes them calls OnDatasetChanged itself.
void CDlgAnalyzeInSituComparison::OnDatasetSelectionChanged() {
  CDlgWorkbookFiltered::OnDatasetSelectionChanged();
  if (m_pSettings != nullptr) {
    OnDatasetChanged(false);
  }
}

// The order matters: the lists are filled before WriteControls selects keys in them, and
// ReadControls follows so that the settings hold what the lists really show, should a key not be
// among the columns of this dataset. The test and the displays then work from that.
void CDlgAnalyzeInSituComparison::OnDatasetChanged(bool bInRefresh) {
  const aeolyx_engine_lib::CDataFrame* pFrame =
      aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID());
  // Only a refresh fits the settings to the dataset. After a mere change of dataset the
  // temperature limit, the minimum count and the choice to move periods carry over.
  if (bInRefresh && m_pSettings != nullptr && pFrame != nullptr) {
    m_pSettings->ConfigureForDataFrame(*pFrame);
  }
  FillAnemometerCombos();
  FillDirectionCombo();
  WriteControls();
  ReadControls();
  RunTest();
  FillDisplays();
  UpdateFilterColumns();
}

void CDlgAnalyzeInSituComparison::OnFilterSettingsChanged() {
  OnSettingsChanged();
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->setFocus();
  }
}

// Runs no test: the table, the scatter plots and the coverage are filled again from the last run's
// results and settings.
void CDlgAnalyzeInSituComparison::OnFormatChanged() {
  ReadControls();
  FillDisplays();
  LayoutControls();
}

// The common path after a user's change. The controls must be read first, since RunTest works from
// m_pSettings and not from the controls.
void CDlgAnalyzeInSituComparison::OnSettingsChanged() {
  const platform::CWaitCursor wait;
  ReadControls();
  LayoutControls();
  RunTest();
  FillDisplays();
}

// Both lists offer the same speed columns, and nothing here keeps the user from choosing one
// column in both. They are cleared before the dataset is looked up, so without a dataset they end
// up empty. The blockers keep listeners from seeing a half-filled list.
void CDlgAnalyzeInSituComparison::FillAnemometerCombos() {
  const QSignalBlocker blockPrimary(m_pcmbPrimary);
  const QSignalBlocker blockControl(m_pcmbControl);
  m_pcmbPrimary->clear();
  m_pcmbControl->clear();
  const aeolyx_engine_lib::CDataFrame* pFrame =
      aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID());
  if (pFrame != nullptr) {
    const std::vector<aeolyx_engine_lib::CDataColumn*> speeds = ColumnsOfType(*pFrame, EMeasurementType::HWS);
    m_pcmbPrimary->FillFromDataColumns(*pFrame, speeds);
    m_pcmbControl->FillFromDataColumns(*pFrame, speeds);
  }
}

void CDlgAnalyzeInSituComparison::FillDirectionCombo() {
  const QSignalBlocker block(m_pcmbDirection);
  m_pcmbDirection->clear();
  if (const aeolyx_engine_lib::CDataFrame* pFrame =
          aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID())) {
    m_pcmbDirection->FillFromDataColumns(*pFrame, ColumnsOfType(*pFrame, EMeasurementType::WD));
  }
}

// The opposite of ReadControls. The lists must already hold the dataset's columns, because this
// selects among entries and adds none.
void CDlgAnalyzeInSituComparison::WriteControls() {
  const QSignalBlocker blocks[] = {QSignalBlocker(m_pedtSectorFrom), QSignalBlocker(m_pedtSectorTo),
                                   QSignalBlocker(m_pedtTemperature), QSignalBlocker(m_pedtMinimumPoints),
                                   QSignalBlocker(m_pcmbPrimary), QSignalBlocker(m_pcmbControl),
                                   QSignalBlocker(m_pcmbDirection)};
  // Before the first refresh there is just a starting sector of 30 degrees across north, from 345
  // to 15; the other controls keep their state.
  if (m_pSettings == nullptr) {
    m_pedtSectorFrom->setText(QStringLiteral("345"));
    m_pedtSectorTo->setText(QStringLiteral("15"));
    return;
  }
  m_pedtSectorFrom->setText(NumberText(m_pSettings->m_fSectorStart));
  m_pedtSectorTo->setText(NumberText(m_pSettings->m_fSectorEnd));
  m_pcmbPrimary->SelectColumnKey(m_pWorkbook, m_pSettings->m_kPrimary);
  m_pcmbControl->SelectColumnKey(m_pWorkbook, m_pSettings->m_kControl);
  m_pcmbDirection->SelectColumnKey(m_pWorkbook, m_pSettings->m_kDirection);
  m_pedtTemperature->setText(NumberText(m_pSettings->m_ofMinimumTemperature.m_fValue));
  // The check boxes need no blocker: they are connected through clicked, which setChecked does not
  // emit.
  m_pchkTemperature->setChecked(m_pSettings->m_ofMinimumTemperature.m_bIsSet);
  m_pchkMovePeriods->setChecked(m_pSettings->m_bMovePeriods);
  m_pedtMinimumPoints->setText(QString::number(m_pSettings->m_nMinimumPointsPerBin));
}

// The filter panel goes first, because the criteria copied at the end of this method come from it.
// That step is done even while there are no settings.
void CDlgAnalyzeInSituComparison::ReadControls() {
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->UpdateData(true);
  }
  if (m_pSettings == nullptr) {
    return;
  }
  const auto number = [](const QLineEdit* pEdit) {
    return static_cast<float>(utilities::StringToDouble(pEdit->text().toStdString()));
  };
  // The sector is read before the anemometers are compared. The other way round, the old text in
  // the fields would overwrite a sector just derived from the booms.
  m_pSettings->m_fSectorStart = number(m_pedtSectorFrom);
  m_pSettings->m_fSectorEnd = number(m_pedtSectorTo);
  m_pSettings->m_idDataset = m_pcmbDatasets->GetSelectedDatasetID();
  const aeolyx_engine_lib::CDataFrame* pFrame = aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pSettings->m_idDataset);
  // Another anemometer brings its boom: the sector follows the booms.
  for (const auto& [pCombo, pKey] : {std::pair{m_pcmbPrimary, &m_pSettings->m_kPrimary},
                                     std::pair{m_pcmbControl, &m_pSettings->m_kControl}}) {
    const aeolyx_engine_lib::TriKey chosen = pCombo->GetSelectedColumnKey();
    // A sector typed by the user survives as long as both anemometers stay the same: 350 typed as
    // the start is kept through a change of filter and replaced when another control anemometer is
    // chosen. The new key is stored first, since SetSectorFromBooms is given the dataset but not
    // the key. If both keys change, the second call sees both new ones.
    if (!(chosen == *pKey)) {
      *pKey = chosen;
      if (pFrame != nullptr) {
        m_pSettings->SetSectorFromBooms(*pFrame);
      }
    }
  }
  m_pSettings->m_kDirection = m_pcmbDirection->GetSelectedColumnKey();
  // The number is stored even while the box is clear, so it is still there when the user ticks the
  // box again. The flag is set after the value, which gives the box the last word.
  m_pSettings->m_ofMinimumTemperature.SetValue(number(m_pedtTemperature));
  m_pSettings->m_ofMinimumTemperature.m_bIsSet = m_pchkTemperature->isChecked();
  // Text that is not a whole number, an empty field included, counts as 0.
  bool bReadable = false;
  const qulonglong nPoints = m_pedtMinimumPoints->text().trimmed().toULongLong(&bReadable);
  m_pSettings->m_nMinimumPointsPerBin = bReadable ? nPoints : 0;
  m_pSettings->m_bMovePeriods = m_pchkMovePeriods->isChecked();
  // The periods are set anew on every read from the current filter, so a shift made for an earlier
  // run does not add up with the next. Without criteria or a dataset the earlier filter and
  // periods stay.
  if (const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria(); pCriteria != nullptr && pFrame != nullptr) {
    m_pSettings->m_Filter = *pCriteria;
    m_pSettings->ResetPeriods(*pFrame, *pCriteria);
  }
}

// Tells the filter panel which columns are analysed, then has it refill its entries and states to
// match. It reads the lists and not the settings, so it can run before ReadControls, as it does
// when an anemometer is chosen.
void CDlgAnalyzeInSituComparison::UpdateFilterColumns() {
  if (m_upSubdlgFilterSettings == nullptr) {
    return;
  }
  m_upSubdlgFilterSettings->m_akAnalysedColumns = {m_pcmbControl->GetSelectedColumnKey(),
                                                   m_pcmbPrimary->GetSelectedColumnKey()};
  m_upSubdlgFilterSettings->RefillEntryCombo();
  m_upSubdlgFilterSettings->UpdateControlStates();
}

void CDlgAnalyzeInSituComparison::RunTest() {
  const platform::CWaitCursor wait;
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "AnalyzeInSituComparison", false, 50);
  m_nsInSitu.SetCallbackReceiver(pStatus);
  // The run gets its own copy of the settings. AdjustPeriods works on that copy before Compute
  // reads it, so periods moved there do not reach m_pSettings, while FillCoverage and
  // FillScatterPlots show those the test really used.
  if (m_pSettings != nullptr) {
    m_nsInSitu.m_pSettings =
        std::make_unique<aeolyx_engine_lib::CVizadivaSettingsInSituComparisonOfAnemometers>(*m_pSettings);
    m_nsInSitu.AdjustPeriods(*m_pWorkbook, *m_nsInSitu.m_pSettings);
    pStatus->SetStatusText("Performing test...", false);
    m_bTestRan = m_nsInSitu.m_Results.Compute(*m_pWorkbook, *m_nsInSitu.m_pSettings, pStatus);
  } else {
    // Without settings, the last run is wiped as well, so that the displays do not go on showing
    // its results.
    m_nsInSitu.m_pSettings.reset();
    m_nsInSitu.m_Results.Reset();
    m_bTestRan = false;
  }
  // m_nsInSitu outlives the status window, which is released at the end of this method, so it must
  // not keep it as its receiver.
  m_nsInSitu.SetCallbackReceiver(std::weak_ptr<callbacks::ICallbackReceiver>());
}

void CDlgAnalyzeInSituComparison::FillDisplays() {
  FillDiagram();
  FillCoverage();
  FillScatterPlots();
  auto upResults = std::make_unique<CGridFormatterInSituComparisonResults>(m_nsInSitu);
  m_pgridResults->DisplayFormatter(*upResults, false);
  // The formatter's widths are for a narrower font than the program's.
  m_pgridResults->FitShownColumns(*upResults);
  // The previous formatter is destroyed here, after the grid has been given the new one. The
  // member keeps the new one alive for as long as the grid shows it.
  m_upResults = std::move(upResults);
  UpdateResultText();
}

// Draws from m_pSettings, not from the run's copy. Both booms appear or neither does: if one of
// the two columns is missing, the list stays empty.
void CDlgAnalyzeInSituComparison::FillDiagram() {
  m_pDiagram->m_aBooms.clear();
  if (m_pSettings != nullptr) {
    const aeolyx_engine_lib::CDataColumn* pPrimary = m_pWorkbook->GetDataColumn(m_pSettings->m_kPrimary);
    const aeolyx_engine_lib::CDataColumn* pControl = m_pWorkbook->GetDataColumn(m_pSettings->m_kControl);
    if (pPrimary != nullptr && pControl != nullptr) {
      m_pDiagram->m_aBooms = {
          {pPrimary->GetLabel(false), pPrimary->GetSpy().GetLatestBoomOrientation(), platform::kBlack},
          {pControl->GetLabel(false), pControl->GetSpy().GetLatestBoomOrientation(), kControlBoomColor}};
    }
    // The second sector swaps the ends of the first, so the two close the circle: with 345 and 15,
    // the valid one goes from 345 to 15 and the invalid one from 15 to 345.
    m_pDiagram->m_aSectors = {{m_pSettings->m_fSectorStart, m_pSettings->m_fSectorEnd, m_pDiagram->m_crValid},
                              {m_pSettings->m_fSectorEnd, m_pSettings->m_fSectorStart, m_pDiagram->m_crInvalid}};
  }
  m_pDiagram->update();
}

void CDlgAnalyzeInSituComparison::FillCoverage() {
  for (plotting::CDataCoverage* pViewer : {m_pCoverageOverall, m_pCoverageTraining, m_pCoverageVerification}) {
    pViewer->RemoveAllRows();
  }
  const aeolyx_engine_lib::CDataFrame* pFrame =
      aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID());
  // The run's copy, because its periods are the ones the test used after AdjustPeriods.
  const aeolyx_engine_lib::CVizadivaSettingsInSituComparisonOfAnemometers* pRun = m_nsInSitu.m_pSettings.get();
  if (pFrame != nullptr && pRun != nullptr) {
    const std::vector<aeolyx_engine_lib::TriKey> keys = pRun->GetColumnKeys();
    const aeolyx_engine_lib::CFilterCriteria overall = pRun->GetDirectionCriteria();
    const std::vector<std::pair<aeolyx_engine_lib::TriKey, std::uint32_t>> colors =
        aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetColumnColors(keys, false);
    // Adds one row per column to a strip. Each chain is built for a single key, so a row shows
    // that column's own steps under the criteria. Colors belong to keys by position, hence the
    // check against the length of the list. A key without a column still gets its row, with an
    // empty label.
    const auto addRows = [&](plotting::CDataCoverage& viewer, const aeolyx_engine_lib::CFilterCriteria& criteria,
                             const aeolyx_engine_lib::CDateRange& range) {
      for (std::size_t n = 0; n < keys.size(); ++n) {
        const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(keys[n]);
        const platform::ColorRef color =
            pColumn != nullptr && n < colors.size() ? static_cast<platform::ColorRef>(colors[n].second)
                                                    : kUnknownColumnColor;
        viewer.AddRow(aeolyx_engine_lib::GetFilteredSegmentChainForKeys(*m_pWorkbook, {keys[n]}, criteria), range,
                      pColumn != nullptr ? pColumn->GetLabel(false) : std::string(), color, false);
      }
    };
    addRows(*m_pCoverageOverall, overall, overall.GetDateRange(*pFrame));
    // A period that is not valid adds no row to the overall strip and leaves its own strip empty.
    if (pRun->m_TrainingPeriod.IsValid()) {
      m_pCoverageOverall->AddRangeRow(pRun->m_TrainingPeriod, "Training period", kTrainingColor);
      addRows(*m_pCoverageTraining, pRun->GetTrainingCriteria(*pFrame), pRun->m_TrainingPeriod);
    }
    if (pRun->m_VerificationPeriod.IsValid()) {
      m_pCoverageOverall->AddRangeRow(pRun->m_VerificationPeriod, "Verification period", kVerificationColor);
      addRows(*m_pCoverageVerification, pRun->GetVerificationCriteria(*pFrame), pRun->m_VerificationPeriod);
    }
  }
  for (plotting::CDataCoverage* pViewer : {m_pCoverageOverall, m_pCoverageTraining, m_pCoverageVerification}) {
    pViewer->update();
  }
}

// Leaves the vectors and the legend empty when no regression was made; FillScatterPlots takes
// empty vectors as the sign to draw no line.
void CDlgAnalyzeInSituComparison::BuildFitLine() {
  m_afFitLineX.clear();
  m_afFitLineY.clear();
  m_sFitLineLegend.clear();
  const aeolyx_engine_lib::CRegressionResultsLLS& line = m_nsInSitu.m_Results.m_Regression;
  if (!line.GetOutcome().IsMade()) {
    return;
  }
  const float a = line.m_fSlope;
  const float b = line.m_fIntercept;
  // A line below the origin starts where it crosses zero.
  const float x0 = b < 0.0f && a > 0.0f ? -b / a : 0.0f;
  // Two points are enough for a straight line. Slope 1.05 and intercept -0.21 start it at 0.2,
  // where the speed is 0; intercept 0.3 starts it at 0 with the value 0.3. A slope of 0 or less
  // also starts at 0, which avoids a division by zero and a start left of the axis.
  m_afFitLineX = {x0, kFitLineEnd};
  for (const float x : m_afFitLineX) {
    m_afFitLineY.push_back(a * x + b);
  }
  m_sFitLineLegend = line.GetEquationText(true, 3);
}

std::string CDlgAnalyzeInSituComparison::FormatPeriodText(const aeolyx_engine_lib::CDateRange& period) {
  const double days = static_cast<double>(period.GetEnd().GetTicks() - period.GetStart().GetTicks()) / static_cast<double>(aeolyx_engine_lib::kTicksPerDay);
  // Aims at three significant digits: an order of magnitude of 2, as for 365 days, allows no
  // decimals, and one of 1, as for 45.5 days, allows one. The count is held between 0 and 12 for
  // very long and very short periods.
  const int nMost = std::min(12, std::max(0, 2 - utilities::GetOrderOfMagnitude(days)));
  std::string count = utilities::DoubleToString(days, 0, static_cast<int>(utilities::GetDecimalPlacesNeeded(
                                                             days, static_cast<unsigned>(nMost))));
  utilities::InsertDigitGrouping(count);
  // Chooses "day" or "days" with a relative tolerance of 1e-4: 1.00005 days still counts as one,
  // 1.001 does not. The test for zero guards the division, and an empty period reads "0 days".
  const bool bOne = days != 0.0 && std::abs((days - 1.0) / days) <= 1e-4;
  return aeolyx_engine_lib::GetUserPreferences().FormatTimeSpan(period.GetStart(), period.GetEnd().m_tp, true, false,
                                                                false) +
         " (" + count + " day" + (bOne ? "" : "s") + ")";
}

// The training plot sets primary speed against control speed, with the fitted line over the
// markers. The verification plot sets the estimated primary speed against the measured one, so a
// perfect estimate would lie where both axes agree.
void CDlgAnalyzeInSituComparison::FillScatterPlots() {
  BuildFitLine();
  const aeolyx_engine_lib::CVizadivaSettingsInSituComparisonOfAnemometers* pRun = m_nsInSitu.m_pSettings.get();
  const aeolyx_engine_lib::CVizadivaInSituComparisonOfAnemometers::CInSituData& results = m_nsInSitu.m_Results;
  // Writes the default axis texts and the title. It is called after ApplySettingsGroup, so the
  // title with the new period is the last one set.
  const auto setUp = [](plotting::MPlotCurvilinear& plot, const std::string& title, const char* szX,
                        const char* szY) {
    plotting::MPlotRectangularSettings& texts = plot.GetRectangularSettings();
    texts.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = szX;
    texts.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = kSpeedUnits;
    texts.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = szY;
    texts.m_astrDefaultTexts[plotting::TEXT_Y_UNITS] = kSpeedUnits;
    plot.SetTitle(title);
  };
  plotting::MPlotCurvilinear& training = *m_pplotTraining;
  // The plot's settings are taken before its series go and applied again once the new series are
  // in, so a new run does not lose them. The verification plot below does the same.
  const plotting::CSettingsGroupMPlotCurvilinear keptTraining = training.GetSettingsGroup();
  training.RemoveAllSeries();
  training.AddXYSeries(results.m_afTrainingControl, results.m_afTrainingPrimary, kTrainingColor, "Training data",
                       kSpeedUnits, true, plotting::STYLE_MARKERS, false);
  if (!m_afFitLineX.empty()) {
    training.AddXYSeries(m_afFitLineX, m_afFitLineY, platform::kBlack, m_sFitLineLegend, kSpeedUnits, true,
                         plotting::STYLE_LINE, false);
  }
  training.ApplySettingsGroup(keptTraining, true, false);
  setUp(training, "Training Period " + (pRun != nullptr ? FormatPeriodText(pRun->m_TrainingPeriod) : std::string()),
        "Control Speed", "Primary Speed");
  training.Refresh();
  training.update();

  plotting::MPlotCurvilinear& verification = *m_pplotVerification;
  const plotting::CSettingsGroupMPlotCurvilinear keptVerification = verification.GetSettingsGroup();
  verification.RemoveAllSeries();
  verification.AddXYSeries(results.m_afVerificationPrimary, results.m_afVerificationEstimate, kVerificationColor,
                           "Estimated Primary Speed", kSpeedUnits, true, plotting::STYLE_MARKERS, false);
  verification.ApplySettingsGroup(keptVerification, true, false);
  setUp(verification,
        "Verification Period " + (pRun != nullptr ? FormatPeriodText(pRun->m_VerificationPeriod) : std::string()),
        "Measured Primary Speed", "Estimated Primary Speed");
  verification.Refresh();
  verification.update();
}

void CDlgAnalyzeInSituComparison::UpdateResultText() {
  // The text must be set before LayoutControls, which measures it to find the height of the
  // warning line and, from that, the place of the grid and the plots.
  m_pWarningText->setText(QString::fromStdString(m_bTestRan ? m_nsInSitu.GetWarningsText() : "<no results>"));
  LayoutControls();
  // A test that ran without warnings shows neither icon nor text. One that did not run hides them
  // too, along with the grid, while the plots stay visible.
  const bool bWarnings = m_bTestRan && !m_nsInSitu.m_Results.m_aiWarnings.empty();
  m_pWarningIcon->setVisible(bWarnings);
  m_pWarningText->setVisible(bWarnings);
  m_pplotTraining->show();
  m_pplotVerification->show();
  m_pgridResults->setVisible(m_bTestRan);
  const bool bTemperature =
      HasTemperature(aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID()));
  const bool bSettings = m_pSettings != nullptr;
  // The field needs a dataset with a temperature column and a ticked box; the box itself and the
  // units need just the column. The tick is taken from the settings, so ReadControls must have run
  // after a click.
  m_pedtTemperature->setEnabled(bSettings && m_pSettings->m_ofMinimumTemperature.m_bIsSet && bTemperature);
  m_pchkTemperature->setEnabled(bSettings && bTemperature);
  m_pTemperatureUnits->setEnabled(bSettings && bTemperature);
}

}  // namespace ui
