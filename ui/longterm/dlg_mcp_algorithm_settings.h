#pragma once
// The base of the panels that edit one MCP algorithm of a long-term
// adjustment: a plain child dialog of the speed-correlation page. A panel
// edits its own copy of the algorithm's settings and shows its own copy of
// the fitted properties; it never fits and never writes the workbook. After
// each edit it tells its host (ICallbackDlgMCPAlgorithmSettings), which
// stores the settings, refits and hands the new properties back through
// SetProperties and Refresh.
//
// The base holds what every method shares: the abbreviation, the three
// division counts and the three choosers of the fitted division shown.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

class QLabel;
class QLineEdit;

namespace aeolyx_engine_lib {
class CLongTermAdjustment;
class CMCPAlgorithm;
class CMCPAlgorithmProperties;
class CMCPAlgorithmSettings;
class CMCPDivision;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class CComboBoxOfIntegers;
class CComboBoxOfSectors;

class CDlgMCPAlgorithmSettings : public QDialog {
 public:
  class ICallbackDlgMCPAlgorithmSettings {
   public:
    virtual ~ICallbackDlgMCPAlgorithmSettings() = default;
    virtual void OnAlgorithmSettingsChanged() = 0;
  };

  static constexpr int kAbbreviationID = 4002;
  static constexpr int kSectorCountID = 3188;
  static constexpr int kYearCountID = 3474;
  static constexpr int kTimeOfDayCountID = 3314;
  static constexpr int kSectorID = 3184;
  static constexpr int kYearID = 3470;
  static constexpr int kTimeOfDayID = 3310;

  CDlgMCPAlgorithmSettings(aeolyx_engine_lib::CWorkbook* pWorkbook, std::int64_t adjustmentID,
                           aeolyx_engine_lib::CMCPAlgorithm* pAlgorithm, int nTemplateID, QWidget* pParent);
  ~CDlgMCPAlgorithmSettings() override;

  int GetTemplateID() const { return m_nTemplateID; }
  // Makes the panel a child window of the parent and builds its views.
  virtual void CreateSettingsWindow(QWidget* pParent);
  // Copies; the panel never holds the adjustment's own objects.
  void SetSettings(const aeolyx_engine_lib::CMCPAlgorithmSettings& settings);
  void SetProperties(const aeolyx_engine_lib::CMCPAlgorithmProperties& properties);
  const aeolyx_engine_lib::CMCPAlgorithmSettings& GetSettings() const { return *m_pSettings; }
  const aeolyx_engine_lib::CMCPAlgorithmProperties& GetProperties() const { return *m_pProperties; }
  // Refills the combos, shows the settings, redraws plots and tables.
  virtual bool Refresh() = 0;
  virtual void UpdateControls();
  virtual bool OffersAllSectors() const { return true; }
  // -1 for "<all sectors>", no selection or no window.
  int GetSelectedSector() const;
  // "All Directions, All Months", or the division's sector and months.
  std::string GetDivisionText(const aeolyx_engine_lib::CMCPDivision& division) const;

  // The host; null until it sets it.
  ICallbackDlgMCPAlgorithmSettings* m_pCallback = nullptr;

 protected:
  virtual void CreateChildWindows() = 0;
  // Controls to the settings (bSave) or back; a number edit being typed is
  // left alone on the way back.
  virtual void DoDataExchange(bool bSave);
  void FillSectorCountCombo();
  void FillYearlyDivisionCountCombo();
  void FillTimeOfDayDivisionCountCombo();
  void FillSectorCombo();
  void FillYearlyDivisionCombo();
  void FillTimeOfDayDivisionCombo();
  // Controls to the settings, enabling, the host told; for a number edit
  // its text is not rewritten meanwhile.
  void OnSettingChanged(bool bNumberEdit);
  const aeolyx_engine_lib::CLongTermAdjustment* FindAdjustment() const;
  aeolyx_engine_lib::CMCPAlgorithmSettings& Settings() { return *m_pSettings; }
  // The settings' form (abbreviation to time-of-day counts) as a grid the
  // kinds extend, and the row the kinds' own settings go to.
  class QGridLayout* m_pSettingsGrid = nullptr;

  aeolyx_engine_lib::CWorkbook* m_pWorkbook;
  aeolyx_engine_lib::CMCPAlgorithm* m_pAlgorithm;
  std::int64_t m_nAdjustmentID;
  std::unique_ptr<aeolyx_engine_lib::CMCPAlgorithmSettings> m_pSettings;
  std::unique_ptr<aeolyx_engine_lib::CMCPAlgorithmProperties> m_pProperties;
  bool m_bInitialized = false;
  bool m_bEditingNumber = false;

  QLineEdit* m_pAbbreviation;
  QLabel* m_pSectorCountLabel;
  CComboBoxOfSectors* m_pSectorCount;
  QLabel* m_pYearCountLabel;
  CComboBoxOfIntegers* m_pYearCount;
  QLabel* m_pTimeOfDayCountLabel;
  CComboBoxOfIntegers* m_pTimeOfDayCount;
  QLabel* m_pSectorLabel;
  CComboBoxOfIntegers* m_pSector;
  QLabel* m_pYearLabel;
  CComboBoxOfIntegers* m_pYear;
  QLabel* m_pTimeOfDayLabel;
  CComboBoxOfIntegers* m_pTimeOfDay;

 private:
  int m_nTemplateID;
};

}  // namespace ui
