#pragma once
// A scrollable panel of rows, each a label on the left and a drop-down
// list on the right, that asks one question per item of a variable list:
// integer choices (CComboBoxList) or data columns (CComboBoxListOfColumns).
// The panel lays its rows out itself, scrolls by whole rows (scroll bar,
// wheel, Up, Down, Ctrl+Home, Ctrl+End) and tells its owner which row's
// choice the user changed.

#include <QWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/dialogs/smart_controls.h"

class QScrollBar;

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

class CColorStatic;

class IComboBoxListCallBack {
 public:
  virtual ~IComboBoxListCallBack() = default;
  virtual void OnComboBoxListSelChange(int nRow) = 0;
};

class IComboBoxListOfColumnsCallBack {
 public:
  virtual ~IComboBoxListOfColumnsCallBack() = default;
  virtual void OnComboBoxListSelChange(int nRow) = 0;
};

// Control numbers of the panel's children.
inline constexpr int IDC_COMBO_LIST_SCROLLBAR = 21050;
inline constexpr int IDC_COMBO_LIST_FIRST_COMBO = 20051;
inline constexpr int IDC_COMBO_LIST_FIRST_LABEL = 25301;

// What both panels share: rows, layout and scrolling.
class CComboBoxListBase : public QWidget {
 public:
  struct SRow {
    CComboBoxOfIntegers* m_pCombo = nullptr;
    CColorStatic* m_pLabel = nullptr;
  };

  // The layout settings in pixels, as Reset restores them.
  struct SLayout {
    int m_nMaxComboWidth = 350;
    int m_nLeftMargin = 3;
    int m_nRightMargin = 2;
    int m_nRowHeight = 24;
    int m_nComboHeight = 12;
    int m_nLabelHeight = 15;
    int m_nLabelOffset = 4;
    int m_nScrollBarWidth = 17;
    int m_nExtraLabelWidth = 7;
  };

  ~CComboBoxListBase() override;

  // Keeps the first rows, drops the rest or adds empty ones; lays out and
  // widens the last row's drop-down.
  void SetRowCount(int nCount);
  int GetRowCount() const { return static_cast<int>(m_aRows.size()); }
  // Every row's list and label, then the panel.
  virtual void EnableAll(bool bEnable);
  // Widens the row's drop-down to its longest entry; it never narrows.
  void FitDroppedWidth(int nRow);
  // The keyboard focus to the row's list.
  void FocusRow(int nRow);

  int GetFirstVisibleRow() const { return m_nFirstVisible; }
  int GetVisibleRowCount() const { return m_nVisibleRows; }
  int GetLabelColumnWidth() const { return m_nLabelWidth; }
  bool IsScrollBarShown() const { return m_bScrollBarShown; }
  QScrollBar* GetScrollBar() const { return m_pScrollBar; }
  // Scrolls so that the row is the first visible one (clamped).
  void ScrollTo(int nFirstRow);

  std::vector<std::shared_ptr<SRow>> m_aRows;

 protected:
  // `nMinLabelWidth`: the width the label column starts from.
  CComboBoxListBase(QWidget* pParent, int nMinLabelWidth);

  virtual CComboBoxOfIntegers* MakeCombo() = 0;
  virtual void NotifySelChange(int nRow) = 0;
  std::shared_ptr<SRow> MakeRow(int nIndex);
  void Reset();
  void LayOut();

  void resizeEvent(QResizeEvent* pEvent) override;
  void wheelEvent(QWheelEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;

 private:
  void PlaceRows();

  int m_nMinLabelWidth;
  SLayout m_layout;
  int m_nVisibleRows = 0;
  int m_nFirstVisible = 0;
  int m_nLabelWidth = 0;
  bool m_bScrollBarShown = false;
  QScrollBar* m_pScrollBar;
  CSmartToolTipCtrl m_toolTip;
};

class CComboBoxList final : public CComboBoxListBase {
 public:
  explicit CComboBoxList(QWidget* pParent = nullptr) : CComboBoxListBase(pParent, 0) {}

  void AddRow(const std::string& label, const std::vector<std::pair<std::string, int>>& entries);
  // Sets the label and refills the list; selects nothing.
  void SetRow(int nRow, const std::string& label, const std::vector<std::pair<std::string, int>>& entries);
  // -1 for a row out of range or without a selection.
  int GetRowChoice(int nRow) const;
  std::vector<int> GetAllChoices() const;
  void Reset() { CComboBoxListBase::Reset(); }
  CComboBoxOfIntegers* GetRowCombo(int nRow) const;

  IComboBoxListCallBack* m_pCallback = nullptr;

 protected:
  CComboBoxOfIntegers* MakeCombo() override;
  void NotifySelChange(int nRow) override;
};

class CComboBoxListOfColumns final : public CComboBoxListBase {
 public:
  explicit CComboBoxListOfColumns(QWidget* pParent = nullptr) : CComboBoxListBase(pParent, 30) {}

  // The options go to the row's list, which keeps its choice where it can.
  void SetRow(int nRow, const std::string& label, const aeolyx_engine_lib::CWorkbook* pWorkbook,
              const std::vector<CComboBoxOfColumns::CColumnOption>& options, bool bLayOut);
  // The empty option for a row out of range.
  CComboBoxOfColumns::CColumnOption GetRowOption(int nRow) const;
  std::vector<CComboBoxOfColumns::CColumnOption> GetAllRowOptions() const;
  CComboBoxOfColumns* GetRowCombo(int nRow) const;

  IComboBoxListOfColumnsCallBack* m_pCallback = nullptr;

 protected:
  CComboBoxOfIntegers* MakeCombo() override;
  void NotifySelChange(int nRow) override;
};

}  // namespace ui
