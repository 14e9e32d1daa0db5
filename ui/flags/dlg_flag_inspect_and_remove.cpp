/*
 * Builds a dialog that searches one dataset for flagged segments matching the ticked columns and
 * flags, shows them as a count or a list beside a plot or statistics grids, and removes or exports
 * them. Ticks go from the widgets into members through UpdateData(true), FindFlaggedSegments
 * searches with those members, and the list control holds the result that the other methods read.
 * Removals are applied to the data at once through m_session; OK closes that session and
 * cancelling asks it to undo. The plot and statistics carry out-of-date marks, so a change must
 * set the marks before UpdateDisplay runs.
 */
#include "ui/flags/dlg_flag_inspect_and_remove.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "engine/foundation/dates/time_units.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/settings/export_enums.h"
#include "engine/vocabulary/time/date_range.h"
#include "grids/formatters/dataset_statistics_tables.h"
#include "grids/formatters/flag_statistics_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "plotting/triple_time_series_plot.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/lists/list_ctrl_flagged_segments.h"
#include "widgets/status/popup_status.h"
#include "ui/flags/flag_dialog_controls.h"
#include "ui/flags/flag_window_escape.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CDateRange;
using plotting::CTripleTSPlotWithLegend;

// The constructor reads settings under this section name and the destructor writes them there, so
// both must keep using the same section and key names.
constexpr const char* kSection = "InspectAndRemoveFlags";
// 7 × 24 × 3600 × 1,000,000 microseconds. The product does not fit in 32 bits, hence the 64-bit
// type.
constexpr std::int64_t kPaneSpanMicroseconds = 604'800'000'000;  // seven days
constexpr platform::ColorRef kSelectedSegmentColour = 0xB3FFFF;
// Pairs of label and pattern separated by bars, with a double bar closing the list.
constexpr const char* kExportFilter = "XML Files (*.xml)|*.xml|Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";

// Returns the text after the last dot in lower case, or an empty string if the file name has no
// extension. "out.XML" gives "xml". In "/data.v2/flags" the last dot is at 5 and the last slash at
// 8, so the dot belongs to a folder and the result is empty.
std::string LowerExtension(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  const std::size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
    return {};
  }
  std::string extension = path.substr(dot + 1);
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can hold for non-ASCII bytes.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// The column list and the data column combo both take their selection from here, so the
// hidden-columns setting acts on both in the same way.
aeolyx_engine_lib::CColumnExpression ColumnsOfDataset(const std::string& datasetID, bool withHidden) {
  return aeolyx_engine_lib::CColumnExpression(
      datasetID, aeolyx_engine_lib::STypeSubtypeKey{},
      withHidden ? aeolyx_engine_lib::EColumnVisibilityFilter::ANY : aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
      aeolyx_engine_lib::EColumnOriginFilter::ANY, aeolyx_engine_lib::EColumnSortOrder::NONE);
}

}  // namespace

// Creates the widgets and connects them, but fills no list and runs no search; OnInitDialog does
// that. The widgets are created with this dialog as parent, so Qt deletes them with it.
CDlgFlagInspectAndRemove::CDlgFlagInspectAndRemove(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent)
    : CDlgRevise(&workbook, IDD_FLAG_INSPECT_AND_REMOVE, pParent), m_session(workbook) {
  setWindowTitle(QStringLiteral("Inspect and Remove Flags"));
  // Only a stored 1 switches the option on; a missing entry falls back to 0 and leaves it off.
  m_bShowListOfSegments = ReadFlagWindowInt(kSection, "ShowListOfSegments", 0) == 1;
  m_bShowInvisibleColumns = ReadFlagWindowInt(kSection, "ShowInvisibleColumns", 0) == 1;
  m_eDisplayMode = ReadFlagWindowInt(kSection, "DisplayMode", GRAPH);

  auto* pLayout = new QVBoxLayout(this);
  auto* pBody = new QHBoxLayout;
  auto* pLeft = new QVBoxLayout;
  AddDatasetRow(*pLeft);
  QLabel* pCriteria = MakeFlagDialogLabel(this, 4250, "Filter criteria:");
  pCriteria->setToolTip(QStringLiteral("Aeolyte will search for flagged segments meeting these criteria"));
  pLeft->addWidget(pCriteria);
  m_pHiddenColumns = new QCheckBox(QStringLiteral("Include hidden columns"), this);
  SetControlID(*m_pHiddenColumns, IDC_INSPECT_HIDDEN_COLUMNS);
  pLeft->addWidget(m_pHiddenColumns);
  m_pFlags = new CCheckboxListOfFlags(this);
  SetControlID(*m_pFlags, IDC_INSPECT_FLAGS);
  pLeft->addWidget(m_pFlags);
  m_pColumns = new CCheckboxListOfColumns(this);
  SetControlID(*m_pColumns, IDC_INSPECT_COLUMNS);
  pLeft->addWidget(m_pColumns, 1);
  m_pSelectAll = new QCheckBox(QStringLiteral("Select all"), this);
  SetControlID(*m_pSelectAll, IDC_INSPECT_SELECT_ALL);
  // The third state lets UpdateSelectionInfo show that only some columns are ticked. What a click
  // does is decided by OnSelectAll from the column list, not from the state the box moves to.
  m_pSelectAll->setTristate(true);
  pLeft->addWidget(m_pSelectAll);
  m_pShowList = new QCheckBox(QStringLiteral("Show list of segments"), this);
  SetControlID(*m_pShowList, IDC_INSPECT_SHOW_LIST);
  m_pShowList->setToolTip(QStringLiteral("Check if you want to see a sortable list of flagged segments"));
  pLeft->addWidget(m_pShowList);
  m_pSegments = new CListCtrlFlaggedSegments(this);
  SetControlID(*m_pSegments, IDC_INSPECT_SEGMENTS);
  pLeft->addWidget(m_pSegments, 1);
  m_pCount = MakeFlagDialogLabel(this, IDC_INSPECT_COUNT, "Filtering:");
  m_pCount->setToolTip(QStringLiteral("This many flagged segments met your filter criteria"));
  pLeft->addWidget(m_pCount);
  m_pUnflagThese = MakeButton(this, IDC_INSPECT_UNFLAG_THESE, "Unflag These Segments");
  m_pUnflagThese->setToolTip(QStringLiteral("Remove the flagged segments that met your filter criteria"));
  m_pUnflagSelected = MakeButton(this, IDC_INSPECT_UNFLAG_SELECTED, "Unflag Selected Segments");
  m_pUnflagSelected->setToolTip(QStringLiteral("Remove the flagged segments that you have selected in the list above"));
  m_pUnflagAll = MakeButton(this, IDC_INSPECT_UNFLAG_ALL, "Unflag All Segments In List");
  m_pUnflagAll->setToolTip(QStringLiteral("Remove all the flagged segments in the list above"));
  m_pExport = MakeButton(this, IDC_INSPECT_EXPORT, "Export List...");
  m_pExport->setToolTip(QStringLiteral("Export the contents of this list to a text file"));
  // Only the export button starts enabled. UpdateSelectionInfo switches the three unflag buttons
  // on once there is something for them to remove.
  for (QPushButton* pButton : {m_pUnflagThese, m_pUnflagSelected, m_pUnflagAll, m_pExport}) {
    pButton->setEnabled(pButton == m_pExport);
    pLeft->addWidget(pButton);
  }
  pBody->addLayout(pLeft);

  auto* pRight = new QVBoxLayout;
  auto* pModes = new QHBoxLayout;
  pModes->addWidget(MakeFlagDialogLabel(this, 3980, "Display"));
  const char* aModes[] = {"Time series graph", "Overall flag statistics", "Flag statistics by year",
                          "Flag statistics by month"};
  const int anModeIDs[] = {IDC_INSPECT_GRAPH, IDC_INSPECT_OVERALL, IDC_INSPECT_BY_YEAR, IDC_INSPECT_BY_MONTH};
  // The index of a radio button is the display mode itself: UpdateData stores n in m_eDisplayMode.
  // The captions, the control IDs and the mode values must therefore stay in the same order.
  for (int n = 0; n < 4; ++n) {
    m_apModes[n] = new QRadioButton(QString::fromUtf8(aModes[n]), this);
    SetControlID(*m_apModes[n], anModeIDs[n]);
    pModes->addWidget(m_apModes[n]);
    // The clicked signal comes from the user only, so setChecked in UpdateData(false) does not get
    // here. The new mode has to be stored first, because UpdateDisplay and ShowDisplay both read
    // it; the view is filled before it is made visible.
    connect(m_apModes[n], &QRadioButton::clicked, this, [this] {
      UpdateData(true);
      UpdateDisplay();
      ShowDisplay();
    });
  }
  m_pDataColumnLabel = MakeFlagDialogLabel(this, 2652, "Data column");
  m_pDataColumn = new CComboBoxOfColumns(this);
  SetControlID(*m_pDataColumn, IDC_INSPECT_DATA_COLUMN);
  pModes->addWidget(m_pDataColumnLabel);
  pModes->addWidget(m_pDataColumn);
  pModes->addStretch(1);
  pRight->addLayout(pModes);
  m_pPlot = new plotting::CTripleTimeSeriesPlot(this);
  SetControlID(*m_pPlot, IDC_INSPECT_PLOT);
  for (int pane = 0; pane < CTripleTSPlotWithLegend::kPanes; ++pane) {
    // The plot takes its duration in engine ticks, so the span in microseconds is scaled by the
    // ticks in one microsecond.
    m_pPlot->GetPanel().GetPane(pane).m_iInitialViewDuration =
        kPaneSpanMicroseconds * aeolyx_engine_lib::kTicksPerMicrosecond;
  }
  m_pPlot->setMinimumSize(500, 400);
  pRight->addWidget(m_pPlot, 1);
  // Grid n belongs to display mode n + 1, as mode 0 is the plot. ShowDisplay and UpdateDisplay
  // both rely on this order.
  const int anGridIDs[] = {IDC_INSPECT_OVERALL_GRID, IDC_INSPECT_ANNUAL_GRID, IDC_INSPECT_MONTHLY_GRID};
  for (int n = 0; n < 3; ++n) {
    m_apGrids[n] = new CGridFormattedData(this);
    SetControlID(*m_apGrids[n], anGridIDs[n]);
    pRight->addWidget(m_apGrids[n], 1);
  }
  pBody->addLayout(pRight, 1);
  pLayout->addLayout(pBody, 1);
  AddReviseButtons(*pLayout);
  // The lambda asks the session each time it is called. A value taken here would be stale, since
  // removals happen later.
  KeepAppliedFlaggingFromEscapeAndClose(*this, *m_pCancel, [this] { return m_session.HasChanges(); });

  // The first UpdateData stores the new setting and the current ticks, which FillColumnList needs
  // to rebuild the list and tick it again. The second reads back what is ticked in the new list,
  // so that the search started by FillDataColumnCombo uses the columns now on offer.
  connect(m_pHiddenColumns, &QCheckBox::clicked, this, [this] {
    UpdateData(true);
    FillColumnList();
    UpdateData(true);
    MarkOutOfDate();
    FillDataColumnCombo();
    UpdateSelectionInfo();
  });
  connect(m_pShowList, &QCheckBox::clicked, this, [this] {
    UpdateData(true);
    UpdateSelectionInfo();
  });
  connect(m_pSelectAll, &QCheckBox::clicked, this, [this] { OnSelectAll(); });
  connect(m_pColumns, &QListWidget::itemChanged, this, [this] { OnChecksChanged(); });
  connect(m_pFlags, &QListWidget::itemChanged, this, [this] { OnChecksChanged(); });
  // Only the yearly and monthly statistics depend on the chosen data column, so the plot and the
  // overall statistics stay valid.
  connect(m_pDataColumn, &QComboBox::activated, this, [this] {
    m_bAnnualOutOfDate = true;
    m_bMonthlyOutOfDate = true;
    UpdateDisplay();
  });
  // FindFlaggedSegments clears and refills the list, which can change the selection. Ignoring
  // those changes avoids refreshing the buttons and the count while the result is being replaced.
  m_pSegments->SetSelectionChangedHandler([this] {
    if (!m_bSearching) {
      UpdateSelectionInfo();
    }
  });
  // The clicked row number is ignored because the whole selection is shown, which may cover
  // several segments.
  m_pSegments->SetRowClickHandler([this](int) { ShowSelectedSegments(); });
  // Both buttons remove every segment found, which a null pointer stands for. They differ only in
  // when they are visible: this one while the list is hidden, the other while it is shown.
  connect(m_pUnflagThese, &QPushButton::clicked, this, [this] { RemoveSegments(nullptr); });
  connect(m_pUnflagAll, &QPushButton::clicked, this, [this] { RemoveSegments(nullptr); });
  connect(m_pUnflagSelected, &QPushButton::clicked, this, [this] {
    std::vector<std::size_t> rows;
    for (const std::int64_t segment : m_pSegments->GetSelectedSegments()) {
      rows.push_back(static_cast<std::size_t>(segment));
    }
    RemoveSegments(&rows);
  });
  connect(m_pExport, &QPushButton::clicked, this, [this] { OnExportList(); });
}

// The settings are saved from the members however the dialog was closed, so a cancelled dialog
// also keeps its view options.
CDlgFlagInspectAndRemove::~CDlgFlagInspectAndRemove() {
  WriteFlagWindowInt(kSection, "ShowListOfSegments", m_bShowListOfSegments ? 1 : 0);
  WriteFlagWindowInt(kSection, "ShowInvisibleColumns", m_bShowInvisibleColumns ? 1 : 0);
  WriteFlagWindowInt(kSection, "DisplayMode", m_eDisplayMode);
}

// The lists must be filled before they can be ticked, and the ticks stored before the search,
// which FillDataColumnCombo starts. The session begins last, before the user can remove anything.
bool CDlgFlagInspectAndRemove::OnInitDialog() {
  const platform::CWaitCursor wait;
  CDlgRevise::OnInitDialog();
  FillColumnList();
  FillFlagList();
  // Without this, each item ticked below would raise itemChanged and start a search of its own. As
  // the handler is skipped, UpdateData(true) has to collect the ticks afterwards.
  m_bSuppressCallbacks = true;
  m_pFlags->CheckAllEnabled();
  m_pColumns->CheckAllEnabled();
  m_bSuppressCallbacks = false;
  UpdateData(true);
  FillDataColumnCombo();
  ShowDisplay();
  UpdateSelectionInfo();
  if (const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->FindDataset(GetDatasetID())) {
    m_session.Begin(pDataset->m_sDatasetID, pDataset->IsModified());
  }
  return false;
}

// Gives a borrowed pointer, or null if the dataset is not found or has no frame. Callers look it
// up again on each use instead of keeping it, since the dataset can change while the window is
// open.
const CDataFrame* CDlgFlagInspectAndRemove::FindFrame() const {
  const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->FindDataset(GetDatasetID());
  return pDataset == nullptr ? nullptr : pDataset->m_pDataFrame.get();
}

// With true, copies the widgets into the members; with false, writes the members back to the
// widgets. Code that changes ticks with callbacks suppressed must call it with true before
// searching, or the search runs on the old ticks.
void CDlgFlagInspectAndRemove::UpdateData(bool bSave) {
  if (bSave) {
    for (int n = 0; n < 4; ++n) {
      if (m_apModes[n]->isChecked()) {
        m_eDisplayMode = n;
      }
    }
    m_bShowListOfSegments = m_pShowList->isChecked();
    m_bShowInvisibleColumns = m_pHiddenColumns->isChecked();
    m_akCheckedColumns = m_pColumns->GetCheckedColumnKeys();
    m_setCheckedFlagIDs = m_pFlags->GetCheckedFlagIDs();
    return;
  }
  // The earlier value is put back at the end instead of a plain false, so a caller that has
  // already suppressed callbacks stays protected after this returns.
  const bool suppressed = m_bSuppressCallbacks;
  m_bSuppressCallbacks = true;
  for (int n = 0; n < 4; ++n) {
    m_apModes[n]->setChecked(m_eDisplayMode == n);
  }
  m_pShowList->setChecked(m_bShowListOfSegments);
  m_pHiddenColumns->setChecked(m_bShowInvisibleColumns);
  m_pColumns->CheckColumnKeys(m_akCheckedColumns, true);
  m_pFlags->CheckFlagIDs(m_setCheckedFlagIDs);
  m_bSuppressCallbacks = suppressed;
}

void CDlgFlagInspectAndRemove::FillColumnList() {
  const bool suppressed = m_bSuppressCallbacks;
  m_bSuppressCallbacks = true;
  m_pColumns->FillFromWorkbook(*m_pWorkbook, ColumnsOfDataset(GetDatasetID(), m_bShowInvisibleColumns), false);
  // The ticks come from the stored keys, not from the old list, so they must have been saved with
  // UpdateData(true) before the refill.
  m_pColumns->CheckColumnKeys(m_akCheckedColumns, true);
  m_bSuppressCallbacks = suppressed;
}

// Unlike FillColumnList, this restores no ticks. Both callers tick all enabled flags straight
// after it.
void CDlgFlagInspectAndRemove::FillFlagList() {
  const bool suppressed = m_bSuppressCallbacks;
  m_bSuppressCallbacks = true;
  m_pFlags->SetFlagsOfDataset(*m_pWorkbook, GetDatasetID());
  m_bSuppressCallbacks = suppressed;
}

// Does more than fill the combo: it also searches, redraws the plot and refreshes the current
// display. Opening the dialog, switching dataset and toggling hidden columns all depend on it for
// their search.
void CDlgFlagInspectAndRemove::FillDataColumnCombo() {
  if (const CDataFrame* pFrame = FindFrame()) {
    m_pDataColumn->FillFromDataFrame(*pFrame, ColumnsOfDataset(GetDatasetID(), m_bShowInvisibleColumns));
  }
  FindFlaggedSegments();
  // Redraws whatever the mode and clears the plot's mark, so UpdateDisplay does not draw the plot
  // a second time in graph mode.
  RefreshPlot();
  UpdateDisplay();
  UpdateData(false);
}

// The list control owns the result. The next search replaces it, so neither the reference nor
// segment indices taken from it should be kept across FindFlaggedSegments.
const aeolyx_engine_lib::CVizadivaFlaggedSegments& CDlgFlagInspectAndRemove::GetFlaggedSegments() const {
  return m_pSegments->GetResult();
}

// Builds the new result apart from the list and moves it in when complete, so the old one stays in
// place during the search. If there is no frame, the previous result is left as it was.
void CDlgFlagInspectAndRemove::FindFlaggedSegments() {
  const CDataFrame* pFrame = FindFrame();
  if (pFrame == nullptr) {
    return;
  }
  m_bSearching = true;
  m_pSegments->ClearSelection();
  // A pop-up for the search alone: it goes when the search ends (the
  // window itself is kept for the next one, hidden).
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 100);
  aeolyx_engine_lib::CVizadivaFlaggedSegments found;
  // A search after a tick finds about as many as the last: room for those
  // spares the growing list its copies.
  found.m_aFlaggedSegments.reserve(GetFlaggedSegments().m_aFlaggedSegments.size());
  found.SetCallbackReceiver(pStatus);
  m_pSegments->SetCallbackReceiver(pStatus);
  found.Generate(*pFrame, aeolyx_engine_lib::GetColumnIDsOfDataset(m_akCheckedColumns, pFrame->GetDatasetID()),
                 m_setCheckedFlagIDs);
  // The result is detached from the pop-up before it moves into the list, where it lives on after
  // the pop-up has gone.
  found.SetCallbackReceiver({});
  m_pSegments->Fill(std::move(found));
  m_pSegments->SetCallbackReceiver({});
  m_bSearching = false;
}

// Brings the buttons, the count and the select-all box in line with the current result and
// selection. It must run after each search, selection change or removal, as nothing else enables
// the unflag buttons or OK.
void CDlgFlagInspectAndRemove::UpdateSelectionInfo() {
  const bool list = m_bShowListOfSegments;
  for (QWidget* pListed : std::initializer_list<QWidget*>{m_pSegments, m_pUnflagAll, m_pUnflagSelected, m_pExport}) {
    pListed->setVisible(list);
  }
  m_pCount->setVisible(!list);
  m_pUnflagThese->setVisible(!list);
  const bool found = !GetFlaggedSegments().m_aFlaggedSegments.empty();
  m_pUnflagSelected->setEnabled(!m_pSegments->GetSelectedRows().empty());
  m_pUnflagAll->setEnabled(found);
  m_pUnflagThese->setEnabled(found);
  const int overall = m_pColumns->GetOverallCheckState();
  // An overall state of 1 means checked, 2 partly checked, and anything else unchecked. Setting it
  // here emits no clicked signal, so OnSelectAll is not triggered.
  m_pSelectAll->setCheckState(overall == 1 ? Qt::Checked : (overall == 2 ? Qt::PartiallyChecked : Qt::Unchecked));
  QLocale grouped;
  // The default options keep the digit grouping, so 12345 reads 12,345 in an English locale.
  grouped.setNumberOptions(QLocale::DefaultNumberOptions);
  m_pCount->setText(QStringLiteral("You have selected %1 flagged segments")
                        .arg(grouped.toString(static_cast<qlonglong>(GetFlaggedSegments().m_aFlaggedSegments.size()))));
  if (m_pOK != nullptr) {
    // OK becomes available only once the session holds a removal.
    m_pOK->setEnabled(m_session.HasChanges());
  }
}

void CDlgFlagInspectAndRemove::ShowDisplay() {
  m_pPlot->setVisible(m_eDisplayMode == GRAPH);
  for (int n = 0; n < 3; ++n) {
    // Mode 2, for example, shows m_apGrids[1], the yearly table; in mode 0 all three grids are
    // hidden.
    m_apGrids[n]->setVisible(m_eDisplayMode == n + 1);
  }
  const bool byPeriod = m_eDisplayMode == BY_YEAR || m_eDisplayMode == BY_MONTH;
  m_pDataColumnLabel->setVisible(byPeriod);
  m_pDataColumn->setVisible(byPeriod);
}

void CDlgFlagInspectAndRemove::MarkOutOfDate() {
  m_bPlotOutOfDate = true;
  m_bOverallOutOfDate = true;
  m_bAnnualOutOfDate = true;
  m_bMonthlyOutOfDate = true;
}

// Recomputes only the view in use, and only if it is marked out of date; the others keep their
// marks until the user switches to them. The grid is filled again each time, even from statistics
// that are still current.
void CDlgFlagInspectAndRemove::UpdateDisplay() {
  const CDataFrame* pFrame = FindFrame();
  if (pFrame != nullptr) {
    const platform::CWaitCursor wait;
    switch (m_eDisplayMode) {
      case GRAPH:
        if (m_bPlotOutOfDate) {
          RefreshPlot();
        }
        break;
      case OVERALL: {
        if (m_bOverallOutOfDate) {
          // The result depends on the hidden-columns setting, which is why toggling that box has
          // to mark everything out of date.
          m_overall.GenerateForDataFrame(*pFrame, m_bShowInvisibleColumns);
          m_bOverallOutOfDate = false;
        }
        CGridFormatterFlaggedRecords formatter(m_overall);
        m_apGrids[0]->DisplayFormatter(formatter, false);
        break;
      }
      case BY_YEAR: {
        if (m_bAnnualOutOfDate) {
          m_annual.Generate(*m_pWorkbook, m_pDataColumn->GetSelectedColumnKey(),
                            aeolyx_engine_lib::CFilterCriteria(*pFrame));
          m_bAnnualOutOfDate = false;
        }
        CGridFormatterAnnualFlagStatistics formatter(m_annual);
        m_apGrids[1]->DisplayFormatter(formatter, false);
        break;
      }
      case BY_MONTH: {
        if (m_bMonthlyOutOfDate) {
          m_monthly.Generate(*m_pWorkbook, m_pDataColumn->GetSelectedColumnKey(),
                             aeolyx_engine_lib::CFilterCriteria(*pFrame), false);
          m_bMonthlyOutOfDate = false;
        }
        CGridFormatterMonthlyFlagStatistics formatter(m_monthly);
        m_apGrids[2]->DisplayFormatter(formatter, false);
        break;
      }
      default: break;
    }
  }
  UpdateSelectionInfo();
}

void CDlgFlagInspectAndRemove::RefreshPlot() {
  const CDataFrame* pFrame = FindFrame();
  if (pFrame == nullptr) {
    return;
  }
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 100);
  // The panel's own visibility settings are passed back in, so a redraw does not reset them.
  m_pPlot->ShowDataFrame(*pFrame, m_pPlot->GetPanel().GetVisibilitySettings(), pStatus, false);
  m_pPlot->GetPanel().RefreshPlots();
  m_pPlot->UpdateScrollBar();
  m_bPlotOutOfDate = false;
}

// Highlights the selected segments in every pane and zooms to them. The old highlights are cleared
// first, so an empty selection leaves none behind.
void CDlgFlagInspectAndRemove::ShowSelectedSegments() {
  for (int pane = 0; pane < CTripleTSPlotWithLegend::kPanes; ++pane) {
    auto& plot = m_pPlot->GetPanel().GetPane(pane);
    plot.m_aHighlightedRanges.clear();
    plot.m_aHighlightColors.clear();
  }
  std::vector<std::size_t> rows;
  for (const std::int64_t segment : m_pSegments->GetSelectedSegments()) {
    rows.push_back(static_cast<std::size_t>(segment));
  }
  const std::unique_ptr<std::vector<CDateRange>> pRanges = GetFlaggedSegments().GetDateRangesForRows(rows);
  if (pRanges != nullptr && !pRanges->empty()) {
    for (int pane = 0; pane < CTripleTSPlotWithLegend::kPanes; ++pane) {
      auto& plot = m_pPlot->GetPanel().GetPane(pane);
      plot.m_aHighlightedRanges = *pRanges;
      // Ranges and colours are parallel lists, so three ranges need three entries of the same
      // colour.
      plot.m_aHighlightColors.assign(pRanges->size(), kSelectedSegmentColour);
      plot.m_bShowDateRangeBands = true;
    }
    // One range spanning all the selected segments, so that segments far apart still fit in one
    // view.
    m_pPlot->ZoomToDateRange(CDateRange::Bounding(*pRanges));
    m_pPlot->update();
  }
  for (int pane = 0; pane < CTripleTSPlotWithLegend::kPanes; ++pane) {
    m_pPlot->GetPanel().GetPane(pane).SetMarkedDateRange(CDateRange());
  }
  UpdateSelectionInfo();
  m_pSegments->setFocus();
}

// Runs a full search after each tick made by the user. Nothing is marked out of date, because the
// plot and the statistics do not depend on the ticked columns or flags.
void CDlgFlagInspectAndRemove::OnChecksChanged() {
  if (m_bSuppressCallbacks) {
    return;
  }
  UpdateData(true);
  FindFlaggedSegments();
  UpdateSelectionInfo();
}

void CDlgFlagInspectAndRemove::OnSelectAll() {
  m_bSuppressCallbacks = true;
  // Unticks only when every enabled column is ticked; a partly ticked list becomes fully ticked.
  // With callbacks suppressed, changing 40 columns costs one search instead of 40.
  if (m_pColumns->AreAllEnabledChecked()) {
    m_pColumns->UncheckAll();
  } else {
    m_pColumns->CheckAllEnabled();
  }
  m_bSuppressCallbacks = false;
  UpdateData(true);
  FindFlaggedSegments();
  UpdateSelectionInfo();
}

// Repeats the opening steps for the newly chosen dataset. If that dataset has no data, it returns
// before touching the session or the lists.
void CDlgFlagInspectAndRemove::RefreshForDataset() {
  aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->FindDataset(GetDatasetID());
  if (pDataset == nullptr || pDataset->m_pDataFrame == nullptr) {
    return;
  }
  // The earlier dataset keeps its removals, as a closed revision.
  m_session.Begin(pDataset->m_sDatasetID, pDataset->IsModified());
  FillColumnList();
  FillFlagList();
  m_bSuppressCallbacks = true;
  m_pFlags->CheckAllEnabled();
  m_bSuppressCallbacks = false;
  UpdateData(true);
  // Must come before FillDataColumnCombo, which refreshes the display and would otherwise reuse
  // the statistics of the earlier dataset.
  MarkOutOfDate();
  FillDataColumnCombo();
  ShowDisplay();
  UpdateSelectionInfo();
}

// Removes all found segments if the pointer is null, otherwise those at the given indices. With no
// instructions to apply, it returns without changing anything.
void CDlgFlagInspectAndRemove::RemoveSegments(const std::vector<std::size_t>* pSegments) {
  const platform::CWaitCursor wait;
  const std::unique_ptr<std::vector<aeolyx_engine_lib::SFlagInstruction>> pInstructions =
      pSegments == nullptr ? GetFlaggedSegments().MakeFlagInstructions()
                           : GetFlaggedSegments().MakeFlagInstructionsForRows(*pSegments);
  if (pInstructions == nullptr || pInstructions->empty()) {
    return;
  }
  // The temporary pointer keeps the pop-up alive until ApplyAll returns.
  m_session.ApplyAll(*pInstructions, CDlgPopUpStatus::Create(this, "", false, 100));
  // The data has changed, so the old result and its indices no longer match it. The highlights
  // cleared below also belong to segments that may be gone.
  FindFlaggedSegments();
  for (int pane = 0; pane < CTripleTSPlotWithLegend::kPanes; ++pane) {
    auto& plot = m_pPlot->GetPanel().GetPane(pane);
    plot.SetMarkedDateRange(CDateRange());
    plot.m_aHighlightedRanges.clear();
    plot.m_aHighlightColors.clear();
  }
  MarkOutOfDate();
  UpdateDisplay();
  UpdateData(false);
  UpdateSelectionInfo();
}

// Closing the session keeps the removals. With an accepted result, done() skips the question about
// cancelling.
void CDlgFlagInspectAndRemove::accept() {
  m_session.Close();
  CDlgRevise::accept();
}

void CDlgFlagInspectAndRemove::done(int nResult) {
  // Every way to cancel (the Cancel button, Escape, the close button) ends
  // here.
  if (nResult == QDialog::Rejected && !m_session.ConfirmAndCancel(this)) {
    return;
  }
  CDlgRevise::done(nResult);
}

void CDlgFlagInspectAndRemove::OnExportList() {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  platform::SFileDialogRequest request;
  request.pParent = this;
  request.strFilter = kExportFilter;
  request.strDefaultExtension = "txt";
  const std::optional<std::string> path = pPrompts->ChooseFileToSave(request);
  // No path means that the user dismissed the file dialog, and nothing is written.
  if (path && !path->empty()) {
    ExportList(*path);
  }
}

// The extension picks the route: "flags.XML" goes through the engine, while "flags.txt" or a name
// without an extension is written by the list control.
void CDlgFlagInspectAndRemove::ExportList(const std::string& path) {
  const platform::CWaitCursor wait;
  const std::string extension = LowerExtension(path);
  if (extension == "xml" || extension == "json") {
    // Both through the engine's flag segments document, which the program
    // opens again as a flag segments file.
    aeolyx_engine_lib::SFileExportSettings settings;
    settings.m_sFileName = path;
    settings.m_eFormat = aeolyx_engine_lib::EExportKind::XML;
    settings.m_eXMLFormat = aeolyx_engine_lib::EXMLExportFormat::FLAG_SEGMENTS;
    // The engine is given the dataset and the search criteria, not the rows of the list, so the
    // selection in the list has no effect on this export.
    settings.m_asDatasetIDs = {GetDatasetID()};
    settings.m_oakColumnsToExport = m_akCheckedColumns;
    settings.m_setIncludedFlagIDs = m_setCheckedFlagIDs;
    aeolyx_engine_lib::CWorkbookExporter exporter(*m_pWorkbook, settings);
    if (exporter.ExportToTextFile(false, nullptr) == aeolyx_engine_lib::kExportFailed) {
      ShowFlagDialogWarning(this, extension == "xml" ? "Unable to export XML file." : "Unable to export JSON file.");
    }
    return;
  }
  if (!m_pSegments->ExportToTextFile(path)) {
    ShowFlagDialogWarning(this, "Unable to create export file.");
  }
}

}  // namespace ui
