/*
 * Asks for what an import needs from the user: the path of a converter program, or the code of a
 * protected file. Each kind has a base class that builds the controls and handles the answers,
 * while the derived classes supply the template ID, texts and rules. A path is copied to its field
 * on Browse and on OK; a code is copied on every edit, when IsCodeAcceptable also decides whether
 * Open is enabled. Callers must keep the results apart: IDSKIP means "skip this file" from a
 * location dialog but "open without a code" from a code dialog, whose own Skip returns IDCANCEL.
 */
#include "widgets/dialogs/dlg_alert_converter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/controls/color_controls.h"
#include "widgets/controls/hyper_link.h"

namespace ui {
namespace {

// Adds a wrapping label at the end of the layout. The text is UTF-8, and pParent owns the label.
QLabel* AddText(QWidget* pParent, QBoxLayout& layout, const char* text) {
  auto* pLabel = new QLabel(QString::fromUtf8(text), pParent);
  pLabel->setWordWrap(true);
  layout.addWidget(pLabel);
  return pLabel;
}

}  // namespace

// m_pBrowseTitle keeps the bare pointer from texts for OnBrowse, so that string must outlive the
// dialog. The derived classes pass string literals, which do; the other texts are copied into the
// labels and the title here.
CDlgAlertConverterLocation::CDlgAlertConverterLocation(int nTemplateID, const STexts& texts,
                                                       const std::string& previousPath, bool bMoreFiles)
    : CHTMLHelpDialog(nTemplateID, nullptr),
      m_strPath(previousPath),
      m_bMoreFiles(bMoreFiles),
      m_pBrowseTitle(texts.m_pBrowseTitle),
      m_pPath(new QLineEdit(this)),
      m_pCancel(MakeButton(this, IDCANCEL, "Cancel")),
      m_pLink(new CHyperLink(this)) {
  setWindowTitle(QString::fromUtf8(texts.m_pCaption));
  auto* pLayout = new QVBoxLayout(this);
  AddText(this, *pLayout, texts.m_pNeed);
  AddText(this, *pLayout, texts.m_pHelp);
  AddText(this, *pLayout, texts.m_pLocation);
  auto* pPathRow = new QHBoxLayout();
  SetControlID(*m_pPath, IDC_CONVERTER_PATH);
  // The stretch of 1 gives the spare width of the row to the path; the Browse button keeps its own
  // size.
  pPathRow->addWidget(m_pPath, 1);
  QPushButton* pBrowse = MakeButton(this, IDC_CONVERTER_BROWSE, "Browse...");
  pPathRow->addWidget(pBrowse);
  pLayout->addLayout(pPathRow);
  AddText(this, *pLayout, texts.m_pDownload);
  SetControlID(*m_pLink, IDC_CONVERTER_LINK);
  m_pLink->setAlignment(Qt::AlignHCenter);
  pLayout->addWidget(m_pLink);
  auto* pButtons = new QHBoxLayout();
  pButtons->addStretch();
  QPushButton* pOK = MakeButton(this, IDOK, "OK");
  pOK->setDefault(true);
  pButtons->addWidget(pOK);
  pButtons->addWidget(m_pCancel);
  pButtons->addWidget(MakeButton(this, IDHELP, "Help"));
  pLayout->addLayout(pButtons);
  connect(pOK, &QPushButton::clicked, this, [this] { accept(); });
  connect(m_pCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(pBrowse, &QPushButton::clicked, this, [this] { OnBrowse(); });
}

bool CDlgAlertConverterLocation::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  m_pPath->setText(QString::fromStdString(m_strPath));
  m_pLink->SetLink({}, kConverterMakerWebAddress);
  m_pCancel->setText(m_bMoreFiles ? QStringLiteral("Skip") : QStringLiteral("Cancel"));
  return false;
}

void CDlgAlertConverterLocation::OnBrowse() {
  // Takes over what was typed, so that the file chooser is given the current text rather than the
  // path the dialog started with.
  m_strPath = m_pPath->text().toStdString();
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  const std::vector<std::string> chosen = pPrompts->ChooseFilesToOpen(
      {nullptr, m_pBrowseTitle, "Executable Files (*.exe) | *.exe|All Files (*.*) | *.*||", "exe", m_strPath}, false);
  // An empty result means that nothing was chosen; the typed path then stays.
  if (!chosen.empty()) {
    m_strPath = chosen.front();
    m_pPath->setText(QString::fromStdString(m_strPath));
  }
}

void CDlgAlertConverterLocation::accept() {
  // Whatever the edit holds is the answer, an empty text included; whether the program exists is
  // not checked here.
  m_strPath = m_pPath->text().toStdString();
  CHTMLHelpDialog::accept();
}

void CDlgAlertConverterLocation::reject() {
  // With more files to go, Cancel reads Skip: this file is left, the others
  // are still tried.
  if (m_bMoreFiles) {
    // Escape ends here too, as QDialog turns it into reject(), so with more files to go it also
    // skips.
    EndDialog(IDSKIP);
  } else {
    CHTMLHelpDialog::reject();
  }
}

CDlgAlertSDRLocation::CDlgAlertSDRLocation(const std::string& previousPath, bool bMoreFiles)
    : CDlgAlertConverterLocation(
          IDD_ALERT_SDR_LOCATION,
          {"Locate SDR Software",
           "To open .RWD files with Aeolyte, you must have the Symphonie Data Recorder software (from Renewable NRG "
           "Systems) on your computer.",
           "Aeolyte needs your help to locate the SDR software.", "SDR software location:",
           "You can download the SDR software for free from:", "Browse for SDR Software"},
          previousPath, bMoreFiles) {}

CDlgAlertSymPROLocation::CDlgAlertSymPROLocation(const std::string& previousPath, bool bMoreFiles)
    : CDlgAlertConverterLocation(
          IDD_ALERT_SYMPRO_LOCATION,
          {"Locate SymphoniePRO Desktop Application",
           "To open .RLD files with Aeolyte, you must have the SymphoniePRO Desktop Application (from NRG Systems) on "
           "your computer.",
           "Aeolyte needs your help to locate the SymphoniePRO Desktop Application.",
           "Location of SymphoniePRO Desktop Application:",
           "You can download the SymphoniePRO Desktop Application for free from:", "Browse for SymphoniePRO Software"},
          previousPath, bMoreFiles) {}

// Builds the controls but does not call Refresh: that needs IsCodeAcceptable, which is pure
// virtual here and cannot be called until the derived object is built. OnInitDialog makes the
// first call.
CDlgAlertEncryptionCode::CDlgAlertEncryptionCode(int nTemplateID, std::string previousCode, bool bMoreFiles,
                                                 bool bDigitsOnly)
    : CHTMLHelpDialog(nTemplateID, nullptr),
      m_strPreviousCode(std::move(previousCode)),
      m_bMoreFiles(bMoreFiles),
      m_pCode(new QLineEdit(this)),
      m_pOpen(MakeButton(this, IDOK, "Open File")),
      m_pCancel(MakeButton(this, IDCANCEL, "Cancel")),
      m_pOpenWithout(MakeButton(this, IDC_OPEN_WITHOUT_CODE, "Open Without Encryption Code")),
      m_pFailed(new CColorStatic(this)),
      m_pSameForAll(new QCheckBox(QStringLiteral("Do the same for all remaining files"), this)) {
  setWindowTitle(QStringLiteral("Encryption Code Required"));
  auto* pLayout = new QVBoxLayout(this);
  AddText(this, *pLayout, "Please enter an encryption code to open this file");
  SetControlID(*m_pCode, IDC_ENCRYPTION_CODE);
  // The code is the user's own secret: it shows only while it is typed.
  m_pCode->setEchoMode(QLineEdit::PasswordEchoOnEdit);
  if (bDigitsOnly) {
    // The validator refuses typed or pasted text with other characters. It lets any number of
    // digits pass, so that a code can be typed one digit after another; the length is checked
    // through IsCodeAcceptable. The edit owns the validator.
    m_pCode->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_pCode));
  }
  pLayout->addWidget(m_pCode);
  SetControlID(*m_pFailed, IDC_ENCRYPTION_FAILED_CODE);
  pLayout->addWidget(m_pFailed);
  SetControlID(*m_pSameForAll, IDC_ENCRYPTION_SAME_FOR_ALL);
  pLayout->addWidget(m_pSameForAll);
  auto* pButtons = new QHBoxLayout();
  pButtons->addWidget(m_pOpenWithout);
  pButtons->addStretch();
  pButtons->addWidget(m_pCancel);
  m_pOpen->setDefault(true);
  pButtons->addWidget(m_pOpen);
  pLayout->addLayout(pButtons);
  connect(m_pOpen, &QPushButton::clicked, this, [this] { accept(); });
  connect(m_pCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(m_pOpenWithout, &QPushButton::clicked, this, [this] { EndDialog(IDSKIP); });
  // Keeps m_strCode equal to the edit at all times, so accept has nothing left to copy.
  connect(m_pCode, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_strCode = text.toStdString();
    Refresh();
  });
  // clicked is not raised by the setChecked in OnInitDialog, so a value the caller put into
  // m_iSameForAll is changed only by the user.
  connect(m_pSameForAll, &QCheckBox::clicked, this, [this](bool bChecked) {
    m_iSameForAll = bChecked ? 1 : 0;
    Refresh();
  });
}

bool CDlgAlertEncryptionCode::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  m_pCancel->setText(m_bMoreFiles ? QStringLiteral("Skip") : QStringLiteral("Cancel"));
  // The line naming the failed code is filled and shown only if there is one; on a first attempt
  // it stays hidden.
  if (!m_strPreviousCode.empty()) {
    m_pFailed->SetTextColor(platform::MakeColorRef(255, 0, 0));
    m_pFailed->setText(QStringLiteral("* %1 did not work").arg(QString::fromStdString(m_strPreviousCode)));
  }
  m_pFailed->setVisible(!m_strPreviousCode.empty());
  m_pSameForAll->setChecked(m_iSameForAll != 0);
  // m_strCode is still empty at the start, and both derived classes refuse an empty code, so Open
  // begins disabled.
  Refresh();
  return false;
}

void CDlgAlertEncryptionCode::Refresh() {
  m_pOpen->setEnabled(IsCodeAcceptable(m_strCode));
  m_pSameForAll->setVisible(m_bMoreFiles);
}

void CDlgAlertEncryptionCode::accept() {
  // accept() is public and can be called without the button; this keeps an unacceptable code from
  // ending the dialog with OK.
  if (m_pOpen->isEnabled()) {
    CHTMLHelpDialog::accept();
  }
}

// A previous code that could not be valid is dropped: "123" becomes empty and shows no failure
// line, while "4711" is kept and shown.
CDlgAlertSDREncryptionCode::CDlgAlertSDREncryptionCode(const std::string& previousCode, bool bMoreFiles)
    : CDlgAlertEncryptionCode(IDD_ALERT_SDR_ENCRYPTION_CODE, IsValidSDRCode(previousCode) ? previousCode : "",
                              bMoreFiles, true) {}

bool CDlgAlertSDREncryptionCode::IsValidSDRCode(const std::string& code) {
  // "0815" passes, "12a4" fails on the letter, and "123" and the empty code fail on the length.
  return code.size() == 4 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// This kind of code may hold any characters, so there is no digit validator and the previous code
// is passed on unfiltered.
CDlgAlertSymPROEncryptionCode::CDlgAlertSymPROEncryptionCode(const std::string& previousCode, bool bMoreFiles)
    : CDlgAlertEncryptionCode(IDD_ALERT_SYMPRO_ENCRYPTION_CODE, previousCode, bMoreFiles, false) {
  GetOpenWithoutCodeButton()->hide();
  // A disabled button also ignores click() from code, so this dialog cannot end with IDSKIP
  // through it.
  GetOpenWithoutCodeButton()->setEnabled(false);
}

}  // namespace ui
