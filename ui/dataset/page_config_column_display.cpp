/*
 * Lists column display settings from the library folder's XML files and from the workbook, and
 * applies the selected one to the dataset at once. The library feeds the menu, and the menu's
 * entries fill the list, whose items hold indices into that menu. A selection by the user goes
 * through Choose to the dialog's settings, after which the preview and buttons are brought up to
 * date. When the library changes, menu and list are rebuilt together, since old indices and entry
 * pointers no longer hold.
 */
#include "ui/dataset/page_config_column_display.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/frame/data_frame.h"
#include "grids/formatters/column_metadata_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/utilities/profile_functions.h"
#include "ui/dataset/dlg_column_display_settings.h"
#include "ui/dataset/dlg_configure_dataset.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CColumnDisplaySettings;
using aeolyx_engine_lib::CColumnDisplaySettingsMenu;

constexpr const char* kWriteFailed =
    "Aeolyte failed to write the Column Display Settings file, possibly due to insufficient user permissions. Please "
    "adjust your user permissions and try again.";

// Without a prompt service the answer is Cancel, so a question counts as refused and an error
// message is dropped.
platform::EPromptAnswer Ask(QWidget* pParent, const std::string& text, platform::EMessageBoxButtons eButtons,
                            platform::EMessageBoxIcon eIcon) {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  return pPrompts != nullptr ? pPrompts->ShowMessageBox({pParent, text, {}, eButtons, eIcon})
                             : platform::EPromptAnswer::Cancel;
}

}  // namespace

CPageConfigColumnDisplay::CPageConfigColumnDisplay(CDlgConfigureDataset& dialog)
    : CPageConfig(dialog, kTemplateID),
      m_pList(MakeControlWithID<QListWidget>(this, kListID)),
      m_pEdit(MakeButton(this, kEditID, "Edit...")),
      m_pAdd(MakeButton(this, kAddID, "Add To Library")),
      m_pRemove(MakeButton(this, kRemoveID, "Remove From Library...")),
      m_pPrefer(MakeButton(this, kPreferID, "Set As Preferred")),
      m_pPreferred(MakeLabelWithID(this, kPreferredID, "Some name")),
      m_pGrid(MakeControlWithID<CGridFormattedData>(this, kPreviewID)) {
  WriteToLogWithTimeStamp("Constructing CDS tab");
  setWindowTitle(QStringLiteral("Column Display"));
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  m_strFolder = preferences.GetColumnDisplaySettingsFolder();
  m_strPreferred = preferences.GetPreferredColumnDisplaySettings();
  WriteToLogWithTimeStamp("Constructing CDS library");
  // With no folder set the library stays empty, and the menu is built from the workbook alone.
  if (!m_strFolder.empty()) {
    m_library.LoadFiles(file_functions::FindFiles(m_strFolder, "*.xml"));
  }
  WriteToLogWithTimeStamp("Building CDS menu");
  RebuildMenu();

  // New stays a local because its state never changes; the other buttons are members that
  // UpdateControlStates switches.
  QPushButton* pNew = MakeButton(this, kNewID, "New...");
  auto* pLayout = new QGridLayout(this);
  pLayout->addWidget(MakeLabelWithID(this, 6528, "Column display settings:"), 0, 0, 1, 2);
  pLayout->addWidget(m_pList, 1, 0, 6, 1);
  // The five buttons take rows 1 to 5 while the list spans rows 1 to 6, so row 7 is the next free
  // one for the preferred name.
  int nRow = 1;
  for (QPushButton* pButton : {pNew, m_pEdit, m_pAdd, m_pRemove, m_pPrefer}) {
    pLayout->addWidget(pButton, nRow++, 1);
  }
  auto* pPreferredRow = new QHBoxLayout;
  pPreferredRow->addWidget(MakeLabelWithID(this, 5728, "Preferred:"));
  pPreferredRow->addWidget(m_pPreferred, 1);
  pLayout->addLayout(pPreferredRow, 7, 0, 1, 2);
  pLayout->addWidget(MakeLabelWithID(this, 5738, "Resulting list of visible columns:"), 8, 0, 1, 2);
  pLayout->addWidget(m_pGrid, 9, 0, 1, 2);
  pLayout->setRowStretch(9, 1);

  connect(m_pList, &QListWidget::currentRowChanged, this, [this] { OnSelectionChanged(); });
  connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { OnEdit(); });
  connect(pNew, &QPushButton::clicked, this, [this] { OnNew(); });
  connect(m_pEdit, &QPushButton::clicked, this, [this] { OnEdit(); });
  connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
  connect(m_pRemove, &QPushButton::clicked, this, [this] { OnRemove(); });
  connect(m_pPrefer, &QPushButton::clicked, this, [this] { OnSetPreferred(); });
  WriteToLogWithTimeStamp("Finished constructing CDS tab");
}

CPageConfigColumnDisplay::~CPageConfigColumnDisplay() = default;

// The grid must be created before RefreshPreview sets its rows, and the list filled before the
// preview and buttons ask for the selected entry.
bool CPageConfigColumnDisplay::OnInitDialog() {
  WriteToLogWithTimeStamp("Initializing CDS tab");
  CPageConfig::OnInitDialog();
  m_pGrid->CreateGrid();
  FillList();
  RefreshPreview();
  LoadData();
  UpdateControlStates();
  WriteToLogWithTimeStamp("Finished initializing CDS tab");
  return false;
}

void CPageConfigColumnDisplay::ReactToDatasetSelection() {
  // The list is empty until OnInitDialog fills it, so an earlier dataset change is only noted
  // here.
  if (m_pList->count() > 0) {
    LoadData();
    RefreshPreview();
    UpdateControlStates();
  }
  NoteDatasetSelection();
}

// The preview keeps its top left corner and stretches to the page's edges. At a width of 400 its
// right edge is pixel 397, which leaves pixels 398 and 399 free.
void CPageConfigColumnDisplay::ArrangeControls() {
  QRect place = m_pGrid->geometry();
  place.setRight(width() - 3);
  place.setBottom(height() - 3);
  m_pGrid->setGeometry(place);
}

// Replacing the menu invalidates pointers that GetSelectedEntry gave out and the indices held by
// the list items, so FillList has to follow before the selection is used again.
void CPageConfigColumnDisplay::RebuildMenu() {
  m_pMenu = std::make_unique<CColumnDisplaySettingsMenu>(m_library, m_dialog.GetWorkbook());
}

void CPageConfigColumnDisplay::FillList() {
  // Clearing and filling would otherwise emit currentRowChanged, and OnSelectionChanged would
  // apply a row the user did not pick to the dataset.
  const QSignalBlocker blocker(m_pList);
  m_pList->clear();
  const auto& entries = m_pMenu->GetEntries();
  for (std::size_t n = 0; n < entries.size(); ++n) {
    auto* pItem = new QListWidgetItem(QString::fromStdString(entries[n].m_settings.m_strName), m_pList);
    pItem->setData(Qt::UserRole, static_cast<int>(n));
  }
  LoadData();
}

// The entry the dataset uses is selected; the first without one.
void CPageConfigColumnDisplay::LoadData() {
  const aeolyx_engine_lib::CDataFrame* pFrame = m_dialog.GetDataFrame();
  const std::int32_t index =
      pFrame != nullptr ? m_pMenu->FindEntry(pFrame->GetMetadata().m_columnDisplaySettings) : -1;
  const QSignalBlocker blocker(m_pList);
  // With three rows, index 2 selects row 2 and index -1 falls back to row 0; an empty list gets
  // -1, no row. The blocked signals keep this fallback from being written to the dataset.
  m_pList->setCurrentRow(index >= 0 && index < m_pList->count() ? index : (m_pList->count() > 0 ? 0 : -1));
}

const CColumnDisplaySettingsMenu::SEntry* CPageConfigColumnDisplay::GetSelectedEntry() const {
  const QListWidgetItem* pItem = m_pList->currentItem();
  if (pItem == nullptr) {
    return nullptr;
  }
  const int index = pItem->data(Qt::UserRole).toInt();
  const auto& entries = m_pMenu->GetEntries();
  // The pointer leads into the menu and holds only until the next RebuildMenu; callers that need
  // the entry's data beyond that copy it first.
  return index >= 0 && static_cast<std::size_t>(index) < entries.size() ? &entries[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

void CPageConfigColumnDisplay::RefreshPreview() {
  const aeolyx_engine_lib::CDataFrame* pFrame = m_dialog.GetDataFrame();
  // The selected entry only decides whether a preview appears. The columns come from the frame
  // itself, so a new choice has to be applied before this runs.
  if (GetSelectedEntry() == nullptr || pFrame == nullptr) {
    m_pGrid->SetNumberOfRows(0);
    m_pGrid->RedrawAll();
    return;
  }
  m_metadata = aeolyx_engine_lib::CVizadivaDataColumnMetadata();
  m_metadata.Generate(*pFrame);
  CGridFormatterDataColumnMetadata formatter(m_metadata, true, false);
  m_pGrid->DisplayFormatter(formatter, true);
}

// The settings become a pending item of the dialog and are applied straight away, with no further
// confirmation.
void CPageConfigColumnDisplay::Choose(const CColumnDisplaySettings& settings) {
  m_dialog.GetSettings().m_pColumnDisplaySettings = settings;
  ApplyPendingChanges();
}

// Callers that also change the dataset's settings call Choose first, because LoadData selects the
// row by what the frame holds at this point.
void CPageConfigColumnDisplay::ShowLibraryChange() {
  RebuildMenu();
  FillList();
  RefreshPreview();
  LoadData();
  UpdateControlStates();
}

void CPageConfigColumnDisplay::OnSelectionChanged() {
  if (const CColumnDisplaySettingsMenu::SEntry* pEntry = GetSelectedEntry()) {
    Choose(pEntry->m_settings);
  }
  RefreshPreview();
  UpdateControlStates();
  // Focus returns to the list so that the arrow keys go on moving through the entries.
  m_pList->setFocus();
}

// Any answer but OK gives nullopt, which callers take as a cancelled edit and change nothing.
std::optional<CColumnDisplaySettings> CPageConfigColumnDisplay::Edit(const CColumnDisplaySettings& start,
                                                                    bool bReadOnly) {
  CDlgColumnDisplaySettings dialog(start, bReadOnly, this);
  if (dialog.DoModal() != IDOK) {
    return std::nullopt;
  }
  return dialog.GetSettings();
}

bool CPageConfigColumnDisplay::AddToLibrary(const CColumnDisplaySettings& settings) {
  if (m_library.AddToLibrary(settings, m_strFolder)) {
    return true;
  }
  Ask(this, kWriteFailed, platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Error);
  return false;
}

// The selected entry serves as the template: "Basic" opens as "Basic - Copy". With no selection
// the dialog starts from default-constructed settings. A cancelled dialog or a failed write leaves
// dataset and list as they were.
void CPageConfigColumnDisplay::OnNew() {
  CColumnDisplaySettings start;
  if (const CColumnDisplaySettingsMenu::SEntry* pEntry = GetSelectedEntry()) {
    start = pEntry->m_settings;
    start.SetName(start.m_strName + " - Copy");
  }
  const std::optional<CColumnDisplaySettings> edited = Edit(start, false);
  if (!edited || !AddToLibrary(*edited)) {
    return;
  }
  Choose(*edited);
  ShowLibraryChange();
}

// A double click also leads here, even while the Edit button is disabled; default settings then
// open read-only.
void CPageConfigColumnDisplay::OnEdit() {
  const CColumnDisplaySettingsMenu::SEntry* pEntry = GetSelectedEntry();
  if (pEntry == nullptr) {
    return;
  }
  const std::int32_t libraryIndex = pEntry->m_iLibraryIndex;
  const std::optional<CColumnDisplaySettings> edited = Edit(pEntry->m_settings, pEntry->m_settings.m_bIsDefault);
  if (!edited) {
    return;
  }
  // A negative index marks an entry without a library file; its edit goes to the dataset alone.
  if (libraryIndex >= 0) {
    const auto& entry = m_library.GetEntries()[static_cast<std::size_t>(libraryIndex)];
    // A rewrite that fails keeps the file as it was, without a word; the
    // dataset still takes the edited settings.
    if (!entry.m_settings.m_bIsDefault && aeolyx_engine_lib::SaveToXMLFile(entry.m_sPath, *edited, {})) {
      // The library in memory takes the edit only after the file is written, so the two keep
      // agreeing.
      m_library.SetEntrySettings(static_cast<std::size_t>(libraryIndex), *edited);
    }
  }
  Choose(*edited);
  ShowLibraryChange();
}

// Only the library grows; the dataset already uses its settings, so Choose is not needed.
void CPageConfigColumnDisplay::OnAdd() {
  const CColumnDisplaySettingsMenu::SEntry* pEntry = GetSelectedEntry();
  if (pEntry == nullptr || IsInLibrary(*pEntry) || pEntry->m_settings.m_bIsDefault) {
    return;
  }
  if (AddToLibrary(pEntry->m_settings)) {
    ShowLibraryChange();
  }
}

void CPageConfigColumnDisplay::OnRemove() {
  const CColumnDisplaySettingsMenu::SEntry* pEntry = GetSelectedEntry();
  if (pEntry == nullptr || !IsInLibrary(*pEntry) || pEntry->m_settings.m_bIsDefault) {
    return;
  }
  // A copy is taken because the entry belongs to the menu, which ShowLibraryChange replaces, and
  // the settings are still needed to search the library.
  const CColumnDisplaySettings selected = pEntry->m_settings;
  if (Ask(this, "Are you sure you want to remove '" + selected.m_strName + "' from your library?",
          platform::EMessageBoxButtons::YesNo, platform::EMessageBoxIcon::Question) != platform::EPromptAnswer::Yes) {
    return;
  }
  // A removed entry cannot stay preferred; the empty name puts the default back in its place.
  if (m_strPreferred == selected.m_strName) {
    WritePreferredName({});
  }
  const auto& entries = m_library.GetEntries();
  for (std::size_t n = 0; n < entries.size(); ++n) {
    // The match is on the whole settings, not the name alone, and only the first equal entry is
    // removed.
    if (entries[n].m_settings == selected) {
      file_functions::RemoveFile(entries[n].m_sPath);
      m_library.RemoveEntry(n);
      // The dataset goes back to default-constructed settings before the rebuild, so that the new
      // selection follows from them.
      Choose(CColumnDisplaySettings());
      ShowLibraryChange();
      // The removal changes the list this loop walks through, so the loop ends here.
      return;
    }
  }
}

void CPageConfigColumnDisplay::OnSetPreferred() {
  const CColumnDisplaySettingsMenu::SEntry* pEntry = GetSelectedEntry();
  if (pEntry == nullptr || (!IsInLibrary(*pEntry) && !pEntry->m_settings.m_bIsDefault)) {
    return;
  }
  // The default is stored as an empty name, which UpdateControlStates shows as "<default>".
  WritePreferredName(pEntry->m_settings.m_bIsDefault ? std::string() : pEntry->m_settings.m_strName);
  UpdateControlStates();
}

// The member changes even when there is no profile application; the choice then lasts only as long
// as this page.
void CPageConfigColumnDisplay::WritePreferredName(const std::string& name) {
  m_strPreferred = name;
  if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    utilities::WriteProfileString(*pApplication, "Settings", "PreferredColumnDisplaySettings", name);
  }
}

void CPageConfigColumnDisplay::UpdateControlStates() {
  const CColumnDisplaySettingsMenu::SEntry* pEntry = GetSelectedEntry();
  const bool bDefault = pEntry != nullptr && pEntry->m_settings.m_bIsDefault;
  const bool bInLibrary = pEntry != nullptr && IsInLibrary(*pEntry);
  m_pEdit->setEnabled(pEntry != nullptr && !bDefault);
  m_pAdd->setEnabled(pEntry != nullptr && !bInLibrary && !bDefault);
  m_pRemove->setEnabled(bInLibrary && !bDefault);
  // An empty preferred name matches only the default entry. With "Basic" preferred, the default
  // entry is not preferred and an entry named "Basic" is, which disables its button. The second
  // emptiness test keeps an unnamed entry from matching an empty preference.
  const bool bPreferred = pEntry != nullptr && (bDefault ? m_strPreferred.empty()
                                                         : !m_strPreferred.empty() &&
                                                               pEntry->m_settings.m_strName == m_strPreferred);
  m_pPrefer->setEnabled((bInLibrary || bDefault) && !bPreferred);
  m_pPreferred->setText(QString::fromStdString(m_strPreferred.empty() ? "<default>" : m_strPreferred));
}

}  // namespace ui
