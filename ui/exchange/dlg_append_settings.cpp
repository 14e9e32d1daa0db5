/*
 * Lets the user decide how one file is appended to a master dataset: which column goes where, and
 * who wins when the two disagree. The settings in m_query are the single source of truth;
 * SaveControls writes the controls into them and LoadControls shows them again. After a change the
 * conflicts are computed anew from those settings, and RefreshControls turns the result into the
 * status line, the red frames and the state of the OK button. A change of links also refills the
 * list, whose choices depend on each other, and redraws the diagram. Nothing may be saved from the
 * controls before OnInitDialog has filled them, which m_bInitialised guards.
 */
#include "ui/exchange/dlg_append_settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <optional>
#include <tuple>
#include <set>

#include "engine/editing/modifications/append/append_comparison.h"
#include "engine/editing/modifications/append/append_progress.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/legacy/legacy_append_settings.h"
#include "engine/io/workbookfiles/legacy_append_settings_conversion.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/discrepancies/discrepancy.h"
#include "engine/vocabulary/time/time_grid.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "plotting/data_coverage.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/controls/color_controls.h"
#include "widgets/controls/smart_static.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/exchange/diagram_append_links.h"
#include "ui/exchange/dlg_append_conflicts.h"

namespace ui {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CDiscrepancy;
using aeolyx_engine_lib::CDiscrepancyList;
using aeolyx_engine_lib::SDataColumnLink;
using COption = CComboBoxOfColumns::CColumnOption;

namespace {

// Descriptions and patterns alternate between single bars, and a double bar ends the list. The
// save and the load prompt share it.
constexpr const char* kSettingsFileFilter =
    "Aeolyte Append Settings Files (*.aas)|*.aas|JSON Files (*.json)|*.json|All Files (*.*)|*.*||";

// Shared by the dataset, column and flag combo boxes. SaveControls casts these numbers straight to
// EConflictResolutionOption, so they must equal that enum's values, and RefreshControls relies on
// 1 being the choice that stops the append.
const std::vector<std::pair<int, std::string>>& PropertyChoices() {
  static const std::vector<std::pair<int, std::string>> choices{
      {1, "stop and report error"}, {2, "use master properties"}, {3, "use appended properties"}};
  return choices;
}

// Names a conflict kind inside a status sentence. The numbers are the same ones that index
// m_apFrames. An unknown kind gives an empty string and not null, so MakeStatus can append the
// result without a check.
const char* KindName(std::int32_t kind) {
  switch (kind) {
    case 1: return "dataset properties";
    case 2: return "data column roster";
    case 3: return "data column properties";
    case 4: return "time series data";
    case 5: return "flag properties";
    default: return "";
  }
}

// Zero would get no "s" either, but the callers ask only with a count of at least one.
std::string Plural(std::size_t count) { return count > 1 ? "s" : ""; }

// The columns an append can link: the frame's stored ones, in column order
// (calculated columns are made again by the master).
std::vector<std::string> LinkableColumnIDs(const CDataFrame* pFrame) {
  return pFrame != nullptr ? aeolyx_engine_lib::CDataFrameQuery(pFrame).GetAllColumnIDs() : std::vector<std::string>();
}

// The decimal number of a text made of digits only (with an optional
// minus); none for any other text.
std::optional<long long> ParseNumber(const std::string& text) {
  long long value = 0;
  const char* pEnd = text.data() + text.size();
  const auto [pStop, error] = std::from_chars(text.data(), pEnd, value);
  // from_chars stops at the first character that doesn't fit, so "12a" yields 12 with pStop on the
  // "a"; only the comparison with pEnd rejects it. A number too large for long long is reported
  // through error.
  if (text.empty() || error != std::errc() || pStop != pEnd) {
    return std::nullopt;
  }
  return value;
}

// Gives -1 when nothing is selected. SaveControls casts that to an enum as it stands, so the combo
// boxes have to be filled and selected before a save.
int SelectedValue(const CComboBoxOfIntegers& combo) {
  std::int64_t value = -1;
  return combo.GetSelectedItemData(value) ? static_cast<int>(value) : -1;
}

// The parent widget owns the box. The control ID is what SetToolTips later uses to find it.
QCheckBox* MakeCheckBox(QWidget* pParent, int nID, const char* text) {
  auto* pBox = new QCheckBox(QString::fromUtf8(text), pParent);
  SetControlID(*pBox, nID);
  return pBox;
}

CComboBoxOfIntegers* MakeCombo(QWidget* pParent, int nID) {
  auto* pCombo = new CComboBoxOfIntegers(pParent);
  SetControlID(*pCombo, nID);
  return pCombo;
}

// Built from the frame's own column list and not from the query behind LinkableColumnIDs. The
// legacy conversion receives these IDs to turn positions into columns, so a column left out here
// would shift the ones after it.
std::vector<std::string> ColumnIDs(const CDataFrame& frame) {
  std::vector<std::string> ids;
  for (const aeolyx_engine_lib::CDataColumn* pColumn : frame.GetColumns()) {
    ids.push_back(pColumn->GetID());
  }
  return ids;
}

// A settings file of the current form, else the side file of an older
// version, whose links name columns by position: read only when both
// datasets are there to give the positions their columns.
bool ReadSettingsFile(const std::string& path, const aeolyx_engine_lib::SAppendSettingsQuery& query,
                      aeolyx_engine_lib::SAeolyxAppendSettings& loaded) {
  // The current form is tried first, and only a file that fails to load as such is tried as a
  // legacy one.
  if (aeolyx_engine_lib::LoadTextArchiveFile(path, loaded, {})) {
    return true;
  }
  const CDataFrame* pAppended = query.m_pAppendedDataFrame;
  const CDataFrame* pMaster = query.m_pMasterDataset != nullptr ? query.m_pMasterDataset->m_pDataFrame.get() : nullptr;
  LegacyFileOpen::SLegacyAppendSettings older;
  // The short circuit matters: without both frames the legacy file is not even opened, and the
  // caller gets the same failure as for an unreadable file.
  if (pAppended == nullptr || pMaster == nullptr || !older.ReadFile(path, {})) {
    return false;
  }
  // The failed attempt above may have filled part of the structure, so the conversion starts again
  // from default settings.
  loaded = aeolyx_engine_lib::SAeolyxAppendSettings();
  const std::vector<std::string> appendedIDs = ColumnIDs(*pAppended);
  aeolyx_engine_lib::ConvertLegacyAppendSettings(older, ColumnIDs(*pMaster), &appendedIDs, loaded);
  return true;
}

}  // namespace

// Prepares everything the controls will show, then creates them still empty; OnInitDialog fills
// them. Either frame may be missing, in which case its colour, period text or links are left at
// their defaults or as they came.
CDlgAppendSettings::CDlgAppendSettings(aeolyx_engine_lib::SAppendSettingsQuery& query, QWidget* pParent)
    : CHTMLHelpDialog(IDD_APPEND_SETTINGS, pParent), m_query(query) {
  setWindowTitle(QStringLiteral("Append Settings"));
  setSizeGripEnabled(true);
  // The result of an earlier append attempt, if there is one, supplies the first list of
  // conflicts. OnInitDialog replaces it with a fresh comparison once the controls are loaded.
  if (m_query.m_pFileResult != nullptr) {
    m_discrepancies = m_query.m_pFileResult->m_discrepancies;
  }
  if (const CDataFrame* pMaster = GetMasterFrame()) {
    m_crMaster = pMaster->GetMetadata().m_crColor;
  }
  // Derived from the master's colour, so it has to come after that has been read; the two bars in
  // the coverage picture use this pair.
  m_crAppended = utilities::GetAccentColor(m_crMaster);
  if (const CDataFrame* pAppended = m_query.m_pAppendedDataFrame) {
    const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
    // The time step is multiplied by 1000 for FormatDuration, so a step of 600 is passed as
    // 600000.
    m_strPOR = "(POR " + date_time_functions::GetTimeSpanText(*pAppended, true, false, false) + "     Timestep " +
               preferences.FormatDuration(pAppended->GetTimeStep() * 1000, ' ', true) + ")";
  }
  std::vector<SDataColumnLink>& links = m_query.m_appendSettings.m_aDataColumnLinks;
  // Links are generated only if the query brings none, so links that were set earlier survive.
  // Links that do come along may name the appended columns by position and are translated first.
  // An empty list with one frame missing passes through the mapping unchanged.
  if (HaveBothFrames() && links.empty()) {
    links = aeolyx_engine_lib::GetAppendLinks(*m_query.m_pAppendedDataFrame, *GetMasterFrame(), m_query.m_appendSettings);
  } else if (m_query.m_pAppendedDataFrame != nullptr) {
    MapLinksByPosition(*m_query.m_pAppendedDataFrame, links);
  }
  BuildControls();
}

CDlgAppendSettings::~CDlgAppendSettings() = default;

// Null both when there is no master dataset and when the dataset holds no frame, so callers need
// only this one check.
const CDataFrame* CDlgAppendSettings::GetMasterFrame() const {
  return m_query.m_pMasterDataset != nullptr ? m_query.m_pMasterDataset->m_pDataFrame.get() : nullptr;
}

bool CDlgAppendSettings::HaveBothFrames() const {
  return m_query.m_pAppendedDataFrame != nullptr && GetMasterFrame() != nullptr;
}

// Replaces position numbers in the links by the IDs of the appended columns at those positions.
// Links "0", "1", "2" against the columns A and B become links of A and B that keep their master
// columns, and the third is dropped for want of a column.
void CDlgAppendSettings::MapLinksByPosition(const CDataFrame& appended, std::vector<SDataColumnLink>& links) {
  for (std::size_t n = 0; n < links.size(); ++n) {
    const std::optional<long long> number = ParseNumber(links[n].m_idAppendedColumn);
    // The list counts as positional only if every link carries its own index. One real name, or
    // one number out of place, leaves the whole list as it was, which is why this check runs to
    // its end before anything is changed.
    if (!number || *number != static_cast<long long>(n)) {
      return;
    }
  }
  const std::vector<std::string> columnIDs = LinkableColumnIDs(&appended);
  std::vector<SDataColumnLink> mapped;
  for (std::size_t n = 0; n < links.size(); ++n) {
    if (n < columnIDs.size()) {
      // A copy of the whole link, so the master column and whatever else it holds are kept and
      // only the appended side is renamed.
      SDataColumnLink link = links[n];
      link.m_idAppendedColumn = columnIDs[n];
      mapped.push_back(std::move(link));
    }
  }
  links = std::move(mapped);
}

// Creates, places and connects every control but puts no settings into them. Qt's default tab
// order follows the order of creation, so moving a creation line can also change how the keyboard
// walks through the dialog.
void CDlgAppendSettings::BuildControls() {
  auto* pLayout = new QVBoxLayout(this);
  auto* pFileRow = new QHBoxLayout();
  auto* pAppending = new QLabel(QStringLiteral("Appending file:"), this);
  SetControlID(*pAppending, 1096);
  m_pFileName = new CSmartStatic(this);
  m_pFileName->m_bPathText = true;
  SetControlID(*m_pFileName, IDC_APPEND_FILE_NAME);
  m_pPOR = new QLabel(this);
  SetControlID(*m_pPOR, IDC_APPEND_POR);
  pFileRow->addWidget(pAppending);
  pFileRow->addWidget(m_pFileName, 1);
  pFileRow->addWidget(m_pPOR);
  pLayout->addLayout(pFileRow);
  m_pCoverage = new plotting::CDataCoverage(this);
  SetControlID(*m_pCoverage, IDC_APPEND_COVERAGE);
  // Room for two rows, the most that FillCoverage adds: one for the master and one for the
  // appended dataset.
  m_pCoverage->setFixedHeight(m_pCoverage->m_iRowHeight * 2 + 32);
  pLayout->addWidget(m_pCoverage);

  auto* pBody = new QHBoxLayout();
  auto* pConflicts = new QGridLayout();
  // The next free grid row, advanced by the last widget of each row. The heading takes row 0, the
  // link boxes rows 1 to 4, dataset and column properties rows 5 and 6, the time series rows 7 and
  // 8, flag properties row 9 and the two general boxes rows 10 and 11.
  int nRow = 0;
  auto* pHeading = new QLabel(QStringLiteral("Resolving conflicts"), this);
  SetControlID(*pHeading, 5070);
  pConflicts->addWidget(pHeading, nRow++, 0, 1, 3);
  // Each group sits on a red frame, shown while the group has unresolved
  // conflicts.
  const auto frame = [this, pConflicts](int nKind, int nID, int nFirstRow, int nRows) {
    // The frame shares the grid cells of the group it surrounds, so it is lowered behind the
    // sibling controls. It starts hidden, and RefreshControls decides from then on.
    auto* pFrame = new CColorStatic(this);
    SetControlID(*pFrame, nID);
    pFrame->m_bFrame = true;
    pFrame->m_crFrame = platform::MakeColorRef(255, 0, 0);
    pFrame->hide();
    pConflicts->addWidget(pFrame, nFirstRow, 0, nRows, 3);
    pFrame->lower();
    // Indexed by conflict kind. RefreshControls goes through kinds 1 to 5 without a null check, so
    // each of them needs a frame here.
    m_apFrames[nKind] = pFrame;
  };
  auto* pRoster = new QLabel(QStringLiteral("Data column links"), this);
  SetControlID(*pRoster, 3802);
  m_pRequirePerfect = MakeCheckBox(this, IDC_APPEND_REQUIRE_PERFECT_LINKS, "Require perfect links");
  m_pWarnImperfect = MakeCheckBox(this, IDC_APPEND_WARN_IMPERFECT_LINKS, "Report a warning if links are imperfect");
  m_pLetLinksAdd =
      MakeCheckBox(this, IDC_APPEND_LET_LINKS_ADD_COLUMNS, "Let autogenerated links add master data columns");
  // Called before the four widgets advance nRow, because the frame has to start at the first of
  // their rows.
  frame(2, IDC_APPEND_FRAME_ROSTER, nRow, 4);
  pConflicts->addWidget(pRoster, nRow++, 0, 1, 3);
  pConflicts->addWidget(m_pRequirePerfect, nRow++, 0, 1, 3);
  pConflicts->addWidget(m_pWarnImperfect, nRow++, 0, 1, 3);
  pConflicts->addWidget(m_pLetLinksAdd, nRow++, 0, 1, 3);
  // Places a group that fits on one row. The frame is made while nRow still names that row, and
  // only the last widget moves on to the next.
  const auto optionRow = [&](int nKind, int nFrameID, const char* caption, CComboBoxOfIntegers* pCombo,
                             QCheckBox* pWarn) {
    frame(nKind, nFrameID, nRow, 1);
    pConflicts->addWidget(new QLabel(QString::fromUtf8(caption), this), nRow, 0);
    pConflicts->addWidget(pCombo, nRow, 1);
    pConflicts->addWidget(pWarn, nRow++, 2);
  };
  m_pDatasetOption = MakeCombo(this, IDC_APPEND_DATASET_PROPERTIES);
  m_pDatasetWarn = MakeCheckBox(this, IDC_APPEND_DATASET_PROPERTIES_WARN, "and report a warning");
  optionRow(1, IDC_APPEND_FRAME_DATASET, "When dataset properties conflict", m_pDatasetOption, m_pDatasetWarn);
  m_pColumnOption = MakeCombo(this, IDC_APPEND_COLUMN_PROPERTIES);
  m_pColumnWarn = MakeCheckBox(this, IDC_APPEND_COLUMN_PROPERTIES_WARN, "and report a warning");
  optionRow(3, IDC_APPEND_FRAME_COLUMNS, "When data column properties conflict", m_pColumnOption, m_pColumnWarn);
  m_pTimeSeriesOption = MakeCombo(this, IDC_APPEND_TIME_SERIES);
  m_pFlaggedSegmentsOption = MakeCombo(this, IDC_APPEND_FLAGGED_SEGMENTS);
  m_pTimeSeriesWarn = MakeCheckBox(this, IDC_APPEND_TIME_SERIES_WARN, "and report a warning");
  // This group covers two rows, since the flagged segments have a choice of their own while one
  // warning box serves both.
  frame(4, IDC_APPEND_FRAME_TIME_SERIES, nRow, 2);
  pConflicts->addWidget(new QLabel(QStringLiteral("When time series data conflicts"), this), nRow, 0);
  pConflicts->addWidget(m_pTimeSeriesOption, nRow++, 1);
  pConflicts->addWidget(new QLabel(QStringLiteral("and"), this), nRow, 0);
  pConflicts->addWidget(m_pFlaggedSegmentsOption, nRow, 1);
  pConflicts->addWidget(m_pTimeSeriesWarn, nRow++, 2);
  m_pFlagOption = MakeCombo(this, IDC_APPEND_FLAG_PROPERTIES);
  m_pFlagWarn = MakeCheckBox(this, IDC_APPEND_FLAG_PROPERTIES_WARN, "and report a warning");
  optionRow(5, IDC_APPEND_FRAME_FLAGS, "When flag properties conflict", m_pFlagOption, m_pFlagWarn);
  // The N is only a placeholder: RefreshControls sets the text with the actual count and hides the
  // box when no files remain.
  m_pApplyToRemaining = MakeCheckBox(this, IDC_APPEND_APPLY_TO_REMAINING, "Apply these settings to the N remaining queued files");
  m_pLoadNextTime =
      MakeCheckBox(this, IDC_APPEND_LOAD_NEXT_TIME, "Load these settings next time I append to this dataset");
  pConflicts->addWidget(m_pApplyToRemaining, nRow++, 0, 1, 3);
  pConflicts->addWidget(m_pLoadNextTime, nRow++, 0, 1, 3);
  // nRow is now the empty row below the last box. Giving it all the stretch keeps the rows above
  // packed together when the dialog grows.
  pConflicts->setRowStretch(nRow, 1);
  pBody->addLayout(pConflicts);

  auto* pLinksArea = new QVBoxLayout();
  auto* pPresets = new QHBoxLayout();
  auto* pLinksHeading = new QLabel(QStringLiteral("Data column links"), this);
  SetControlID(*pLinksHeading, 5080);
  pPresets->addWidget(pLinksHeading);
  pPresets->addStretch();
  for (const auto& [nID, text] : {std::pair{IDC_APPEND_PRESET_BY_NAME, "AN"}, std::pair{IDC_APPEND_PRESET_STRAIGHT, "S"},
                                  std::pair{IDC_APPEND_PRESET_ALL_NEW, "A"}, std::pair{IDC_APPEND_PRESET_NONE, "N"}}) {
    QPushButton* pPreset = MakeButton(this, nID, text);
    // A plain copy, because a structured binding cannot be captured by a lambda in C++17.
    const int nPreset = nID;
    connect(pPreset, &QPushButton::clicked, this, [this, nPreset] { ApplyPreset(nPreset); });
    pPresets->addWidget(pPreset);
  }
  pLinksArea->addLayout(pPresets);
  auto* pPictures = new QHBoxLayout();
  auto* pListColumn = new QVBoxLayout();
  auto* pHeadings = new QHBoxLayout();
  auto* pAppendedHeading = new QLabel(QStringLiteral("Appended Data Column"), this);
  SetControlID(*pAppendedHeading, 1090);
  auto* pMasterHeading = new QLabel(QStringLiteral("Master Data Column"), this);
  SetControlID(*pMasterHeading, 5432);
  pHeadings->addWidget(pAppendedHeading);
  pHeadings->addWidget(pMasterHeading);
  pListColumn->addLayout(pHeadings);
  m_pLinks = new CComboBoxListOfColumns(this);
  SetControlID(*m_pLinks, IDC_APPEND_LINKS_LIST);
  // Routes a selection in one of the list's rows to OnComboBoxListSelChange.
  m_pLinks->m_pCallback = this;
  m_pLinks->setMinimumSize(300, 200);
  pListColumn->addWidget(m_pLinks, 1);
  pPictures->addLayout(pListColumn, 1);
  m_pDiagram = new CDiagramAppendLinks(this);
  m_pDiagram->setMinimumSize(240, 200);
  pPictures->addWidget(m_pDiagram, 1);
  pLinksArea->addLayout(pPictures, 1);
  pBody->addLayout(pLinksArea, 1);
  pLayout->addLayout(pBody, 1);

  auto* pButtons = new QHBoxLayout();
  QPushButton* pHelp = MakeButton(this, IDHELP, "Help");
  QPushButton* pSave = MakeButton(this, IDC_APPEND_SAVE_SETTINGS, "Save Settings...");
  QPushButton* pLoad = MakeButton(this, IDC_APPEND_LOAD_SETTINGS, "Load Settings...");
  m_pStatusIcon = new QLabel(this);
  SetControlID(*m_pStatusIcon, IDC_APPEND_STATUS_ICON);
  // Another placeholder; RefreshControls replaces the text before the dialog has finished
  // initialising and hides the label if there is nothing to report.
  m_pStatusMessage = new QLabel(QStringLiteral("Warning message"), this);
  SetControlID(*m_pStatusMessage, IDC_APPEND_STATUS_MESSAGE);
  m_pStatusMessage->setWordWrap(true);
  QPushButton* pConflictsButton = MakeButton(this, IDC_APPEND_CONFLICTS, "Conflicts...");
  m_pSkip = MakeButton(this, IDC_APPEND_SKIP_FILE, "Skip File");
  m_pCancel = MakeButton(this, IDCANCEL, "Cancel");
  m_pOK = MakeButton(this, IDOK, "OK");
  m_pOK->setDefault(true);
  for (QWidget* pWidget : std::initializer_list<QWidget*>{pHelp, pSave, pLoad}) {
    pButtons->addWidget(pWidget);
  }
  pButtons->addStretch();
  pButtons->addWidget(m_pStatusIcon);
  pButtons->addWidget(m_pStatusMessage, 2);
  pButtons->addStretch();
  for (QWidget* pWidget : std::initializer_list<QWidget*>{pConflictsButton, m_pSkip, m_pCancel, m_pOK}) {
    pButtons->addWidget(pWidget);
  }
  pLayout->addLayout(pButtons);

  // activated is emitted for a user's choice and not for a selection made in code, so LoadControls
  // can set these combo boxes without starting a save halfway through.
  for (CComboBoxOfIntegers* pCombo : {m_pDatasetOption, m_pColumnOption, m_pTimeSeriesOption,
                                      m_pFlaggedSegmentsOption, m_pFlagOption}) {
    connect(pCombo, &QComboBox::activated, this, [this] { OnSettingChanged(); });
  }
  // clicked is used for the same reason: setChecked does not emit it, whereas toggled would fire
  // while LoadControls is still working.
  for (QCheckBox* pBox : {m_pRequirePerfect, m_pWarnImperfect, m_pLetLinksAdd, m_pDatasetWarn, m_pColumnWarn,
                          m_pTimeSeriesWarn, m_pFlagWarn, m_pApplyToRemaining, m_pLoadNextTime}) {
    connect(pBox, &QCheckBox::clicked, this, [this] { OnSettingChanged(); });
  }
  connect(m_pOK, &QPushButton::clicked, this, [this] { accept(); });
  connect(m_pCancel, &QPushButton::clicked, this, [this] { reject(); });
  // Skipping also ends in reject, so the flag is what tells it apart from a cancel. It is set
  // first because reject closes the dialog.
  connect(m_pSkip, &QPushButton::clicked, this, [this] {
    m_bSkipRequested = true;
    reject();
  });
  connect(pConflictsButton, &QPushButton::clicked, this, [this] {
    // The dialog borrows m_discrepancies. It is modal and local to this handler, so it is gone
    // before the next change here can rebuild the list.
    CDlgAppendConflicts dialog(&m_discrepancies, this);
    dialog.DoModal();
  });
  connect(pSave, &QPushButton::clicked, this, [this] { OnSaveSettings(); });
  connect(pLoad, &QPushButton::clicked, this, [this] { OnLoadSettings(); });
}

// Fills the controls in the order they depend on each other: first the choices, then the
// selections taken from the settings, then the diagram and the status. The conflicts are compared
// anew only after that.
bool CDlgAppendSettings::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  m_bInitialised = true;
  m_pFileName->SetFittedText(m_query.m_sFilePath);
  m_pPOR->setText(QString::fromStdString(m_strPOR));
  // The choices must be in place before LoadControls runs, which selects entries by their number.
  m_pDatasetOption->FillFromPairs(PropertyChoices());
  m_pColumnOption->FillFromPairs(PropertyChoices());
  m_pFlagOption->FillFromPairs(PropertyChoices());
  // These numbers and those of the flagged segments below are cast to their own enums in
  // SaveControls, so a reworded entry must keep its number.
  m_pTimeSeriesOption->FillFromPairs({{1, "stop and report error"},
                                      {2, "use master data"},
                                      {3, "use master data unless it's missing"},
                                      {4, "use appended data unless it's missing"},
                                      {5, "use appended data"}});
  m_pFlaggedSegmentsOption->FillFromPairs({{1, "move flagged segments with data"},
                                           {2, "use flagged segments in master data"},
                                           {3, "use flagged segments in appended data"}});
  FillCoverage();
  // The least size of old, unless the texts in the program's font need more:
  // a smaller window would cut them.
  setMinimumSize(QSize(utilities::TwipsToPixelsX(13500), utilities::TwipsToPixelsY(9000))
                     .expandedTo(layout()->totalMinimumSize()));
  {
    // The braces limit the wait cursor to loading the controls and drawing the diagram.
    const platform::CWaitCursor wait;
    LoadControls();
    UpdateDiagram();
    RefreshControls();
  }
  // Until now the status told what the append found; from here on it
  // tells what the current settings give.
  RecomputeConflicts();
  // A second refresh, because the first one showed the conflicts handed over by the query and the
  // list has been rebuilt since.
  RefreshControls();
  SetToolTips();
  return false;
}

// Shows how the two datasets lie in time, one bar each. A missing frame simply leaves out its bar,
// and clearing the rows first lets this run again without doubling them.
void CDlgAppendSettings::FillCoverage() {
  m_pCoverage->RemoveAllRows();
  const aeolyx_engine_lib::CDataset* pMaster = m_query.m_pMasterDataset;
  const CDataFrame* pMasterFrame = GetMasterFrame();
  aeolyx_engine_lib::CDateRange masterRange;
  if (pMasterFrame != nullptr) {
    std::string name = "Master dataset";
    // The nickname is looked up through the workbook, so a dataset outside one is labelled "Master
    // dataset" alone.
    if (pMaster->m_pWorkbook != nullptr) {
      name += " (" + aeolyx_engine_lib::CWorkbookQuery(pMaster->m_pWorkbook).GetDatasetNickname(pMaster->m_sDatasetID) +
              ")";
    }
    masterRange = aeolyx_engine_lib::CDateRange(*pMasterFrame);
    m_pCoverage->AddRangeRow(masterRange, name, m_crMaster);
  }
  if (const CDataFrame* pAppended = m_query.m_pAppendedDataFrame) {
    aeolyx_engine_lib::CDateRange appendedRange(*pAppended);
    // Both bars share one time axis, so the appended range is converted to the master's time zone.
    // Without a master, masterRange is only a default value and must not be used as the reference.
    if (pMasterFrame != nullptr) {
      appendedRange.ConvertToTimeZoneOf(masterRange.GetStart());
    }
    m_pCoverage->AddRangeRow(appendedRange, "Appended dataset", m_crAppended);
  }
  m_pCoverage->Refresh();
}

void CDlgAppendSettings::SetToolTips() {
  // An ID without a control is passed over silently, so a mistyped ID shows up only as a missing
  // tip.
  const auto tip = [this](int nID, const char* text) {
    if (QWidget* pControl = FindControl(*this, nID)) {
      m_ToolTip.AddTool(pControl, text);
    }
  };
  tip(5070, "Instructions for handling conflicts between master and appended datasets");
  tip(IDC_APPEND_REQUIRE_PERFECT_LINKS, "Perfect links define the destination of every appended data column, and no others");
  tip(IDC_APPEND_WARN_IMPERFECT_LINKS,
      "A set of links is imperfect if it omits an appended column or mentions an appended column that doesn't exist");
  tip(IDC_APPEND_LET_LINKS_ADD_COLUMNS,
      "Check this option if you will accept the append process adding data columns to your master dataset");
  tip(IDC_APPEND_DATASET_PROPERTIES, "If the appended dataset has a different elevation than the master dataset, which wins?");
  tip(IDC_APPEND_COLUMN_PROPERTIES, "If appended ColumnX has a different height than master ColumnX, which wins?");
  tip(IDC_APPEND_TIME_SERIES, "If appended ColumnX overlaps in time with master ColumnX, which wins?");
  tip(IDC_APPEND_FLAGGED_SEGMENTS, "If appended ColumnX overlaps in time with master ColumnX, which wins?");
  tip(IDC_APPEND_FLAG_PROPERTIES, "If the Invalid flag is green in the appended dataset but blue in the master dataset, which wins?");
  tip(5080, "Links control whether an appended data column maps to an existing master data column, or maps to a new "
            "column, or is ignored");
  tip(1090, "Data columns in the appended dataset");
  tip(5432, "Data columns in the master dataset");
  tip(IDC_APPEND_PRESET_NONE, "Ignore all data columns");
  tip(IDC_APPEND_PRESET_BY_NAME, "Map columns by name and properties");
  tip(IDC_APPEND_PRESET_STRAIGHT, "Map columns straight across");
  tip(IDC_APPEND_PRESET_ALL_NEW, "Map all appended columns to new columns in master dataset");
  tip(IDC_APPEND_SAVE_SETTINGS, "Save these settings to an AAS file, for use in another append process");
  tip(IDC_APPEND_LOAD_SETTINGS, "Load the settings stored in a AAS file");
  tip(IDC_APPEND_CONFLICTS, "See the list of conflicts that Aeolyte has detected between the master and appended datasets");
  // With files still queued, Cancel gives up on all of them while Skip File gives up on this one,
  // so the tips spell out the difference. Without a queue the Skip File button is hidden and needs
  // no tip.
  if (m_query.m_nRemainingFiles > 0) {
    tip(IDC_APPEND_SKIP_FILE, "Skip this file and attempt to append the remaining queued files");
    tip(IDCANCEL, "Cancel the append process and do not attempt to append the remaining queued files");
  } else {
    tip(IDCANCEL, "Cancel the append process");
  }
}

// The counterpart of LoadControls: a setting added to one needs its line in the other, or it is
// lost on the next save or shown wrongly after the next load.
void CDlgAppendSettings::SaveControls() {
  aeolyx_engine_lib::SAppendConflictResolutionSettings& conflicts = m_query.m_appendSettings.m_conflictResolutionSettings;
  conflicts.m_dataColumnRoster.m_bRequirePerfectDataColumnLinks = m_pRequirePerfect->isChecked();
  conflicts.m_dataColumnRoster.m_bWarnIfImperfectLinks = m_pWarnImperfect->isChecked();
  conflicts.m_dataColumnRoster.m_bLetAutogeneratedLinksAddMasterDataColumns = m_pLetLinksAdd->isChecked();
  conflicts.m_datasetProperties.m_bWarnIfConflictResolved = m_pDatasetWarn->isChecked();
  conflicts.m_dataColumnProperties.m_bWarnIfConflictResolved = m_pColumnWarn->isChecked();
  conflicts.m_timeSeriesData.m_bWarnIfConflictResolved = m_pTimeSeriesWarn->isChecked();
  conflicts.m_flagProperties.m_bWarnIfConflictResolved = m_pFlagWarn->isChecked();
  // These two answers are kept in the dialog and not in the append settings, so they do not go
  // into a saved settings file and are untouched by a loaded one.
  m_bApplyToRemaining = m_pApplyToRemaining->isChecked();
  m_bLoadNextTime = m_pLoadNextTime->isChecked();
  using aeolyx_engine_lib::EConflictResolutionOption;
  // The item numbers of the combo boxes are the enum values, which makes a plain cast enough.
  conflicts.m_datasetProperties.m_eOption = static_cast<EConflictResolutionOption>(SelectedValue(*m_pDatasetOption));
  conflicts.m_dataColumnProperties.m_eOption = static_cast<EConflictResolutionOption>(SelectedValue(*m_pColumnOption));
  conflicts.m_flagProperties.m_eOption = static_cast<EConflictResolutionOption>(SelectedValue(*m_pFlagOption));
  conflicts.m_timeSeriesData.m_eOption =
      static_cast<aeolyx_engine_lib::ETimeSeriesDataConflictOption>(SelectedValue(*m_pTimeSeriesOption));
  conflicts.m_timeSeriesData.m_eFlaggedSegmentsOption =
      static_cast<aeolyx_engine_lib::EFlaggedSegmentsConflictOption>(SelectedValue(*m_pFlaggedSegmentsOption));

  std::vector<SDataColumnLink>& links = m_query.m_appendSettings.m_aDataColumnLinks;
  // The links are rebuilt from the rows and not patched, so the early returns below leave the list
  // empty.
  links.clear();
  const CDataFrame* pAppended = m_query.m_pAppendedDataFrame;
  if (pAppended == nullptr) {
    return;
  }
  const std::vector<std::string> appendedIDs = LinkableColumnIDs(pAppended);
  // Row i stands for appended column i. If the counts differ, the rows belong to some other set of
  // columns and cannot be matched up.
  if (appendedIDs.empty() || static_cast<std::size_t>(m_pLinks->GetRowCount()) != appendedIDs.size()) {
    return;
  }
  const CDataFrame* pMaster = GetMasterFrame();
  for (std::size_t i = 0; i < appendedIDs.size(); ++i) {
    // A row has three outcomes. A real master column gives its own ID, "<new column>" gives an ID
    // the master makes from the appended one, and "<ignore>" leaves the ID empty.
    const COption option = m_pLinks->GetRowOption(static_cast<int>(i));
    std::string masterID;
    if (option.GetColumnKey() != nullptr) {
      masterID = option.GetColumnKey()->m_sColumnID;
    } else if (option.m_nID == kNewColumnOptionID && pMaster != nullptr) {
      masterID = pMaster->MakeUniqueColumnID(appendedIDs[i]);
    }
    // An ignored column still gets a link, with an empty master ID, so the result has exactly one
    // link per appended column and in the same order.
    links.emplace_back(appendedIDs[i], masterID);
  }
}

// Shows the settings in the controls without changing them. The calls here do not set off the
// handlers connected in BuildControls, so no save can run while the controls are half old and half
// new.
void CDlgAppendSettings::LoadControls() {
  const aeolyx_engine_lib::SAppendConflictResolutionSettings& conflicts =
      m_query.m_appendSettings.m_conflictResolutionSettings;
  m_pRequirePerfect->setChecked(conflicts.m_dataColumnRoster.m_bRequirePerfectDataColumnLinks);
  m_pWarnImperfect->setChecked(conflicts.m_dataColumnRoster.m_bWarnIfImperfectLinks);
  m_pLetLinksAdd->setChecked(conflicts.m_dataColumnRoster.m_bLetAutogeneratedLinksAddMasterDataColumns);
  m_pDatasetWarn->setChecked(conflicts.m_datasetProperties.m_bWarnIfConflictResolved);
  m_pColumnWarn->setChecked(conflicts.m_dataColumnProperties.m_bWarnIfConflictResolved);
  m_pTimeSeriesWarn->setChecked(conflicts.m_timeSeriesData.m_bWarnIfConflictResolved);
  m_pFlagWarn->setChecked(conflicts.m_flagProperties.m_bWarnIfConflictResolved);
  m_pApplyToRemaining->setChecked(m_bApplyToRemaining);
  m_pLoadNextTime->setChecked(m_bLoadNextTime);
  // Has to run after every change of links, because it also decides which master columns each row
  // may offer.
  FillLinksList();
  m_pDatasetOption->SelectItemData(static_cast<int>(conflicts.m_datasetProperties.m_eOption));
  m_pColumnOption->SelectItemData(static_cast<int>(conflicts.m_dataColumnProperties.m_eOption));
  m_pFlagOption->SelectItemData(static_cast<int>(conflicts.m_flagProperties.m_eOption));
  m_pTimeSeriesOption->SelectItemData(static_cast<int>(conflicts.m_timeSeriesData.m_eOption));
  m_pFlaggedSegmentsOption->SelectItemData(static_cast<int>(conflicts.m_timeSeriesData.m_eFlaggedSegmentsOption));
}

// Rebuilds all rows of the links list from the settings. With the master columns A and B and the
// links x to A and y to nothing, row x offers ignore, new, A and B with A selected, while row y
// offers ignore, new and B, since A is taken.
void CDlgAppendSettings::FillLinksList() {
  const CDataFrame* pAppended = m_query.m_pAppendedDataFrame;
  const CDataFrame* pMaster = GetMasterFrame();
  const std::vector<std::string> appendedIDs = LinkableColumnIDs(pAppended);
  const std::vector<aeolyx_engine_lib::CDataColumn*> masterColumns =
      pMaster != nullptr ? pMaster->FindColumnsByIDs(LinkableColumnIDs(pMaster))
                         : std::vector<aeolyx_engine_lib::CDataColumn*>();
  const std::vector<SDataColumnLink>& links = m_query.m_appendSettings.m_aDataColumnLinks;
  // Links may name columns that the appended frame doesn't have. The set tells those apart, so
  // that such a link does not keep a master column away from the real rows.
  const std::set<std::string> appendedSet(appendedIDs.begin(), appendedIDs.end());
  const aeolyx_engine_lib::CWorkbook* pWorkbook =
      m_query.m_pMasterDataset != nullptr ? m_query.m_pMasterDataset->m_pWorkbook : nullptr;
  m_pLinks->SetRowCount(static_cast<int>(appendedIDs.size()));
  for (std::size_t row = 0; row < appendedIDs.size(); ++row) {
    std::string target;
    // The first link of a column counts and later ones are passed over. No link and a link with an
    // empty master ID both leave target empty, which is shown as ignored.
    for (const SDataColumnLink& link : links) {
      if (link.m_idAppendedColumn == appendedIDs[row]) {
        target = link.m_idMasterColumn;
        break;
      }
    }
    // These two entries come first in every row, so the master columns start at index 2.
    std::vector<COption> options{COption(kIgnoreOptionID, "<ignore>"), COption(kNewColumnOptionID, "<new column>")};
    int nTargetOption = -1;
    for (const aeolyx_engine_lib::CDataColumn* column : masterColumns) {
      const std::string& masterID = column->GetID();
      // A master column is offered to the row it is linked to, and to every
      // row while no link of an appended column takes it.
      const auto firstTargeting = std::find_if(links.begin(), links.end(), [&masterID](const SDataColumnLink& link) {
        return link.m_idMasterColumn == masterID;
      });
      // The first test comes before the check for other links, so two rows linked to the same
      // master column can each still show it.
      if (masterID == target || firstTargeting == links.end() ||
          appendedSet.count(firstTargeting->m_idAppendedColumn) == 0) {
        COption option;
        option.SetColumnKey(column->GetTriKey());
        option.m_strText = masterID;
        if (masterID == target) {
          // Taken before the push_back below, so it is the index this option is about to get.
          nTargetOption = static_cast<int>(options.size());
        }
        options.push_back(std::move(option));
      }
    }
    m_pLinks->SetRow(static_cast<int>(row), appendedIDs[row], pWorkbook, options, row + 1 == appendedIDs.size());
    CComboBoxOfColumns* pCombo = m_pLinks->GetRowCombo(static_cast<int>(row));
    // Keeps the selection made here from being reported as the user's. A report would lead back to
    // a save while later rows still hold old contents.
    const QSignalBlocker blocker(pCombo);
    if (nTargetOption >= 0) {
      pCombo->SelectOption(options[static_cast<std::size_t>(nTargetOption)]);
    } else {
      // A target that is not among the master columns is the name of a column yet to be made, so
      // it is shown as new and not as ignored.
      pCombo->SelectSpecialOption(target.empty() ? kIgnoreOptionID : kNewColumnOptionID);
    }
  }
}

// Compares the frames again with the current links and then lets the current settings resolve what
// was found. The order is fixed, since the resolutions apply to the entries the comparison has
// just added. With a frame missing the list stays empty, which MakeStatus reports as level 0.
void CDlgAppendSettings::RecomputeConflicts() {
  m_discrepancies = CDiscrepancyList();
  if (!HaveBothFrames()) {
    return;
  }
  aeolyx_engine_lib::CompareForAppend(*GetMasterFrame(), *m_query.m_pAppendedDataFrame,
                                      m_query.m_appendSettings.m_aDataColumnLinks, m_discrepancies, {});
  m_discrepancies.ApplyResolutions(m_query.m_appendSettings.m_conflictResolutionSettings);
}

// Boils the list down to a level and a sentence: 0 for nothing to say, 1 for warnings, 2 for
// conflicts the settings leave open and 3 for those no setting can solve. The gravest case is
// tested first, and RefreshControls blocks OK from level 2 up.
std::pair<int, std::string> CDlgAppendSettings::MakeStatus(const CDiscrepancyList& list) {
  std::size_t nUnresolvable = 0;
  std::size_t nUnresolved = 0;
  std::size_t nWarned = 0;
  // Ordered and without duplicates, so its size is the number of different kinds and its first and
  // last elements are the two names when there are two.
  std::set<std::int32_t> kinds;
  for (const CDiscrepancy& entry : list.GetDiscrepancies()) {
    nUnresolvable += entry.m_eState == CDiscrepancy::UNRESOLVABLE ? 1 : 0;
    nWarned += entry.m_bMarked ? 1 : 0;
    if (!aeolyx_engine_lib::IsSettledDiscrepancy(entry.m_eState)) {
      ++nUnresolved;
      kinds.insert(entry.m_eKind);
    }
  }
  const std::string cannot = " You cannot append this file. For details click Conflicts.";
  // Checked before the open conflicts, because changing the settings would not help while one of
  // these remains.
  if (nUnresolvable >= 2) {
    return {3, std::to_string(nUnresolvable) + " unresolvable conflicts." + cannot};
  }
  if (nUnresolvable == 1) {
    return {3, "This file has an unresolvable conflict with the master dataset." + cannot};
  }
  // Open conflicts of kinds 4, 4 and 3 give "Unresolved conflicts of type 'data column properties'
  // and 'time series data'", with no count.
  if (kinds.size() == 2) {
    return {2, std::string("Unresolved conflicts of type '") + KindName(*kinds.begin()) + "' and '" +
                   KindName(*kinds.rbegin()) + "'. Please adjust those settings."};
  }
  // Three open conflicts of kind 4 read "3 unresolved time series data conflicts. Please adjust
  // those settings."
  if (kinds.size() == 1) {
    return {2, std::to_string(nUnresolved) + " unresolved " + KindName(*kinds.begin()) + " conflict" +
                   Plural(nUnresolved) + ". Please adjust those settings."};
  }
  // One and two kinds have been dealt with above, so this is reached with three or more, too many
  // to name in one sentence.
  if (nUnresolved > 0) {
    return {2, std::to_string(nUnresolved) + " unresolved conflict" + Plural(nUnresolved) +
                   ". Please adjust settings. For details click Conflicts."};
  }
  // Reached only when every entry is settled, so a warning never hides an open conflict.
  if (nWarned > 0) {
    return {1, std::to_string(nWarned) + " conflict" + Plural(nWarned) +
                   " resolved with warnings. For details click Conflicts."};
  }
  return {0, {}};
}

// Brings everything that depends on the settings and the conflicts up to date. It reads
// m_discrepancies and the combo boxes but computes no conflicts itself, so RecomputeConflicts has
// to run first after a change.
void CDlgAppendSettings::RefreshControls() {
  // Choice 1 stops the append, so there is no resolved conflict to warn about. The box is only
  // disabled; its tick is kept and still saved.
  m_pDatasetWarn->setEnabled(SelectedValue(*m_pDatasetOption) != 1);
  m_pColumnWarn->setEnabled(SelectedValue(*m_pColumnOption) != 1);
  m_pTimeSeriesWarn->setEnabled(SelectedValue(*m_pTimeSeriesOption) != 1);
  m_pFlagWarn->setEnabled(SelectedValue(*m_pFlagOption) != 1);
  const bool bFilesRemain = m_query.m_nRemainingFiles > 0;
  // The cast picks one definite overload of arg, whatever integer type the count has.
  m_pApplyToRemaining->setText(QStringLiteral("Apply these settings to the %1 remaining queued files")
                                   .arg(static_cast<qlonglong>(m_query.m_nRemainingFiles)));
  m_pApplyToRemaining->setVisible(bFilesRemain);
  m_pSkip->setVisible(bFilesRemain);

  std::tie(m_nStatusLevel, m_strStatusMessage) = MakeStatus(m_discrepancies);
  // MakeStatus returns only a level and a text, so the kinds with open conflicts are gathered
  // again here for the frames.
  std::set<std::int32_t> unresolvedKinds;
  for (const CDiscrepancy& entry : m_discrepancies.GetDiscrepancies()) {
    if (!aeolyx_engine_lib::IsSettledDiscrepancy(entry.m_eState)) {
      unresolvedKinds.insert(entry.m_eKind);
    }
  }
  for (int nKind = 1; nKind <= 5; ++nKind) {
    m_apFrames[nKind]->setVisible(unresolvedKinds.count(nKind) > 0);
  }
  m_pStatusIcon->setVisible(m_nStatusLevel != 0);
  m_pStatusMessage->setVisible(m_nStatusLevel != 0);
  m_pStatusMessage->setText(QString::fromStdString(m_strStatusMessage));
  // Level 0 also falls to the information icon, which does no harm because the icon is hidden at
  // that level.
  const QStyle::StandardPixmap icon = m_nStatusLevel == 3   ? QStyle::SP_MessageBoxCritical
                                      : m_nStatusLevel == 2 ? QStyle::SP_MessageBoxWarning
                                                            : QStyle::SP_MessageBoxInformation;
  m_pStatusIcon->setPixmap(style()->standardIcon(icon).pixmap(16, 16));
  // A file with unresolved or unresolvable conflicts cannot be accepted.
  m_pOK->setEnabled(m_nStatusLevel < 2);
}

// Hands the diagram its own lists and colours taken from the current settings, so it must run
// after the links have been changed. A missing frame gives an empty column on its side.
void CDlgAppendSettings::UpdateDiagram() {
  const CDataFrame* pAppended = m_query.m_pAppendedDataFrame;
  const CDataFrame* pMaster = GetMasterFrame();
  m_pDiagram->Update(LinkableColumnIDs(pAppended), LinkableColumnIDs(pMaster), m_query.m_appendSettings,
                     pMaster != nullptr ? CDiagramAppendLinks::GetMasterColors(*pMaster)
                                        : std::vector<std::pair<std::string, std::uint32_t>>());
}

void CDlgAppendSettings::OnSettingChanged() {
  // Before OnInitDialog the combo boxes and the links list are empty, and a save would overwrite
  // the settings with missing choices and no links.
  if (!m_bInitialised) {
    return;
  }
  // The save comes first because the comparison reads the settings and not the controls; the
  // refresh comes last because it shows the outcome.
  SaveControls();
  RecomputeConflicts();
  RefreshControls();
}

// A choice in one row changes what the others may offer: a master column taken here has to vanish
// from them, and one given up has to come back. So all rows are loaded again, not just the one
// that changed.
void CDlgAppendSettings::OnComboBoxListSelChange(int nRow) {
  if (!m_bInitialised) {
    return;
  }
  const platform::CWaitCursor wait;
  SaveControls();
  RecomputeConflicts();
  RefreshControls();
  LoadControls();
  UpdateDiagram();
  RefreshControls();
  // The reload has rebuilt every row, so the focus is put back on the row the user was working in.
  m_pLinks->FocusRow(nRow);
}

// Replaces all links by one of four ready-made sets and shows the result. The conflict options
// stay as they are, and without both frames the buttons do nothing.
void CDlgAppendSettings::ApplyPreset(int nPreset) {
  if (!HaveBothFrames()) {
    return;
  }
  const platform::CWaitCursor wait;
  const CDataFrame& appended = *m_query.m_pAppendedDataFrame;
  const CDataFrame& master = *GetMasterFrame();
  const std::vector<std::string> appendedIDs = LinkableColumnIDs(&appended);
  const std::vector<std::string> masterIDs = LinkableColumnIDs(&master);
  std::vector<SDataColumnLink>& links = m_query.m_appendSettings.m_aDataColumnLinks;
  // GetAppendLinks receives the settings these links belong to, so clearing them first gives it
  // the same empty list as in the constructor.
  links.clear();
  switch (nPreset) {
    case IDC_APPEND_PRESET_BY_NAME:
      links = aeolyx_engine_lib::GetAppendLinks(appended, master, m_query.m_appendSettings);
      break;
    case IDC_APPEND_PRESET_STRAIGHT:
      // Pairs columns by position alone. With three appended and two master columns the first two
      // are linked and the third gets an empty ID, which means ignored.
      for (std::size_t i = 0; i < appendedIDs.size(); ++i) {
        links.emplace_back(appendedIDs[i], i < masterIDs.size() ? masterIDs[i] : std::string());
      }
      break;
    case IDC_APPEND_PRESET_ALL_NEW:
      for (const std::string& id : appendedIDs) {
        links.emplace_back(id, master.MakeUniqueColumnID(id));
      }
      break;
    // Also serves the "N" button. It writes an explicit empty link per column, because an empty
    // list would make the constructor generate links when these settings are next opened.
    default:
      for (const std::string& id : appendedIDs) {
        links.emplace_back(id, std::string());
      }
      break;
  }
  // The links were written straight into the settings, so there is no save from the controls here;
  // it would bring back the old rows.
  RecomputeConflicts();
  LoadControls();
  UpdateDiagram();
  RefreshControls();
}

// Writes the settings as they stand, without reading the controls again, since each change by the
// user has already been saved into them. The master dataset's ID is proposed as the file name.
void CDlgAppendSettings::OnSaveSettings() {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  const std::string proposed = m_query.m_pMasterDataset != nullptr ? m_query.m_pMasterDataset->m_sDatasetID : "";
  const std::optional<std::string> path =
      pPrompts->ChooseFileToSave({this, "Save Settings", kSettingsFileFilter, "aas", proposed});
  // No path means the user cancelled, so this ends without a message.
  if (!path || path->empty()) {
    return;
  }
  if (!aeolyx_engine_lib::SaveTextArchiveFile(*path, m_query.m_appendSettings, {})) {
    pPrompts->ShowMessageBox({this, "Aeolyte could not write the settings file.", {}, platform::EMessageBoxButtons::Ok,
                              platform::EMessageBoxIcon::Warning});
  }
}

void CDlgAppendSettings::OnLoadSettings() {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  const std::vector<std::string> paths =
      pPrompts->ChooseFilesToOpen({this, "Load Settings", kSettingsFileFilter, "aas", {}}, false);
  if (paths.empty()) {
    return;
  }
  // Read into a separate structure, so a file that cannot be read leaves the current settings
  // untouched.
  aeolyx_engine_lib::SAeolyxAppendSettings loaded;
  if (!ReadSettingsFile(paths.front(), m_query, loaded)) {
    pPrompts->ShowMessageBox({this, "Aeolyte could not read the settings file.", {}, platform::EMessageBoxButtons::Ok,
                              platform::EMessageBoxIcon::Warning});
    return;
  }
  const platform::CWaitCursor wait;
  aeolyx_engine_lib::SAeolyxAppendSettings& settings = m_query.m_appendSettings;
  // Copies these three parts and not the whole structure; anything else in the settings keeps its
  // present value.
  settings.m_conflictResolutionSettings = loaded.m_conflictResolutionSettings;
  settings.m_aDataColumnLinks = loaded.m_aDataColumnLinks;
  settings.m_aLinksInUse = loaded.m_aLinksInUse;
  // Links stored by column position name the appended columns as the links
  // the append hands in do; left unmapped, every row would be ignored and a
  // save would drop them.
  if (m_query.m_pAppendedDataFrame != nullptr) {
    MapLinksByPosition(*m_query.m_pAppendedDataFrame, settings.m_aDataColumnLinks);
  }
  // One link per appended column, as the list shows them.
  LoadControls();
  // Saving right after loading trims the links to what the rows show. Links for columns the
  // appended file doesn't have disappear, and appended columns the file didn't mention get an
  // ignored link.
  SaveControls();
  RecomputeConflicts();
  UpdateDiagram();
  RefreshControls();
}

void CDlgAppendSettings::accept() {
  // accept can be reached by other ways than a click on the button, so a disabled OK has to be
  // respected here too, or a file with open conflicts could get through.
  if (!m_pOK->isEnabled()) {
    return;
  }
  // Takes the final state of the controls into the settings while they are still there to be read;
  // the base class then closes the dialog.
  SaveControls();
  CHTMLHelpDialog::accept();
}

}  // namespace ui
