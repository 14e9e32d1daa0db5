/*
 * Adds to the shared flag dialog what is special to the favourites: the folder line, the rules for
 * enabling the buttons, and the question before a deletion. DeleteFlag looks up the favourite
 * rules in m_sRuleFolder, names those that use the flag, and takes the flag out of m_aFlags if the
 * user agrees. The rules are read here but not changed.
 */
#include "ui/flags/dlg_define_favorite_flags.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/flags/favorite_flag_rule_manager.h"
#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/lists/list_ctrl_flag_properties.h"

namespace ui {

CDlgDefineFavoriteFlags::CDlgDefineFavoriteFlags(const std::vector<aeolyx_engine_lib::CFlag>& flags,
                                                 const aeolyx_engine_lib::SSpecialPurposeFlagIDs& ids,
                                                 std::string folder, std::string ruleFolder, QWidget* pParent)
    : CDlgDefineFlagsBase(IDD_DEFINE_FAVORITE_FLAGS, flags, ids, pParent),
      m_sFolder(std::move(folder)),
      m_sRuleFolder(std::move(ruleFolder)) {
  setWindowTitle(QStringLiteral("Define Favorite Flags"));
  auto* pLayout = new QVBoxLayout(this);
  AddListAndButtons(*pLayout, {});
  auto* pFolderRow = new QHBoxLayout;
  pFolderRow->addWidget(new QLabel(QStringLiteral("Folder:"), this));
  auto* pFolder = new QLabel(this);
  SetControlID(*pFolder, IDC_FAVORITE_FLAGS_FOLDER);
  pFolderRow->addWidget(pFolder, 1);
  pLayout->addLayout(pFolderRow);
  AddSpecialPurposeAndButtons(*pLayout);
}

CDlgDefineFavoriteFlags::~CDlgDefineFavoriteFlags() = default;

bool CDlgDefineFavoriteFlags::OnInitDialog() {
  CDlgDefineFlagsBase::OnInitDialog();
  UpdateData(false);
  UpdateControlStates();
  FindControlAs<QLabel>(*this, IDC_FAVORITE_FLAGS_FOLDER)->setText(QString::fromStdString(m_sFolder));
  return false;
}

void CDlgDefineFavoriteFlags::FillFlagList() {
  // The bits are all zero, so no row is marked; the workbook's flag dialog uses them to mark its
  // favourites.
  m_pListFlags->Fill(m_aFlags, ChoiceBits(m_aFlags.size() / 32 + 1, 0));
}

void CDlgDefineFavoriteFlags::UpdateControlStates() {
  const std::size_t nSelected = SelectedRows().size();
  m_pEdit->setEnabled(nSelected == 1);
  // At least one flag has to remain: of three flags two may be deleted together, but not all
  // three.
  m_pDelete->setEnabled(nSelected >= 1 && m_aFlags.size() > nSelected);
  ShowError(nullptr);
  m_pOK->setEnabled(IsModified());
}

bool CDlgDefineFavoriteFlags::DeleteFlag(std::size_t index) {
  const std::string flagID = m_aFlags[index].m_sFlagID;
  // Built anew for each deletion, so the question does not rest on a list of rules kept since the
  // dialog opened.
  const aeolyx_engine_lib::CFavoriteFlagRuleManager rules(m_sRuleFolder);
  std::vector<std::string> names;
  for (const aeolyx_engine_lib::CFlagRuleDefinition& rule : rules.GetRules()) {
    // As the caller removes them: by the flag's name in any letter case.
    if (utilities::AreEqualIgnoringCase(rule.m_idFlag, flagID)) {
      names.push_back(rule.m_sName);
    }
  }
  if (!names.empty()) {
    const bool one = names.size() == 1;
    std::string text = std::string("The following favorite flag ") + (one ? "rule applies " : "rules apply ") +
                       "the '" + flagID + "' flag:\n\n";
    for (const std::string& name : names) {
      text += "      " + name + "\n";
    }
    text += std::string("\nIf you delete this flag, Aeolyte will also remove ") +
            (one ? "this rule." : "these rules.") + "\n\nAre you sure you want to delete this flag?";
    platform::IUserPrompts* pPrompts = GetApplicationPrompts();
    // A missing prompt service counts as a no, and false tells the caller that the flag stayed. A
    // flag without rules skips the question and is erased at once.
    if (pPrompts == nullptr ||
        pPrompts->ShowMessageBox({this, text, {}, platform::EMessageBoxButtons::YesNo, platform::EMessageBoxIcon::None}) !=
            platform::EPromptAnswer::Yes) {
      return false;
    }
  }
  m_aFlags.erase(m_aFlags.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

}  // namespace ui
