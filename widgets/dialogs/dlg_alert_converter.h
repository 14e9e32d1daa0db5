#pragma once
// The questions of an import that needs a logger maker's converter: where
// the converter program is (SDR for ".RWD" files, SymphoniePRO for ".RLD"
// files), or the code a protected logger file was enciphered with. The
// dialogs only collect the answer; the import tries it.

#include <string>

#include "widgets/dialogs/html_help_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class CColorStatic;
class CHyperLink;

inline constexpr int IDD_ALERT_SDR_ENCRYPTION_CODE = 505;
inline constexpr int IDD_ALERT_SDR_LOCATION = 506;
inline constexpr int IDD_ALERT_SYMPRO_ENCRYPTION_CODE = 507;
inline constexpr int IDD_ALERT_SYMPRO_LOCATION = 508;
inline constexpr int IDC_CONVERTER_PATH = 4188;
inline constexpr int IDC_CONVERTER_BROWSE = 1226;
inline constexpr int IDC_CONVERTER_LINK = 5602;
inline constexpr int IDC_ENCRYPTION_CODE = 4204;
inline constexpr int IDC_ENCRYPTION_FAILED_CODE = 6704;
inline constexpr int IDC_ENCRYPTION_SAME_FOR_ALL = 1798;
inline constexpr int IDC_OPEN_WITHOUT_CODE = 32850;
// The answer of Skip and of "Open Without Encryption Code".
inline constexpr int IDSKIP = 5;

// The maker's web site, where both converters can be downloaded.
inline constexpr const char* kConverterMakerWebAddress = "https://www.nrgsystems.com/support/product-support/software";

class CDlgAlertConverterLocation : public CHTMLHelpDialog {
 public:
  int GetHelpContextID() const override { return GetTemplateID(); }
  // The path typed or chosen; it starts as the one tried last.
  const std::string& GetPath() const { return m_strPath; }
  QLineEdit* GetPathEdit() const { return m_pPath; }
  QPushButton* GetCancelButton() const { return m_pCancel; }
  CHyperLink* GetLink() const { return m_pLink; }

  void accept() override;
  void reject() override;

 protected:
  struct STexts {
    const char* m_pCaption;
    const char* m_pNeed;
    const char* m_pHelp;
    const char* m_pLocation;
    const char* m_pDownload;
    const char* m_pBrowseTitle;
  };
  CDlgAlertConverterLocation(int nTemplateID, const STexts& texts, const std::string& previousPath, bool bMoreFiles);
  bool OnInitDialog() override;

 private:
  void OnBrowse();

  std::string m_strPath;
  bool m_bMoreFiles;
  const char* m_pBrowseTitle;
  QLineEdit* m_pPath;
  QPushButton* m_pCancel;
  CHyperLink* m_pLink;
};

class CDlgAlertSDRLocation final : public CDlgAlertConverterLocation {
 public:
  CDlgAlertSDRLocation(const std::string& previousPath, bool bMoreFiles);
};

class CDlgAlertSymPROLocation final : public CDlgAlertConverterLocation {
 public:
  CDlgAlertSymPROLocation(const std::string& previousPath, bool bMoreFiles);
};

class CDlgAlertEncryptionCode : public CHTMLHelpDialog {
 public:
  int GetHelpContextID() const override { return GetTemplateID(); }
  const std::string& GetCode() const { return m_strCode; }
  // The code that did not work last time; empty for none.
  const std::string& GetPreviousCode() const { return m_strPreviousCode; }
  QLineEdit* GetCodeEdit() const { return m_pCode; }
  QPushButton* GetOpenButton() const { return m_pOpen; }
  QPushButton* GetCancelButton() const { return m_pCancel; }
  QPushButton* GetOpenWithoutCodeButton() const { return m_pOpenWithout; }
  CColorStatic* GetFailedCodeLine() const { return m_pFailed; }
  QCheckBox* GetSameForAllBox() const { return m_pSameForAll; }

  void accept() override;

  int m_iSameForAll = 0;

 protected:
  CDlgAlertEncryptionCode(int nTemplateID, std::string previousCode, bool bMoreFiles, bool bDigitsOnly);
  bool OnInitDialog() override;
  virtual bool IsCodeAcceptable(const std::string& code) const = 0;

 private:
  void Refresh();

  std::string m_strCode;
  std::string m_strPreviousCode;
  bool m_bMoreFiles;
  QLineEdit* m_pCode;
  QPushButton* m_pOpen;
  QPushButton* m_pCancel;
  QPushButton* m_pOpenWithout;
  CColorStatic* m_pFailed;
  QCheckBox* m_pSameForAll;
};

class CDlgAlertSDREncryptionCode final : public CDlgAlertEncryptionCode {
 public:
  CDlgAlertSDREncryptionCode(const std::string& previousCode, bool bMoreFiles);
  // Exactly four digits.
  static bool IsValidSDRCode(const std::string& code);

 protected:
  bool IsCodeAcceptable(const std::string& code) const override { return IsValidSDRCode(code); }
};

class CDlgAlertSymPROEncryptionCode final : public CDlgAlertEncryptionCode {
 public:
  CDlgAlertSymPROEncryptionCode(const std::string& previousCode, bool bMoreFiles);

 protected:
  bool IsCodeAcceptable(const std::string& code) const override { return !code.empty(); }
};

}  // namespace ui
