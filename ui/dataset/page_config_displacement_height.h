#pragma once
// The page of the dataset configuration dialog that edits the displacement
// height of the dataset's shear profile: one constant, one value per month,
// or one value per direction sector of a chosen direction sensor with a
// backup value for steps without a direction, which "Calculate" proposes
// as the frequency-weighted mean of the sector values. Every change is
// applied to the dataset at once; what the page shows is read back from
// the dataset.

#include <string>
#include <vector>

#include "ui/dataset/page_config.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace aeolyx_engine_lib {
class CDisplacementHeightSettings;
}

namespace plotting {
class MPlotRose;
}

namespace ui {

class CComboBoxOfIntegers;
class CComboBoxOfSectors;
class CGridDisplacementHeightByMonth;
class CGridDisplacementHeightBySector;

class CPageConfigDisplacementHeight : public CPageConfig {
 public:
  static constexpr int kTemplateID = 672;
  static constexpr int kModeLabelID = 5100;
  static constexpr int kModeID = 2832;
  static constexpr int kConstantLabelID = 3974;
  static constexpr int kConstantID = 3972;
  static constexpr int kDirectionLabelID = 2830;
  static constexpr int kDirectionID = 2828;
  static constexpr int kSectorsLabelID = 3192;
  static constexpr int kSectorsID = 3188;
  static constexpr int kBackupLabelID = 3975;
  static constexpr int kBackupID = 3973;
  static constexpr int kCalculateID = 6973;
  static constexpr int kMonthGridID = 4426;
  static constexpr int kSectorGridID = 4428;

  explicit CPageConfigDisplacementHeight(CDlgConfigureDataset& dialog);

  void ReactToDatasetSelection() override;
  void ArrangeControls() override;
  void UpdateControlStates() override;

  CGridDisplacementHeightByMonth* GetMonthGrid() const { return m_pMonthGrid; }
  CGridDisplacementHeightBySector* GetSectorGrid() const { return m_pSectorGrid; }
  plotting::MPlotRose* GetRose() const { return m_pRose; }
  // "Calculate": the backup height the sector values and the sector
  // frequencies of the direction sensor give.
  void OnCalculate();

 protected:
  bool OnInitDialog() override;
  // The grids tell of every edited cell.
  bool event(QEvent* pEvent) override;

 private:
  void FillModeList();
  void FillDirectionList();
  void LoadControls();
  void OnModeChanged();
  void OnDirectionChanged();
  void OnSectorsChanged();
  void OnValueEdited(QLineEdit* pEdit);
  void OnGridCellChanged();
  // The frame's sector heights on the rose, the backup height as its ring.
  void RedrawRose();
  // The settings the page changes: a copy of the frame's before the first
  // change.
  aeolyx_engine_lib::CDisplacementHeightSettings& GetPendingSettings();
  // The direction sensor chosen; empty for the primary one.
  std::string GetChosenDirectionColumn() const;

  bool m_bLoading = false;
  // The direction list's column IDs after "<primary>".
  std::vector<std::string> m_asDirectionColumns;
  CComboBoxOfIntegers* m_pcmbMode;
  QLabel* m_pConstantLabel;
  QLineEdit* m_pConstant;
  QLabel* m_pDirectionLabel;
  CComboBoxOfIntegers* m_pcmbDirection;
  QLabel* m_pSectorsLabel;
  CComboBoxOfSectors* m_pcmbSectors;
  QLabel* m_pBackupLabel;
  QLineEdit* m_pBackup;
  QPushButton* m_pCalculate;
  CGridDisplacementHeightByMonth* m_pMonthGrid;
  CGridDisplacementHeightBySector* m_pSectorGrid;
  plotting::MPlotRose* m_pRose;
  QLabel* m_pModeLabel;
};

}  // namespace ui
