#pragma once
// The General page of the options sheet: start-up, the user name of the
// dataset history, the defaults of new datasets (column display settings
// from the user's library, IEC edition, Weibull fit, colocation), the
// confirmation switches and the undo storage limits. A new colocation
// threshold replaces the application's kept one at once.

#include <string>
#include <vector>

#include "ui/tools/page_options.h"

class QCheckBox;
class QLineEdit;

namespace ui {

class CComboBoxOfIntegers;

class CPageOptionsGeneral : public CPageOptions {
 public:
  static constexpr int kTemplateID = 733;
  static constexpr int kReloadID = 2280;
  static constexpr int kUserNameID = 6958;
  static constexpr int kDisplaySettingsID = 3098;
  static constexpr int kIECEditionID = 2796;
  static constexpr int kWeibullFitID = 2802;
  static constexpr int kColocationID = 3532;
  static constexpr int kRatioColumnsID = 1768;
  static constexpr int kEWADColumnID = 1766;
  static constexpr int kConfirmCancelID = 1882;
  static constexpr int kConfirmMergingID = 1880;
  static constexpr int kAppendPopUpID = 1792;
  static constexpr int kLimitCalibrationsID = 2100;
  static constexpr int kUndoRAMID = 6934;
  static constexpr int kUndoDiskID = 6932;

  CPageOptionsGeneral();

  bool TakeValues(SOptionsRejection& rejection) override;
  void StoreValues() override;

 protected:
  bool OnInitDialog() override;
  void ShowValues() override;

 private:
  struct SValues {
    bool m_bReload = true;
    std::string m_strUserName;
    bool m_bConfirmCancel = true;
    // Empty for "<default>".
    std::string m_strDisplaySettings;
    std::int32_t m_nIECEdition = 1;
    std::int32_t m_nWeibullFit = 1;
    double m_fColocation = 1.0;
    bool m_bRatioColumns = false;
    bool m_bEWADColumn = false;
    bool m_bConfirmMerging = true;
    bool m_bAppendPopUp = true;
    bool m_bLimitCalibrations = false;
    double m_fUndoRAM = 500.0;
    double m_fUndoDisk = 50.0;
  };

  void FillDisplaySettingsList();
  void AddToolTips();

  SValues m_taken;
  // The names of the library's column display settings; item i of the
  // list after "<default>" carries i.
  std::vector<std::string> m_astrDisplaySettings;
  QCheckBox* m_pReload;
  QLineEdit* m_pUserName;
  CComboBoxOfIntegers* m_pcmbDisplaySettings;
  CComboBoxOfIntegers* m_pcmbIECEdition;
  CComboBoxOfIntegers* m_pcmbWeibullFit;
  QLineEdit* m_pColocation;
  QCheckBox* m_pRatioColumns;
  QCheckBox* m_pEWADColumn;
  QCheckBox* m_pConfirmCancel;
  QCheckBox* m_pConfirmMerging;
  QCheckBox* m_pAppendPopUp;
  QCheckBox* m_pLimitCalibrations;
  QLineEdit* m_pUndoRAM;
  QLineEdit* m_pUndoDisk;
};

}  // namespace ui
