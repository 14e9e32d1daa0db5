/*
 * Places a plot and one check box per legend entry in one widget, as a column to the right or as
 * rows below a plot that would get too narrow. Create makes the paging buttons and sets the flag
 * without which RecalcLayout does nothing; CreateLegendButtons matches the boxes to the plot's
 * entries, and RecalcLayout then measures, places and shows them. Paging, resizing and creation go
 * through RecalcLayout, which keeps the first visible row in range. A column width of zero means
 * that no legend is shown. The lines beside the boxes are painted on this widget, not on the plot.
 */
#include "plotting/plot_with_legend.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "platform/wait_cursor.h"
#include "plotting/plot.h"

namespace plotting {

MPlotWithLegend::MPlotWithLegend(QWidget* pParent) : QWidget(pParent) {}

MPlotWithLegend::~MPlotWithLegend() = default;

void MPlotWithLegend::SetAnalysisStyle() { GetPlot().SetAnalysisStyle(); }

void MPlotWithLegend::SetLibraryStyle() { GetPlot().SetLibraryStyle(); }

// 8 points are 8 * 96 / 72 = 10.7 pixels, hence 11.
platform::SFont MPlotWithLegend::LegendFont() {
  // 8 points at the screen's 96 pixels per inch.
  return PlotFont(11, false);
}

bool MPlotWithLegend::Create(QWidget* pParent, const platform::SPixelRect& rect) {
  MPlot& plot = GetPlot();
  plot.SetPlotSize(rect.Width(), rect.Height());
  setParent(pParent);
  setGeometry(rect.nLeft, rect.nTop, rect.Width(), rect.Height());
  plot.setParent(this);
  plot.setWindowTitle(QStringLiteral("Plot"));
  // A placeholder: RecalcLayout below sets the real geometry.
  plot.setGeometry(100, 100, 400, 400);
  plot.show();
  const auto makeButton = [&](QStyle::StandardPixmap icon, void (MPlotWithLegend::*page)()) {
    // The button belongs both to the pointer and to its Qt parent. A child that is deleted leaves
    // its parent's list, so the parent does not delete it again.
    auto pButton = std::make_unique<QPushButton>(this);
    pButton->setIcon(style()->standardIcon(icon));
    pButton->hide();
    connect(pButton.get(), &QPushButton::clicked, this, [this, page] { (this->*page)(); });
    return pButton;
  };
  m_pScrollUp = makeButton(QStyle::SP_ArrowUp, &MPlotWithLegend::ScrollUp);
  m_pScrollDown = makeButton(QStyle::SP_ArrowDown, &MPlotWithLegend::ScrollDown);
  // Set after both buttons exist, since RecalcLayout uses them unchecked. Resize events before
  // this point change no layout.
  m_bCreated = true;
  RecalcLayout();
  show();
  return true;
}

QCheckBox* MPlotWithLegend::GetLegendButton(std::size_t i) const {
  return i < m_legendButtons.size() ? m_legendButtons[i].get() : nullptr;
}

// Leaves both widths at zero for COLUMN_NEVER or too few entries: one entry is enough in
// COLUMN_FROM_ONE, otherwise two are needed.
void MPlotWithLegend::ComputeLegendColumnWidth() {
  std::vector<MPlot::CLegendEntry> entries;
  std::vector<int> listed;
  GetPlot().GetLegendEntries(entries, listed);
  m_nColumnWidth = 0;
  m_nButtonWidth = 0;
  const std::size_t least = m_nColumnMode == COLUMN_FROM_ONE ? 1 : 2;
  if (m_nColumnMode == COLUMN_NEVER || entries.size() < least) {
    return;
  }
  int widest = 0;
  if (!m_legendButtons.empty()) {
    for (const MPlot::CLegendEntry& entry : entries) {
      widest = std::max(widest, platform::MeasureText(LegendFont(), entry.m_strLabel).cx);
    }
  }
  // The check box's square and its gap come before the label; a style
  // that needs more for some label has the box's own width.
  m_nButtonWidth = widest + 25;
  for (const std::unique_ptr<QCheckBox>& pButton : m_legendButtons) {
    m_nButtonWidth = std::max(m_nButtonWidth, pButton->sizeHint().width());
  }
  m_nColumnWidth = m_nSampleGap + m_nSampleLength + m_nColumnGap + m_nButtonWidth;
}

void MPlotWithLegend::RecalcLayout() {
  if (!m_bCreated) {
    return;
  }
  ComputeLegendColumnWidth();
  const int left = 0;
  const int top = 0;
  const int right = std::max(width(), left + 100);
  const int bottom = std::max(height(), top + 75);
  const int columnLeft = m_nColumnWidth > 0 ? right - m_nRightMargin - m_nColumnWidth : right - m_nRightMargin;
  // Cross-multiplied so that no division rounds: the plot's share of the width, in percent, is
  // compared with kLeastPlotPercentBeside.
  m_bLegendBelow = m_bRowsBelowWhenNarrow && m_nColumnWidth > 0 &&
                   (columnLeft - left) * 100 < right * kLeastPlotPercentBeside;
  if (m_bLegendBelow) {
    LayOutRowsBelow(right, bottom);
    return;
  }
  MPlot& plot = GetPlot();
  plot.setGeometry(left, top, columnLeft - left, bottom - top);
  plot.Refresh();
  plot.update();
  const int count = static_cast<int>(m_legendButtons.size());
  int rowsTop = top + 5;
  int rowsBottom = bottom - 2;
  // The height is at least 75, so at least 68 pixels are shared out here and the count cannot be
  // negative. Below, the paging buttons take room too, hence the max with 0.
  m_nVisibleCount = std::min(count, (rowsBottom - rowsTop) / m_nRowPitch);
  m_bScrolling = count > m_nVisibleCount;
  if (m_bScrolling) {
    rowsTop = top + 5 >= m_nScrollButtonHeight ? top + 6 : m_nScrollButtonHeight;
    rowsBottom = bottom - 2 - 3 - m_nScrollButtonHeight;
    m_nVisibleCount = std::max(0, std::min(count, (rowsBottom - rowsTop - 3) / m_nRowPitch));
  }
  // Pulls the first row back after the window grew or boxes went away: with 10 boxes, 4 visible
  // and a first row of 8, it becomes 6.
  m_nFirstVisible = std::max(0, std::min(m_nFirstVisible, count - m_nVisibleCount));
  const int buttonsLeft = columnLeft + m_nColumnGap;
  const int pagerWidth = m_nSampleLength + m_nSampleGap + m_nButtonWidth;
  m_pScrollUp->setGeometry(buttonsLeft, rowsTop - m_nScrollButtonHeight, pagerWidth, m_nScrollButtonHeight);
  m_pScrollDown->setGeometry(buttonsLeft, rowsBottom, pagerWidth, m_nScrollButtonHeight);
  const int boxLeft = columnLeft + m_nSampleLength + m_nSampleGap + m_nColumnGap;
  int y = m_bScrolling ? rowsTop + 2 : top + 5;
  for (const std::unique_ptr<QCheckBox>& pBox : m_legendButtons) {
    pBox->hide();
  }
  for (int i = m_nFirstVisible; i < m_nFirstVisible + m_nVisibleCount; ++i) {
    m_legendButtons[static_cast<std::size_t>(i)]->setGeometry(boxLeft, y, m_nButtonWidth, m_nButtonHeight);
    y += m_nRowPitch;
  }
  UpdateLegendButtons();
  UpdateScrollButtons();
}

void MPlotWithLegend::LayOutRowsBelow(int nRight, int nBottom) {
  const int count = static_cast<int>(m_legendButtons.size());
  // RecalcLayout calls this only with a column width above zero, so the divisions by cell are
  // defined.
  const int cell = m_nColumnWidth;
  const int room = nRight - m_nRightMargin;
  // The rows may take a third of the height, less 6 pixels of margin, but at least one row stays.
  const int mostRows = std::max(1, (nBottom / 3 - 6) / m_nRowPitch);
  int perRow = std::max(1, room / cell);
  // Rounds up: 7 boxes at 3 per row need (7 + 2) / 3 = 3 rows.
  m_bScrolling = (count + perRow - 1) / perRow > mostRows;
  if (m_bScrolling) {
    // The paging buttons stand at the right end of the first row.
    perRow = std::max(1, (room - 2 * m_nScrollButtonHeight - m_nColumnGap) / cell);
  }
  const int rows = std::max(1, std::min(mostRows, (count + perRow - 1) / perRow));
  m_nVisibleCount = std::min(count, rows * perRow);
  m_nFirstVisible = std::max(0, std::min(m_nFirstVisible, count - m_nVisibleCount));
  const int bandTop = nBottom - rows * m_nRowPitch - 6;
  MPlot& plot = GetPlot();
  plot.setGeometry(0, 0, nRight, bandTop);
  plot.Refresh();
  plot.update();
  for (const std::unique_ptr<QCheckBox>& pBox : m_legendButtons) {
    pBox->hide();
  }
  const int boxOffset = m_nColumnGap + m_nSampleLength + m_nSampleGap;
  for (int k = 0; k < m_nVisibleCount; ++k) {
    // With 3 per row, box 4 of the page goes to column 4 % 3 = 1 of row 4 / 3 = 1, both counted
    // from 0.
    m_legendButtons[static_cast<std::size_t>(m_nFirstVisible + k)]->setGeometry(
        (k % perRow) * cell + boxOffset, bandTop + 3 + (k / perRow) * m_nRowPitch, m_nButtonWidth, m_nButtonHeight);
  }
  m_pScrollUp->setGeometry(room - 2 * m_nScrollButtonHeight, bandTop + 3, m_nScrollButtonHeight,
                           m_nScrollButtonHeight);
  m_pScrollDown->setGeometry(room - m_nScrollButtonHeight, bandTop + 3, m_nScrollButtonHeight, m_nScrollButtonHeight);
  UpdateLegendButtons();
  UpdateScrollButtons();
}

QRect MPlotWithLegend::GetLegendArea() const {
  QRect area;
  for (const std::unique_ptr<QCheckBox>& pBox : m_legendButtons) {
    // isHidden asks for the box's own state, so the area is found even while the window itself is
    // not shown.
    if (!pBox->isHidden()) {
      area |= pBox->geometry().adjusted(-m_nSampleGap - m_nSampleLength, 0, 0, 0);
    }
  }
  for (const QPushButton* pButton : {m_pScrollUp.get(), m_pScrollDown.get()}) {
    if (pButton != nullptr && !pButton->isHidden()) {
      area |= pButton->geometry();
    }
  }
  return area;
}

void MPlotWithLegend::UpdateLegendButtons() {
  std::vector<MPlot::CLegendEntry> entries;
  std::vector<int> listed;
  GetPlot().GetLegendEntries(entries, listed);
  for (std::size_t i = 0; i < m_legendButtons.size(); ++i) {
    const int k = static_cast<int>(i);
    // Without a column a check box has no room: it is not shown.
    m_legendButtons[i]->setVisible(m_nColumnWidth > 0 && k >= m_nFirstVisible && k < m_nFirstVisible + m_nVisibleCount);
    if (i < entries.size()) {
      // setChecked does not emit clicked, so this does not run ClickLegendButton.
      m_legendButtons[i]->setChecked(entries[i].m_bShown);
    }
  }
}

void MPlotWithLegend::UpdateScrollButtons() {
  if (m_pScrollUp == nullptr) {
    return;
  }
  m_pScrollUp->setVisible(m_bScrolling);
  m_pScrollUp->setEnabled(m_nFirstVisible > 0);
  m_pScrollDown->setVisible(m_bScrolling);
  m_pScrollDown->setEnabled(m_nFirstVisible + m_nVisibleCount < static_cast<int>(m_legendButtons.size()));
}

// Reuses the boxes that exist and adds or drops at the end, so the index bound into each click
// handler stays the box's position. New boxes are hidden until RecalcLayout places them.
void MPlotWithLegend::CreateLegendButtons() {
  std::vector<MPlot::CLegendEntry> entries;
  std::vector<int> listed;
  GetPlot().GetLegendEntries(entries, listed);
  const QFont font = platform::ToQFont(LegendFont());
  while (m_legendButtons.size() < entries.size()) {
    const int index = static_cast<int>(m_legendButtons.size());
    auto pBox = std::make_unique<QCheckBox>(this);
    pBox->hide();
    pBox->setGeometry(100, 100, 400, 400);
    pBox->setFont(font);
    pBox->setProperty("commandId", kFirstLegendButtonId + index);
    connect(pBox.get(), &QCheckBox::clicked, this, [this, index] { ClickLegendButton(index); });
    m_legendButtons.push_back(std::move(pBox));
  }
  m_legendButtons.resize(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    m_legendButtons[i]->setText(QString::fromStdString(entries[i].m_strLabel));
  }
}

void MPlotWithLegend::ClickLegendButton(int index) {
  OnLegendButton(index);
  for (MPlotWithLegend* pWindow : m_linkedWindows) {
    // Calls OnLegendButton and not ClickLegendButton, so windows linked both ways do not pass the
    // click back and forth.
    pWindow->OnLegendButton(index);
  }
  TellOwner();
}

void MPlotWithLegend::ScrollUp() {
  const platform::CWaitCursor wait;
  m_nFirstVisible = std::max(m_nFirstVisible - m_nVisibleCount, 0);
  RecalcLayout();
  // Repaints the sample lines for the entries that moved into view.
  update();
  TellOwner();
}

void MPlotWithLegend::ScrollDown() {
  const platform::CWaitCursor wait;
  // Stops at a full last page: with 10 boxes and 4 visible, a first row of 4 goes to 6, not 8.
  m_nFirstVisible = std::min(m_nFirstVisible + m_nVisibleCount, static_cast<int>(m_legendButtons.size()) - m_nVisibleCount);
  RecalcLayout();
  update();
  TellOwner();
}

void MPlotWithLegend::TellOwner() {
  if (m_ownerCallback) {
    m_ownerCallback();
  }
}

void MPlotWithLegend::paintEvent(QPaintEvent*) {
  std::vector<MPlot::CLegendEntry> entries;
  std::vector<int> listed;
  GetPlot().GetLegendEntries(entries, listed);
  platform::CDrawContext dc(*this);
  // Both counts bound the loop, because the entries are read fresh and may have changed since the
  // boxes were made.
  const int end = std::min(static_cast<int>(entries.size()), m_nFirstVisible + m_nVisibleCount);
  for (int i = m_nFirstVisible; i < end && static_cast<std::size_t>(i) < m_legendButtons.size(); ++i) {
    // Taken from the box's geometry, so the line fits the column and the rows below alike.
    const QRect box = m_legendButtons[static_cast<std::size_t>(i)]->geometry();
    const int middle = box.top() + box.height() / 2;
    dc.SelectPen({platform::EPenStyle::Solid, m_nSampleLineWidth, entries[static_cast<std::size_t>(i)].m_crColor});
    dc.MoveTo(box.left() - m_nSampleGap - m_nSampleLength, middle);
    dc.LineTo(box.left() - m_nSampleGap, middle);
  }
}

void MPlotWithLegend::resizeEvent(QResizeEvent* pEvent) {
  QWidget::resizeEvent(pEvent);
  RecalcLayout();
}

}  // namespace plotting
