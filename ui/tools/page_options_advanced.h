#pragma once
// The Advanced page of the options sheet: tower-shading width, MoMM
// completeness factors, site data in templates, two-step save, logging
// (in memory only, until the program ends), the calibration window's
// default action, the defaults of calculated air density columns, the
// cut-off date of long-term reference data and the database settings. Six
// of its check boxes store the whole page as soon as they are clicked.

#include <cstdint>
#include <string>

#include "engine/foundation/dates/date_time.h"
#include "ui/tools/page_options.h"

class QCheckBox;
class QLineEdit;

namespace ui {

class CAeolyxDateCtrl;
class CComboBoxOfIntegers;

class CPageOptionsAdvanced : public CPageOptions {
 public:
  static constexpr int kTemplateID = 728;
  static constexpr int kShadedWidthID = 6546;
  static constexpr int kMoMMFactorsID = 2242;
  static constexpr int kSiteTemplatesID = 2422;
  static constexpr int kFlagFromTimeSeriesID = 2042;
  static constexpr int kTwoStepSaveID = 2458;
  static constexpr int kLoggingID = 1924;
  static constexpr int kCalibrationActionID = 6966;
  static constexpr int kSubfoldersID = 2038;
  static constexpr int kBKROID = 1806;
  static constexpr int kSynthTemperatureID = 2432;
  static constexpr int kSynthPressureID = 2430;
  static constexpr int kFlagSyntheticID = 1996;
  static constexpr int kIgnoreLTBeforeID = 2106;
  static constexpr int kIgnoreLTDateID = 5418;
  static constexpr int kDatabaseUserID = 2462;
  static constexpr int kVerboseDatabaseID = 2472;
  static constexpr int kUseWebpageID = 2468;
  static constexpr int kWebpageID = 3804;
  static constexpr int kTimeoutID = 3830;

  CPageOptionsAdvanced();

  bool TakeValues(SOptionsRejection& rejection) override;
  void StoreValues() override;
  // The date picker and the web address are offered by the stored
  // switches.
  void UpdateControlStates();

 protected:
  bool OnInitDialog() override;
  void ShowValues() override;

 private:
  struct SValues {
    std::int32_t m_nShadedWidth = 30;
    std::int32_t m_nTimeout = 30;
    bool m_bMoMMFactors = true;
    bool m_bSiteTemplates = false;
    bool m_bTwoStepSave = false;
    bool m_bLogging = false;
    bool m_bFlagFromTimeSeries = true;
    std::int32_t m_nCalibrationAction = 0;
    bool m_bSubfolders = true;
    bool m_bBKRO = false;
    bool m_bSynthTemperature = true;
    bool m_bSynthPressure = true;
    bool m_bFlagSynthetic = false;
    bool m_bIgnoreLTBefore = false;
    aeolyx_engine_lib::SDateTime m_ignoreLTDate;
    bool m_bDatabaseUser = true;
    bool m_bVerboseDatabase = false;
    bool m_bUseWebpage = false;
    std::string m_strWebpage;
  };

  // A click on one of the six storing check boxes.
  void OnCheckBoxChanged();
  QCheckBox* Check(int nID) const;

  SValues m_taken;
  QLineEdit* m_pShadedWidth;
  QLineEdit* m_pTimeout;
  QLineEdit* m_pWebpage;
  CComboBoxOfIntegers* m_pcmbCalibrationAction;
  CAeolyxDateCtrl* m_pIgnoreLTDate;
};

}  // namespace ui
