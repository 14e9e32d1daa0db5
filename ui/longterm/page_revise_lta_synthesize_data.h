#pragma once
// "Synthesize Data", the last page of the extension set of the long-term
// adjustments window: the speed algorithm that synthesises the speeds, the
// period of the extended dataset and whether synthetic values replace the
// measured ones, each written at once through the adjustments' changer;
// "Extend Onsite Dataset" makes the extended dataset, which the views then
// compare with the measured onsite data, and which the page saves as a
// workbook file, alone or as a scaled copy of the onsite dataset.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/draw_context.h"
#include "ui/longterm/page_revise_lta_base.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;

namespace aeolyx_engine_lib {
struct SDatasetScaleSettingsBase;
}

namespace callbacks {
class CQuietReceiver;
}

namespace plotting {
class CDataCoverage;
class CTripleTimeSeriesPlot;
class MPlotCurvilinear;
}  // namespace plotting

namespace ui {

class CAeolyxDateCtrl;
class CAeolyxTimeCtrl;
class CComboBoxOfIntegers;
class CGridFormattedData;
class CGridFormatter;
class CPlotDiurnalProfile;
class CPlotMonthlyMeans;
class CPlotWindFrequencyRoseNew;

class CPageReviseLTASynthesizeData : public CPageReviseLTABase {
 public:
  static constexpr int kTemplateID = 744;
  static constexpr int kAlgorithmID = 3268;
  static constexpr int kDescriptionID = 3934;
  static constexpr int kStartDateID = 6638;
  static constexpr int kStartTimeID = 6650;
  static constexpr int kEndDateID = 4106;
  static constexpr int kEndTimeID = 4110;
  static constexpr int kOverwriteID = 2258;
  static constexpr int kMessageIconID = 6996;
  static constexpr int kMessageID = 6998;
  static constexpr int kExtendID = 1642;
  static constexpr int kScaleID = 1562;
  static constexpr int kExportID = 1444;
  static constexpr int kPDFReportID = 1514;
  static constexpr int kTextReportID = 1670;
  static constexpr int kTestUncertaintyID = 1662;
  static constexpr int kCoverageID = 3996;
  static constexpr int kDisplayID = 2846;
  static constexpr int kBeforeAfterID = 4378;
  static constexpr int kTimeSeriesID = 3997;
  static constexpr int kDiurnalID = 3998;
  static constexpr int kSeasonalID = 3999;
  static constexpr int kSpeedFrequencyID = 4000;
  static constexpr int kDirectionFrequencyID = 4001;
  // The Display choices, by item data.
  enum EDisplay : int { SUMMARY = 0, TIME_SERIES = 1, DIURNAL = 2, SEASONAL = 3, SPEED_FREQUENCY = 4, DIRECTION = 5 };

  CPageReviseLTASynthesizeData(aeolyx_engine_lib::CWorkbook* pWorkbook, std::int64_t adjustmentID,
                               QWidget* pParent = nullptr);
  ~CPageReviseLTASynthesizeData() override;

  void UpdateFromAdjustment() override;
  void UpdateControls() override;

  // The first rule the adjustment breaks (an error), or an empty message.
  struct SValidation {
    bool m_bError = false;
    std::string m_strMessage;
  };
  SValidation ValidateSettings() const;
  // Onsite and reference with concurrent data of some quantity.
  bool IsReady() const;
  bool IsExtended() const;
  // Extended, and not stale since.
  bool IsCurrent() const;
  bool IsSummaryDisplayed() const;

  void OnExtendOnsiteDataset();
  void OnScaleOnsiteDataset();
  void OnExportExtendedDataset();
  void OnTestUncertainty();

  // The onsite dataset's ID with "_" and the word before its extension, or
  // after it without one; "/" and "\" become "_", so that the proposal
  // names a file in the folder the dialog shows.
  static std::string MakeDefaultFileName(const std::string& datasetID, const std::string& word);
  // One line for each quantity the extension left out, as no relation of
  // it was made ("No extended temperature: " and why); empty otherwise.
  static std::string GetNotExtendedText(const aeolyx_engine_lib::CLongTermAdjustment& adjustment);

 protected:
  bool OnInitDialog() override;

 private:
  void MakeSeriesLabels();
  void FillAlgorithmList();
  void ShowAlgorithmDescription();
  void FillDisplayList();
  void LoadSettings();
  // The controls' settings to the adjustment; tells the window of a change.
  void SaveSettings();
  void OnSettingChanged();
  void OnSelChangeDisplay();
  void CreateViews();
  void FillCoverage();
  void FillViews();
  void FillTimeSeriesPlot();
  void FillSpeedFrequencyPlot();
  void FillDiurnalPlot();
  void FillSeasonalPlot();
  void FillDirectionRose();
  void FillBeforeAfterGrid();
  void ShowViews();
  void LayoutViews();
  int GetDisplay() const;
  // The save dialog for the word's default name; empty when cancelled.
  std::string AskForWorkbookPath(const char* szTitle, const std::string& word);
  // A failed save says why, in the catalogue's sentence of the engine's
  // first error.
  void ReportSave(bool bSaved, const std::string& path, const callbacks::CQuietReceiver& receiver);
  void SaveScaledDataset(const aeolyx_engine_lib::SDatasetScaleSettingsBase& settings);

  QLabel* m_pLabelSpeedAlgorithm;
  CComboBoxOfIntegers* m_pSpeedAlgorithm;
  QLabel* m_pAlgorithmDescription;
  QLabel* m_pLabelExtendedStart;
  CAeolyxDateCtrl* m_pDateExtendedStart;
  CAeolyxTimeCtrl* m_pTimeExtendedStart;
  QLabel* m_pLabelExtendedEnd;
  CAeolyxDateCtrl* m_pDateExtendedEnd;
  CAeolyxTimeCtrl* m_pTimeExtendedEnd;
  QCheckBox* m_pOverwriteMeasuredData;
  QLabel* m_pMessageIcon;
  QLabel* m_pMessage;
  QPushButton* m_pExtend;
  QPushButton* m_pScale;
  QPushButton* m_pExport;
  QPushButton* m_pPDFReport;
  QPushButton* m_pTextReport;
  QPushButton* m_pTestUncertainty;
  plotting::CDataCoverage* m_pCoverage;
  QLabel* m_pLabelDisplay;
  CComboBoxOfIntegers* m_pDisplay;
  QGridLayout* m_pViewLayout;
  plotting::CTripleTimeSeriesPlot* m_pTimeSeries;
  CPlotDiurnalProfile* m_pDiurnal;
  CPlotMonthlyMeans* m_pSeasonal;
  plotting::MPlotCurvilinear* m_pSpeedFrequency;
  CPlotWindFrequencyRoseNew* m_pDirectionFrequency;
  CGridFormattedData* m_pBeforeAfter;
  std::unique_ptr<CGridFormatter> m_pBeforeAfterFormatter;

  std::string m_strOnsiteLabel;
  std::string m_strExtendedLabel;
  platform::ColorRef m_colorOnsite;
  platform::ColorRef m_colorReference;
  platform::ColorRef m_colorExtended;
  bool m_bUpdating = false;
};

}  // namespace ui
