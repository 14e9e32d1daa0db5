#include "widgets/dialogs/dlg_popup_input.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "widgets/control_ids.h"

namespace ui {

CDlgPopupInput::CDlgPopupInput(const std::string& title, const std::string& label, const std::string& value,
                               RefusalFunction refusal, QWidget* pParent)
    : CSmartDialog(kTemplateID, pParent),
      m_refusal(std::move(refusal)),
      m_pValue(MakeControlWithID<QLineEdit>(this, kValueID)),
      m_pWarningIcon(MakeLabelWithID(this, kWarningIconID, "")),
      m_pWarningText(MakeLabelWithID(this, kWarningTextID, "")),
      m_pOK(MakeButton(this, IDOK, "OK")) {
  setWindowTitle(QString::fromStdString(title));
  m_pValue->setText(QString::fromStdString(value));
  m_pValue->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
  const int nIcon = style()->pixelMetric(QStyle::PM_SmallIconSize);
  m_pWarningIcon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(nIcon, nIcon));
  m_pWarningText->setWordWrap(true);
  auto* pLayout = new QGridLayout(this);
  pLayout->addWidget(MakeLabelWithID(this, kLabelID, label.c_str()), 0, 0);
  pLayout->addWidget(m_pValue, 0, 1);
  auto* pFoot = new QHBoxLayout;
  pFoot->addWidget(m_pWarningIcon);
  pFoot->addWidget(m_pWarningText, 1);
  QPushButton* pCancel = MakeButton(this, IDCANCEL, "Cancel");
  pFoot->addWidget(pCancel);
  pFoot->addWidget(m_pOK);
  pLayout->addLayout(pFoot, 1, 0, 1, 2);
  pLayout->setColumnStretch(1, 1);
  m_pOK->setDefault(true);
  connect(m_pOK, &QPushButton::clicked, this, [this] {
    if (GetWarning().empty()) {
      accept();
    }
  });
  connect(pCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(m_pValue, &QLineEdit::textChanged, this, [this] { Validate(); });
  Validate();
}

CDlgPopupInput::~CDlgPopupInput() = default;

bool CDlgPopupInput::OnInitDialog() {
  Validate();
  m_pValue->selectAll();
  m_pValue->setFocus();
  return true;
}

std::string CDlgPopupInput::GetValue() const { return m_pValue->text().toStdString(); }

std::string CDlgPopupInput::GetWarning() const { return m_refusal ? m_refusal(GetValue()) : std::string(); }

void CDlgPopupInput::Validate() {
  const std::string warning = GetWarning();
  m_pWarningText->setText(QString::fromStdString(warning));
  m_pWarningIcon->setVisible(!warning.empty());
  m_pOK->setEnabled(warning.empty());
}

}  // namespace ui
