#pragma once
// The first page of the dataset configuration dialog: the dataset's name,
// type, nickname, colour, description, location, time zone, period of
// record and calculation settings. Each edit is applied at once; the name
// waits as the settings' new dataset ID until the dialog ends the visit.

#include <cstdint>
#include <optional>
#include <string>

#include "ui/dataset/page_config.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class IDesktopWeb;
}

namespace ui {

class CColorStatic;
class CComboBoxOfIntegers;

class CPageConfigBasicProperties : public CPageConfig {
 public:
  static constexpr int kTemplateID = 669;
  static constexpr int kNameID = 6572;
  static constexpr int kTypeID = 6912;
  static constexpr int kNicknameID = 6574;
  static constexpr int kColorSwatchID = 3538;
  static constexpr int kColorButtonID = 1264;
  static constexpr int kColorDescriptionID = 3540;
  static constexpr int kDescriptionID = 6570;
  static constexpr int kDegreeFormID = 5858;
  static constexpr int kDecimalFormID = 5838;
  static constexpr int kLatitudeID = 4914;
  static constexpr int kLongitudeID = 5384;
  static constexpr int kLatitudeDegreesID = 4916;
  static constexpr int kLatitudeMinutesID = 4918;
  static constexpr int kLatitudeSecondsID = 4920;
  static constexpr int kLongitudeDegreesID = 5386;
  static constexpr int kLongitudeMinutesID = 5388;
  static constexpr int kLongitudeSecondsID = 5390;
  static constexpr int kMapID = 1488;
  static constexpr int kUTMID = 6966;
  static constexpr int kElevationID = 4090;
  static constexpr int kElevationUnitID = 2864;
  static constexpr int kTimeZoneID = 3336;
  static constexpr int kPeriodID = 5704;
  static constexpr int kDurationID = 3998;
  static constexpr int kTimeStepID = 6820;
  static constexpr int kTimeStampsLabelID = 3354;
  static constexpr int kTimeStampsID = 3352;
  static constexpr int kTimeStampsTailID = 3356;
  static constexpr int kShearProfileID = 3246;
  static constexpr int kShearAggregationID = 3244;
  static constexpr int kIECEditionID = 3012;
  static constexpr int kWeibullID = 3446;
  static constexpr int kColocationID = 3532;
  static constexpr int kRatioColumnsID = 1768;
  static constexpr int kCalmThresholdID = 1722;
  static constexpr int kCalmLabelID = 1724;

  // The time-stamp position of the import the dialog configures, 0 outside
  // an import.
  CPageConfigBasicProperties(std::int32_t nTimeStampPosition, CDlgConfigureDataset& dialog);

  void ReactToDatasetSelection() override;
  // The controls keep their places.
  void ArrangeControls() override {}
  void UpdateControlStates() override;
  void CommitEdits() override;
  bool OnEscapeKey() override;

  std::int32_t GetTimeStampPosition() const { return m_nTimeStampPosition; }
  // The desktop the Map button shows the location through; the system's
  // when not set.
  void SetDesktopWeb(platform::IDesktopWeb* pDesktop) { m_pDesktop = pDesktop; }

 protected:
  bool OnInitDialog() override;
  // The description is applied when it loses the focus.
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  void LoadControls();
  // The settings' pending items are applied, the controls follow.
  void Apply();
  void ApplyAndReload();
  void OnNameChanged();
  void OnNicknameDone();
  void OnDescriptionDone();
  void OnChooseColor();
  void OnLocationForm(bool bDegrees);
  void OnLocationFields();
  void OnTimeZone();
  void OnTimeStamps();
  // A combo of codes: the pending item takes the selected code when it
  // lies in [0, nLast] and differs from the frame's field.
  void OnMethodCode(CComboBoxOfIntegers* pCombo, std::int32_t nLast,
                    std::int32_t aeolyx_engine_lib::SDataFrameMetadata::*pField, std::optional<std::int32_t>& item);
  void OnShowMap();
  bool IsNameValid() const;
  // The site as its fields give it; none when a field breaks its rule.
  std::optional<aeolyx_engine_lib::CLocation> ReadLocationFields() const;

  std::int32_t m_nTimeStampPosition;
  // The controls are being filled from the frame: their signals are not
  // the user's.
  bool m_bLoading = false;
  platform::IDesktopWeb* m_pDesktop = nullptr;

  QLineEdit* m_pName;
  CComboBoxOfIntegers* m_pcmbType;
  QLineEdit* m_pNickname;
  CColorStatic* m_pColor;
  QPushButton* m_pColorButton;
  QLabel* m_pColorDescription;  // the colour in words, for masters only
  QPlainTextEdit* m_pDescription;
  QRadioButton* m_pDegreeForm;
  QRadioButton* m_pDecimalForm;
  QLineEdit* m_pLatitude;
  QLineEdit* m_pLongitude;
  QLineEdit* m_apDegreeFields[6];
  QLabel* m_pDegreeLabel;
  QLabel* m_pDecimalLabel;
  QPushButton* m_pMap;
  QLineEdit* m_pUTM;
  QLineEdit* m_pElevation;
  CComboBoxOfIntegers* m_pcmbElevationUnit;
  CComboBoxOfIntegers* m_pcmbTimeZone;
  QLabel* m_pPeriod;
  QLabel* m_pDuration;
  QLabel* m_pTimeStep;
  QLabel* m_pTimeStampsLabel;
  CComboBoxOfIntegers* m_pcmbTimeStamps;
  QLabel* m_pTimeStampsTail;
  CComboBoxOfIntegers* m_pcmbShearProfile;
  CComboBoxOfIntegers* m_pcmbShearAggregation;
  CComboBoxOfIntegers* m_pcmbIECEdition;
  CComboBoxOfIntegers* m_pcmbWeibull;
  QLineEdit* m_pColocation;
  QCheckBox* m_pRatioColumns;
  QLineEdit* m_pCalmThreshold;
  QLabel* m_pCalmLabel;
};

}  // namespace ui
