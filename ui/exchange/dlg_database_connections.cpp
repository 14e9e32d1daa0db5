/*
 * Lets the user add or edit one database connection, given either as an ODBC data source or as a
 * typed connection string. The constructor fills the fields and then connects the signals;
 * OnInitDialog must follow, as it loads the data source list and the password mask. Changes by the
 * user lead to UpdateControls, which reads the form through GetConnectionProperties, validates it
 * and sets the preview, the message and the OK button. m_bFilling is set while code fills the data
 * sources or the description, so that their signals are not taken for input. Testing, accepting
 * and cancelling read the form the same way.
 */
#include "ui/exchange/dlg_database_connections.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/database/database_password.h"
#include "engine/vocabulary/import/connection_string_attributes.h"
#include "platform/odbc_calls.h"
#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_db_connections.h"
#include "widgets/control_ids.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/utilities/profile_functions.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/exchange/connect_run.h"
#include "ui/exchange/database_dialog_controls.h"
#include "ui/exchange/saved_db_connections.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EConnectionStringType;
using aeolyx_engine_lib::SDBConnectionProperties;

constexpr int kConnectionsMinimumWidthTwips = 8000;
constexpr int kConnectionsMinimumHeightTwips = 7000;

std::string Trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

// This is the form in which names are compared: the title of the connection's file in lower case,
// so names that differ only in case count as the same. The entries of m_astrExistingNames are
// compared as they are and must already have this form.
std::string LowerTitle(const std::string& name) {
  std::string title = MakeConnectionFileTitle(name);
  utilities::ToLowerCase(title);
  return title;
}

cdxCRotBevelLine* MakeBevel(QWidget* pParent, int nID, const char* caption) {
  auto* pLine = MakeControlWithID<cdxCRotBevelLine>(pParent, nID);
  pLine->setText(QString::fromUtf8(caption));
  return pLine;
}

// The palette is taken afresh from the application and not from the edit, so a call with false
// removes an earlier highlight.
void SetHighlighted(QLineEdit& edit, bool bHighlighted) {
  QPalette palette = QApplication::palette(&edit);
  if (bHighlighted) {
    palette.setColor(QPalette::Base, QColor(255, 220, 220));
  }
  edit.setPalette(palette);
}

}  // namespace

// The order of steps matters. The existing names are listed before ValidateProperties uses them,
// and the signals are connected only after the fields are filled, so none of these handlers runs
// on a half-built form. The password box and the data source list stay empty until OnInitDialog.
CDlgDatabaseConnections::CDlgDatabaseConnections(int nMode, const SDBConnectionProperties& properties,
                                                 QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent),
      m_nMode(nMode),
      m_originalProperties(properties),
      m_pName(MakeControlWithID<QLineEdit>(this, kNameID)),
      m_pDescription(MakeControlWithID<QPlainTextEdit>(this, kDescriptionID)),
      m_pDataSourceType(MakeControlWithID<QRadioButton>(this, kDataSourceTypeID)),
      m_pConnectionStringType(MakeControlWithID<QRadioButton>(this, kConnectionStringTypeID)),
      m_pDataSources(MakeControlWithID<CComboBoxOfODBCDataSources>(this, kDataSourcesID)),
      m_pAdministrator(MakeButton(this, kAdministratorID, "ODBC Administrator...")),
      m_pConnectionString(MakeControlWithID<QPlainTextEdit>(this, kConnectionStringID)),
      m_pUserName(MakeControlWithID<QLineEdit>(this, kUserNameID)),
      m_pPassword(MakeControlWithID<QLineEdit>(this, kPasswordID)),
      m_pResultingString(MakeReadOnlyText(this, kResultingStringID)),
      m_pTestOutput(MakeReadOnlyText(this, kTestOutputID)),
      m_pFileName(MakeLabelWithID(this, kFileNameID, "")),
      m_pIcon(MakeLabelWithID(this, kIconID, "")),
      m_pMessage(MakeLabelWithID(this, kMessageID, "")),
      m_pOK(MakeButton(this, IDOK, "OK")) {
  setWindowTitle(QString::fromUtf8(nMode == MODE_ADD ? "Add Database Connection" : "Edit Database Connection"));
  m_strPlacementSection = "WindowPlacement-DatabaseConnections";
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    m_astrExistingNames = ListConnectionNames(utilities::GetDBConnectionsFolder(*pApplication));
  }
  m_pName->setText(QString::fromStdString(properties.m_sName));
  m_pDescription->setPlainText(QString::fromStdString(properties.m_sDescription));
  const bool bDataSource = properties.m_eConnectionType == EConnectionStringType::ODBC;
  (bDataSource ? m_pDataSourceType : m_pConnectionStringType)->setChecked(true);
  if (!bDataSource) {
    // A typed password stays masked in the box too; GetConnectionProperties
    // gives back the stored one wherever the mask is left.
    m_pConnectionString->setPlainText(
        QString::fromStdString(aeolyx_engine_lib::MaskedPasswordAttributes(properties.m_sDatasource)));
  }
  // Half a login is no login: both or neither.
  if (!properties.m_sUserName.empty() && !properties.m_sPassword.empty()) {
    m_pUserName->setText(QString::fromStdString(properties.m_sUserName));
    m_strPassword = properties.m_sPassword;
  }
  m_pPassword->setEchoMode(QLineEdit::Password);
  // Valid properties count as the user's own text, so choosing another data source does not
  // replace their name and description. An ODBC connection that starts without a name is not
  // valid; both flags are then false and OnDataSourceChosen may fill the two fields.
  m_bNameTyped = m_bDescriptionTyped = ValidateProperties(properties) == VALID;

  m_pDataSourceType->setText(QStringLiteral("Select ODBC data source"));
  m_pConnectionStringType->setText(QStringLiteral("Enter connection string"));
  auto* pTypes = new QButtonGroup(this);
  pTypes->addButton(m_pDataSourceType);
  pTypes->addButton(m_pConnectionStringType);
  m_pAdministrator->setEnabled(false);
  m_ToolTip.AddTool(m_pAdministrator,
                    "This system has no ODBC administrator: unixODBC reads the user's data sources from "
                    "~/.odbc.ini and the machine's from /etc/odbc.ini.");
  m_pDescription->setMaximumHeight(m_pDescription->fontMetrics().lineSpacing() * 4);
  m_pResultingString->setMaximumHeight(m_pResultingString->fontMetrics().lineSpacing() * 4);
  // Connection strings are long: they wrap rather than scroll out of view.
  m_pConnectionString->setMaximumHeight(m_pConnectionString->fontMetrics().lineSpacing() * 4);
  m_pConnectionString->setWordWrapMode(QTextOption::WrapAnywhere);
  m_pTestOutput->setMinimumHeight(m_pTestOutput->fontMetrics().lineSpacing() * 6);

  auto* pLayout = new QVBoxLayout(this);
  auto* pTop = new QGridLayout;
  pTop->addWidget(MakeLabelWithID(this, -1, "Connection name"), 0, 0);
  pTop->addWidget(m_pName, 0, 1);
  pTop->addWidget(MakeLabelWithID(this, -1, "Description"), 1, 0, Qt::AlignTop);
  pTop->addWidget(m_pDescription, 1, 1);
  pLayout->addLayout(pTop);
  pLayout->addWidget(MakeBevel(this, 5230, "Connection settings"));
  auto* pSettings = new QGridLayout;
  pSettings->addWidget(m_pDataSourceType, 0, 0);
  pSettings->addWidget(m_pDataSources, 0, 1);
  pSettings->addWidget(m_pAdministrator, 0, 2);
  pSettings->addWidget(m_pConnectionStringType, 1, 0);
  pSettings->addWidget(m_pConnectionString, 1, 1, 1, 2);
  pSettings->addWidget(MakeLabelWithID(this, -1, "User name"), 2, 0);
  pSettings->addWidget(m_pUserName, 2, 1, 1, 2);
  pSettings->addWidget(MakeLabelWithID(this, -1, "Password"), 3, 0);
  pSettings->addWidget(m_pPassword, 3, 1, 1, 2);
  pSettings->addWidget(MakeLabelWithID(this, -1, "Connection string"), 4, 0, Qt::AlignTop);
  pSettings->addWidget(m_pResultingString, 4, 1, 1, 2);
  pSettings->setColumnStretch(1, 1);
  pLayout->addLayout(pSettings);
  pLayout->addWidget(MakeBevel(this, 5254, "Testing"));
  auto* pTest = new QHBoxLayout;
  QPushButton* pTestButton = MakeButton(this, kTestID, "Test Connection");
  pTest->addWidget(pTestButton);
  pTest->addStretch(1);
  pLayout->addLayout(pTest);
  pLayout->addWidget(m_pTestOutput, 1);
  pLayout->addWidget(m_pFileName);
  QPushButton* pCancel = MakeButton(this, IDCANCEL, "Cancel");
  AddMessageAndButtons(*pLayout, this, m_pIcon, m_pMessage, pCancel, m_pOK);
  setMinimumSize(utilities::TwipsToPixelsX(kConnectionsMinimumWidthTwips),
                 utilities::TwipsToPixelsY(kConnectionsMinimumHeightTwips));

  connect(m_pOK, &QPushButton::clicked, this, [this] { accept(); });
  connect(pCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(pTestButton, &QPushButton::clicked, this, [this] { OnTestConnection(); });
  // textEdited comes only from typing, not from setText, so a name filled in from a data source
  // does not count as typed. Emptying the field clears the flag, and the next chosen source fills
  // in its name again.
  connect(m_pName, &QLineEdit::textEdited, this, [this] {
    m_bNameTyped = !m_pName->text().isEmpty();
    UpdateControls();
  });
  // QPlainTextEdit has no signal for user edits alone: textChanged also follows setPlainText, so
  // m_bFilling has to tell the two apart.
  connect(m_pDescription, &QPlainTextEdit::textChanged, this, [this] {
    if (!m_bFilling) {
      m_bDescriptionTyped = !m_pDescription->toPlainText().isEmpty();
      UpdateControls();
    }
  });
  connect(m_pUserName, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
  // With textEdited the mask set in OnInitDialog does not arrive here; otherwise the mask would be
  // enciphered and take the place of the stored password.
  connect(m_pPassword, &QLineEdit::textEdited, this, [this] {
    m_strPassword = aeolyx_engine_lib::EncryptDatabasePassword(utilities::ToUTF8(m_pPassword->text()));
    UpdateControls();
  });
  connect(m_pConnectionString, &QPlainTextEdit::textChanged, this, [this] { UpdateControls(); });
  connect(m_pDataSourceType, &QRadioButton::toggled, this, [this] { UpdateControls(); });
  // Refilling the list can change the index too. The flag keeps that from overwriting the name and
  // description through OnDataSourceChosen.
  connect(m_pDataSources, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
    if (!m_bFilling) {
      OnDataSourceChosen();
    }
  });
}

CDlgDatabaseConnections::~CDlgDatabaseConnections() = default;

bool CDlgDatabaseConnections::OnInitDialog() {
  const bool bFocus = CHTMLHelpDialog::OnInitDialog();
  m_bInitialized = true;
  // The stored password stays enciphered: the edit shows the fixed mask,
  // which tells nothing of its length, until the user types over it.
  m_pPassword->setText(m_strPassword.empty() ? QString() : QString::fromUtf8(aeolyx_engine_lib::kPasswordMask));
  m_bFilling = true;
  m_pDataSources->SetSources(ListODBCDataSources(platform::GetSystemOdbcCalls()));
  const bool bDataSource = m_originalProperties.m_eConnectionType == EConnectionStringType::ODBC;
  // For a typed connection m_sDatasource is a connection string and not the name of a source; the
  // second argument tells FillSources which of the two it gets.
  m_pDataSources->FillSources(m_originalProperties.m_sDatasource, bDataSource);
  m_bFilling = false;
  const SODBCDataSource source = m_pDataSources->GetSelectedSource();
  if (bDataSource && !source.m_strName.empty()) {
    if (m_nMode != MODE_ADD && m_pName->text().isEmpty()) {
      m_pName->setText(QString::fromStdString(Trimmed(source.m_strName)));
      if (m_pDescription->toPlainText().isEmpty() && !source.m_strDescription.empty()) {
        m_bFilling = true;
        m_pDescription->setPlainText(QString::fromStdString(Trimmed(source.m_strDescription)));
        m_bFilling = false;
      }
    }
  }
  // Both kinds of slash end the folder part. Without one, find_last_of gives npos, and adding 1
  // wraps to 0, so the whole text is kept: "a/b.x" gives "b.x", and "b.x" stays as it is.
  const std::string fileName = m_originalProperties.m_sFilePath.substr(
      m_originalProperties.m_sFilePath.find_last_of("/\\") + 1);
  m_pFileName->setText(QString::fromUtf8("File name: ") + QString::fromStdString(fileName));
  UpdateControls();
  if (m_pName->text().isEmpty()) {
    m_pDataSources->setFocus();
    return true;
  }
  return bFocus;
}

// Reloads the data sources and selects the former one again by its name, since its index may shift
// when sources are added. The index signal is ignored meanwhile, so UpdateControls runs once at
// the end to follow any change of the selection.
void CDlgDatabaseConnections::RefreshDataSources() {
  const std::string selected = m_pDataSources->GetSelectedSource().m_strName;
  m_bFilling = true;
  m_pDataSources->SetSources(ListODBCDataSources(platform::GetSystemOdbcCalls()));
  m_pDataSources->FillSources(selected, m_pDataSourceType->isChecked());
  m_bFilling = false;
  UpdateControls();
}

// Takes the name and description from the chosen source, except where the user has typed their
// own. Only the description needs m_bFilling, as setText on the name does not emit textEdited. A
// flag that was false stays false, so a further choice replaces the filled text again.
void CDlgDatabaseConnections::OnDataSourceChosen() {
  const SODBCDataSource source = m_pDataSources->GetSelectedSource();
  if (!m_bNameTyped) {
    m_pName->setText(QString::fromStdString(Trimmed(source.m_strName)));
  }
  if (!m_bDescriptionTyped) {
    m_bFilling = true;
    m_pDescription->setPlainText(QString::fromStdString(Trimmed(source.m_strDescription)));
    m_bFilling = false;
  }
  UpdateControls();
}

SDBConnectionProperties CDlgDatabaseConnections::GetConnectionProperties() const {
  // Starting from the original keeps the fields this form does not edit, such as m_sFilePath.
  SDBConnectionProperties properties = m_originalProperties;
  properties.m_eConnectionType =
      m_pDataSourceType->isChecked() ? EConnectionStringType::ODBC : EConnectionStringType::USER_DEFINED;
  properties.m_sName = utilities::ToUTF8(m_pName->text());
  properties.m_sDescription = utilities::ToUTF8(m_pDescription->toPlainText());
  properties.m_sUserName = utilities::ToUTF8(m_pUserName->text());
  // The box holds the mask or newly typed text. It only decides whether there is a password; the
  // value itself is the enciphered m_strPassword.
  properties.m_sPassword = m_pPassword->text().isEmpty() ? std::string() : m_strPassword;
  properties.m_sDatasource =
      m_pDataSourceType->isChecked()
          ? m_pDataSources->GetSelectedSource().m_strName
          : aeolyx_engine_lib::WithMaskedPasswordsRestored(utilities::ToUTF8(m_pConnectionString->toPlainText()),
                                                           m_originalProperties.m_sDatasource);
  return properties;
}

// Returns the first fault found, in this order: missing name or string, refused properties, name
// in use. The answer depends on the argument, the mode, the original name and the existing names
// but not on the controls, so the constructor and reject can also ask about the stored properties.
CDlgDatabaseConnections::EValidation CDlgDatabaseConnections::ValidateProperties(
    const SDBConnectionProperties& properties) const {
  const bool bDataSource = properties.m_eConnectionType == EConnectionStringType::ODBC;
  if (bDataSource && properties.m_sName.empty()) {
    return NO_NAME;
  }
  if (!bDataSource && properties.m_sDatasource.empty()) {
    return NO_CONNECTION_STRING;
  }
  if (aeolyx_engine_lib::ConnectionPropertiesFault(properties) != aeolyx_engine_lib::EConnectionStringFault::NONE) {
    return REFUSED_STRING;
  }
  const std::string title = LowerTitle(properties.m_sName);
  const std::string ownTitle = LowerTitle(m_originalProperties.m_sName);
  for (const std::string& existing : m_astrExistingNames) {
    // While editing, the connection's own name may be in the list and must not count against it:
    // if title and ownTitle are both "mast", the entry "mast" is passed over. In add mode the same
    // entry gives NAME_IN_USE, and another connection's name is refused in both modes.
    if (existing == title && (m_nMode == MODE_ADD || existing != ownTitle)) {
      return NAME_IN_USE;
    }
  }
  return VALID;
}

std::string CDlgDatabaseConnections::GetValidationMessage(EValidation eCode,
                                                          const SDBConnectionProperties& properties) {
  switch (eCode) {
    case NO_NAME:
      return "Please enter a name for the connection.";
    case NO_CONNECTION_STRING:
      return "Please enter a connection string.";
    case NAME_IN_USE:
      return "This connection name is already in use. Please choose a different name.";
    case REFUSED_STRING:
      return aeolyx_engine_lib::DescribeConnectionPropertiesFault(properties);
    case VALID:
      break;
  }
  return "";
}

bool CDlgDatabaseConnections::HoldsPassword() const { return !m_pPassword->text().isEmpty(); }

// A login needs both parts, so the missing one is coloured: a user name without a password marks
// the password box, and the other way round. With both or neither, nothing is marked. This is only
// a hint and does not disable OK.
void CDlgDatabaseConnections::UpdateHighlights() {
  const bool bUser = !m_pUserName->text().isEmpty();
  SetHighlighted(*m_pUserName, HoldsPassword() && !bUser);
  SetHighlighted(*m_pPassword, bUser && !HoldsPassword());
}

// Brings the rest of the form in line with what is entered. It changes no text in the input
// fields, so it does not set off the handlers that call it.
void CDlgDatabaseConnections::UpdateControls() {
  const bool bDataSource = m_pDataSourceType->isChecked();
  m_pDataSources->setEnabled(bDataSource);
  m_pConnectionString->setEnabled(!bDataSource);
  const SDBConnectionProperties properties = GetConnectionProperties();
  m_pResultingString->setPlainText(
      properties.m_sDatasource.empty()
          ? QString()
          : QString::fromStdString(aeolyx_engine_lib::BuildConnectionString(properties, true)));
  // A test result holds only for the type, source, user name and password it was made with.
  // Renaming the connection keeps the output, while a different user name clears it together with
  // the log.
  if (m_tested.has_value() &&
      (m_tested->m_eConnectionType != properties.m_eConnectionType ||
       m_tested->m_sDatasource != properties.m_sDatasource || m_tested->m_sUserName != properties.m_sUserName ||
       m_tested->m_sPassword != properties.m_sPassword)) {
    m_tested.reset();
    m_log.Clear();
    m_pTestOutput->clear();
  }
  const EValidation eCode = ValidateProperties(properties);
  m_pOK->setEnabled(eCode == VALID);
  SetMessageIcon(*m_pIcon, eCode != VALID);
  m_pIcon->setVisible(eCode != VALID);
  m_pMessage->setText(QString::fromStdString(GetValidationMessage(eCode, properties)));
  m_pMessage->setVisible(eCode != VALID);
  UpdateHighlights();
}

void CDlgDatabaseConnections::OnTestConnection() {
  m_log.Clear();
  m_pTestOutput->clear();
  // repaint draws the emptied box at once instead of waiting for the event loop.
  m_pTestOutput->repaint();
  const SDBConnectionProperties properties = GetConnectionProperties();
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  std::string reports;
  // A test the user cancels changes nothing here.
  if (!TestBehindRunner(*this, properties, GetDatabaseUserName(properties), false,
                        preferences.GetLoggingEnabled() || preferences.GetVerboseDBUpdates()
                            ? "Aeolyx_DatabaseTestConnection.log"
                            : "",
                        reports)) {
    return;
  }
  m_log.Append(reports);
  m_pTestOutput->setPlainText(QString::fromStdString(m_log.GetText()));
  // Set before UpdateControls, which compares it with the form: an unchanged form keeps the new
  // output, and a later change of the connection clears it.
  m_tested = properties;
  UpdateControls();
}

// The window can be activated before OnInitDialog has filled the list, hence the check of
// m_bInitialized. The event goes on to the base class in either case.
bool CDlgDatabaseConnections::event(QEvent* pEvent) {
  if (pEvent->type() == QEvent::WindowActivate && m_bInitialized) {
    // Data sources added in odbc.ini meanwhile appear.
    RefreshDataSources();
  }
  return CHTMLHelpDialog::event(pEvent);
}

// The form is validated again because accept can be called without a click on OK, whose disabled
// state alone would not stop it. An invalid form leaves the dialog open.
void CDlgDatabaseConnections::accept() {
  if (ValidateProperties(GetConnectionProperties()) == VALID) {
    CHTMLHelpDialog::accept();
  }
}

// Asks only when valid changes would be lost: the form and the original must both be valid and
// must differ. Cancelling an ODBC connection that began without a name therefore closes the dialog
// without a question.
void CDlgDatabaseConnections::reject() {
  const SDBConnectionProperties current = GetConnectionProperties();
  if (ValidateProperties(current) == VALID && ValidateProperties(m_originalProperties) == VALID &&
      !(current == m_originalProperties)) {
    platform::IUserPrompts* pPrompts = GetApplicationPrompts();
    // Without a prompt service, or with an answer other than No, the dialog closes and the changes
    // are dropped.
    if (pPrompts != nullptr &&
        pPrompts->ShowMessageBox({this,
                                  "You have changed the configuration.\nAre you sure you want to cancel and lose "
                                  "your changes?",
                                  {}, platform::EMessageBoxButtons::YesNo, platform::EMessageBoxIcon::Warning}) ==
            platform::EPromptAnswer::No) {
      return;
    }
  }
  CHTMLHelpDialog::reject();
}

}  // namespace ui
