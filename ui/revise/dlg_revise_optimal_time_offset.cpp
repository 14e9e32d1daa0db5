/*
 * Correlates a reference dataset with the workbook's other datasets over a range of time shifts
 * and lets the user choose a shift for each. RefreshForDataset runs the calculation in m_unit and
 * then builds m_aRows, which holds the recommended and the chosen offset of each dataset. The
 * combo list, the plot and the buttons work from these rows, whose order must match
 * m_unit.m_aDatasets and the rows of the combo list. UpdateData carries choices between the combos
 * and the rows, and UpdateControls then decides what is enabled: OK needs at least one offset
 * other than zero.
 */
#include "ui/revise/dlg_revise_optimal_time_offset.h"

#include <QBoxLayout>
#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/analysis/statistics/correlation/cross_correlation_versus_lag.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/optimal_time_offsets_table.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "widgets/control_ids.h"
#include "widgets/status/popup_status.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaCrossCorrelationVersusLag;

// The lowest byte is red, as ShiftLightness unpacks it, so this is red 255, green 255, blue 179: a
// pale yellow.
constexpr platform::ColorRef kRecommendedCells = 0xB3FFFF;
// An offset axis this many hours wide or wider is ticked by days.
constexpr float kDayTicksFromHours = 48.0f;

// The row's colour with its lightness moved, kept inside 0 to 255.
platform::ColorRef ShiftLightness(platform::ColorRef color, int delta) {
  QColor shown(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
               static_cast<int>((color >> 16) & 0xFF));
  int h = 0;
  int s = 0;
  int l = 0;
  shown.getHsl(&h, &s, &l);
  // Hue and saturation stay as they were, so the three curves of a dataset remain recognisable as
  // a family. The clamp matters because Qt rejects values outside the range: a lightness of 230
  // moved by 40 becomes 255, not 270.
  shown.setHsl(h, s, std::clamp(l + delta, 0, 255));
  return platform::MakeColorRef(shown.red(), shown.green(), shown.blue());
}

// The results in the order that decides the time step: speed, direction,
// temperature.
std::vector<const CVizadivaCrossCorrelationVersusLag*> ResultsOf(const aeolyx_engine_lib::SOptimalTimeOffsetEntry& e) {
  // The pointers still belong to the entry and are valid only as long as it is. Any of them may be
  // null, and the place is kept in that case, because DrawPlot matches results to curves by
  // position.
  return {e.m_pSpeed.get(), e.m_pDirection.get(), e.m_pTemperature.get()};
}

}  // namespace

void ScaleOffsetAxis(plotting::MPlotCurvilinear& plot) {
  plotting::MPlotAxis& axis = plot.GetRectangularSettings().xAxis;
  // Fixed ticks from an earlier call are switched off first, so that the limits read below come
  // from an axis scaled to the present data. A span from -24 to 24 hours is 48 wide and gets day
  // ticks; -12 to 12 keeps the automatic ones.
  axis.fixedInterval = false;
  plot.Refresh();
  if (plot.GetXMax() - plot.GetXMin() >= kDayTicksFromHours) {
    // Offsets of days read best at whole days with quarter-day marks.
    axis.fixedInterval = true;
    axis.majorInterval = 24.0f;
    axis.minorInterval = 6.0f;
    plot.Refresh();
  }
}

std::string GetOffsetText(std::int64_t offsetMicroseconds) {
  // Zero divides evenly by every unit, so without this exit it would come out as "0d back".
  if (offsetMicroseconds == 0) {
    return "<no change>";
  }
  const std::int64_t magnitude = std::llabs(offsetMicroseconds);
  struct SUnit {
    std::int64_t microseconds;
    const char* szName;
  };
  // Largest unit first, since the loop stops at the first one that divides evenly. 90 minutes is
  // no whole number of days or hours and gives "90min ahead"; minus 24 hours gives "1d back". What
  // is not even a whole second stays in microseconds.
  const SUnit units[] = {{aeolyx_engine_lib::kMicrosecondsPerDay, "d"},
                         {aeolyx_engine_lib::kMicrosecondsPerHour, "hr"},
                         {aeolyx_engine_lib::kMicrosecondsPerMinute, "min"},
                         {aeolyx_engine_lib::kMicrosecondsPerSecond, "sec"}};
  std::string text = std::to_string(magnitude) + "us";
  for (const SUnit& unit : units) {
    if (magnitude % unit.microseconds == 0) {
      text = std::to_string(magnitude / unit.microseconds) + unit.szName;
      break;
    }
  }
  return text + (offsetMicroseconds > 0 ? " ahead" : " back");
}

CDlgReviseOptimalTimeOffset::CDlgReviseOptimalTimeOffset(aeolyx_engine_lib::CWorkbook* pWorkbook)
    : CDlgRevise(pWorkbook, IDD_REVISE_OPTIMAL_TIME_OFFSET, nullptr) {
  setWindowTitle("Optimal Time Offset");
  auto* pLayout = new QVBoxLayout(this);
  AddDatasetRow(*pLayout);
  m_pDatasetLabel->setText("Compare to");
  m_pGrid = new CGridFormattedData(this);
  SetControlID(*m_pGrid, IDC_OFFSET_GRID);
  m_pGrid->setMinimumHeight(100);
  pLayout->addWidget(m_pGrid, 1);
  auto* pLower = new QHBoxLayout;
  m_pPlot = new plotting::MPlotCurvilinearWithLegend(this);
  m_pPlot->Create(this, {0, 0, 400, 260});
  SetControlID(*m_pPlot, IDC_OFFSET_PLOT);
  m_pPlot->setMinimumSize(400, 260);
  pLower->addWidget(m_pPlot, 1);
  auto* pChoices = new QVBoxLayout;
  m_pSetAllNone = MakeButton(this, IDC_OFFSET_SET_ALL_NONE, "Set All to No Time Shift");
  m_pSetAllRecommended = MakeButton(this, IDC_OFFSET_SET_ALL_RECOMMENDED, "Set All to Recommended Time Shift");
  pChoices->addWidget(m_pSetAllNone);
  pChoices->addWidget(m_pSetAllRecommended);
  m_pComboList = new CComboBoxList(this);
  SetControlID(*m_pComboList, IDC_OFFSET_COMBO_LIST);
  // The list reports a new choice through this pointer, which leads to OnComboBoxListSelChange.
  m_pComboList->m_pCallback = this;
  m_pComboList->setFixedWidth(257);
  pChoices->addWidget(m_pComboList, 1);
  pLower->addLayout(pChoices);
  pLayout->addLayout(pLower, 2);
  auto* pStatus = new QHBoxLayout;
  m_pStatusIcon = new QLabel(this);
  m_pStatusIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  SetControlID(*m_pStatusIcon, IDC_OFFSET_STATUS_ICON);
  m_pStatusText = new QLabel(this);
  SetControlID(*m_pStatusText, IDC_OFFSET_STATUS_TEXT);
  pStatus->addWidget(m_pStatusIcon);
  pStatus->addWidget(m_pStatusText, 1);
  pLayout->addLayout(pStatus);
  AddReviseButtons(*pLayout);
  connect(m_pSetAllNone, &QPushButton::clicked, this, [this] { SetAll(false); });
  connect(m_pSetAllRecommended, &QPushButton::clicked, this, [this] { SetAll(true); });
}

CDlgReviseOptimalTimeOffset::~CDlgReviseOptimalTimeOffset() = default;

bool CDlgReviseOptimalTimeOffset::OnInitDialog() {
  CDlgRevise::OnInitDialog();
  // The grid must be created before RefreshForDataset fills it. UpdateControls runs in between
  // while there are no rows yet, which keeps the empty grid and plot hidden during the
  // calculation.
  m_pGrid->CreateGrid();
  UpdateControls();
  RefreshForDataset();
  // Cleared only after the first fill, so that selection changes reported while the combos are
  // being set up are not taken for the user's choices.
  m_bInitialising = false;
  return false;
}

void CDlgReviseOptimalTimeOffset::RefreshForDataset() {
  if (m_pWorkbook == nullptr) {
    return;
  }
  const platform::CWaitCursor wait;
  const std::shared_ptr<CDlgPopUpStatus> pPopUp = CDlgPopUpStatus::Create(this, "OptimalTimeOffset", false, 50);
  m_unit.SetCallbackReceiver(pPopUp);
  m_unit.Generate(*m_pWorkbook, m_strDatasetID, m_pWorkbook->GetDatasetIDs(true));
  // m_unit is a member and outlives the pop-up, so it lets go of the receiver as soon as the
  // calculation is done.
  m_unit.SetCallbackReceiver({});
  // The rows come first: DrawPlot takes colours and labels from them, and UpdateData(false) needs
  // the combos to be filled.
  FillComboList();
  FillGrid();
  DrawPlot();
  UpdateData(false);
  UpdateControls();
}

void CDlgReviseOptimalTimeOffset::FillComboList() {
  m_aRows.clear();
  for (std::size_t n = 0; n < m_unit.m_aDatasets.size(); ++n) {
    const aeolyx_engine_lib::SOptimalTimeOffsetEntry& entry = m_unit.m_aDatasets[n];
    SOptimalOffsetRow& row = m_aRows.emplace_back();
    row.m_sDatasetID = entry.m_sDatasetID;
    row.m_sLabel = entry.m_sNickname;
    row.m_crColor = static_cast<std::uint32_t>(entry.m_iColor);
    row.m_iRecommendedOffset = m_unit.GetOptimalOffset(n);
    // Each refresh starts from the recommendation, so earlier choices are dropped when the
    // reference dataset changes.
    row.m_iChosenOffset = row.m_iRecommendedOffset;
    // The first result that exists supplies the time step and the list of offsets, and later ones
    // are not consulted. With no result at all the list stays empty, and the combo then offers
    // "<no change>" alone.
    for (const CVizadivaCrossCorrelationVersusLag* pResults : ResultsOf(entry)) {
      if (pResults != nullptr) {
        row.m_iTimeStep = pResults->m_nTimeStepMicroseconds;
        row.m_aiOffsets = pResults->GetLagsInMicroseconds();
        break;
      }
    }
  }
  m_pComboList->SetRowCount(static_cast<int>(m_aRows.size()));
  for (int n = 0; n < static_cast<int>(m_aRows.size()); ++n) {
    const SOptimalOffsetRow& row = m_aRows[static_cast<std::size_t>(n)];
    const std::vector<std::int64_t> offsets = row.m_aiOffsets.empty() ? std::vector<std::int64_t>{0} : row.m_aiOffsets;
    // The item data is the offset's place in the row's list: offsets in
    // microseconds do not fit the list's numbers.
    std::vector<std::pair<std::string, int>> entries;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
      // A day is 86,400,000,000 microseconds, against a limit of 2,147,483,647 for a 32-bit int.
      // UpdateData turns the place back into an offset.
      entries.emplace_back(GetOffsetText(offsets[i]), static_cast<int>(i));
    }
    m_pComboList->SetRow(n, row.m_sLabel, entries);
  }
}

void CDlgReviseOptimalTimeOffset::FillGrid() {
  CGridFormatterOptimalTimeOffsets formatter(m_unit);
  formatter.m_crRecommended = kRecommendedCells;
  formatter.m_sReferenceName = QString::fromStdString(m_unit.m_Reference.m_sNickname);
  m_pGrid->DisplayFormatter(formatter, false);
  m_pGrid->FitShownColumns(formatter);
}

void CDlgReviseOptimalTimeOffset::DrawPlot() {
  plotting::MPlotCurvilinear& plot = m_pPlot->GetCurvilinearPlot();
  plot.RemoveAllSeries();
  plot.SetAutoAxisTitles(false);
  plot.SetTitle("Correlation with '" + m_unit.m_Reference.m_sNickname + "'");
  plotting::MPlotRectangularSettings& texts = plot.GetRectangularSettings();
  texts.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Offset of Candidate Dataset";
  texts.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = "hr";
  texts.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Pearson Coefficient Squared (R2)";
  for (std::size_t n = 0; n < m_unit.m_aDatasets.size() && n < m_aRows.size(); ++n) {
    const aeolyx_engine_lib::SOptimalTimeOffsetEntry& entry = m_unit.m_aDatasets[n];
    const platform::ColorRef color = m_aRows[n].m_crColor;
    // Same order as ResultsOf, because one index runs through both. Direction is drawn lighter and
    // temperature darker than speed.
    const std::pair<const char*, platform::ColorRef> curves[] = {
        {"Spd ", color}, {"Dir ", ShiftLightness(color, 40)}, {"Temp ", ShiftLightness(color, -40)}};
    const std::vector<const CVizadivaCrossCorrelationVersusLag*> results = ResultsOf(entry);
    for (std::size_t k = 0; k < results.size(); ++k) {
      // A missing result still adds a series, an empty one, so each dataset has its three series
      // whatever could be calculated.
      const std::vector<float> x = results[k] != nullptr ? results[k]->GetLagsInHours() : std::vector<float>{};
      const std::vector<float> y = results[k] != nullptr ? results[k]->GetRSquaredValues() : std::vector<float>{};
      plot.AddXYSeries(x, y, curves[k].second, curves[k].first + m_aRows[n].m_sLabel, "", true, plotting::STYLE_LINE,
                       false);
    }
  }
  // The axis is scaled after the last series is added, since the choice of ticks depends on the
  // full width of the data.
  ScaleOffsetAxis(plot);
  m_pPlot->CreateLegendButtons();
  m_pPlot->RecalcLayout();
  m_pPlot->update();
}

void CDlgReviseOptimalTimeOffset::UpdateData(bool bSave) {
  // While the rows are being rebuilt their number can differ from the list's; nothing is copied
  // then, as a choice could land on the wrong dataset.
  if (m_pComboList->GetRowCount() != static_cast<int>(m_aRows.size())) {
    return;
  }
  for (int n = 0; n < static_cast<int>(m_aRows.size()); ++n) {
    SOptimalOffsetRow& row = m_aRows[static_cast<std::size_t>(n)];
    const std::vector<std::int64_t> offsets = row.m_aiOffsets.empty() ? std::vector<std::int64_t>{0} : row.m_aiOffsets;
    if (bSave) {
      const int nChoice = m_pComboList->GetRowChoice(n);
      // A combo without a selection leaves the row's offset untouched.
      if (nChoice >= 0 && nChoice < static_cast<int>(offsets.size())) {
        row.m_iChosenOffset = offsets[static_cast<std::size_t>(nChoice)];
      }
    } else {
      const auto it = std::find(offsets.begin(), offsets.end(), row.m_iChosenOffset);
      if (CComboBoxOfIntegers* pCombo = m_pComboList->GetRowCombo(n); pCombo != nullptr && it != offsets.end()) {
        pCombo->SelectItemData(it - offsets.begin());
      }
    }
  }
}

void CDlgReviseOptimalTimeOffset::UpdateControls() {
  const bool bRows = !m_aRows.empty();
  // False for an empty list as well, so without rows the warning shows and OK stays disabled.
  const bool bAnyShift =
      std::any_of(m_aRows.begin(), m_aRows.end(), [](const SOptimalOffsetRow& row) { return row.m_iChosenOffset != 0; });
  const bool bAnyOffRecommendation = std::any_of(m_aRows.begin(), m_aRows.end(), [](const SOptimalOffsetRow& row) {
    return row.m_iChosenOffset != row.m_iRecommendedOffset;
  });
  m_pGrid->setVisible(bRows);
  m_pPlot->setVisible(bRows);
  m_pSetAllNone->setEnabled(bAnyShift);
  m_pSetAllRecommended->setEnabled(bAnyOffRecommendation);
  m_pStatusText->setText(bAnyShift ? QString() : QStringLiteral("Inputs will not result in any changes"));
  m_pStatusIcon->setVisible(!bAnyShift);
  m_pStatusText->setVisible(!bAnyShift);
  if (m_pOK != nullptr) {
    m_pOK->setEnabled(bRows && bAnyShift);
  }
}

void CDlgReviseOptimalTimeOffset::OnComboBoxListSelChange(int /*nRow*/) {
  if (m_bInitialising) {
    return;
  }
  // All rows are read again, not just the one that changed, which is why the row number is not
  // needed.
  UpdateData(true);
  UpdateControls();
}

void CDlgReviseOptimalTimeOffset::SetAll(bool bRecommended) {
  for (SOptimalOffsetRow& row : m_aRows) {
    row.m_iChosenOffset = bRecommended ? row.m_iRecommendedOffset : 0;
  }
  // The rows are already right and the combos follow them. Reading the combos here instead would
  // put the old choices back.
  UpdateData(false);
  UpdateControls();
}

void CDlgReviseOptimalTimeOffset::accept() {
  // Reads the combos once more before the dialog closes, so the rows match what is on screen when
  // OK is pressed.
  UpdateData(true);
  CDlgRevise::accept();
}

}  // namespace ui
