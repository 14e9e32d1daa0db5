/*
 * Lets the user pick a table from a catalogue, shows the inputs that table's unit asks for and
 * displays the result in a grid. Changes of input run through OnInputChanged, which updates and
 * lays out the controls, copies them into m_pSettings, generates the table and shows the bins the
 * unit used. The column lists found for the selected dataset are cached, along with each table's
 * accepted subset, until FindDatasetColumns runs again. RefreshFromWorkbook must have seen a
 * dataset before anything is generated, because it creates m_pSettings, and m_bRefreshing holds
 * back the panels' notifications while it fills the controls.
 */
#include "ui/analysis/dlg_analyze_tables.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>
#include <tuple>
#include <utility>
#include <type_traits>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/year_month.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/grid_formatter.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/table_catalogue.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/combos/time_choices.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/status/popup_status.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CColumnExpression;
using aeolyx_engine_lib::CColumnFinderWB;
using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::TriKey;

// The upper limit handed to the sector combo; 72 sectors are 360 / 72 = 5 degrees wide.
constexpr int kMaximumSectors = 72;
constexpr int kLeftWidth = 260;
// Shared by CreateControls and LayoutControls, so that restacking starts where the first row was
// created.
constexpr int kTablesFirstRowTop = 8;

// The columns of one dataset (all datasets for an empty ID) of a type and
// subtype (any for an empty key), in the finder's dataset order.
CColumnExpression Columns(const std::string& datasetID, const aeolyx_engine_lib::STypeSubtypeKey& typeKey = {}) {
  // Hidden columns are left out here, which keeps them out of the data, bin and direction lists
  // alike.
  return CColumnExpression(datasetID, typeKey, aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
                           aeolyx_engine_lib::EColumnOriginFilter::ANY,
                           aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
}

// Picks the entries of the direction combo and, by exclusion, those of the bin combo.
const aeolyx_engine_lib::STypeSubtypeKey kDirectionMeans{ToCode(EMeasurementType::WD),
                                                         ToCode(EMeasurementSubtype::MEAN)};

// Returns copies of the keys rather than column pointers, so a list may outlive a column that is
// deleted; the key is then looked up afresh when it is used.
std::vector<TriKey> KeysOf(const CColumnFinderWB& finder, const CColumnExpression& query) {
  std::vector<TriKey> keys;
  for (const aeolyx_engine_lib::CDataColumn* found : finder.FindColumns(query)) {
    keys.push_back(found->GetTriKey());
  }
  return keys;
}

// Refills the combo with the keys, reselecting its column or the first.
void FillKeeping(CComboBoxOfColumns& combo, const aeolyx_engine_lib::CWorkbook& workbook,
                 const std::vector<TriKey>& keys) {
  // Read before the fill, which may replace the items and with them the selection.
  const TriKey kept = combo.GetSelectedColumnKey();
  // An equal list keeps its items.
  combo.FillFromColumnKeys(workbook, keys, false);
  // An empty list leaves the combo without a selection. Setting the index from code does not emit
  // activated, so filling a combo does not generate a table by itself.
  if (!combo.SelectColumnKey(&workbook, kept) && combo.count() > 0) {
    combo.setCurrentIndex(0);
  }
}

}  // namespace

CDlgAnalyzeTables::CDlgAnalyzeTables(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgAnalyzeTables(pWorkbook, pParent, MakeTableCatalogue()) {}

// The position of an entry in the catalogue is its identity: the table combo stores it as item
// data and m_aakAcceptedDataColumns is indexed by it. The order must therefore not change while
// the window lives.
CDlgAnalyzeTables::CDlgAnalyzeTables(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent,
                                     std::vector<std::shared_ptr<SFormatterWithVizadivaBase>> catalogue)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_TABLES, pParent), m_aCatalogue(std::move(catalogue)) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  m_bOfferAllDatasetsEntry = true;
  CreateControls();
  ConnectControls();
  resize(1000, 700);
}

CDlgAnalyzeTables::~CDlgAnalyzeTables() = default;

void CDlgAnalyzeTables::CreateControls() {
  CreateDatasetCombo();
  int nTop = kTablesFirstRowTop;
  // Builds one captioned combo row and moves nTop on by 28, so rows start at 8, 36, 64 and so on.
  // The pCombo argument serves for its type alone: its value is overwritten at once, which is why
  // members can be passed before they point to anything. Each row is entered twice, in
  // m_leftColumn and in m_stackedRows, the list LayoutControls restacks.
  const auto row = [this, &nTop](int nCaptionID, const char* szCaption, auto* pCombo, int nComboID) {
    auto* pCaption = MakeAnalysisControl<QLabel>(*this, nCaptionID, {8, nTop + 2, 90, 20}, szCaption);
    pCombo = MakeAnalysisControl<std::remove_pointer_t<decltype(pCombo)>>(*this, nComboID, {100, nTop, 150, 24});
    nTop += 28;
    m_leftColumn.AddRow({{pCaption}, {pCombo}});
    m_stackedRows.AddRow({pCaption, pCombo}, 28);
    return std::make_pair(pCaption, pCombo);
  };
  // Placed before the row takes them as its template.
  m_pDatasetCaption->setGeometry(8, nTop + 2, 90, 20);
  m_pcmbDatasets->setGeometry(100, nTop, 150, 24);
  m_leftColumn.AddRow({{m_pDatasetCaption}, {m_pcmbDatasets}});
  m_stackedRows.AddRow({m_pDatasetCaption, m_pcmbDatasets}, 28);
  nTop += 28;
  // The caption of this row is not kept, because UpdateControls disables the table combo at times
  // but does not hide the row.
  m_pcmbTable = row(6770, "Table", m_pcmbTable, IDC_TABLES_TABLE).second;
  std::tie(m_pDataColumnCaption, m_pcmbDataColumn) = row(3766, "Data column", m_pcmbDataColumn, IDC_TABLES_DATA_COLUMN);
  std::tie(m_pBinColumnCaption, m_pcmbBinColumn) = row(1142, "Bin column", m_pcmbBinColumn, IDC_TABLES_BIN_COLUMN);
  std::tie(m_pDirectionCaption, m_pcmbDirection) =
      row(3424, "Direction sensor", m_pcmbDirection, IDC_TABLES_DIRECTION);
  std::tie(m_pSectorsCaption, m_pcmbSectors) = row(3192, "Direction sectors", m_pcmbSectors, IDC_TABLES_SECTORS);
  std::tie(m_pMonthCaption, m_pcmbMonth) = row(3480, "Month", m_pcmbMonth, IDC_TABLES_MONTH);
  m_pchkCombineYears = MakeAnalysisControl<QCheckBox>(*this, IDC_TABLES_COMBINE_YEARS, {8, nTop + 2, 180, 20},
                                                      "Combine years together");
  m_leftColumn.AddRow({{m_pchkCombineYears}}, false);
  m_stackedRows.AddRow({m_pchkCombineYears}, 28);
  nTop += 28;
  m_pchkRequireValidData = MakeAnalysisControl<QCheckBox>(*this, IDC_TABLES_REQUIRE_VALID_DATA,
                                                          {8, nTop + 2, 90, 20}, "Require valid data in");
  m_pcmbValidDataColumn =
      MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_TABLES_VALID_DATA_COLUMN, {100, nTop, 150, 24});
  m_leftColumn.AddRow({{m_pchkRequireValidData}, {m_pcmbValidDataColumn}});
  m_stackedRows.AddRow({m_pchkRequireValidData, m_pcmbValidDataColumn}, 28);
  nTop += 28;
  m_pBinSettings = new CSubdlgBinSettings(this);
  // The callback is in place before the panel is created, and the panel's height is read after
  // that, when its contents exist. The panel joins m_stackedRows alone.
  m_pBinSettings->m_pCallback = this;
  m_pBinSettings->CreateSubdialog();
  SetControlID(*m_pBinSettings, IDD_SUBDLG_BIN_SETTINGS);
  m_pBinSettings->move(8, nTop);
  m_stackedRows.AddRow({m_pBinSettings}, m_pBinSettings->height() + 4);
  nTop += m_pBinSettings->height() + 4;
  m_pbtnExport = MakeAnalysisControl<QPushButton>(*this, IDC_TABLES_EXPORT, {8, nTop, 120, 24}, "Export Table...");
  m_leftColumn.AddRow({{m_pbtnExport}}, false);
  m_stackedRows.AddRow({m_pbtnExport}, 30);
  nTop += 30;
  // Not part of m_stackedRows: LayoutControls moves it by hand to the bottom of the stack,
  // together with the real filter panel.
  m_pFilterPlaceholder =
      MakeAnalysisControl<QWidget>(*this, IDC_FILTER_PLACEHOLDER, {8, nTop, kLeftWidth - 8, 170});
  m_pFilterPlaceholder->hide();
  m_pFilterPlaceholder->setEnabled(false);
  m_leftColumn.AddRow({{m_pFilterPlaceholder}});
  m_pGrid = new CGridFormattedData(this);
  SetControlID(*m_pGrid, IDC_TABLES_GRID);
  // Shares the grid's rectangle; UpdateControls shows one of the two and hides the other.
  m_pNotAvailable = MakeAnalysisControl<QLabel>(*this, IDC_TABLES_NOT_AVAILABLE, {kLeftWidth, 0, 300, 40},
                                                "This table is not available in this version.");
  m_pNotAvailable->setAlignment(Qt::AlignCenter);
  m_pNotAvailable->hide();
}

void CDlgAnalyzeTables::ConnectControls() {
  // Only the data columns depend on the table: the bin and direction lists
  // stay as the last refresh or change of dataset filled them, and the
  // settings are read once the inputs are shown.
  connect(m_pcmbTable, &QComboBox::activated, this, [this] {
    FillDataColumnCombos();
    OnInputChanged();
  });
  // The list type is spelled out because the combos are of different classes, from which the loop
  // could not deduce a common pointer type.
  for (QComboBox* pCombo : std::initializer_list<QComboBox*>{m_pcmbDataColumn, m_pcmbBinColumn, m_pcmbDirection,
                                                             m_pcmbSectors, m_pcmbMonth, m_pcmbValidDataColumn}) {
    connect(pCombo, &QComboBox::activated, this, [this] { OnInputChanged(); });
  }
  // The signal clicked, unlike toggled, is not emitted when code sets the box, so a table is
  // generated for the user's clicks alone.
  for (QCheckBox* pBox : {m_pchkCombineYears, m_pchkRequireValidData}) {
    connect(pBox, &QCheckBox::clicked, this, [this] { OnInputChanged(); });
  }
  connect(m_pbtnExport, &QPushButton::clicked, this, [this] { m_pGrid->ExportTableAsText(false); });
}

bool CDlgAnalyzeTables::OnInitDialog() {
  CDlgAnalyze::OnInitDialog();
  m_pcmbSectors->Fill(kMaximumSectors, false);
  LayoutControls();
  return false;
}

void CDlgAnalyzeTables::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

// Depends on the visibility set by UpdateControls, so that has to run first when the table
// changes. nBottom is the height at which the shown rows end.
void CDlgAnalyzeTables::LayoutControls() {
  // The inputs the table does not ask for take no room; the filter panel
  // follows the last row shown.
  const int nBottom = m_stackedRows.Stack(*this, kTablesFirstRowTop);
  m_pFilterPlaceholder->move(m_pFilterPlaceholder->x(), nBottom);
  // The panel may not exist yet or may not have its controls; the placeholder alone is moved then.
  if (CSubdlgFilterSettings* pPanel = GetFilterSubdialog(); pPanel != nullptr && pPanel->IsCreated()) {
    pPanel->move(pPanel->x(), nBottom);
  }
  const int nLeft = FitLeftColumn() + 8;
  // The margins are 5 pixels and neither side falls below 100. At 1000 by 700 with nLeft at 268,
  // the results get 1000 - 268 - 5 = 727 by 700 - 10 = 690.
  const QRect results(nLeft, 5, std::max(100, width() - nLeft - 5), std::max(100, height() - 10));
  m_pGrid->setGeometry(results);
  m_pNotAvailable->setGeometry(results);
  // Comes last because the panel's top edge is final only after the move above.
  ExtendFilterPanelToBottom();
}

// Goes by the item data, not by the row, as FillTableCombo skips entries that are not offered: if
// entry 1 is skipped, entry 2 sits in row 1 but still carries 2. Returns null without a selection
// or for an index outside the catalogue.
const SFormatterWithVizadivaBase* CDlgAnalyzeTables::GetSelectedTable() const {
  std::int64_t nIndex = -1;
  if (!m_pcmbTable->GetSelectedItemData(nIndex) || nIndex < 0 ||
      nIndex >= static_cast<std::int64_t>(m_aCatalogue.size())) {
    return nullptr;
  }
  return m_aCatalogue[static_cast<std::size_t>(nIndex)].get();
}

// Null has two meanings, no table selected or a table without a unit. UpdateControls tells them
// apart by asking GetSelectedTable as well.
aeolyx_engine_lib::CVizadivaDiscerning* CDlgAnalyzeTables::GetSelectedTableUnit() const {
  const SFormatterWithVizadivaBase* pTable = GetSelectedTable();
  return pTable == nullptr ? nullptr : pTable->GetVizadiva().get();
}

// Fills the controls from the workbook and generates one table at the end. The remembered filter
// offer is dropped so that ConfigureFilter sets up the panel again, and the columns are searched
// before the test for an empty workbook, so that the cached keys are renewed on that path too.
void CDlgAnalyzeTables::RefreshFromWorkbook() {
  m_bRefreshing = true;
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  m_filterOffer.reset();
  FindDatasetColumns();
  // The filter panel may be new: the column widens to it.
  LayoutControls();
  if (m_pWorkbook->GetAllDatasets().empty()) {
    m_bRefreshing = false;
    return;
  }
  // Created once, at the first refresh that finds a dataset, and kept afterwards. Until then
  // SaveSettings and GenerateTable return without doing anything.
  if (m_pSettings == nullptr) {
    m_pSettings = std::make_unique<aeolyx_engine_lib::CVizadivaSettings>(*m_pWorkbook);
  }
  {
    const platform::CWaitCursor wait;
    // The sector counts hang on no dataset: filled once, the user's stays.
    FillTableCombo();
    FillMonthCombo();
    FillColumnCombos();
    m_bRefreshing = false;
  }
  OnInputChanged();
}

// The month combo is not refilled here: its range is that of the whole workbook and does not
// depend on the selected dataset.
void CDlgAnalyzeTables::OnDatasetSelectionChanged() {
  CDlgWorkbookFiltered::OnDatasetSelectionChanged();
  m_filterOffer.reset();
  FillTableCombo();
  FillColumnCombos();
  OnInputChanged();
}

void CDlgAnalyzeTables::OnFilterSettingsChanged() {
  // While a refresh is under way the combos may be half filled. The notification can be dropped
  // because the refresh ends with its own OnInputChanged when there are datasets.
  if (!m_bRefreshing) {
    OnInputChanged();
  }
}

void CDlgAnalyzeTables::OnSettingsChanged() {
  if (!m_bRefreshing) {
    OnInputChanged();
  }
}

// Brings the bin values shown up to date without generating the table again.
void CDlgAnalyzeTables::OnOptionsToggled() { LoadBinSettings(); }

// The order is needed throughout. Visibility decides the layout and whether SaveSettings heeds the
// valid data column; the unit works from the saved settings; and the bin width and first edge are
// fetched from the unit after it has run.
void CDlgAnalyzeTables::OnInputChanged() {
  UpdateControls();
  LayoutControls();
  SaveSettings();
  GenerateTable();
  LoadBinSettings();
}

// Shows the unit's own values in the bin fields the user has not set. m_bIsSet is left alone, so
// such a field still counts as unset: with a width set to 2 and no start, the width stays 2 and
// the start shows the unit's first edge.
void CDlgAnalyzeTables::LoadBinSettings() {
  const aeolyx_engine_lib::CVizadivaDiscerning* pUnit = GetSelectedTableUnit();
  if (pUnit == nullptr || !pUnit->UsesBinSettings()) {
    return;
  }
  aeolyx_engine_lib::CBinSettings& settings = m_pBinSettings->m_BinSettings;
  if (!settings.m_fBinWidth.m_bIsSet) {
    settings.m_fBinWidth.m_fValue = pUnit->GetBinWidth();
  }
  if (!settings.m_fBinStart.m_bIsSet) {
    settings.m_fBinStart.m_fValue = pUnit->GetFirstBinEdge();
  }
  m_pBinSettings->UpdateData(false);
}

std::string CDlgAnalyzeTables::GetBinColumnUnits() const {
  const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(m_pcmbBinColumn->GetSelectedColumnKey());
  return pColumn == nullptr ? std::string() : pColumn->GetUnitsText();
}

void CDlgAnalyzeTables::FillTableCombo() {
  // Stays -1 when nothing was selected. No entry carries -1, so the selection below then falls to
  // the first table.
  std::int64_t nKept = -1;
  m_pcmbTable->GetSelectedItemData(nKept);
  m_pcmbTable->clear();
  if (m_nDatasetSelectionState == ONE_DATASET || m_nDatasetSelectionState == ALL_DATASETS) {
    for (std::size_t i = 0; i < m_aCatalogue.size(); ++i) {
      const SFormatterWithVizadivaBase& entry = *m_aCatalogue[i];
      const auto pUnit = entry.GetVizadiva();
      // A table whose unit has not landed stays listed and says so.
      if (entry.IsOfferedFor(IsAllDatasets()) && (pUnit == nullptr || pUnit->IsAvailableForWorkbook(*m_pWorkbook))) {
        m_pcmbTable->AddItem(entry.m_strTitle, static_cast<std::int64_t>(i));
      }
    }
  }
  if (!m_pcmbTable->SelectItemData(nKept) && m_pcmbTable->count() > 0) {
    m_pcmbTable->setCurrentIndex(0);
  }
}

void CDlgAnalyzeTables::FindDatasetColumns() {
  const CColumnFinderWB finder(m_pWorkbook);
  const std::string datasetID = m_pcmbDatasets->GetSelectedDatasetID();
  m_akDatasetColumns = KeysOf(finder, Columns(datasetID));
  m_akDirectionColumns = KeysOf(finder, Columns(datasetID, kDirectionMeans));
  // Both caches derive from the columns just replaced. An empty optional is unequal to a list,
  // even an empty one, so the next FillDataColumnCombos is sure to refill.
  m_akListedDataColumns.reset();
  m_aakAcceptedDataColumns.clear();
}

// Returns a reference to a member list, good until the next FindDatasetColumns. Without a unit the
// full list of the dataset is returned, as there is nobody to ask.
const std::vector<TriKey>& CDlgAnalyzeTables::GetAcceptedDataColumns() {
  std::int64_t nIndex = -1;
  const aeolyx_engine_lib::CVizadivaDiscerning* pUnit = GetSelectedTableUnit();
  if (pUnit == nullptr || !m_pcmbTable->GetSelectedItemData(nIndex)) {
    return m_akDatasetColumns;
  }
  // A unit's answers depend on the columns alone, which stay as found
  // until the next search: each table asks its unit once in between.
  m_aakAcceptedDataColumns.resize(m_aCatalogue.size());
  std::optional<std::vector<TriKey>>& accepted = m_aakAcceptedDataColumns[static_cast<std::size_t>(nIndex)];
  if (!accepted.has_value()) {
    accepted = m_akDatasetColumns;
    std::erase_if(*accepted, [&](const TriKey& key) { return !pUnit->AcceptsDataColumn(*m_pWorkbook, key); });
  }
  return *accepted;
}

void CDlgAnalyzeTables::FillDataColumnCombos() {
  const std::vector<TriKey>& keys = GetAcceptedDataColumns();
  // Two tables that accept the same columns leave both combos untouched when the user switches
  // between them.
  if (m_akListedDataColumns == keys) {
    return;
  }
  FillKeeping(*m_pcmbDataColumn, *m_pWorkbook, keys);
  FillKeeping(*m_pcmbValidDataColumn, *m_pWorkbook, keys);
  m_akListedDataColumns = keys;
}

void CDlgAnalyzeTables::FillColumnCombos() {
  FindDatasetColumns();
  FillDataColumnCombos();
  if (m_pWorkbook->GetAllDatasets().empty()) {
    return;
  }
  // The bin list is the dataset's columns less the direction means. Of a speed, a mean direction
  // and a temperature, the first and third go to the bin combo and the second to the direction
  // combo.
  std::vector<TriKey> bins = m_akDatasetColumns;
  std::erase_if(bins, [&](const TriKey& key) { return std::ranges::find(m_akDirectionColumns, key) != m_akDirectionColumns.end(); });
  FillKeeping(*m_pcmbBinColumn, *m_pWorkbook, bins);
  FillKeeping(*m_pcmbDirection, *m_pWorkbook, m_akDirectionColumns);
}

void CDlgAnalyzeTables::FillMonthCombo() {
  // Restores the month by selecting each item in turn until one equals the former choice, where
  // the loop stops and leaves it selected. An empty combo ends with index -1, which Qt takes as no
  // selection.
  const aeolyx_engine_lib::CYearMonth kept = m_pcmbMonth->GetSelectedYearMonth();
  m_pcmbMonth->clear();
  m_pcmbMonth->FillFromDateRange(aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetOverallDateRangeOfWorkbook(true));
  bool bFound = false;
  for (int i = 0; i < m_pcmbMonth->count() && !bFound; ++i) {
    m_pcmbMonth->setCurrentIndex(i);
    bFound = m_pcmbMonth->GetSelectedYearMonth() == kept;
  }
  if (!bFound) {
    // The most recent month.
    m_pcmbMonth->setCurrentIndex(m_pcmbMonth->count() - 1);
  }
}

void CDlgAnalyzeTables::UpdateControls() {
  const aeolyx_engine_lib::CVizadivaDiscerning* pUnit = GetSelectedTableUnit();
  const bool bHasColumns = !m_akDatasetColumns.empty();
  m_pcmbTable->setEnabled(bHasColumns);
  m_pbtnExport->setEnabled(bHasColumns);
  // A control is visible if the unit uses it, but enabled only if the dataset also has columns. An
  // empty dataset thus shows the table's inputs greyed out.
  const auto show = [bHasColumns](bool bUsed, std::initializer_list<QWidget*> widgets) {
    for (QWidget* pWidget : widgets) {
      pWidget->setVisible(bUsed);
      pWidget->setEnabled(bUsed && bHasColumns);
    }
  };
  const bool bHaveUnit = pUnit != nullptr;
  show(bHaveUnit && pUnit->UsesDataColumn(), {m_pDataColumnCaption, m_pcmbDataColumn});
  show(bHaveUnit && pUnit->UsesBinColumn(), {m_pBinColumnCaption, m_pcmbBinColumn});
  show(bHaveUnit && pUnit->UsesDirectionSectors(),
       {m_pDirectionCaption, m_pcmbDirection, m_pSectorsCaption, m_pcmbSectors});
  show(bHaveUnit && pUnit->UsesMonth(), {m_pMonthCaption, m_pcmbMonth});
  show(bHaveUnit && pUnit->CanCombineYears(), {m_pchkCombineYears});
  // Needs a second data column, since with a single one there is no other whose values could be
  // required. The count is that of the combo, so the column combos must be filled before this
  // runs.
  const bool bOffersValidData =
      bHaveUnit && !IsAllDatasets() && m_pcmbDataColumn->count() > 1 && pUnit->AllowsRequireValidData();
  m_pchkRequireValidData->setVisible(bOffersValidData);
  m_pcmbValidDataColumn->setVisible(bOffersValidData);
  m_pcmbValidDataColumn->setEnabled(m_pchkRequireValidData->isChecked());
  const bool bUsesBins = bHaveUnit && pUnit->UsesBinSettings();
  m_pBinSettings->setVisible(bUsesBins);
  m_pBinSettings->setEnabled(bUsesBins);
  // The hidden panel's labels wait for the table that shows them.
  if (bUsesBins) {
    m_pBinSettings->m_strUnits = QString::fromStdString(GetBinColumnUnits());
  }
  m_pBinSettings->UpdateControlStates();
  ConfigureFilter(pUnit);
  // A catalogue entry without a unit is announced by the label in place of the grid. With no table
  // selected the grid stays.
  const bool bNotAvailable = GetSelectedTable() != nullptr && !bHaveUnit;
  m_pNotAvailable->setVisible(bNotAvailable);
  m_pGrid->setVisible(!bNotAvailable);
}

void CDlgAnalyzeTables::ConfigureFilter(const aeolyx_engine_lib::CVizadivaDiscerning* pUnit) {
  CSubdlgFilterSettings* pPanel = GetFilterSubdialog();
  if (pPanel == nullptr || !pPanel->IsCreated() || pUnit == nullptr) {
    return;
  }
  // Concurrency within a dataset only where the unit can use it; across
  // datasets whenever all selected datasets are analysed.
  const bool bWithinDataset = !IsAllDatasets() && pUnit->AllowsConcurrencyWithinDataset();
  // One dataset with a unit that allows concurrency offers it within the dataset; the whole
  // workbook offers it across datasets; one dataset with a unit that does not allow it hides the
  // group.
  const SFilterOffer offer{pUnit->AllowsMonthFilter(), pUnit->AllowsDateRangeFilter(),
                           IsAllDatasets() || bWithinDataset, bWithinDataset, IsAllDatasets()};
  // The panel saves each change of its controls itself: an unchanged offer
  // leaves nothing to read, arrange or enable.
  if (m_filterOffer == offer) {
    return;
  }
  // The entries in the panel are stored first, before its controls are refilled and rearranged
  // below.
  pPanel->UpdateData(true);
  pPanel->m_bMonthsEnabled = offer.m_bMonths;
  pPanel->GetOptionGroup(CSubdlgFilterSettings::DATE_RANGE_GROUP).m_bGroupEnabled = offer.m_bDateRange;
  pPanel->ShowOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP, offer.m_bConcurrency);
  pPanel->m_bOfferWithinDataset = offer.m_bWithinDataset;
  pPanel->m_bOfferAcrossDatasets = offer.m_bAcrossDatasets;
  // Recorded before the calls below, so that a notification leading back here finds the offer
  // unchanged and returns at once.
  m_filterOffer = offer;
  pPanel->FillScopeCombo();
  pPanel->ArrangeControls();
  pPanel->UpdateControlStates();
}

// Copies the inputs whether or not the selected table shows them, apart from the required valid
// data column, which counts only when offered.
void CDlgAnalyzeTables::SaveSettings() {
  if (m_pSettings == nullptr) {
    return;
  }
  aeolyx_engine_lib::CVizadivaSettings& settings = *m_pSettings;
  settings.m_idDataset = m_pcmbDatasets->GetSelectedDatasetID();
  settings.m_kValueColumn = m_pcmbDataColumn->GetSelectedColumnKey();
  settings.m_kBinColumn = m_pcmbBinColumn->GetSelectedColumnKey();
  settings.m_kWDColumn = m_pcmbDirection->GetSelectedColumnKey();
  // Without a selected sector count, 12 sectors of 30 degrees are used.
  const int nSectors = m_pcmbSectors->currentIndex() >= 0 ? m_pcmbSectors->GetNumberOfSectors() : 12;
  settings.m_iSectors = static_cast<std::uint64_t>(nSectors);
  settings.m_YearMonth = m_pcmbMonth->GetSelectedYearMonth();
  settings.m_bMonthsOfYear = m_pchkCombineYears->isChecked();
  m_pBinSettings->UpdateData(true);
  settings.m_BinSettings = m_pBinSettings->m_BinSettings;
  if (const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria()) {
    // A copy is taken, so the required column set or cleared below does not reach the criteria of
    // the filter panel itself.
    settings.m_FilterCriteria = *pCriteria;
  }
  // "Require valid data in" only where it is offered and ticked.
  if (m_pchkRequireValidData->isVisible() && m_pchkRequireValidData->isChecked()) {
    settings.m_FilterCriteria.SetRequiredValidDataColumn(m_pcmbValidDataColumn->GetSelectedColumnKey());
  } else {
    settings.m_FilterCriteria.ClearRequiredValidDataColumns();
  }
}

void CDlgAnalyzeTables::GenerateTable() {
  const SFormatterWithVizadivaBase* pTable = GetSelectedTable();
  if (m_pWorkbook->GetAllDatasets().empty() || m_pSettings == nullptr || pTable == nullptr) {
    return;
  }
  // The shared pointers hold the unit and the formatter until the grid has been filled.
  const std::shared_ptr<aeolyx_engine_lib::CVizadivaDiscerning> pUnit = pTable->GetVizadiva();
  const std::shared_ptr<CGridFormatter> pFormatter = pTable->GetFormatter();
  if (pUnit == nullptr || pFormatter == nullptr) {
    return;
  }
  // A column or dataset deleted since: the grid keeps its table.
  if (!IsAllDatasets() &&
      m_pWorkbook->GetDataColumn(m_pcmbDataColumn->GetSelectedColumnKey()) == nullptr) {
    return;
  }
  const platform::CWaitCursor wait;
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "GenerateTable", false, 50);
  pStatus->SetStatusText("Creating table", false);
  pUnit->SetCallbackReceiver(pStatus);
  pUnit->Generate(*m_pWorkbook, *m_pSettings);
  // The unit stays in the catalogue after this call while the popup ends with it, so the receiver
  // is taken away again.
  pUnit->SetCallbackReceiver(std::weak_ptr<callbacks::ICallbackReceiver>());
  // The formatter is shown after Generate, when the unit has its results, and the columns are
  // fitted to what is then displayed.
  m_pGrid->DisplayFormatter(*pFormatter, false);
  m_pGrid->FitShownColumns(*pFormatter);
}

}  // namespace ui
