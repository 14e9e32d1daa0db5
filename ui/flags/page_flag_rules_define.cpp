/*
 * Lets the user edit, add, delete and import flag rules, and mark them as favourites, in one list.
 * The handlers for edit, add, delete and import copy the first dataset's rules, change the copy
 * and hand it to CommitRules, then refill the list, run the change callback and update the
 * buttons. m_aRules mirrors the list row by row, so a selected row number is also an index into
 * it, and it must be refilled together with the list. Marking favourites leaves the workbook alone
 * and only extends the public vectors that the caller reads.
 */
#include "ui/flags/page_flag_rules_define.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/flags/flag_rule_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/lists/list_ctrl_flag_properties.h"
#include "ui/flags/dlg_flag_rule_properties.h"
#include "ui/flags/dlg_import_favorite_flag_rules.h"
#include "ui/flags/flag_dialog_controls.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFlagRuleDefinition;
using aeolyx_engine_lib::CFlagRuleManager;

// OnInitDialog loads the widths and the destructor saves them under this pair, so both must use
// the same section and entry.
constexpr const char* kWidthsSection = "UserInterface";
constexpr const char* kWidthsEntry = "FlagRuleListColumnWidths";

}  // namespace

// The favourites are copied, so additions stay in the page, while the workbook is held by
// reference and must outlive it. An empty callback is replaced by one that does nothing, which
// lets the handlers call m_fnRulesChanged without a test.
CPageFlagRulesDefine::CPageFlagRulesDefine(aeolyx_engine_lib::CWorkbook& workbook,
                                           const std::vector<CFlagRuleDefinition>& favoriteRules,
                                           std::function<void()> fnRulesChanged, QWidget* pParent)
    : CSmartPropertyPage(IDD_FLAG_RULES_DEFINE, pParent),
      m_aFavoriteRules(favoriteRules),
      m_workbook(workbook),
      m_fnRulesChanged(fnRulesChanged ? std::move(fnRulesChanged) : [] {}),
      m_pList(new CListCtrlFlagRuleProperties(this)) {
  setWindowTitle(QStringLiteral("Define"));
  SetControlID(*m_pList, IDC_FLAG_RULES_LIST);
  m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_pList->setMinimumSize(500, 200);
  auto* pLayout = new QHBoxLayout(this);
  pLayout->addWidget(m_pList, 1);
  auto* pButtons = new QVBoxLayout;
  m_pEdit = MakeButton(this, IDC_FLAG_RULES_EDIT, "Edit...");
  m_pAdd = MakeButton(this, IDC_FLAG_RULES_ADD, "Add...");
  m_pDelete = MakeButton(this, IDC_FLAG_RULES_DELETE, "Delete...");
  m_pAddToFavorites = MakeButton(this, IDC_FLAG_RULES_ADD_TO_FAVORITES, "Add to Favorites");
  m_pImportFavorites = MakeButton(this, IDC_FLAG_RULES_IMPORT_FAVORITES, "Import from Favorites...");
  for (QPushButton* pButton : {m_pEdit, m_pAdd, m_pDelete, m_pAddToFavorites, m_pImportFavorites}) {
    pButtons->addWidget(pButton);
  }
  pButtons->addStretch(1);
  pLayout->addLayout(pButtons);
  connect(m_pEdit, &QPushButton::clicked, this, [this] { OnEdit(); });
  connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
  connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(m_pAddToFavorites, &QPushButton::clicked, this, [this] { OnAddToFavorites(); });
  connect(m_pImportFavorites, &QPushButton::clicked, this, [this] { OnImportFromFavorites(); });
  m_pList->SetClickHandler([this](int) { UpdateButtons(); });
  m_pList->SetDoubleClickHandler([this](int) { OnEdit(); });
  // FillRuleList replaces m_aRules before it refills the list. A selection signal in between would
  // make UpdateButtons use old rows on the new vector: with row 1 selected and one rule left,
  // at(1) throws. OnDelete sets the flag to prevent this.
  connect(m_pList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!m_bSuppressSelectionEvents) {
      UpdateButtons();
    }
  });
}

CPageFlagRulesDefine::~CPageFlagRulesDefine() {
  // The widths are the user's, kept as the other lists keep theirs; the
  // page lives until its window is destroyed.
  m_pList->SaveColumnWidths(kWidthsSection, kWidthsEntry);
}

bool CPageFlagRulesDefine::OnInitDialog() {
  CSmartPropertyPage::OnInitDialog();
  m_pList->InitList();
  m_pList->LoadColumnWidths(kWidthsSection, kWidthsEntry);
  FillRuleList();
  UpdateButtons();
  return false;
}

// Only the exact name counts. A rule whose criteria differ from the favourite of the same name is
// still treated as a favourite.
bool CPageFlagRulesDefine::IsFavorite(const CFlagRuleDefinition& rule) const {
  return std::any_of(m_aFavoriteRules.begin(), m_aFavoriteRules.end(),
                     [&rule](const CFlagRuleDefinition& favorite) { return favorite.m_sName == rule.m_sName; });
}

void CPageFlagRulesDefine::FillRuleList() {
  m_aRules = CopyWorkbookRules().m_aRules;
  // One bit per rule, 32 to a word. The extra word keeps the vector from being empty when there
  // are no rules; rule 33 sets bit 1 of word 1.
  ChoiceBits favorites(m_aRules.size() / 32 + 1, 0);
  for (std::size_t index = 0; index < m_aRules.size(); ++index) {
    if (IsFavorite(m_aRules[index])) {
      favorites[index / 32] |= 1U << (index % 32);
    }
  }
  m_pList->Fill(m_aRules, favorites);
}

void CPageFlagRulesDefine::UpdateButtons() {
  const std::vector<int> selected = m_pList->GetSelectedItems();
  m_pEdit->setEnabled(selected.size() == 1);
  m_pDelete->setEnabled(!selected.empty());
  // A single favourite among the selected rules is enough to disable the button, so a mixed
  // selection cannot be added.
  m_pAddToFavorites->setEnabled(!selected.empty() && std::none_of(selected.begin(), selected.end(), [this](int nRow) {
    return IsFavorite(m_aRules.at(static_cast<std::size_t>(nRow)));
  }));
}

// The handlers work on this copy, so an edit given up halfway leaves the workbook as it was.
CFlagRuleManager CPageFlagRulesDefine::CopyWorkbookRules() const {
  return m_workbook.m_apDatasets.empty() ? CFlagRuleManager() : m_workbook.m_apDatasets.front()->m_flagRuleManager;
}

bool CPageFlagRulesDefine::CommitRules(const CFlagRuleManager& rules) {
  // The changer lives only for this call, so its work has ended before the callers refill the list
  // from the workbook.
  aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
  return changer.SetFlagRuleManager(rules, true);
}

void CPageFlagRulesDefine::OnEdit() {
  const std::vector<int> selected = m_pList->GetSelectedItems();
  // A double click also leads here, without regard to the state of the Edit button, so the
  // selection is tested again.
  if (selected.size() != 1 || m_workbook.m_apDatasets.empty()) {
    return;
  }
  const platform::CWaitCursor wait;
  CDlgFlagRuleProperties dialog(m_workbook, m_aRules.at(static_cast<std::size_t>(selected.front())), m_aRules, this);
  if (dialog.DoModal() != IDOK) {
    return;
  }
  const CFlagRuleDefinition& edited = dialog.GetRule();
  CFlagRuleManager rules = CopyWorkbookRules();
  // The rule is found by family ID, not by row or name, since the dialog may have changed the
  // name. A missing rule or one equal to the edited one ends here, with no commit and no callback.
  const auto found = std::find_if(rules.m_aRules.begin(), rules.m_aRules.end(),
                                  [&edited](const auto& rule) { return rule.m_iFamilyID == edited.m_iFamilyID; });
  if (found == rules.m_aRules.end() || *found == edited) {
    return;
  }
  *found = edited;
  if (CommitRules(rules)) {
    FillRuleList();
    m_fnRulesChanged();
    UpdateButtons();
  }
}

void CPageFlagRulesDefine::OnAdd() {
  const platform::CWaitCursor wait;
  const std::vector<int> selected = m_pList->GetSelectedItems();
  CFlagRuleDefinition proposed;
  // One selected rule serves as the template: "Cold" is proposed as "Copy of Cold". With none or
  // several selected, the name comes from the count, so two rules give "Flag rule 3".
  if (selected.size() == 1) {
    proposed = m_aRules.at(static_cast<std::size_t>(selected.front()));
    proposed.m_sName = "Copy of " + proposed.m_sName;
    proposed.m_iFamilyID = 0;
  } else {
    proposed.SetDefaultCriterion();
    proposed.m_sName = "Flag rule " + std::to_string(m_aRules.size() + 1);
  }
  const auto pDialog = std::make_unique<CDlgFlagRuleProperties>(m_workbook, proposed, m_aRules, this);
  if (pDialog->DoModal() != IDOK || m_workbook.m_apDatasets.empty()) {
    return;
  }
  CFlagRuleDefinition added = pDialog->GetRule();
  // Family ID 0 stands for not yet numbered. It is set again on the dialog's result, so that the
  // new rule cannot share the ID of the one it was copied from; an AddRule result of 0 means
  // nothing is committed.
  added.m_iFamilyID = 0;
  CFlagRuleManager rules = CopyWorkbookRules();
  if (rules.AddRule(added) != 0 && CommitRules(rules)) {
    FillRuleList();
    m_fnRulesChanged();
    UpdateButtons();
  }
}

void CPageFlagRulesDefine::OnDelete() {
  std::vector<int> selected = m_pList->GetSelectedItems();
  if (selected.empty()) {
    return;
  }
  std::vector<std::string> names;
  for (const int nRow : selected) {
    names.push_back(m_aRules.at(static_cast<std::size_t>(nRow)).m_sName);
  }
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  // Without a prompt service nobody can confirm, so nothing is deleted.
  if (pPrompts == nullptr ||
      pPrompts->ShowMessageBox({this,
                                GetDeleteFlagRulesQuestion(names),
                                {},
                                platform::EMessageBoxButtons::YesNo,
                                platform::EMessageBoxIcon::None}) != platform::EPromptAnswer::Yes) {
    return;
  }
  {
    const platform::CWaitCursor wait;
    std::sort(selected.begin(), selected.end());
    // Each rule is its own change, found by its family ID.
    for (auto it = selected.rbegin(); it != selected.rend() && !m_workbook.m_apDatasets.empty(); ++it) {
      // m_aRules is not refilled inside the loop, so the selected rows keep pointing at the same
      // rules. The copy is taken anew in each pass and so already lacks the rules removed before.
      const std::int32_t familyID = m_aRules.at(static_cast<std::size_t>(*it)).m_iFamilyID;
      CFlagRuleManager rules = CopyWorkbookRules();
      std::erase_if(rules.m_aRules,
                    [familyID](const CFlagRuleDefinition& rule) { return rule.m_iFamilyID == familyID; });
      CommitRules(rules);
    }
    // Runs once for the whole deletion, not once per rule.
    m_fnRulesChanged();
  }
  m_bSuppressSelectionEvents = true;
  FillRuleList();
  m_bSuppressSelectionEvents = false;
  UpdateButtons();
}

void CPageFlagRulesDefine::OnAddToFavorites() {
  const std::vector<int> selected = m_pList->GetSelectedItems();
  if (selected.empty()) {
    return;
  }
  for (const int nRow : selected) {
    AddToFavorites(m_aRules.at(static_cast<std::size_t>(nRow)));
  }
  FillRuleList();
  UpdateButtons();
}

void CPageFlagRulesDefine::AddToFavorites(const CFlagRuleDefinition& rule) {
  // Tested per rule although the button was enabled: of two selected rules with the same name, the
  // first becomes a favourite here and the second is then skipped.
  if (IsFavorite(rule) || m_workbook.m_apDatasets.empty()) {
    return;
  }
  // A favourite rule travels with its flag.
  const aeolyx_engine_lib::CFlag* pFlag =
      m_workbook.m_apDatasets.front()->m_pDataFrame->GetFlagManager().FindFlag(rule.m_idFlag);
  if (pFlag == nullptr) {
    return;
  }
  // Flag IDs are compared without case, so two added rules that use one flag store a single copy
  // of it.
  const bool bFlagKnown = std::any_of(m_aFlagsOfAddedFavorites.begin(), m_aFlagsOfAddedFavorites.end(),
                                      [pFlag](const aeolyx_engine_lib::CFlag& flag) {
                                        return utilities::AreEqualIgnoringCase(flag.m_sFlagID, pFlag->m_sFlagID);
                                      });
  if (!bFlagKnown) {
    m_aFlagsOfAddedFavorites.push_back(*pFlag);
  }
  // The first vector is what IsFavorite searches, so it must grow at once for the list and buttons
  // to be right; the second holds only this session's additions.
  m_aFavoriteRules.push_back(rule);
  m_aRulesAddedToFavorites.push_back(rule);
}

void CPageFlagRulesDefine::OnImportFromFavorites() {
  if (m_workbook.m_apDatasets.empty()) {
    return;
  }
  CDlgImportFavoriteFlagRules dialog(m_aFavoriteRules, m_aRules, this);
  if (dialog.DoModal() != IDOK) {
    return;
  }
  const platform::CWaitCursor wait;
  CFlagRuleManager chosen;
  chosen.m_aRules = dialog.GetSelectedRules();
  CFlagRuleManager rules = CopyWorkbookRules();
  // A false result ends the import before the commit, so neither the list nor the callback is
  // touched.
  if (!rules.MergeRules(chosen)) {
    return;
  }
  // A dataset that refuses the rules keeps its own; the list shows what
  // the first dataset holds either way.
  CommitRules(rules);
  FillRuleList();
  m_fnRulesChanged();
  UpdateButtons();
}

}  // namespace ui
