/*
 * Builds the window that sets an extrapolated time series against an expected one and keeps its
 * controls in step with each other. The constructor creates and connects the controls, and
 * OnInitDialog fills the lists, sets the first choices and brings the window to its starting
 * state. After that a user's choice takes one path: ReadControls copies the controls into members,
 * Refresh rebuilds the sets of time steps, and UpdateControlStates enables and shows controls from
 * those members. The order matters, because the last step looks at the members and not at the
 * controls. The flag m_bTestDataLoaded stands above the other conditions: while it is false, the
 * choices for comparison and display stay disabled.
 */
#include "ui/revise/dlg_revise_vertical_extrapolation_testing.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/wait_cursor.h"
#include "plotting/plot_polar_rose.h"
#include "plotting/triple_time_series_plot.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/control_ids.h"
#include "widgets/program_icons.h"
#include "widgets/utilities/ui_utilities.h"
#include "grids/grid_formatted_data.h"

namespace ui {
namespace {

// The upper limit given to both sector lists, so they offer the same choices.
constexpr int kMostSectors = 36;

}  // namespace

// Only builds and connects; the lists stay empty until OnInitDialog. The controls are children of
// the window, so Qt owns them.
CDlgReviseVerticalExtrapolationTest::CDlgReviseVerticalExtrapolationTest(
    aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CModSettingsVerticalExtrapolation& settings,
    QWidget* pParent)
    : CHTMLHelpDialog(IDD_REVISE_VERTICAL_EXTRAPOLATION_TEST, pParent), m_workbook(workbook), m_settings(settings) {
  setWindowTitle("Extrapolation Test Results");
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setSizeGripEnabled(true);
  // Gives every label a control ID, so it can be found by number like the other controls.
  const auto label = [this](int nID, const char* szText) {
    auto* pLabel = new QLabel(QString::fromUtf8(szText), this);
    SetControlID(*pLabel, nID);
    return pLabel;
  };
  auto* pMain = new QVBoxLayout(this);
  pMain->setContentsMargins(4, 4, 4, 4);
  // Column 0 holds the row captions, 1 the files, 2 the browse button and 3 the sensor lists; row
  // 0 holds the headings.
  auto* pSeries = new QGridLayout;
  pMain->addLayout(pSeries);
  pSeries->addWidget(label(6790, "Dataset"), 0, 1);
  pSeries->addWidget(label(3462, "Speed Sensor"), 0, 3);
  pSeries->addWidget(label(6792, "Extrapolated time series:"), 1, 0);
  pSeries->addWidget(label(4176, "<Extrapolated filename>"), 1, 1);
  m_pExtrapolatedSensor = new CComboBoxOfIntegers(this);
  SetControlID(*m_pExtrapolatedSensor, IDC_VE_TEST_EXTRAPOLATED_SENSOR);
  pSeries->addWidget(m_pExtrapolatedSensor, 1, 3);
  pSeries->addWidget(label(6388, "Expected time series:"), 2, 0);
  pSeries->addWidget(label(4138, "<Browse for .aeolyx file>"), 2, 1);
  pSeries->addWidget(MakeButton(this, IDC_VE_TEST_BROWSE, "..."), 2, 2);
  m_pExpectedSensor = new CComboBoxOfIntegers(this);
  SetControlID(*m_pExpectedSensor, IDC_VE_TEST_EXPECTED_SENSOR);
  pSeries->addWidget(m_pExpectedSensor, 2, 3);

  m_pScale = new QCheckBox("Scale expected dataset speeds to match extrapolated dataset", this);
  SetControlID(*m_pScale, IDC_VE_TEST_SCALE);
  pMain->addWidget(m_pScale);
  auto* pMatch = new QHBoxLayout;
  m_pMatchLabel = label(IDC_VE_TEST_MATCH_LABEL, "Match speeds to");
  m_pMatch = new CComboBoxOfIntegers(this);
  SetControlID(*m_pMatch, IDC_VE_TEST_MATCH);
  m_pMatchHeight = label(IDC_VE_TEST_MATCH_HEIGHT, "at 60m");
  m_pOverall = new QRadioButton("overall", this);
  SetControlID(*m_pOverall, IDC_VE_TEST_OVERALL);
  m_pByMonth = new QRadioButton("by month", this);
  SetControlID(*m_pByMonth, IDC_VE_TEST_BY_MONTH);
  m_pByDirection = new QRadioButton("by direction", this);
  SetControlID(*m_pByDirection, IDC_VE_TEST_BY_DIRECTION);
  m_pMatchSectorsLabel = label(IDC_VE_TEST_MATCH_SECTORS_LABEL, "Sectors");
  m_pMatchSectors = new CComboBoxOfSectors(this);
  SetControlID(*m_pMatchSectors, IDC_VE_TEST_MATCH_SECTORS);
  // The list type is spelled out because the pointers are of different classes, from which no
  // common type can be deduced.
  for (QWidget* pWidget : std::initializer_list<QWidget*>{m_pMatchLabel, m_pMatch, m_pMatchHeight, m_pOverall,
                                                          m_pByMonth, m_pByDirection, m_pMatchSectorsLabel,
                                                          m_pMatchSectors}) {
    pMatch->addWidget(pWidget);
  }
  pMatch->addStretch(1);
  pMain->addLayout(pMatch);
  // Radio buttons with the same parent exclude each other in Qt. Without separate groups, choosing
  // "by month" would also clear the graph or table choice. The IDs equal the values that
  // ReadControls gives m_nMatchMode.
  auto* pMatchModes = new QButtonGroup(this);
  pMatchModes->addButton(m_pOverall, 0);
  pMatchModes->addButton(m_pByMonth, 1);
  pMatchModes->addButton(m_pByDirection, 2);

  auto* pDisplay = new QHBoxLayout;
  m_pDisplayLabel = label(IDC_VE_TEST_DISPLAY_LABEL, "Display");
  m_pDisplay = new CComboBoxOfIntegers(this);
  SetControlID(*m_pDisplay, IDC_VE_TEST_DISPLAY);
  m_pVersusLabel = label(IDC_VE_TEST_VERSUS_LABEL, "Versus");
  m_pVersus = new CComboBoxOfIntegers(this);
  SetControlID(*m_pVersus, IDC_VE_TEST_VERSUS);
  m_pSectorsLabel = label(IDC_VE_TEST_SECTORS_LABEL, "Sectors");
  m_pSectors = new CComboBoxOfSectors(this);
  SetControlID(*m_pSectors, IDC_VE_TEST_SECTORS);
  m_pFormatLabel = label(IDC_VE_TEST_FORMAT_LABEL, "Format");
  m_pGraph = new QRadioButton("G", this);
  SetControlID(*m_pGraph, IDC_VE_TEST_GRAPH);
  m_pTable = new QRadioButton("T", this);
  SetControlID(*m_pTable, IDC_VE_TEST_TABLE);
  // The IDs equal the values of m_nFormat, which the handler below relies on when it compares
  // them.
  auto* pFormats = new QButtonGroup(this);
  pFormats->addButton(m_pGraph, 0);
  pFormats->addButton(m_pTable, 1);
  for (QWidget* pWidget : std::initializer_list<QWidget*>{m_pDisplayLabel, m_pDisplay, m_pVersusLabel, m_pVersus,
                                                          m_pSectorsLabel, m_pSectors, m_pFormatLabel, m_pGraph,
                                                          m_pTable}) {
    pDisplay->addWidget(pWidget);
  }
  pDisplay->addStretch(1);
  pMain->addLayout(pDisplay);

  auto* pArea = new QHBoxLayout;
  m_pPlot = new plotting::CTripleTimeSeriesPlot(this);
  SetControlID(*m_pPlot, IDC_VE_TEST_PLOT);
  m_pRose = new plotting::MPlotRose(this);
  SetControlID(*m_pRose, IDC_VE_TEST_ROSE);
  m_pSummary = new CGridFormattedData(this);
  SetControlID(*m_pSummary, IDC_VE_TEST_SUMMARY);
  for (QWidget* pWidget : std::initializer_list<QWidget*>{m_pPlot, m_pRose, m_pSummary}) {
    pArea->addWidget(pWidget, 1);
    // Hidden explicitly, so that showing the window does not bring these up with it;
    // UpdateControlStates decides about the rose and the summary later.
    pWidget->hide();
  }
  pMain->addLayout(pArea, 1);
  m_pDebug = label(IDC_VE_TEST_DEBUG, "Debuggy stuff");
  m_pDebug->hide();
  pMain->addWidget(m_pDebug);

  auto* pButtons = new QHBoxLayout;
  pButtons->addWidget(MakeButton(this, IDHELP, "Help"));
  pButtons->addStretch(1);
  QPushButton* pClose = MakeButton(this, IDCANCEL, "Close");
  pButtons->addWidget(pClose);
  pMain->addLayout(pButtons);
  connect(pClose, &QPushButton::clicked, this, [this] { reject(); });

  // The clicked signal comes from the user and not from setChecked, so setting a state in code
  // does not start a refresh.
  connect(m_pScale, &QCheckBox::clicked, this, [this] {
    ReadControls();
    Refresh();
    UpdateControlStates();
  });
  connect(pMatchModes, &QButtonGroup::idClicked, this, [this] {
    ReadControls();
    Refresh();
    UpdateControlStates();
  });
  connect(pFormats, &QButtonGroup::idClicked, this, [this](int nFormat) {
    // A click on the format already chosen is also reported. m_nFormat still holds the old value
    // here, since ReadControls has not run yet, so clicking the graph button while it is 0 does no
    // work.
    if (nFormat != m_nFormat) {
      ReadControls();
      Refresh();
      UpdateControlStates();
    }
  });
  for (QComboBox* pCombo : std::initializer_list<QComboBox*>{m_pDisplay, m_pVersus, m_pMatch, m_pExpectedSensor,
                                                             m_pExtrapolatedSensor, m_pSectors, m_pMatchSectors}) {
    // Sent for a user's choice only, so the selections made in OnInitDialog do not come through
    // here. The combo box is captured by value because the loop variable is gone when the handler
    // runs.
    connect(pCombo, QOverload<int>::of(&QComboBox::activated), this, [this, pCombo] {
      ReadControls();
      Refresh();
      UpdateControlStates();
      // Comes last, since disabling or hiding controls can move the focus.
      pCombo->setFocus();
    });
  }
  // Twips are 1/1440 inch: at 96 dpi, 15 to the pixel, this is 600 by 400 pixels.
  setMinimumSize(utilities::TwipsToPixelsX(9000), utilities::TwipsToPixelsY(6000));
}

CDlgReviseVerticalExtrapolationTest::~CDlgReviseVerticalExtrapolationTest() = default;

// The choices made here in code trigger none of the handlers, so Refresh and UpdateControlStates
// are called directly. ReadControls is not called, so the members' starting values have to agree
// with these choices, all of which read as 0.
bool CDlgReviseVerticalExtrapolationTest::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  m_pSummary->CreateGrid();
  m_pGraph->setIcon(QIcon(LoadProgramIcon(IDI_FORMAT_GRAPHICAL)));
  m_pTable->setIcon(QIcon(LoadProgramIcon(IDI_FORMAT_TABULAR)));
  {
    // The braces limit the wait cursor to filling the lists; Refresh sets its own.
    const platform::CWaitCursor wait;
    m_pDisplay->ReplaceItems({{"extrapolated & expected speeds", 0}});
    m_pDisplay->setCurrentIndex(0);
    // The numbers end up in m_nVersus, and 0 is the value for which UpdateControlStates offers the
    // sectors.
    m_pVersus->ReplaceItems({{"direction", 0}, {"month", 1}, {"hour of day", 2}});
    m_pVersus->setCurrentIndex(0);
    m_pSectors->Fill(kMostSectors, false);
    m_pMatchSectors->Fill(kMostSectors, false);
  }
  m_pExtrapolatedSensor->clear();
  m_pOverall->setChecked(true);
  m_pGraph->setChecked(true);
  Refresh();
  UpdateControlStates();
  return false;
}

// A list without a selection counts as 0, its first entry, and value is used only when the call
// reports a selection. If neither "by direction" nor "by month" is checked, the mode is 0,
// overall.
void CDlgReviseVerticalExtrapolationTest::ReadControls() {
  std::int64_t value = 0;
  m_nDisplay = m_pDisplay->GetSelectedItemData(value) ? static_cast<int>(value) : 0;
  m_nVersus = m_pVersus->GetSelectedItemData(value) ? static_cast<int>(value) : 0;
  m_nFormat = m_pTable->isChecked() ? 1 : 0;
  m_nMatchMode = m_pByDirection->isChecked() ? 2 : m_pByMonth->isChecked() ? 1 : 0;
  m_bScale = m_pScale->isChecked();
}

void CDlgReviseVerticalExtrapolationTest::Refresh() {
  const platform::CWaitCursor wait;
  // Both sets are emptied before the intersection is taken; otherwise the common steps would still
  // hold those of the earlier state.
  m_extrapolatedSteps.Clear();
  m_expectedSteps.Clear();
  m_commonSteps.AssignIntersection(m_extrapolatedSteps, m_expectedSteps);
  // The displays are built only from loaded test data, and none are.
}

// The conditions build on each other. With data loaded, scaling on and mode 1, the match controls
// are enabled but their sector list is not, as it needs mode 2. Without scaling, the mode makes no
// difference.
void CDlgReviseVerticalExtrapolationTest::UpdateControlStates() {
  const bool bLoaded = m_bTestDataLoaded;
  for (QWidget* pWidget : std::initializer_list<QWidget*>{m_pExpectedSensor, m_pDisplayLabel, m_pDisplay,
                                                          m_pVersusLabel, m_pVersus, m_pFormatLabel, m_pGraph,
                                                          m_pTable, m_pScale}) {
    pWidget->setEnabled(bLoaded);
  }
  const bool bMatch = bLoaded && m_bScale;
  for (QWidget* pWidget : std::initializer_list<QWidget*>{m_pMatchLabel, m_pMatch, m_pMatchHeight, m_pOverall,
                                                          m_pByMonth, m_pByDirection}) {
    pWidget->setEnabled(bMatch);
  }
  m_pMatchSectorsLabel->setEnabled(bMatch && m_nMatchMode == 2);
  m_pMatchSectors->setEnabled(bMatch && m_nMatchMode == 2);
  const bool bDirection = bLoaded && m_nVersus == 0;
  m_pSectorsLabel->setEnabled(bDirection);
  m_pSectors->setEnabled(bDirection);
  // These sector controls disappear when they do not apply, whereas those for matching are only
  // disabled.
  m_pSectorsLabel->setVisible(bDirection);
  m_pSectors->setVisible(bDirection);
  // At most one of the two shows, as they need different formats: 0 with direction gives the rose,
  // 1 gives the summary whatever the comparison.
  m_pRose->setVisible(bDirection && m_nFormat == 0);
  m_pSummary->setVisible(bLoaded && m_nFormat == 1);
  m_pMatchHeight->clear();
  m_pDebug->clear();
}

}  // namespace ui
