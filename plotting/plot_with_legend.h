#pragma once
// A window that shows one plot on its left and, on its right, a column of
// check boxes, one per legend entry of that plot, each behind a short line
// in the series' colour. A click on a check box shows or hides that series
// (in this window and in the windows linked to it). When the column holds
// more entries than fit, two arrow buttons above and below it page it.
//
// A derived window holds the plot and answers OnLegendButton and GetPlot.
// Its owner creates it (Create), fills the plot, then calls
// CreateLegendButtons and RecalcLayout, and again whenever the set of
// series changes.

#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/draw_context.h"

class QCheckBox;
class QPushButton;

namespace plotting {

class MPlot;

class MPlotWithLegend : public QWidget {
 public:
  // The commands of the paging buttons and of the first check box (check
  // box i is kFirstLegendButtonId + i).
  static constexpr int kScrollUpId = 1050;
  static constexpr int kScrollDownId = 1051;
  static constexpr int kFirstLegendButtonId = 1100;
  static constexpr int kPlotId = 1000;

  // 0 never shows the column, 1 from two legend entries, 2 from one.
  enum EColumnMode : int { COLUMN_NEVER = 0, COLUMN_FROM_TWO = 1, COLUMN_FROM_ONE = 2 };

  explicit MPlotWithLegend(QWidget* pParent = nullptr);
  ~MPlotWithLegend() override;

  // ---- Virtual operations introduced here ----

  // The check box of legend entry `index` was clicked.
  virtual void OnLegendButton(int index) = 0;
  virtual MPlot& GetPlot() = 0;
  // Shows and enables the two paging buttons.
  virtual void UpdateScrollButtons();

  // The window as a child of the parent at the rectangle: the plot gets
  // the size first, then the window makes the plot its child, the paging
  // buttons, the font and the first layout.
  bool Create(QWidget* pParent, const platform::SPixelRect& rect);
  bool IsCreated() const { return m_bCreated; }

  // The analysis or the library look on the hosted plot (MPlot).
  void SetAnalysisStyle();
  void SetLibraryStyle();

  // One check box per legend entry of the plot, labelled with its label.
  void CreateLegendButtons();
  void RecalcLayout();
  void ComputeLegendColumnWidth();
  // Shows the check boxes that fit and sets each from its series' state.
  void UpdateLegendButtons();

  // What a click on check box i does: this window's OnLegendButton, the
  // linked windows' in order, then the owner is told once.
  void ClickLegendButton(int index);
  void ScrollUp();
  void ScrollDown();

  // Windows that follow this one's clicks (not owned).
  void AddLinkedWindow(MPlotWithLegend* pWindow) { m_linkedWindows.push_back(pWindow); }
  // Called after every click and page.
  void SetOwnerCallback(std::function<void()> callback) { m_ownerCallback = std::move(callback); }
  void SetColumnMode(int nMode) { m_nColumnMode = nMode; }
  // Where the column beside would leave the plot less than
  // kLeastPlotPercentBeside of the window's width, the check boxes flow in
  // rows under the plot instead (at most a third of the height, paged
  // beyond), so that a narrow window keeps a plot to read.
  void SetRowsBelowWhenNarrow(bool bRows) { m_bRowsBelowWhenNarrow = bRows; }
  static constexpr int kLeastPlotPercentBeside = 60;
  bool IsLegendBelow() const { return m_bLegendBelow; }
  // The shown legend in the window: its sample lines, check boxes and
  // paging buttons; empty without a shown entry.
  QRect GetLegendArea() const;

  QCheckBox* GetLegendButton(std::size_t i) const;
  std::size_t GetLegendButtonCount() const { return m_legendButtons.size(); }
  QPushButton* GetScrollUpButton() const { return m_pScrollUp.get(); }
  QPushButton* GetScrollDownButton() const { return m_pScrollDown.get(); }
  int GetColumnWidth() const { return m_nColumnWidth; }
  int GetButtonWidth() const { return m_nButtonWidth; }
  int GetVisibleCount() const { return m_nVisibleCount; }
  int GetFirstVisible() const { return m_nFirstVisible; }
  bool IsScrolling() const { return m_bScrolling; }
  // The legend font: 8 points of the program's face.
  static platform::SFont LegendFont();

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;

  std::vector<std::unique_ptr<QCheckBox>> m_legendButtons;
  std::unique_ptr<QPushButton> m_pScrollUp;
  std::unique_ptr<QPushButton> m_pScrollDown;
  int m_nRightMargin = 3;
  int m_nColumnWidth = 0;
  int m_nButtonWidth = 0;
  int m_nColumnGap = 3;
  int m_nSampleLength = 11;
  int m_nSampleGap = 5;
  int m_nSampleLineWidth = 3;
  int m_nButtonHeight = 16;
  int m_nRowPitch = 16;
  int m_nScrollButtonHeight = 16;
  int m_nColumnMode = COLUMN_FROM_TWO;
  int m_nVisibleCount = 0;
  int m_nFirstVisible = 0;
  bool m_bScrolling = true;
  bool m_bRowsBelowWhenNarrow = false;
  bool m_bLegendBelow = false;
  std::vector<MPlotWithLegend*> m_linkedWindows;
  std::function<void()> m_ownerCallback;

 private:
  void TellOwner();
  // The rows under the plot in the window's right and bottom edges.
  void LayOutRowsBelow(int nRight, int nBottom);

  bool m_bCreated = false;
};

}  // namespace plotting
