/*
 * Asks for the type of a new algorithm and for its abbreviation. The constructor settles a valid
 * starting type and a proposed abbreviation, and OnInitDialog puts them into the controls.
 * Choosing another type replaces the proposal, and accept stores the final pair. Both members also
 * change while the user browses the list, so they hold a confirmed choice only after the dialog is
 * accepted.
 */
#include "ui/longterm/dlg_popup_new_mcp_algorithm.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "widgets/control_ids.h"

namespace ui {

CDlgPopupNewMCPAlgorithm::CDlgPopupNewMCPAlgorithm(const TPrototypes& prototypes, std::int32_t initialType,
                                                   const std::vector<QString>& abbreviations)
    : CSmartDialog(kTemplateID, nullptr),
      m_nAlgorithmType(initialType),
      m_prototypes(prototypes),
      m_abbreviations(abbreviations) {
  setWindowTitle("Input");
  // A starting type that has no prototype gives way to the first one in the map. This has to come
  // before the proposal, which is looked up by type.
  if (!m_prototypes.empty() && !m_prototypes.contains(m_nAlgorithmType)) {
    m_nAlgorithmType = m_prototypes.begin()->first;
  }
  m_strAbbreviation = ProposalFor(m_nAlgorithmType);
  auto* pLayout = new QVBoxLayout(this);
  auto* pTypesLabel = new QLabel("Algorithm type", this);
  SetControlID(*pTypesLabel, 5300);
  m_pTypes = new QListWidget(this);
  SetControlID(*m_pTypes, kTypesID);
  pTypesLabel->setBuddy(m_pTypes);
  auto* pAbbreviationLabel = new QLabel("Abbreviation", this);
  SetControlID(*pAbbreviationLabel, 4008);
  m_pAbbreviation = new QLineEdit(this);
  SetControlID(*m_pAbbreviation, kAbbreviationID);
  pAbbreviationLabel->setBuddy(m_pAbbreviation);
  auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  SetControlID(*pButtons->button(QDialogButtonBox::Ok), IDOK);
  SetControlID(*pButtons->button(QDialogButtonBox::Cancel), IDCANCEL);
  for (QWidget* pControl : {static_cast<QWidget*>(pTypesLabel), static_cast<QWidget*>(m_pTypes),
                            static_cast<QWidget*>(pAbbreviationLabel), static_cast<QWidget*>(m_pAbbreviation),
                            static_cast<QWidget*>(pButtons)}) {
    pLayout->addWidget(pControl);
  }
  // An algorithm is named in the list and the tables by its abbreviation:
  // a blank one is refused.
  QPushButton* pOK = pButtons->button(QDialogButtonBox::Ok);
  // textChanged also reports changes made by setText, so the button follows the proposals as well
  // as the typing.
  connect(m_pAbbreviation, &QLineEdit::textChanged, this, [pOK](const QString& text) {
    pOK->setEnabled(!text.trimmed().isEmpty());
    pOK->setToolTip(text.trimmed().isEmpty() ? QStringLiteral("Type an abbreviation for the algorithm.") : QString());
  });
  connect(pButtons, &QDialogButtonBox::accepted, this, &CDlgPopupNewMCPAlgorithm::accept);
  connect(pButtons, &QDialogButtonBox::rejected, this, &CDlgPopupNewMCPAlgorithm::reject);
  connect(m_pTypes, &QListWidget::currentRowChanged, this, [this] { OnAlgorithmTypeChanged(); });
}

bool CDlgPopupNewMCPAlgorithm::OnInitDialog() {
  // Without the blocker, clearing the list and setting the current item would call
  // OnAlgorithmTypeChanged while the list is still being filled. The edit is not blocked, so its
  // text still updates the OK button.
  const QSignalBlocker block(m_pTypes);
  m_pTypes->clear();
  for (const auto& [type, pPrototype] : m_prototypes) {
    auto* pItem = new QListWidgetItem(QString::fromStdString(pPrototype->GetName()), m_pTypes);
    // The item carries its type, so the choice is read back without relying on row numbers.
    pItem->setData(Qt::UserRole, type);
    if (type == m_nAlgorithmType) {
      m_pTypes->setCurrentItem(pItem);
    }
  }
  m_pAbbreviation->setText(m_strAbbreviation);
  return true;
}

void CDlgPopupNewMCPAlgorithm::accept() {
  if (const QListWidgetItem* pItem = m_pTypes->currentItem()) {
    m_nAlgorithmType = pItem->data(Qt::UserRole).toInt();
  }
  // Checked again here, whatever the state of the OK button: returning without the base call keeps
  // the dialog open. Outer spaces are dropped, so " AB " is stored as "AB".
  if (m_pAbbreviation->text().trimmed().isEmpty()) {
    return;
  }
  m_strAbbreviation = m_pAbbreviation->text().trimmed();
  CSmartDialog::accept();
}

// A type without a prototype starts from an empty text instead of failing.
QString CDlgPopupNewMCPAlgorithm::ProposalFor(std::int32_t type) const {
  const auto found = m_prototypes.find(type);
  return MakeUniqueAbbreviation(found != m_prototypes.end() ? QString::fromStdString(found->second->GetAbbreviation())
                                                            : QString());
}

// The new proposal overwrites whatever is in the edit, including an abbreviation the user has
// typed. With no current item the type stays as it was.
void CDlgPopupNewMCPAlgorithm::OnAlgorithmTypeChanged() {
  if (const QListWidgetItem* pItem = m_pTypes->currentItem()) {
    m_nAlgorithmType = pItem->data(Qt::UserRole).toInt();
  }
  m_strAbbreviation = ProposalFor(m_nAlgorithmType);
  m_pAbbreviation->setText(m_strAbbreviation);
}

QString CDlgPopupNewMCPAlgorithm::MakeUniqueAbbreviation(const QString& text) const {
  QString base = text;
  // Trailing digits are dropped so that a new number is not added to an old one: "AB2" gives the
  // base "AB", not "AB22" later. A text made only of digits leaves an empty base.
  while (!base.isEmpty() && base.back() >= QChar('0') && base.back() <= QChar('9')) {
    base.chop(1);
  }
  QString candidate = base;
  int n = 2;
  for (const QString& used : m_abbreviations) {
    if (candidate.compare(used, Qt::CaseInsensitive) == 0) {
      candidate = base + QString::number(n++);
    }
  }
  return candidate;
}

}  // namespace ui
