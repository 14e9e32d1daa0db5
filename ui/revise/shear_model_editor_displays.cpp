// The editor's display area: the observed shear of the checked datasets
// with the columns their edited models use, and their modelled profiles,
// as a plot or as tables. Only the chosen display's unit is computed, and
// only again after a change discarded it.
#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear_model/wind_shear_composite_caboodle.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/wind_shear_caboodle_speed_tables.h"
#include "grids/formatters/wind_shear_caboodle_tables.h"
#include "grids/formatters/wind_shear_fit_results_tables.h"
#include "grids/formatters/wind_shear_profile_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/lists/list_ctrl_datasets_with_shear_model.h"
#include "widgets/program_icons.h"
#include "ui/plots/plot_wind_shear_by_hour.h"
#include "ui/plots/plot_wind_shear_by_month_of_dataset.h"
#include "ui/plots/plot_wind_shear_by_month_of_year.h"
#include "ui/plots/plot_wind_shear_profile.h"
#include "ui/plots/plot_wind_shear_roses.h"
#include "ui/revise/shear_model_editor.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaSettingsWindShear;

// Pixels allowed for one grid row when the three tables of a single dataset are stacked:
// ArrangeDisplays gives a table of 10 rows 10 * 17 + 10 = 180 pixels.
constexpr int kDisplayRowHeight = 17;
// Margin kept free on each side of the display area, so an area 300 pixels wide leaves 292 for the
// plot or table.
constexpr int kDisplayInset = 4;

// Makes one plot as a hidden child of the display area. Its size here is provisional, since
// ArrangeDisplays sets the geometry, and it stays hidden until UpdateDisplayControls picks it.
template <class TPlot>
TPlot* MakeDisplayPlot(QWidget& parent, int nID) {
  auto* pPlot = new TPlot();
  // Decided at compile time for each plot type: one that offers CreateLegendButtons is set up
  // through its own Create, which takes the parent, while the others only need a parent. Create is
  // not even compiled for the latter, so they need not have it.
  if constexpr (requires(TPlot& plot) { plot.CreateLegendButtons(); }) {
    pPlot->Create(&parent, {0, 0, 100, 100});
  } else {
    pPlot->setParent(&parent);
  }
  SetControlID(*pPlot, nID);
  pPlot->hide();
  return pPlot;
}

// Slot of a table in m_apTables and m_apFormatters, which both follow the order of kTableIDs. An
// ID that is not listed gives the length of the list, one past the last slot. GetTable tests for
// that, but ShowTable and ArrangeDisplays index with the result directly, so the IDs they use must
// be in kTableIDs.
std::size_t DisplayTableIndex(int nPlaceholderID) {
  const auto& ids = CShearModelEditor::kTableIDs;
  return static_cast<std::size_t>(std::find(ids.begin(), ids.end(), nPlaceholderID) - ids.begin());
}

}  // namespace

// Builds the row with the display list and the two format buttons, then the area below it with
// every plot and table created once and hidden. Changing the display later only shows, hides and
// refills these widgets. They have Qt parents, so the raw pointers kept in the members do not own
// them.
void CShearModelEditor::CreateDisplayControls(QBoxLayout& column) {
  auto* pRow = new QHBoxLayout;
  m_pDisplayLabel = new QLabel("Display", this);
  SetControlID(*m_pDisplayLabel, IDC_SHEAR_DISPLAY_LABEL);
  m_pDisplay = new CComboBoxOfIntegers(this);
  SetControlID(*m_pDisplay, IDC_SHEAR_DISPLAY);
  m_pDisplay->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  m_pFormatLabel = new QLabel("Format", this);
  SetControlID(*m_pFormatLabel, IDC_SHEAR_FORMAT_LABEL);
  m_pGraph = new QRadioButton("G", this);
  SetControlID(*m_pGraph, IDC_FORMAT_GRAPHICAL);
  m_pGraph->setIcon(LoadProgramIcon(IDI_FORMAT_GRAPHICAL));
  m_pTable = new QRadioButton("T", this);
  SetControlID(*m_pTable, IDC_FORMAT_TABULAR);
  m_pTable->setIcon(LoadProgramIcon(IDI_FORMAT_TABULAR));
  // The group limits the exclusive choice to these two buttons. Without it, Qt would make them
  // exclusive with any other ungrouped radio button of the same parent, and choosing a format
  // could clear an unrelated setting.
  auto* pFormats = new QButtonGroup(this);
  pFormats->addButton(m_pGraph);
  pFormats->addButton(m_pTable);
  m_pGraph->setChecked(true);
  pRow->addWidget(m_pDisplayLabel);
  pRow->addWidget(m_pDisplay, 1);
  pRow->addWidget(m_pFormatLabel);
  pRow->addWidget(m_pGraph);
  pRow->addWidget(m_pTable);
  column.addLayout(pRow);

  // The area gets no layout: its children overlap and ArrangeDisplays places them by hand. It
  // takes the stretch of the column, so spare height goes to the display.
  m_pDisplayArea = new QWidget(this);
  m_pDisplayArea->setMinimumSize(300, 300);
  m_pDisplayArea->installEventFilter(this);
  column.addWidget(m_pDisplayArea, 1);
  QWidget& area = *m_pDisplayArea;
  m_pPlotProfile = MakeDisplayPlot<CPlotWindShearProfile>(area, 1000);
  m_pPlotByHour = MakeDisplayPlot<CPlotWindShearByHour>(area, 1001);
  m_pPlotByMonthOfYear = MakeDisplayPlot<CPlotWindShearByMonthOfYear>(area, 1002);
  m_pPlotByMonthOfDataset = MakeDisplayPlot<CPlotWindShearByMonthOfDataset>(area, 1003);
  m_pPlotBySector = MakeDisplayPlot<CPlotWindShearBySector>(area, 1004);
  m_pPlotModeled = MakeDisplayPlot<CPlotWindShearProfile>(area, 1005);
  // Grid n carries the ID kTableIDs[n]. DisplayTableIndex relies on this pairing to get from an ID
  // to its slot.
  for (std::size_t n = 0; n < kTableIDs.size(); ++n) {
    auto* pGrid = new CGridFormattedData(&area);
    SetControlID(*pGrid, kTableIDs[n]);
    pGrid->CreateGrid();
    pGrid->hide();
    m_apTables[n] = pGrid;
  }
}

int CShearModelEditor::GetDisplay() const {
  // MODELED is the starting value, so it is the answer when the list has no selected item to write
  // over it.
  std::int64_t display = MODELED;
  m_pDisplay->GetSelectedItemData(display);
  return static_cast<int>(display);
}

// The lookup for callers that may pass an unknown ID: it answers null where direct indexing would
// run past the array.
CGridFormattedData* CShearModelEditor::GetTable(int nPlaceholderID) const {
  const std::size_t n = DisplayTableIndex(nPlaceholderID);
  return n < m_apTables.size() ? m_apTables[n] : nullptr;
}

// Refills the list without losing the user's choice: the selected value is read before the items
// are replaced and selected again afterwards. On the first fill there is nothing to read, so
// modeled shear becomes the initial display.
void CShearModelEditor::FillDisplayList() {
  const bool bFirst = m_pDisplay->count() == 0;
  std::int64_t previous = MODELED;
  if (!bFirst) {
    m_pDisplay->GetSelectedItemData(previous);
  }
  m_pDisplay->ReplaceItems({{"observed shear", OBSERVED},
                            {"observed shear by hour", BY_HOUR},
                            {"observed shear by month of year", BY_MONTH_OF_YEAR},
                            {"observed shear by month of dataset", BY_MONTH_OF_DATASET},
                            {"observed shear by sector", BY_SECTOR},
                            {"modeled shear", MODELED}});
  m_pDisplay->SelectItemData(previous);
  // Filled after the layout first measured it: the combo keeps room for
  // its longest entry in the font.
  m_pDisplay->setMinimumWidth(m_pDisplay->sizeHint().width());
}

// The order matters. ReadControls sets m_nFormat, which FillTables tests; the unit must exist
// before the plots and tables take data from it; and UpdateControls comes last because it arranges
// the tables by the row counts of the formatters that FillTables stored. Units already computed
// are kept, so returning to an earlier display costs no new calculation.
void CShearModelEditor::OnDisplayChanged() {
  const platform::CWaitCursor wait;
  ReadControls();
  ComputeDisplayUnit();
  DrawPlots();
  FillTables();
  UpdateControls();
}

// Starts again from the edited models: builds new settings from the checked datasets, drops the
// units made with the old ones and computes the chosen display's unit. It ends with WriteControls,
// so the controls follow the models here, whereas OnDisplayChanged reads the controls first.
void CShearModelEditor::Recompute() {
  const std::vector<std::string> checked = m_pDatasets != nullptr ? GetCheckedIDs() : std::vector<std::string>();
  std::vector<aeolyx_engine_lib::TriKey> keys;
  for (const std::string& datasetID : checked) {
    const aeolyx_engine_lib::CDataFrame* pFrame = aeolyx_engine_lib::GetCurrentFrame(m_workbook, datasetID);
    const auto it = std::find_if(m_aModels.begin(), m_aModels.end(),
                                 [&datasetID](const SDatasetShearModel& e) { return e.m_sDatasetID == datasetID; });
    // A dataset without a current frame or without an edited model adds no columns to the keys.
    if (pFrame == nullptr || it == m_aModels.end()) {
      continue;
    }
    // The columns come from the edited model's layers in this editor, so the observed shear
    // follows edits as they are made.
    for (const aeolyx_engine_lib::CDataColumn* pColumn : it->m_model.GetLayerColumns(*pFrame)) {
      keys.push_back(pColumn->GetTriKey());
    }
  }
  m_pSettings = std::make_unique<CVizadivaSettingsWindShear>(
      m_workbook, checked, aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN));
  m_pSettings->m_akColumnsFromWhichToCalculate = std::move(keys);
  // The host completes the settings before any unit is generated, because GenerateVizadivas reads
  // them only once for each unit.
  m_host.PrepareAnalysisSettings(*m_pSettings);
  DiscardDisplayUnits();
  ComputeDisplayUnit();
  if (m_pDatasets != nullptr && m_pDatasets->GetItemCount() > 0) {
    // The earlier value is put back, not plain false, so that a caller which had already set the
    // flag keeps it set after this call.
    const bool bSuppress = m_bSuppress;
    m_bSuppress = true;
    // Refreshing the existing rows is tried first; the list is filled anew only when the refresh
    // reports that it could not be done.
    if (!m_pDatasets->RefreshShearModels(m_workbook, GetModelPairs())) {
      FillDatasetList();
    }
    m_bSuppress = bSuppress;
  }
  const platform::CWaitCursor wait;
  DrawPlots();
  FillTables();
  WriteControls();
}

// A null pointer is the mark for "not computed", which ComputeDisplayUnit tests. All six go
// together because each depends on the settings or on the edited models, and one left behind would
// go on showing old results.
void CShearModelEditor::DiscardDisplayUnits() {
  m_pProfile.reset();
  m_pByHour.reset();
  m_pByMonthOfYear.reset();
  m_pByMonthOfDataset.reset();
  m_pBySector.reset();
  m_pComposite.reset();
}

// Computes the unit of the chosen display if it is missing and leaves the other five alone. Until
// Recompute has made the settings there is nothing to compute from, and the units stay null.
void CShearModelEditor::ComputeDisplayUnit() {
  if (m_pSettings == nullptr) {
    return;
  }
  const std::vector<std::string> checked = GetCheckedIDs();
  // Works for any of the five observed units: the unit's class is taken from the type of the smart
  // pointer passed in, so each case only names its member. A unit that exists is left as it is,
  // and m_nUnitsComputed counts only real calculations.
  const auto generate = [&](auto& pUnit) {
    if (pUnit != nullptr) {
      return;
    }
    pUnit = std::make_unique<typename std::remove_reference_t<decltype(pUnit)>::element_type>();
    pUnit->GenerateVizadivas(m_workbook, checked, *m_pSettings);
    ++m_nUnitsComputed;
  };
  switch (GetDisplay()) {
    case OBSERVED:
      generate(m_pProfile);
      break;
    case BY_HOUR:
      generate(m_pByHour);
      break;
    case BY_MONTH_OF_YEAR:
      generate(m_pByMonthOfYear);
      break;
    case BY_MONTH_OF_DATASET:
      generate(m_pByMonthOfDataset);
      break;
    case BY_SECTOR:
      generate(m_pBySector);
      break;
    case MODELED:
      // The highlighting is fixed when the composite is generated. A change of selection therefore
      // shows only after the composite has been discarded, even if no model changed.
      if (m_pComposite == nullptr) {
        // The checked rows' models in row order, the selected ones
        // highlighted.
        const std::vector<int> selectedRows = GetSelectedRows();
        std::vector<aeolyx_engine_lib::CVizadivaWindShearProfileCompositeCaboodle::ModelOfDataset> models;
        std::vector<bool> highlighted;
        // Row numbers of the list serve as indexes into m_aModels, so both must keep the same
        // order. The flags run parallel to the models: with rows 0, 2 and 3 checked and row 2
        // selected, they are false, true, false.
        for (const int nRow : m_pDatasets->GetCheckedItems()) {
          models.emplace_back(m_aModels[static_cast<std::size_t>(nRow)].m_sDatasetID,
                              m_aModels[static_cast<std::size_t>(nRow)].m_model);
          highlighted.push_back(std::find(selectedRows.begin(), selectedRows.end(), nRow) != selectedRows.end());
        }
        m_pComposite = std::make_unique<aeolyx_engine_lib::CVizadivaWindShearProfileCompositeCaboodle>();
        m_pComposite->GenerateVizadivas(m_workbook, models, highlighted);
        ++m_nUnitsComputed;
      }
      break;
    default:
      break;
  }
}

// Empties all the plots first and then fills the one for the chosen display, so no plot keeps data
// from an earlier choice. With no row selected they all stay empty, even if a unit is present.
void CShearModelEditor::DrawPlots() {
  for (plotting::MPlotCurvilinear* pPlot : std::initializer_list<plotting::MPlotCurvilinear*>{
           m_pPlotProfile, m_pPlotByHour, m_pPlotByMonthOfYear, m_pPlotByMonthOfDataset, m_pPlotModeled}) {
    pPlot->RemoveAllSeries();
  }
  // The sector plot is cleared through its rose, as it is not among the curvilinear plots in the
  // loop above.
  m_pPlotBySector->GetRose().ClearData();
  if (!GetSelectedRows().empty()) {
    switch (GetDisplay()) {
      case OBSERVED:
        // The unit can be null, since ComputeDisplayUnit does nothing before the settings exist;
        // the plot then stays empty. The same test guards the other cases.
        if (m_pProfile != nullptr) {
          m_pPlotProfile->SetData(*m_pProfile);
        }
        break;
      case BY_HOUR:
        if (m_pByHour != nullptr) {
          m_pPlotByHour->SetData(*m_pByHour);
        }
        break;
      case BY_MONTH_OF_YEAR:
        if (m_pByMonthOfYear != nullptr) {
          m_pPlotByMonthOfYear->SetData(*m_pByMonthOfYear);
        }
        break;
      case BY_MONTH_OF_DATASET:
        if (m_pByMonthOfDataset != nullptr) {
          m_pPlotByMonthOfDataset->SetData(*m_pByMonthOfDataset);
        }
        break;
      case BY_SECTOR:
        if (m_pBySector != nullptr) {
          m_pPlotBySector->SetData(*m_pBySector);
        }
        break;
      case MODELED:
        if (m_pComposite != nullptr) {
          m_pPlotModeled->SetData(*m_pComposite, GetSelectedLayer());
        }
        break;
      default:
        break;
    }
  }
  m_pDisplayArea->update();
  for (QWidget* pPlot : std::initializer_list<QWidget*>{m_pPlotProfile, m_pPlotByHour, m_pPlotByMonthOfYear,
                                                        m_pPlotByMonthOfDataset, m_pPlotBySector, m_pPlotModeled}) {
    pPlot->update();
  }
}

// Puts a formatter's content into the table with the given ID and takes ownership of the
// formatter.
void CShearModelEditor::ShowTable(int nPlaceholderID, std::unique_ptr<CGridFormatter> pFormatter) {
  const std::size_t n = DisplayTableIndex(nPlaceholderID);
  CGridFormattedData& table = *m_apTables[n];
  table.DisplayFormatter(*pFormatter, false);
  // Each shown column as wide as its headings and figures need in the
  // font, no wider: the exponents stay in view beside the speeds, and no
  // exponent or heading is cut.
  for (int col = 0; col < table.GetNumberOfColumns(); ++col) {
    // Columns of width 0 are hidden ones and keep that width. The others shrink to 1 so that the
    // fitting below starts from the smallest width and does not keep a wide column from the
    // previous content.
    if (table.GetColumnWidth(col) > 0) {
      table.SetColumnWidth(col, 1);
    }
  }
  table.FitShownColumns(*pFormatter);
  // Stored last, because the lines above still use the pointer and the assignment destroys the
  // table's former formatter, which must not happen before the new one is displayed.
  // ArrangeDisplays later asks the stored formatter for its row count.
  m_apFormatters[n] = std::move(pFormatter);
}

// Fills the tables of the chosen display, in the tabular format only. The IDs must agree with
// those GetShownTableIDs returns for the same display and number of checked datasets, or a filled
// table would stay hidden and another be shown in its place.
void CShearModelEditor::FillTables() {
  if (m_nFormat != TABLE) {
    return;
  }
  const std::size_t nChecked = m_pDatasets != nullptr ? m_pDatasets->GetCheckedItems().size() : 0;
  const int nDisplay = GetDisplay();
  // The composite covers all checked models in one table, so this display has no separate form for
  // a single dataset.
  if (nDisplay == MODELED) {
    if (m_pComposite != nullptr) {
      ShowTable(4664, std::make_unique<CGridFormatterWindShearProfileCompositeCaboodleSpeeds>(m_pComposite.get()));
    }
    return;
  }
  if (nChecked == 0) {
    return;
  }
  // One checked dataset gets the detailed tables, several get the comparing ones. A single checked
  // dataset whose unit does not hold exactly one entry fills no table, because the helper below
  // then returns null.
  const bool bOne = nChecked == 1;
  // One dataset's breakdown is tabulated from the unit's only entry.
  const auto single = [](const auto& pUnit) {
    return pUnit != nullptr && pUnit->m_lstVizadivas.size() == 1 ? &pUnit->m_lstVizadivas.front().m_Vizadiva
                                                                  : nullptr;
  };
  switch (nDisplay) {
    case OBSERVED:
      if (m_pProfile == nullptr) {
        break;
      }
      if (bOne) {
        if (const auto* pProfile = single(m_pProfile)) {
          ShowTable(4660, std::make_unique<CGridFormatterWindShearProfileSpeeds>(*pProfile));
          ShowTable(4666, std::make_unique<CGridFormatterWindShearProfileResults>(*pProfile));
          ShowTable(4668, std::make_unique<CGridFormatterWindShearProfileResultsHeightPairs>(*pProfile));
        }
      } else {
        ShowTable(4662, std::make_unique<CGridFormatterWindShearProfileCaboodleSpeeds>(m_pProfile.get(), false));
        ShowTable(4670, std::make_unique<CGridFormatterWindShearProfileCaboodleResults>(m_pProfile.get()));
      }
      break;
    case BY_HOUR:
      if (bOne && single(m_pByHour) != nullptr) {
        ShowTable(4632, std::make_unique<CGridFormatterWindShearProfileByHour>(single(m_pByHour)));
      } else if (!bOne && m_pByHour != nullptr) {
        ShowTable(4650, std::make_unique<CGridFormatterWindShearProfileByHourCaboodle>(m_pByHour.get()));
      }
      break;
    case BY_MONTH_OF_YEAR:
      if (bOne && single(m_pByMonthOfYear) != nullptr) {
        ShowTable(4638, std::make_unique<CGridFormatterWindShearProfileByMonthOfYear>(single(m_pByMonthOfYear)));
      } else if (!bOne && m_pByMonthOfYear != nullptr) {
        ShowTable(4654,
                  std::make_unique<CGridFormatterWindShearProfileByMonthOfYearCaboodle>(m_pByMonthOfYear.get()));
      }
      break;
    case BY_MONTH_OF_DATASET:
      if (bOne && single(m_pByMonthOfDataset) != nullptr) {
        ShowTable(4636,
                  std::make_unique<CGridFormatterWindShearProfileByMonthOfDataset>(single(m_pByMonthOfDataset)));
      } else if (!bOne && m_pByMonthOfDataset != nullptr) {
        ShowTable(4652, std::make_unique<CGridFormatterWindShearProfileByMonthOfDatasetCaboodle>(
                            m_pByMonthOfDataset.get()));
      }
      break;
    case BY_SECTOR:
      if (bOne && single(m_pBySector) != nullptr) {
        ShowTable(4640, std::make_unique<CGridFormatterWindShearProfileBySector>(single(m_pBySector)));
      } else if (!bOne && m_pBySector != nullptr) {
        ShowTable(4656, std::make_unique<CGridFormatterWindShearProfileBySectorCaboodle>(m_pBySector.get()));
      }
      break;
    default:
      break;
  }
}

// The one plot to show, or null in the tabular format or when no row is selected.
// UpdateDisplayControls compares every plot with this result, so null hides them all.
QWidget* CShearModelEditor::GetShownPlot() const {
  if (m_nFormat != GRAPH || GetSelectedRows().empty()) {
    return nullptr;
  }
  switch (GetDisplay()) {
    case OBSERVED:
      return m_pPlotProfile;
    case BY_HOUR:
      return m_pPlotByHour;
    case BY_MONTH_OF_YEAR:
      return m_pPlotByMonthOfYear;
    case BY_MONTH_OF_DATASET:
      return m_pPlotByMonthOfDataset;
    case BY_SECTOR:
      return m_pPlotBySector;
    case MODELED:
      return m_pPlotModeled;
    default:
      return nullptr;
  }
}

// The number of IDs also selects the arrangement in ArrangeDisplays: three are stacked by row
// count, two share the height, one fills the area. Their order is the order from top to bottom.
std::vector<int> CShearModelEditor::GetShownTableIDs() const {
  if (m_nFormat != TABLE) {
    return {};
  }
  const bool bOne = m_pDatasets->GetCheckedItems().size() == 1;
  switch (GetDisplay()) {
    case OBSERVED:
      return bOne ? std::vector<int>{4660, 4666, 4668} : std::vector<int>{4662, 4670};
    case BY_HOUR:
      return {bOne ? 4632 : 4650};
    case BY_MONTH_OF_YEAR:
      return {bOne ? 4638 : 4654};
    case BY_MONTH_OF_DATASET:
      return {bOne ? 4636 : 4652};
    case BY_SECTOR:
      return {bOne ? 4640 : 4656};
    case MODELED:
      return GetSelectedRows().empty() ? std::vector<int>{} : std::vector<int>{4664};
    default:
      return {};
  }
}

std::vector<QWidget*> CShearModelEditor::GetShownDisplays() const {
  std::vector<QWidget*> shown;
  // Only direct children count, which leaves out the widgets inside a grid or plot. isHidden is
  // used because isVisible would be false for every child as long as the window itself is not on
  // screen.
  for (QWidget* pChild : m_pDisplayArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!pChild->isHidden()) {
      shown.push_back(pChild);
    }
  }
  return shown;
}

void CShearModelEditor::UpdateDisplayControls() {
  const bool bAny = !GetSelectedRows().empty();
  for (QWidget* pControl :
       std::initializer_list<QWidget*>{m_pDisplayLabel, m_pDisplay, m_pFormatLabel, m_pGraph, m_pTable}) {
    pControl->setEnabled(bAny);
  }
  const QWidget* pPlot = GetShownPlot();
  for (QWidget* pCandidate : std::initializer_list<QWidget*>{m_pPlotProfile, m_pPlotByHour, m_pPlotByMonthOfYear,
                                                             m_pPlotByMonthOfDataset, m_pPlotBySector, m_pPlotModeled}) {
    pCandidate->setVisible(pCandidate == pPlot);
  }
  // Any number of tables may be shown, so each grid is looked up in the list, whereas at most one
  // plot can match. Arranging follows once the set of shown widgets is settled.
  const std::vector<int> tables = GetShownTableIDs();
  for (std::size_t n = 0; n < kTableIDs.size(); ++n) {
    m_apTables[n]->setVisible(std::find(tables.begin(), tables.end(), kTableIDs[n]) != tables.end());
  }
  ArrangeDisplays();
}

void CShearModelEditor::ArrangeDisplays() {
  const QRect area = m_pDisplayArea->rect().adjusted(kDisplayInset, kDisplayInset, -kDisplayInset, -kDisplayInset);
  // Every plot gets the full area, shown or not, so a plot already has the right size when it is
  // made visible. Of the tables, only those to be shown are placed.
  for (QWidget* pPlot : std::initializer_list<QWidget*>{m_pPlotProfile, m_pPlotByHour, m_pPlotByMonthOfYear,
                                                        m_pPlotByMonthOfDataset, m_pPlotBySector, m_pPlotModeled}) {
    pPlot->setGeometry(area);
  }
  const std::vector<int> tables = GetShownTableIDs();
  if (tables.size() == 3) {
    // One dataset's profile: its three tables stacked, each as tall as
    // its rows.
    int nTop = area.top();
    for (const int nID : tables) {
      const std::size_t n = DisplayTableIndex(nID);
      const CGridFormatter* pFormatter = m_apFormatters[n].get();
      // A table that has not been filled yet has no formatter and counts as one row.
      const int nRows = pFormatter != nullptr ? pFormatter->GetNumberOfRows() + pFormatter->GetNumberOfHeadingRows() : 1;
      // The height is capped at what is left of the area. In an area 300 pixels high the first
      // table starts at 4; with 5 rows it takes 5 * 17 + 10 = 95, and the next starts at 4 + 95 +
      // 20 = 119. A table that would start below the bottom edge gets height 0, not a negative
      // one.
      const int nHeight = std::min(nRows * kDisplayRowHeight + 10, std::max(area.bottom() - nTop, 0));
      m_apTables[n]->setGeometry(area.left(), nTop, area.width() - 6, nHeight);
      nTop += nHeight + 20;
    }
  } else if (tables.size() == 2) {
    // The lower table takes the remainder, so an odd height loses no pixel: 291 is split into 145
    // and 146.
    const int nHalf = area.height() / 2;
    m_apTables[DisplayTableIndex(tables[0])]->setGeometry(area.left(), area.top(), area.width(), nHalf);
    m_apTables[DisplayTableIndex(tables[1])]->setGeometry(area.left(), area.top() + nHalf, area.width(),
                                                   area.height() - nHalf);
  } else if (tables.size() == 1) {
    m_apTables[DisplayTableIndex(tables[0])]->setGeometry(area);
  }
}

}  // namespace ui
