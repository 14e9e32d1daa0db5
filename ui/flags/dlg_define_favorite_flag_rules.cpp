/*
 * Shows a copy of the favourite flag rules and lets the user delete from it. The constructor takes
 * the copy and builds the controls, OnInitDialog prepares and fills the list, and OnDelete changes
 * the copy after the user has agreed. GetRules hands the copy back to the caller.
 */
#include "ui/flags/dlg_define_favorite_flag_rules.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "engine/foundation/system/engine_user_preferences.h"
#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/lists/list_ctrl_flag_properties.h"
#include "ui/flags/flag_dialog_controls.h"

namespace ui {
namespace {

constexpr const char* kWidthsSection = "UserInterface";
constexpr const char* kWidthsEntry = "FavoriteFlagRuleListColumnWidths";

}  // namespace

CDlgDefineFavoriteFlagRules::CDlgDefineFavoriteFlagRules(
    const std::vector<aeolyx_engine_lib::CFlagRuleDefinition>& rules, QWidget* pParent)
    : CHTMLHelpDialog(IDD_DEFINE_FAVORITE_FLAG_RULES, pParent),
      m_aRules(rules),
      m_sFolder(aeolyx_engine_lib::GetUserPreferences().GetFavoriteFlagRulesFolder()),
      m_pListRules(new CListCtrlFlagRuleProperties(this)) {
  setWindowTitle(QStringLiteral("View Favorite Flag Rules"));
  auto* pLayout = new QVBoxLayout(this);
  auto* pListRow = new QHBoxLayout;
  SetControlID(*m_pListRules, IDC_FAVORITE_RULE_LIST);
  m_pListRules->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_pListRules->setMinimumSize(760, 300);
  pListRow->addWidget(m_pListRules, 1);
  auto* pButtons = new QVBoxLayout;
  m_pDelete = MakeButton(this, IDC_DELETE_FAVORITE_RULES, "Delete...");
  pButtons->addWidget(m_pDelete);
  pButtons->addStretch(1);
  pListRow->addLayout(pButtons);
  pLayout->addLayout(pListRow, 1);
  auto* pFolderRow = new QHBoxLayout;
  pFolderRow->addWidget(new QLabel(QStringLiteral("Folder:"), this));
  auto* pFolder = new QLabel(this);
  SetControlID(*pFolder, IDC_FAVORITE_RULES_FOLDER);
  pFolderRow->addWidget(pFolder, 1);
  pLayout->addLayout(pFolderRow);
  AddOkAndHelpButtons(*pLayout, true);
  m_pOK = FindControlAs<QPushButton>(*this, IDOK);
  connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
  m_pListRules->SetClickHandler([this](int) { UpdateControlStates(); });
}

CDlgDefineFavoriteFlagRules::~CDlgDefineFavoriteFlagRules() = default;

bool CDlgDefineFavoriteFlagRules::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  m_pListRules->InitList();
  // Follows InitList, so that the stored widths meet a list that is already set up.
  m_pListRules->LoadColumnWidths(kWidthsSection, kWidthsEntry);
  UpdateControlStates();
  FillList();
  FindControlAs<QLabel>(*this, IDC_FAVORITE_RULES_FOLDER)->setText(QString::fromStdString(m_sFolder));
  return false;
}

void CDlgDefineFavoriteFlagRules::FillList() {
  // One bit per rule in words of 32, all zero, so no row is marked. The extra word keeps the
  // vector from being empty when there are no rules.
  m_pListRules->Fill(m_aRules, ChoiceBits(m_aRules.size() / 32 + 1, 0));
}

void CDlgDefineFavoriteFlagRules::UpdateControlStates() {
  m_pDelete->setEnabled(!m_pListRules->GetSelectedItems().empty());
  // OK stays disabled until a deletion has changed the copy.
  m_pOK->setEnabled(m_bModified);
}

void CDlgDefineFavoriteFlagRules::OnDelete() {
  std::vector<int> selected = m_pListRules->GetSelectedItems();
  if (selected.empty()) {
    return;
  }
  // Ascending order lists the names as the rows stand, and the loop that erases depends on it.
  std::sort(selected.begin(), selected.end());
  std::vector<std::string> names;
  for (const int nRow : selected) {
    names.push_back(m_aRules[static_cast<std::size_t>(nRow)].m_sName);
  }
  const std::string text = GetDeleteFlagRulesQuestion(names);
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  // Without a prompt service nobody can agree, so this counts as a no and nothing is deleted.
  if (pPrompts == nullptr ||
      pPrompts->ShowMessageBox({this, text, {}, platform::EMessageBoxButtons::YesNo, platform::EMessageBoxIcon::None}) !=
          platform::EPromptAnswer::Yes) {
    return;
  }
  // Goes from the highest row down, because an erase shifts the rows after it. With rows 1 and 3
  // selected, erasing 1 first would make 3 point at the former row 4.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    m_aRules.erase(m_aRules.begin() + *it);
  }
  m_bModified = true;
  // The list is refilled before the buttons are updated, as Delete depends on the selection that
  // is left.
  FillList();
  UpdateControlStates();
}

void CDlgDefineFavoriteFlagRules::done(int nResult) {
  // The widths are the user's, kept however the dialog ends.
  m_pListRules->SaveColumnWidths(kWidthsSection, kWidthsEntry);
  CHTMLHelpDialog::done(nResult);
}

}  // namespace ui
