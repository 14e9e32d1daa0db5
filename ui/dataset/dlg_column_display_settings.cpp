#include "ui/dataset/dlg_column_display_settings.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/dataset/page_column_display_colors.h"
#include "ui/dataset/page_column_display_naming.h"
#include "ui/dataset/page_column_display_order.h"
#include "ui/dataset/page_column_display_visibility.h"

namespace ui {
namespace {

constexpr const char* kXmlFilter = "XML Files (*.xml)|*.xml|All Files (*.*)|*.*||";

void Warn(QWidget* pParent, const char* text) {
  if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
    pPrompts->ShowMessageBox({pParent, text, {}, platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning});
  }
}

}  // namespace

CDlgColumnDisplaySettings::CDlgColumnDisplaySettings(const aeolyx_engine_lib::CColumnDisplaySettings& settings,
                                                     bool bReadOnly, QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent),
      m_settings(settings),
      m_bReadOnly(bReadOnly),
      m_pNameLabel(new QLabel(QStringLiteral("Name"), this)),
      m_pName(new QLineEdit(this)),
      m_pStatusIcon(new QLabel(this)),
      m_pStatusText(new QLabel(QStringLiteral("Information message"), this)),
      m_pImport(MakeButton(this, kImportID, "Import XML...")),
      m_pOK(MakeButton(this, IDOK, "OK")),
      m_pSheet(new CEmbeddedPropertySheet(this)) {
  setWindowTitle(QStringLiteral("Column Display Settings"));
  SetControlID(*m_pNameLabel, kNameLabelID);
  SetControlID(*m_pName, kNameID);
  SetControlID(*m_pStatusIcon, kStatusIconID);
  SetControlID(*m_pStatusText, kStatusTextID);
  m_pStatusText->setWordWrap(true);
  m_pSheet->EnableStackedTabs(false);
  m_apPages = {new CPageColumnDisplayNaming(m_settings, m_bReadOnly, *this),
               new CPageColumnDisplayOrder(m_settings, m_bReadOnly, *this),
               new CPageColumnDisplayVisibility(m_settings, m_bReadOnly, *this),
               new CPageColumnDisplayColors(m_settings, m_bReadOnly, *this)};
  for (CPageColumnDisplay* pPage : m_apPages) {
    m_pSheet->AddPage(pPage);
  }

  auto* pLayout = new QVBoxLayout(this);
  auto* pNameRow = new QHBoxLayout;
  pNameRow->addWidget(m_pNameLabel);
  pNameRow->addWidget(m_pName, 1);
  pLayout->addLayout(pNameRow);
  // The sheet's top edge is the spacer's.
  auto* pSpacer = new QLabel(QStringLiteral("Sheet spacer"), this);
  SetControlID(*pSpacer, kSpacerID);
  pSpacer->hide();
  pLayout->addWidget(pSpacer);
  pLayout->addWidget(m_pSheet, 1);
  auto* pStatusRow = new QHBoxLayout;
  pStatusRow->addWidget(m_pStatusIcon);
  pStatusRow->addWidget(m_pStatusText, 1);
  pLayout->addLayout(pStatusRow);
  auto* pButtons = new QHBoxLayout;
  pButtons->addWidget(m_pImport);
  QPushButton* pExport = MakeButton(this, kExportID, "Export XML...");
  pButtons->addWidget(pExport);
  pButtons->addStretch(1);
  m_pOK->setDefault(true);
  QPushButton* pCancel = MakeButton(this, IDCANCEL, "Cancel");
  pButtons->addWidget(m_pOK);
  pButtons->addWidget(pCancel);
  pButtons->addWidget(MakeButton(this, IDHELP, "Help"));
  pLayout->addLayout(pButtons);
  setMinimumSize(utilities::TwipsToPixelsX(11500), utilities::TwipsToPixelsY(10000));

  connect(m_pOK, &QPushButton::clicked, this, [this] { accept(); });
  connect(pCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(m_pImport, &QPushButton::clicked, this, [this] { OnImportXml(); });
  connect(pExport, &QPushButton::clicked, this, [this] { OnExportXml(); });
  connect(m_pName, &QLineEdit::textChanged, this, [this] { OnNameChanged(); });
}

CDlgColumnDisplaySettings::~CDlgColumnDisplaySettings() = default;

bool CDlgColumnDisplaySettings::OnInitDialog() {
  const platform::CWaitCursor wait;
  CHTMLHelpDialog::OnInitDialog();
  m_pStatusIcon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  m_pSheet->InitSheet();
  m_pSheet->SetActivePage(0);
  {
    const QSignalBlocker blocker(m_pName);
    m_pName->setText(QString::fromStdString(m_settings.m_strName));
  }
  UpdateStatus(false);
  return true;
}

void CDlgColumnDisplaySettings::SaveData() {
  m_settings.SetName(m_pName->text().toStdString());
  for (CPageColumnDisplay* pPage : m_apPages) {
    if (pPage->IsCreated()) {
      pPage->SaveData();
    }
  }
}

void CDlgColumnDisplaySettings::LoadData() {
  {
    const QSignalBlocker blocker(m_pName);
    m_pName->setText(QString::fromStdString(m_settings.m_strName));
  }
  for (CPageColumnDisplay* pPage : m_apPages) {
    if (pPage->IsCreated()) {
      pPage->LoadData();
    }
  }
}

void CDlgColumnDisplaySettings::UpdateStatus(bool bRefreshPages) {
  if (m_settings.m_strName.empty()) {
    m_nStatus = kStatusBlankName;
    m_strStatus = "You cannot leave the name blank.";
  } else if (m_bReadOnly) {
    m_nStatus = kStatusReadOnly;
    m_strStatus = "You cannot edit the default column display settings.";
  } else {
    m_nStatus = kStatusOK;
    m_strStatus.clear();
  }
  m_pNameLabel->setEnabled(!m_bReadOnly);
  m_pName->setEnabled(!m_bReadOnly);
  m_pImport->setEnabled(!m_bReadOnly);
  m_pStatusText->setText(QString::fromStdString(m_strStatus));
  const bool bShow = m_nStatus != kStatusOK && !m_strStatus.empty();
  m_pStatusText->setVisible(bShow);
  m_pStatusIcon->setVisible(bShow);
  m_pOK->setEnabled(m_nStatus != kStatusReadOnly && m_nStatus != kStatusBlankName);
  if (bRefreshPages) {
    for (CPageColumnDisplay* pPage : m_apPages) {
      if (pPage->IsCreated()) {
        pPage->UpdateControlStates();
      }
    }
  }
}

void CDlgColumnDisplaySettings::OnNameChanged() {
  SaveData();
  UpdateStatus(false);
}

void CDlgColumnDisplaySettings::OnExportXml() {
  SaveData();
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  // The library's folder, whatever folder was used last; joined with the
  // system's separator, which the file dialog takes.
  std::string folder = aeolyx_engine_lib::GetUserPreferences().GetColumnDisplaySettingsFolder();
  while (!folder.empty() && folder.back() == '/') {
    folder.pop_back();
  }
  const std::string proposed = folder + "/" + m_settings.GetXMLFileName();
  const std::optional<std::string> path = pPrompts->ChooseFileToSave({this, "Export XML", kXmlFilter, "xml", proposed});
  if (!path) {
    return;
  }
  bool bWritten = false;
  {
    const platform::CWaitCursor wait;
    bWritten = aeolyx_engine_lib::SaveToXMLFile(*path, m_settings, {});
  }
  if (!bWritten) {
    Warn(this, "Failed to export file.");
  }
}

void CDlgColumnDisplaySettings::OnImportXml() {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  const std::vector<std::string> paths = pPrompts->ChooseFilesToOpen({this, "Import XML", kXmlFilter, "xml", {}}, false);
  if (paths.empty()) {
    return;
  }
  // A file that fails to read leaves the settings as they were, not half
  // read.
  aeolyx_engine_lib::CColumnDisplaySettings imported = m_settings;
  if (aeolyx_engine_lib::LoadFromXMLFile(paths.front(), imported, {})) {
    m_settings = imported;
  } else {
    Warn(this, "Unable to import file.");
  }
  LoadData();
  UpdateStatus(true);
}

void CDlgColumnDisplaySettings::accept() {
  SaveData();
  UpdateStatus(false);
  if (!m_pOK->isEnabled()) {
    return;
  }
  CHTMLHelpDialog::accept();
}

}  // namespace ui
