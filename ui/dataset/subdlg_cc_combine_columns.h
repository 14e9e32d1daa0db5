#pragma once
// The pane of the "Combine columns" class: the average, median,
// primary-backup choice, maximum, minimum or sum of up to ten chosen
// columns or of all columns of one type, or the difference, absolute
// difference, ratio or product of two. The rows after the first offer
// only columns in the first column's units where the kind adds them up.
// The host falls back to this pane for a class without one of its own.

#include <array>
#include <cstdint>

#include "engine/analysis/calculated/sensors/calculated_column_definition_combine.h"
#include "ui/dataset/subdlg_cc.h"

class QLabel;
class QListWidget;
class QRadioButton;

namespace ui {

class CComboBoxOfColumns;
class CComboBoxOfIntegers;

class CSubdlgCCCombineColumns : public CSubdlgCC {
 public:
  static constexpr int kTemplateID = 752;
  static constexpr int kKindListID = 5308;
  static constexpr int kSpecificColumnsID = 6262;
  static constexpr int kColumnsOfTypeID = 5780;
  static constexpr int kHeaderID = 1076;
  static constexpr std::array<int, 10> kRowLabelIDs = {2670, 2686, 2690, 2694, 2698, 2702, 2706, 2710, 2714, 2682};
  static constexpr std::array<int, 10> kRowComboIDs = {2668, 2684, 2688, 2692, 2696, 2700, 2704, 2708, 2712, 2680};
  static constexpr int kTypeLabelID = 2666;
  static constexpr int kTypeComboID = 2664;
  static constexpr int kSubtypeLabelID = 2658;
  static constexpr int kSubtypeComboID = 2656;
  // The row choice that names no column.
  static constexpr int kNoneOptionID = -1;

  CSubdlgCCCombineColumns(aeolyx_engine_lib::CDataFrame* pDataFrame,
                          const aeolyx_engine_lib::CCalculatedColumnDefinition* pEditedDefinition,
                          ICallbackSubdlgCC* pHost, QWidget* pParent);
  ~CSubdlgCCCombineColumns() override;

  int GetTemplateID() const override { return kTemplateID; }
  aeolyx_engine_lib::CCalculatedColumnDefinition* GetDefinition() override { return &m_definition; }
  void UpdateControlStates() override;
  void StoreControls() override;
  void LoadControls() override;

 protected:
  void OnInitDialog() override;
  void PrepareControls() override;

 private:
  void FillKindList();
  void FillTypeLists();
  // Row 0 offers every column; the others "<none>" and, where the kind
  // adds the inputs up, only the columns in the first input's units.
  void RefreshRow(int nRow);
  void RefreshRows(int nFirst);
  std::int32_t GetSelectedKind() const;
  bool IsTypeMode() const;
  void OnKindChosen();
  void OnFirstRowChosen();
  void OnLaterRowChosen();

  QLabel* m_pHeader;
  QListWidget* m_pKinds;
  QLabel* m_pOfLabel;
  QRadioButton* m_pSpecificColumns;
  QRadioButton* m_pColumnsOfType;
  std::array<QLabel*, 10> m_apRowLabels{};
  std::array<CComboBoxOfColumns*, 10> m_apRows{};
  QLabel* m_pTypeLabel;
  CComboBoxOfIntegers* m_pcmbType;
  QLabel* m_pSubtypeLabel;
  CComboBoxOfIntegers* m_pcmbSubtype;
  aeolyx_engine_lib::CCalculatedColumnDefinitionCombineColumns m_definition;
};

}  // namespace ui
