#pragma once
// The dialog in which the user makes or edits one saved database
// connection: a unixODBC data source or a typed connection string, a user
// name and a password. It shows the connection string the settings make
// (the password masked, as in the box of a typed string), refuses names of
// other saved connections and strings whose attributes lack a ";", and
// tests the connection against the database. It writes no file: the
// caller stores GetConnectionProperties after OK.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/vocabulary/import/db_connection_properties.h"
#include "ui/exchange/db_interaction_callback.h"
#include "widgets/dialogs/html_help_dialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ui {

class CComboBoxOfODBCDataSources;

class CDlgDatabaseConnections : public CHTMLHelpDialog {
 public:
  static constexpr int kTemplateID = 539;
  static constexpr int kNameID = 3826;
  static constexpr int kDescriptionID = 3824;
  static constexpr int kDataSourceTypeID = 6378;
  static constexpr int kConnectionStringTypeID = 6376;
  static constexpr int kDataSourcesID = 1730;
  static constexpr int kAdministratorID = 1504;
  static constexpr int kConnectionStringID = 3816;
  static constexpr int kUserNameID = 3834;
  static constexpr int kPasswordID = 3828;
  static constexpr int kResultingStringID = 3488;
  static constexpr int kTestID = 1656;
  static constexpr int kTestOutputID = 6874;
  static constexpr int kFileNameID = 4954;
  static constexpr int kIconID = 6996;
  static constexpr int kMessageID = 4960;
  enum EMode { MODE_ADD = 0, MODE_EDIT = 1 };
  // REFUSED_STRING: a typed string the grammar refuses
  // (ConnectionPropertiesFault), told with its reason.
  enum EValidation { VALID = 0, NO_NAME = 1, NO_CONNECTION_STRING = 2, NAME_IN_USE = 3, REFUSED_STRING = 4 };

  // The names in use are those of the connections folder's files.
  CDlgDatabaseConnections(int nMode, const aeolyx_engine_lib::SDBConnectionProperties& properties, QWidget* pParent);
  ~CDlgDatabaseConnections() override;

  int GetHelpContextID() const override { return kTemplateID; }

  // The edited connection; the password in its stored, enciphered form.
  aeolyx_engine_lib::SDBConnectionProperties GetConnectionProperties() const;
  EValidation ValidateProperties(const aeolyx_engine_lib::SDBConnectionProperties& properties) const;
  static std::string GetValidationMessage(EValidation eCode,
                                          const aeolyx_engine_lib::SDBConnectionProperties& properties);
  // The data sources are read again whenever the dialog becomes active.
  void RefreshDataSources();
  void OnTestConnection();
  std::string GetTestOutput() const { return m_log.GetText(); }
  // Asks first when a valid connection was changed.
  void reject() override;
  // Only a valid connection.
  void accept() override;

 protected:
  bool OnInitDialog() override;
  bool event(QEvent* pEvent) override;

 private:
  void OnDataSourceChosen();
  void UpdateControls();
  void UpdateHighlights();
  bool HoldsPassword() const;

  int m_nMode;
  std::vector<std::string> m_astrExistingNames;
  aeolyx_engine_lib::SDBConnectionProperties m_originalProperties;
  // The stored form; replaced only when the user types a password.
  std::string m_strPassword;
  bool m_bNameTyped = false;
  bool m_bDescriptionTyped = false;
  bool m_bFilling = false;
  CDialogLogText m_log;
  // What the test output tells of: an edit of the string or the login
  // makes it stale, and it goes.
  std::optional<aeolyx_engine_lib::SDBConnectionProperties> m_tested;
  // The data sources are read on activation only once the dialog is made.
  bool m_bInitialized = false;

  QLineEdit* m_pName;
  QPlainTextEdit* m_pDescription;
  QRadioButton* m_pDataSourceType;
  QRadioButton* m_pConnectionStringType;
  CComboBoxOfODBCDataSources* m_pDataSources;
  QPushButton* m_pAdministrator;
  QPlainTextEdit* m_pConnectionString;
  QLineEdit* m_pUserName;
  QLineEdit* m_pPassword;
  QPlainTextEdit* m_pResultingString;
  QPlainTextEdit* m_pTestOutput;
  QLabel* m_pFileName;
  QLabel* m_pIcon;
  QLabel* m_pMessage;
  QPushButton* m_pOK;
};

}  // namespace ui
