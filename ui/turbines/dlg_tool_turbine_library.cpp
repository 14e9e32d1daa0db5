/*
 * Builds and runs the dialog that shows a turbine library as a list with its groups beside it. A
 * command turns the selection into indices into m_library, changes the library or a group through
 * them, and then refills the widgets from the library, which stays the one source of what is
 * shown. The refresh goes from the lists to the highlight and last to UpdateControls, since later
 * steps read what earlier ones set. Indices hold only until the library next changes, so commands
 * take them afresh. Entries added to or taken from a group stay in memory until reject() saves
 * them.
 */
#include "ui/turbines/dlg_tool_turbine_library.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/foundation/display/number_format.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/dlg_popup_input.h"
#include "widgets/utilities/profile_functions.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/turbines/dlg_turbine_compare.h"
#include "ui/turbines/dlg_turbine_properties_edit.h"
#include "ui/turbines/dlg_turbine_properties_view.h"
#include "ui/turbines/list_ctrl_turbine_library.h"

namespace ui {
namespace {

// A twip is 1/1440 inch, so 12000 by 6000 is about 8.3 by 4.2 inches. The constructor turns both
// into pixels and may raise the width further to what the layout needs.
constexpr int kLibraryMinimumWidthTwips = 12000;
constexpr int kLibraryMinimumHeightTwips = 6000;

// A null szToolTip leaves the button without a tooltip; otherwise the text is read as UTF-8.
QPushButton* MakeToolTipButton(QWidget* pParent, int nID, const char* szText, const char* szToolTip) {
  QPushButton* pButton = MakeButton(pParent, nID, szText);
  if (szToolTip != nullptr) {
    pButton->setToolTip(QString::fromUtf8(szToolTip));
  }
  return pButton;
}

// Without a prompt service the answer is Cancel, so a question that must be met with Yes, as in
// OnDelete, then changes nothing and a warning is dropped silently.
platform::EPromptAnswer Ask(QWidget* pParent, const std::string& text, platform::EMessageBoxButtons eButtons,
                            platform::EMessageBoxIcon eIcon) {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  return pPrompts != nullptr ? pPrompts->ShowMessageBox({pParent, text, {}, eButtons, eIcon})
                             : platform::EPromptAnswer::Cancel;
}

}  // namespace

// Makes and wires the widgets but reads no library: the lists stay empty until OnInitDialog. The
// members are initialized in the order of their declaration in the class, so a widget that needs
// another one must be declared after it.
CDlgToolTurbineLibrary::CDlgToolTurbineLibrary(QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent),
      m_pList(new CListCtrlTurbineLibrary(this)),
      m_pGroups(MakeControlWithID<QComboBox>(this, kGroupComboID)),
      m_pMembers(MakeControlWithID<QListWidget>(this, kMembersID)),
      m_pEdit(MakeToolTipButton(this, kEditID, "Edit...", "Edit the properties of the currently selected wind turbine")),
      m_pDelete(MakeToolTipButton(this, kDeleteID, "Delete...",
                                  "Remove the currently selected wind turbine(s) from the library")),
      m_pView(MakeToolTipButton(this, kViewID, "View...", "View properties of selected wind turbine")),
      m_pCompare(MakeToolTipButton(
          this, kCompareID, "Compare Selected Turbines...",
          "Compare the power curves of the currently selected turbines (use Shift-Click or Ctrl-Click)")),
      m_pRenameGroup(MakeButton(this, kRenameGroupID, "Rename Group...")),
      m_pDeleteGroup(MakeButton(this, kDeleteGroupID, "Delete Group")),
      m_pAdd(MakeButton(this, kAddToGroupID, "+")),
      m_pRemove(MakeButton(this, kRemoveFromGroupID, "-")) {
  setWindowTitle(QStringLiteral("Wind Turbine Library"));
  SetControlID(*m_pList, kListID);
  m_pList->InsertColumns();
  // Sorting by text makes the row of a line differ from the entry's place in the group, which is
  // why FillGroupMembers stores that place in the item itself.
  m_pMembers->setSortingEnabled(true);
  m_pMembers->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_pView->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  m_pAdd->setToolTip(QStringLiteral("Add the selected turbines to the group"));
  m_pRemove->setToolTip(QStringLiteral("Remove the selected turbines from the group"));

  QPushButton* pNew = MakeToolTipButton(this, kNewID, "New...",
                                        "Add a new wind turbine to the library, copied from the selected turbine if any");
  QPushButton* pNewGroup = MakeButton(this, kNewGroupID, "New Group...");
  QPushButton* pExport = MakeButton(this, kExportID, "Export To Text File...");
  QPushButton* pHelp = MakeButton(this, IDHELP, "Help");
  QPushButton* pClose = MakeButton(this, IDCANCEL, "Close");

  // The grid has the turbines in column 0, the groups in column 1 and the foot row across both.
  // The stretch factors 3 and 1 set below give the turbine side three quarters of any spare width.
  auto* pLayout = new QGridLayout(this);
  auto* pTurbines = new QVBoxLayout;
  pTurbines->addWidget(MakeLabelWithID(this, 5264, "Turbines"));
  auto* pTurbineButtons = new QHBoxLayout;
  for (QPushButton* pButton : {pNew, m_pEdit, m_pDelete, m_pView, m_pCompare}) {
    pTurbineButtons->addWidget(pButton);
  }
  pTurbineButtons->addStretch(1);
  pTurbines->addLayout(pTurbineButtons);
  pTurbines->addWidget(m_pList, 1);
  pLayout->addLayout(pTurbines, 0, 0);

  auto* pGroupPanel = new QVBoxLayout;
  pGroupPanel->addWidget(MakeLabelWithID(this, 5260, "Turbine Groups"));
  auto* pGroupButtons = new QHBoxLayout;
  for (QPushButton* pButton : {pNewGroup, m_pRenameGroup, m_pDeleteGroup}) {
    pGroupButtons->addWidget(pButton);
  }
  pGroupPanel->addLayout(pGroupButtons);
  auto* pCombo = new QHBoxLayout;
  pCombo->addWidget(MakeLabelWithID(this, 6876, "Group name"));
  pCombo->addWidget(m_pGroups, 1);
  pGroupPanel->addLayout(pCombo);
  auto* pMembers = new QHBoxLayout;
  auto* pMove = new QVBoxLayout;
  pMove->addWidget(m_pAdd);
  pMove->addWidget(m_pRemove);
  pMove->addStretch(1);
  pMembers->addLayout(pMove);
  pMembers->addWidget(m_pMembers, 1);
  pGroupPanel->addLayout(pMembers, 1);
  pLayout->addLayout(pGroupPanel, 0, 1);

  auto* pFoot = new QHBoxLayout;
  pFoot->addWidget(pHelp);
  pFoot->addStretch(1);
  pFoot->addWidget(pExport);
  pFoot->addStretch(1);
  pFoot->addWidget(pClose);
  pLayout->addLayout(pFoot, 1, 0, 1, 2);
  pLayout->setColumnStretch(0, 3);
  pLayout->setColumnStretch(1, 1);
  // Buttons keep their captions whole however narrow the window gets.
  for (QPushButton* pButton : findChildren<QPushButton*>()) {
    pButton->setMinimumWidth(pButton->sizeHint().width());
  }
  // Computed after the loop above, so that the layout's minimum already counts the full button
  // widths. The larger of the two widths wins, which keeps long captions from being squeezed in a
  // wide font.
  setMinimumSize(std::max(utilities::TwipsToPixelsX(kLibraryMinimumWidthTwips), pLayout->minimumSize().width()),
                 utilities::TwipsToPixelsY(kLibraryMinimumHeightTwips));

  connect(pNew, &QPushButton::clicked, this, [this] { OnNew(); });
  connect(m_pEdit, &QPushButton::clicked, this, [this] { OnEdit(); });
  connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(m_pView, &QPushButton::clicked, this, [this] { OnView(); });
  connect(m_pCompare, &QPushButton::clicked, this, [this] { OnCompare(); });
  connect(pNewGroup, &QPushButton::clicked, this, [this] { OnNewGroup(); });
  connect(m_pRenameGroup, &QPushButton::clicked, this, [this] { OnRenameGroup(); });
  connect(m_pDeleteGroup, &QPushButton::clicked, this, [this] { OnDeleteGroup(); });
  connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAddToGroup(); });
  connect(m_pRemove, &QPushButton::clicked, this, [this] { OnRemoveFromGroup(); });
  connect(pExport, &QPushButton::clicked, this, [this] { OnExport(); });
  connect(pClose, &QPushButton::clicked, this, [this] { reject(); });
  // QComboBox emits activated when the user picks an item, not when code sets the index. Methods
  // that call SelectGroup must therefore refresh the members, the highlight and the controls
  // themselves.
  connect(m_pGroups, &QComboBox::activated, this, [this] {
    FillGroupMembers();
    MarkGroupMembers();
    UpdateControls();
  });
  // The remove button depends on the selected member lines, so its state is recomputed with each
  // change there.
  connect(m_pMembers, &QListWidget::itemSelectionChanged, this, [this] { UpdateControls(); });
  connect(m_pMembers, &QListWidget::itemDoubleClicked, this, [this] { OnMemberDoubleClicked(); });
  m_pList->SetSelectionChangedHandler([this] { UpdateControls(); });
  // OnView falls back to the library's first turbine when the selection is not a single one. This
  // check keeps a double click on empty space, or one that leaves several rows selected, from
  // opening that unrelated turbine.
  m_pList->SetDoubleClickHandler([this](int nRow) {
    if (nRow >= 0 && m_pList->GetSelectedItems().size() == 1) {
      OnView();
    }
  });
}

CDlgToolTurbineLibrary::~CDlgToolTurbineLibrary() = default;

// Fills the dialog in the order its parts depend on each other: the turbines must be loaded before
// the group members can be looked up among them, and a group must be selected before its members
// are listed and highlighted.
bool CDlgToolTurbineLibrary::OnInitDialog() {
  const platform::CWaitCursor wait;
  const bool bFocus = CHTMLHelpDialog::OnInitDialog();
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    // Just the value 1 turns master mode on. A missing setting reads as 0, and without a profile
    // application the flag keeps its initial false.
    m_bMaster = utilities::ReadProfileInt(*pApplication, "Settings", "Master", 0) == 1;
  }
  m_library.Load();
  ShowRefusedTurbineFiles(this, m_library);
  FillTurbineList();
  m_library.LoadGroups();
  FillGroupCombo();
  // Opens on the first group, or on none when the library has no groups: no combo item carries -1,
  // so SelectGroup then clears the selection.
  SelectGroup(m_library.GetGroups().empty() ? -1 : 0);
  FillGroupMembers();
  MarkGroupMembers();
  UpdateControls();
  // Opens at no less than one and a half times the minimum size, so a minimum width of 800 gives
  // at least 1200. A dialog that is already larger keeps its size.
  resize(std::max(width(), minimumWidth() * 3 / 2), std::max(height(), minimumHeight() * 3 / 2));
  return bFocus;
}

// Every way of closing that ends in reject(), the Close button among them, passes here, so the
// groups are saved before the base class ends the dialog. A new way out that bypasses reject()
// would lose the group changes still in memory.
void CDlgToolTurbineLibrary::reject() {
  m_pList->ClearSelection();
  m_library.SaveGroups();
  CHTMLHelpDialog::reject();
}

void CDlgToolTurbineLibrary::FillTurbineList() { m_pList->Fill(m_library); }

// Rebuilds the combo and keeps the selection by index, not by name. The index is capped at the
// last group: with 2 selected and two groups left, min(2, 1) selects 1; with no groups left the
// cap is -1 and nothing is selected.
void CDlgToolTurbineLibrary::FillGroupCombo() {
  // Must be read before clear(), which drops the current item and the index stored in it.
  const int nSelected = GetSelectedGroup();
  m_pGroups->clear();
  for (std::size_t n = 0; n < m_library.GetGroups().size(); ++n) {
    // The group's index in the library travels as item data, which GetSelectedGroup reads back and
    // SelectGroup searches for.
    m_pGroups->addItem(QString::fromStdString(m_library.GetGroups()[n].m_group.GetName()), static_cast<int>(n));
  }
  // Needed even when nothing was selected before, because a combo box makes the first item added
  // to an empty box current by itself.
  SelectGroup(std::min(nSelected, static_cast<int>(m_library.GetGroups().size()) - 1));
}

// Returns the index stored in the current item, not the combo row, so callers can use it on
// GetGroups() directly once they have ruled out -1.
int CDlgToolTurbineLibrary::GetSelectedGroup() const {
  const int nItem = m_pGroups->currentIndex();
  return nItem >= 0 ? m_pGroups->itemData(nItem).toInt() : -1;
}

// findData gives -1 for an index that no item carries, and setCurrentIndex(-1) leaves the combo
// without a selection. Passing -1 is thus the way to select nothing.
void CDlgToolTurbineLibrary::SelectGroup(int nGroup) { m_pGroups->setCurrentIndex(m_pGroups->findData(nGroup)); }

// Lists the selected group's entries, or leaves the list empty without a group. Clearing also
// drops the selected lines, so callers follow up with UpdateControls.
void CDlgToolTurbineLibrary::FillGroupMembers() {
  m_pMembers->clear();
  const int nGroup = GetSelectedGroup();
  if (nGroup < 0) {
    return;
  }
  const CTurbineGroup& group = m_library.GetGroups()[static_cast<std::size_t>(nGroup)].m_group;
  for (std::size_t n = 0; n < group.GetEntryCount(); ++n) {
    // Entries are matched by file name and folder, not by description, so a turbine keeps its
    // place in the group when its description is edited. An entry without a match is shown as a
    // star and its file name.
    const int nTurbine = m_library.FindTurbine(group.GetEntryFileName(n), group.GetEntryFolder(n));
    const std::string text = nTurbine >= 0
                                 ? m_library.GetTurbines()[static_cast<std::size_t>(nTurbine)].m_properties.m_strDescription
                                 : "*" + group.GetEntryFileName(n);
    auto* pItem = new QListWidgetItem(QString::fromStdString(text));
    // The entry's index in the group, needed because of the sorting and because two lines may have
    // the same text. Entries "User B" at 0 and a missing "Gone.wtp" at 1 show as "*Gone.wtp" and
    // "User B", whose items hold 1 and 0.
    pItem->setData(Qt::UserRole, static_cast<int>(n));
    m_pMembers->addItem(pItem);
  }
}

// Hands the list the library indices of the selected group's turbines. Without a group the vector
// is empty, which takes away an earlier highlight.
void CDlgToolTurbineLibrary::MarkGroupMembers() {
  std::vector<std::int64_t> turbines;
  const int nGroup = GetSelectedGroup();
  if (nGroup >= 0) {
    const CTurbineGroup& group = m_library.GetGroups()[static_cast<std::size_t>(nGroup)].m_group;
    for (std::size_t n = 0; n < group.GetEntryCount(); ++n) {
      // A missing turbine goes in as a negative number, which is no library index and so matches
      // no turbine. An entry listed twice puts its index in twice.
      turbines.push_back(m_library.FindTurbine(group.GetEntryFileName(n), group.GetEntryFolder(n)));
    }
  }
  m_pList->SetHighlighted(std::move(turbines));
}

// Translates selected rows into library indices, since a row number need not equal the turbine's
// place in the library. Rows that stand for no turbine are skipped. The result is a copy that goes
// stale once turbines are added or deleted.
std::vector<std::size_t> CDlgToolTurbineLibrary::GetSelectedLibraryIndices() const {
  std::vector<std::size_t> indices;
  for (const int nRow : m_pList->GetSelectedItems()) {
    const std::int64_t nTurbine = m_pList->GetRowTurbine(nRow);
    if (nTurbine >= 0) {
      indices.push_back(static_cast<std::size_t>(nTurbine));
    }
  }
  return indices;
}

// Selects one turbine and scrolls to it. An index without a row does nothing, so OnNew may pass
// the negative result of a failed AddTurbine.
void CDlgToolTurbineLibrary::SelectTurbine(std::int64_t nTurbine) {
  const int nRow = m_pList->FindRowOfTurbine(nTurbine);
  if (nRow >= 0) {
    m_pList->SelectOnlyItem(nRow);
    // Moves the keyboard's current cell along with the selection, so the arrow keys go on from
    // this row.
    m_pList->setCurrentCell(nRow, 0);
    m_pList->scrollToItem(m_pList->item(nRow, 0));
  }
}

// Recomputes the enabled state from the selection, the group and the master flag, keeping no state
// of its own. It has to run last after a change, when the lists are filled again.
void CDlgToolTurbineLibrary::UpdateControls() {
  const std::vector<std::size_t> selected = GetSelectedLibraryIndices();
  const std::size_t n = selected.size();
  const bool bGroup = GetSelectedGroup() >= 0;
  // The test for n == 1 comes first because selected.front() may not be read on an empty vector.
  // An installed turbine can be edited in master mode only; one from another folder can be edited
  // in either mode.
  m_pEdit->setEnabled(n == 1 && (m_bMaster || m_library.GetTurbines()[selected.front()].m_strFolder !=
                                                   CTurbineLibrary::kInstalledFolderKey));
  m_pView->setEnabled(n == 1);
  m_pDelete->setEnabled(n >= 1);
  m_pCompare->setEnabled(n >= 1);
  m_pAdd->setEnabled(n >= 1 && bGroup);
  m_pRemove->setEnabled(!m_pMembers->selectedItems().isEmpty());
  m_pDeleteGroup->setEnabled(bGroup);
  m_pRenameGroup->setEnabled(bGroup);
  m_pMembers->setEnabled(bGroup);
  m_pGroups->setEnabled(!m_library.GetGroups().empty());
}

// Exactly one selected turbine serves as the pattern. With none or several selected the new one
// starts from default values and the name "New Turbine".
void CDlgToolTurbineLibrary::OnNew() {
  const std::vector<std::size_t> selected = GetSelectedLibraryIndices();
  aeolyx_engine_lib::CTurbineProperties turbine;
  if (selected.size() == 1) {
    turbine = m_library.GetTurbines()[selected.front()].m_properties;
    turbine.m_strDescription = "Copy of " + turbine.m_strDescription;
  } else {
    turbine.m_strDescription = "New Turbine";
  }
  // Works on the local copy, so leaving the editor without accepting returns before the library is
  // touched.
  if (!EditTurbineProperties(this, turbine, m_library, "Create New Wind Turbine", false)) {
    return;
  }
  // A negative result means that the file could not be written. After the warning the refresh
  // below still runs, and SelectTurbine then finds no row.
  const std::int64_t nTurbine = m_library.AddTurbine(turbine, CTurbineLibrary::kUserFolderKey);
  if (nTurbine < 0) {
    Ask(this, "Aeolyte could not write the turbine's file into the user turbine folder " +
                  CTurbineLibrary::GetUserTurbineFolder() + ".",
        platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning);
  }
  FillTurbineList();
  SelectTurbine(nTurbine);
  // The members are looked up again because the new turbine may be the file that a starred entry
  // was missing.
  FillGroupMembers();
  MarkGroupMembers();
  UpdateControls();
}

void CDlgToolTurbineLibrary::OnEdit() {
  const std::vector<std::size_t> selected = GetSelectedLibraryIndices();
  if (selected.size() != 1) {
    return;
  }
  const std::size_t nTurbine = selected.front();
  // A copy, so that typing in the editor does not reach the library before ReplaceTurbine.
  aeolyx_engine_lib::CTurbineProperties turbine = m_library.GetTurbines()[nTurbine].m_properties;
  if (!EditTurbineProperties(this, turbine, m_library, "Edit Wind Turbine", true)) {
    return;
  }
  if (!m_library.ReplaceTurbine(nTurbine, turbine)) {
    Ask(this, "Aeolyte could not write the turbine's file " + m_library.GetTurbineFilePath(nTurbine) + ".",
        platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning);
  }
  FillTurbineList();
  // Uses the index taken before the edit, which relies on ReplaceTurbine leaving the turbine at
  // its place in the library.
  SelectTurbine(static_cast<std::int64_t>(nTurbine));
  FillGroupMembers();
  MarkGroupMembers();
  UpdateControls();
}

// With none or several turbines selected this shows the library's first one, and with an empty
// library it does nothing. The View button is enabled for a single selection only, so the fallback
// serves direct calls.
void CDlgToolTurbineLibrary::OnView() {
  const std::vector<std::size_t> selected = GetSelectedLibraryIndices();
  if (selected.size() == 1) {
    ViewTurbineProperties(this, m_library.GetTurbines()[selected.front()].m_properties);
  } else if (!m_library.GetTurbines().empty()) {
    ViewTurbineProperties(this, m_library.GetTurbines().front().m_properties);
  }
}

// Collects copies of the properties in row order and hands them over. A single turbine is enough,
// as in the rule that enables the button.
void CDlgToolTurbineLibrary::OnCompare() {
  std::vector<aeolyx_engine_lib::CTurbineProperties> turbines;
  for (const std::size_t nTurbine : GetSelectedLibraryIndices()) {
    turbines.push_back(m_library.GetTurbines()[nTurbine].m_properties);
  }
  if (!turbines.empty()) {
    CompareTurbines(this, std::move(turbines));
  }
}

void CDlgToolTurbineLibrary::OnDelete() {
  const std::vector<std::size_t> indices = GetSelectedLibraryIndices();
  if (indices.empty()) {
    return;
  }
  std::string question = "Are you sure you want to delete ";
  if (indices.size() == 1) {
    question += "'" + m_library.GetTurbines()[indices.front()].m_properties.m_strDescription +
                "'? Aeolyte will delete the WTP file from the turbines folder.";
  } else {
    question += "these " + utilities::UInt64ToString(indices.size(), true) +
                " turbines? Aeolyte will delete the WTP files from the turbines folder.";
  }
  // Anything but Yes skips the deletion, including the Cancel that Ask returns without a prompt
  // service.
  if (Ask(this, question, platform::EMessageBoxButtons::YesNo, platform::EMessageBoxIcon::Question) ==
      platform::EPromptAnswer::Yes) {
    // Named before the deletion, which moves the indices of those kept.
    std::vector<std::string> names;
    for (const std::size_t nTurbine : indices) {
      names.push_back(m_library.GetTurbines()[nTurbine].m_properties.m_strDescription);
    }
    // Returns the indices that could not be deleted, numbered as before the deletion.
    const std::vector<std::size_t> failed = m_library.DeleteTurbines(indices);
    // Refilled before the warning appears, so the lists behind the message already show the
    // outcome.
    FillTurbineList();
    FillGroupMembers();
    if (!failed.empty()) {
      std::string kept;
      for (const std::size_t nTurbine : failed) {
        // The position of the failed index in indices is also that of its name, as both vectors
        // were filled in step. With indices {1, 2} and failed {2} the position is 1, so names[1]
        // is reported. This needs each failed index to be one of those passed in; otherwise the
        // position would lie past the end of names.
        const auto at = std::find(indices.begin(), indices.end(), nTurbine) - indices.begin();
        kept += (kept.empty() ? "" : ", ") + names[static_cast<std::size_t>(at)];
      }
      Ask(this, "Aeolyte could not delete the files of these turbines, so they stay in the library: " + kept + ".",
          platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning);
    }
  }
  MarkGroupMembers();
  UpdateControls();
}

// Serves as the check of the name input for both a new and a renamed group. An empty name counts
// as blank too, since find_first_not_of then returns npos; spaces are the one character treated as
// blank here.
std::string CDlgToolTurbineLibrary::RefuseGroupName(const std::string& name) const {
  // A blank name would give a file the library never reads back.
  if (name.find_first_not_of(' ') == std::string::npos) {
    return "Please, enter a name for the group";
  }
  return m_library.HasGroupNamed(name) ? "A group by this name already exists. Please, enter a unique name"
                                       : std::string();
}

void CDlgToolTurbineLibrary::OnNewGroup() {
  // The check captures this dialog, which outlives the input because the input is a local of this
  // call.
  CDlgPopupInput input("Name Turbine Group", "New turbine group name", "New Group",
                       [this](const std::string& name) { return RefuseGroupName(name); }, this);
  if (input.DoModal() != IDOK) {
    return;
  }
  m_library.AddGroup(input.GetValue());
  FillGroupCombo();
  // Selects the last index, where AddGroup is expected to have put the new group: with two groups
  // after the addition this is 1.
  SelectGroup(static_cast<int>(m_library.GetGroups().size()) - 1);
  FillGroupMembers();
  MarkGroupMembers();
  UpdateControls();
}

void CDlgToolTurbineLibrary::OnRenameGroup() {
  const int nGroup = GetSelectedGroup();
  if (nGroup < 0) {
    return;
  }
  const std::string present = m_library.GetGroups()[static_cast<std::size_t>(nGroup)].m_group.GetName();
  CDlgPopupInput input("Rename Turbine Group", "New turbine group name", present,
                       [this](const std::string& name) { return RefuseGroupName(name); }, this);
  // The result is read only after OK. An unchanged name returns early, so the library is not asked
  // to rename a group to itself.
  if (input.DoModal() != IDOK || input.GetValue() == present) {
    return;
  }
  m_library.RenameGroup(static_cast<std::size_t>(nGroup), input.GetValue());
  // Renaming leaves the entries alone, so the combo is rebuilt with the same index selected and
  // the members and the highlight stay as they are.
  FillGroupCombo();
  UpdateControls();
}

// GCC 12 at -O3 takes the group number, passed by value down to the
// combo box's search, for a pointer that outlives it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
void CDlgToolTurbineLibrary::OnDeleteGroup() {
  const int nGroup = GetSelectedGroup();
  if (nGroup < 0) {
    return;
  }
  m_library.DeleteGroup(static_cast<std::size_t>(nGroup));
  // The combo still holds the deleted group's index at this point, so the selection passes to the
  // group that moves into that place, or to the last one. Deleting 1 of two groups gives min(1, 0)
  // = 0; deleting the only group gives min(0, -1) = -1.
  FillGroupCombo();
  if (GetSelectedGroup() < 0 && !m_library.GetGroups().empty()) {
    SelectGroup(std::min(nGroup, static_cast<int>(m_library.GetGroups().size()) - 1));
  }
  FillGroupMembers();
  MarkGroupMembers();
  UpdateControls();
}
#pragma GCC diagnostic pop

void CDlgToolTurbineLibrary::OnAddToGroup() {
  const int nGroup = GetSelectedGroup();
  if (nGroup < 0) {
    return;
  }
  // GetGroup gives a reference that can be changed, where GetGroups() is used for reading. The
  // changes stay in m_library until the dialog closes.
  CTurbineGroup& group = m_library.GetGroup(static_cast<std::size_t>(nGroup));
  for (const std::size_t nTurbine : GetSelectedLibraryIndices()) {
    const STurbineLibraryEntry& entry = m_library.GetTurbines()[nTurbine];
    // Stores the file name and folder, the same pair that FindTurbine later looks up. No check for
    // a present entry is made here, so a turbine added twice is listed twice.
    group.AddEntry(entry.m_strFileName, entry.m_strFolder);
  }
  FillGroupMembers();
  MarkGroupMembers();
  UpdateControls();
}

void CDlgToolTurbineLibrary::OnRemoveFromGroup() {
  const int nGroup = GetSelectedGroup();
  if (nGroup < 0) {
    return;
  }
  // The indices are copied out of the items first, as FillGroupMembers destroys those items.
  std::vector<int> entries;
  for (const QListWidgetItem* pItem : m_pMembers->selectedItems()) {
    entries.push_back(pItem->data(Qt::UserRole).toInt());
  }
  // Removes from the highest index down, because a removal shifts the entries behind it. To remove
  // 0 and 2, taking 2 first leaves 0 in place; taking 0 first would turn the old entry 3 into
  // number 2.
  std::sort(entries.begin(), entries.end(), std::greater<>());
  CTurbineGroup& group = m_library.GetGroup(static_cast<std::size_t>(nGroup));
  for (const int nEntry : entries) {
    group.RemoveEntry(static_cast<std::size_t>(nEntry));
  }
  FillGroupMembers();
  MarkGroupMembers();
  UpdateControls();
}

// Shows the turbine behind a single selected member line. A starred line has no turbine in the
// library, so double-clicking it does nothing.
void CDlgToolTurbineLibrary::OnMemberDoubleClicked() {
  const int nGroup = GetSelectedGroup();
  const QList<QListWidgetItem*> selected = m_pMembers->selectedItems();
  if (nGroup < 0 || selected.size() != 1) {
    return;
  }
  const CTurbineGroup& group = m_library.GetGroups()[static_cast<std::size_t>(nGroup)].m_group;
  const auto nEntry = static_cast<std::size_t>(selected.front()->data(Qt::UserRole).toInt());
  const int nTurbine = m_library.FindTurbine(group.GetEntryFileName(nEntry), group.GetEntryFolder(nEntry));
  if (nTurbine >= 0) {
    ViewTurbineProperties(this, m_library.GetTurbines()[static_cast<std::size_t>(nTurbine)].m_properties);
  }
}

void CDlgToolTurbineLibrary::OnExport() {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  const std::optional<std::string> path = pPrompts->ChooseFileToSave(
      {this, {}, "Text Files (*.txt) | *.txt|All Files (*.*) | *.*||", "txt", "AeolyteTurbineLibrary.txt"});
  // No path means that no file was chosen, which ends the export without a message.
  if (!path) {
    return;
  }
  bool bWritten = false;
  {
    // The inner block ends the wait cursor before a warning can open, so the user does not face
    // the message with a busy pointer.
    const platform::CWaitCursor wait;
    bWritten = m_pList->ExportToTextFile(*path);
  }
  if (!bWritten) {
    Ask(this, "Unable to create export file.", platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning);
  }
}

}  // namespace ui
