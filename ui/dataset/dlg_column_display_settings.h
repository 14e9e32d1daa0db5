#pragma once
// The column display settings of one library entry in a dialog: their name,
// and how columns are named, ordered, hidden and coloured on four pages.
// The dialog edits its own copy; the caller takes it after OK, so Cancel
// leaves the caller's settings as they were. The built-in default opens
// read-only: it may be exported but not confirmed.

#include <string>
#include <vector>

#include "engine/model/display/column_display_settings.h"
#include "widgets/dialogs/html_help_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class CEmbeddedPropertySheet;
class CPageColumnDisplay;

class CDlgColumnDisplaySettings : public CHTMLHelpDialog {
 public:
  static constexpr int kTemplateID = 538;
  static constexpr int kNameLabelID = 5576;
  static constexpr int kNameID = 5574;
  static constexpr int kSpacerID = 6564;
  static constexpr int kStatusIconID = 6996;
  static constexpr int kStatusTextID = 6998;
  static constexpr int kImportID = 1480;
  static constexpr int kExportID = 1456;

  // Status codes, tested in this order.
  static constexpr int kStatusBlankName = 3;
  static constexpr int kStatusReadOnly = 2;
  static constexpr int kStatusOK = 0;

  CDlgColumnDisplaySettings(const aeolyx_engine_lib::CColumnDisplaySettings& settings, bool bReadOnly,
                            QWidget* pParent);
  ~CDlgColumnDisplaySettings() override;

  int GetHelpContextID() const override { return kTemplateID; }
  // The edited settings; after OK, what the caller takes.
  const aeolyx_engine_lib::CColumnDisplaySettings& GetSettings() const { return m_settings; }
  CEmbeddedPropertySheet& GetSheet() const { return *m_pSheet; }
  const std::vector<CPageColumnDisplay*>& GetPages() const { return m_apPages; }
  int GetStatusCode() const { return m_nStatus; }
  const std::string& GetStatusText() const { return m_strStatus; }

  // The status and the dialog's control states; with `bRefreshPages`
  // every shown page recomputes its own as well.
  void UpdateStatus(bool bRefreshPages);

  void accept() override;

 protected:
  bool OnInitDialog() override;

 private:
  // The name and every shown page into the settings, or back.
  void SaveData();
  void LoadData();
  void OnNameChanged();
  void OnExportXml();
  void OnImportXml();

  aeolyx_engine_lib::CColumnDisplaySettings m_settings;
  const bool m_bReadOnly;
  int m_nStatus = kStatusOK;
  std::string m_strStatus;
  QLabel* m_pNameLabel;
  QLineEdit* m_pName;
  QLabel* m_pStatusIcon;
  QLabel* m_pStatusText;
  QPushButton* m_pImport;
  QPushButton* m_pOK;
  CEmbeddedPropertySheet* m_pSheet;
  std::vector<CPageColumnDisplay*> m_apPages;
};

}  // namespace ui
