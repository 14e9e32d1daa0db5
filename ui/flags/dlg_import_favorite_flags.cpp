#include "ui/flags/dlg_import_favorite_flags.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/foundation/system/engine_user_preferences.h"
#include "ui/common/control_ids.h"
#include "ui/common/controls/check_list_boxes.h"

namespace ui {

using aeolyx_engine_lib::CFlag;

CDlgImportFavoriteFlags::CDlgImportFavoriteFlags(const std::vector<CFlag>& favoriteFlags,
                                                 const std::vector<CFlag>& currentFlags, QWidget* pParent)
    : CHTMLHelpDialog(IDD_IMPORT_FAVORITE_FLAGS, pParent),
      m_aFavoriteFlags(favoriteFlags),
      m_aCurrentFlags(currentFlags),
      m_sFolder(aeolyx_engine_lib::GetUserPreferences().GetFavoriteFlagsFolder()) {
  setWindowTitle(QStringLiteral("Import Favorite Flags"));
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(new QLabel(QStringLiteral("Select the favorite flags to import into the current dataset:"), this));
  m_pSelectAll = new QCheckBox(QStringLiteral("Select all"), this);
  m_pSelectAll->setTristate(true);
  SetControlID(*m_pSelectAll, IDC_IMPORT_SELECT_ALL);
  pLayout->addWidget(m_pSelectAll);
  m_pListFlags = new CCheckboxListOfFlags(this);
  SetControlID(*m_pListFlags, IDC_IMPORT_FLAG_LIST);
  pLayout->addWidget(m_pListFlags, 1);
  auto* pFolderRow = new QHBoxLayout;
  pFolderRow->addWidget(new QLabel(QStringLiteral("Folder:"), this));
  m_pFolder = new QLabel(this);
  SetControlID(*m_pFolder, IDC_IMPORT_FOLDER);
  pFolderRow->addWidget(m_pFolder, 1);
  pLayout->addLayout(pFolderRow);
  AddOkAndHelpButtons(*pLayout, true);
  m_pOK = FindControlAs<QPushButton>(*this, IDOK);
  // The box's own cycling is replaced by the rule of "Select all".
  connect(m_pSelectAll, &QCheckBox::clicked, this, [this] { OnSelectAll(); });
  connect(m_pListFlags, &QListWidget::itemChanged, this, [this] {
    if (!m_bUpdatingList) {
      UpdateControlStates();
    }
  });
}

bool CDlgImportFavoriteFlags::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  m_bUpdatingList = true;
  m_pListFlags->SetFlags(m_aFavoriteFlags, {});
  for (std::size_t i = 0; i < m_aFavoriteFlags.size(); ++i) {
    const std::string& flagID = m_aFavoriteFlags[i].m_sFlagID;
    const bool present = std::any_of(m_aCurrentFlags.begin(), m_aCurrentFlags.end(),
                                     [&flagID](const CFlag& flag) { return flag.m_sFlagID == flagID; });
    const int index = static_cast<int>(i);
    m_pListFlags->SetCheck(index, present ? 0 : 1);
    m_pListFlags->EnableItem(index, !present);
  }
  UpdateControlStates();
  m_pFolder->setText(QString::fromStdString(m_sFolder));
  m_bUpdatingList = false;
  return false;
}

std::vector<int> CDlgImportFavoriteFlags::EnabledItems() const {
  std::vector<int> items;
  for (int index = 0; index < m_pListFlags->count(); ++index) {
    if (m_pListFlags->IsItemEnabled(index)) {
      items.push_back(index);
    }
  }
  return items;
}

void CDlgImportFavoriteFlags::UpdateControlStates() {
  const std::vector<int> enabled = EnabledItems();
  const auto ticked = std::count_if(enabled.begin(), enabled.end(),
                                    [this](int index) { return m_pListFlags->GetCheck(index) == 1; });
  const bool all = !enabled.empty() && ticked == static_cast<std::ptrdiff_t>(enabled.size());
  m_pSelectAll->setCheckState(all ? Qt::Checked : ticked > 0 ? Qt::PartiallyChecked : Qt::Unchecked);
  m_pOK->setEnabled(!m_pListFlags->GetCheckedIndices().empty());
}

void CDlgImportFavoriteFlags::OnSelectAll() {
  m_bUpdatingList = true;
  const std::vector<int> enabled = EnabledItems();
  const bool all = !enabled.empty() && std::all_of(enabled.begin(), enabled.end(),
                                                   [this](int index) { return m_pListFlags->GetCheck(index) == 1; });
  if (all) {
    for (int index = 0; index < m_pListFlags->count(); ++index) {
      m_pListFlags->SetCheck(index, 0);
    }
  } else {
    for (const int index : enabled) {
      m_pListFlags->SetCheck(index, 1);
    }
  }
  m_bUpdatingList = false;
  UpdateControlStates();
}

void CDlgImportFavoriteFlags::accept() {
  m_aSelectedFlags.clear();
  for (const int index : m_pListFlags->GetCheckedIndices()) {
    m_aSelectedFlags.push_back(m_aFavoriteFlags[static_cast<std::size_t>(index)]);
  }
  CHTMLHelpDialog::accept();
}

}  // namespace ui
