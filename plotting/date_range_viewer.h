#pragma once
// A plot of named rows over a date axis. The viewer owns what the rows
// share: the date range across the plot area with calendar divisions and
// labels, the row names at the left, row geometry and hit testing, a
// vertical scroll bar when the rows do not fit, pale-yellow bands behind
// chosen date ranges, and a click notification with the row and the time
// under the pointer. A subclass says what the rows are and draws them.
//
// The x axis runs from 0 at the range start to 1 at its end, so the
// rectangular plot's linear mapping places dates.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/vocabulary/time/date_range.h"
#include "plotting/plot_rectangular.h"

class QScrollBar;

namespace plotting {

class ICallbackDateRangeViewer {
 public:
  virtual ~ICallbackDateRangeViewer() = default;
  virtual void RowClicked(int row, const aeolyx_engine_lib::SDateTime& date) = 0;
};

class CDateRangeViewer : public MPlotRectangular {
 public:
  // The scroll bar's control ID.
  static constexpr int kScrollBarID = 11050;
  // The strip reserved right of the plot area while the scroll bar shows.
  static constexpr int kScrollBarStrip = 17;
  static constexpr platform::ColorRef kHighlightColor = 0xB3FFFF;

  explicit CDateRangeViewer(QWidget* pParent = nullptr);
  ~CDateRangeViewer() override;

  // ---- Operations introduced here ----

  // Layout, x range and divisions, row labels, measurement, layout again.
  virtual void Recalculate();
  // Decides the scroll bar, lays the plot out and fits whole rows into the
  // plot area (all rows while rendering for output).
  virtual void Layout();
  // The given size unchanged when it is set; else the current width and a
  // height for every row.
  virtual platform::SDrawSize GetPreferredSize(platform::SDrawSize given) const;
  virtual void DrawXLabels(platform::CDrawContext& dc);
  // The x range 0 .. 1 and the date divisions.
  virtual void ComputeXRange();
  virtual void ComputeRowLabels();
  // Calendar divisions of the range; none in a plot area narrower than
  // 100 pixels.
  virtual void ComputeXDivisions();
  virtual void DrawRows(platform::CDrawContext& dc) = 0;
  // The subclass derives the range from its rows unless it is fixed.
  virtual void UpdateRange() = 0;
  virtual int GetRowCount() const = 0;
  virtual std::string GetRowName(int row) const = 0;
  // A white plot area in a black frame (the frame alone on a transparent
  // output).
  virtual void DrawPlotAreaFrame(platform::CDrawContext& dc);
  virtual void DrawPlotAreaOutline(platform::CDrawContext& dc);
  virtual int GetScrollBarWidth() const;

  // ---- Geometry ----

  // The range's fraction at the date, clamped to 0 .. 1; 0 for a range
  // without start or length.
  float DateToFraction(const aeolyx_engine_lib::SDateTime& date) const;
  // The same for a time given as ticks after the range start, the range
  // being `length` ticks long: rows of many segments place them without
  // date arithmetic, to the same pixels.
  // Inline: a row's loop calls it twice per segment.
  static float OffsetToFraction(std::int64_t ticks, std::int64_t length) {
    const double f = static_cast<double>(ticks) / static_cast<double>(length);
    return static_cast<float>(std::clamp(f, 0.0, 1.0));
  }
  aeolyx_engine_lib::SDateTime FractionToDate(float fraction) const;
  // The visible row whose band holds y; -1 in the gaps and outside.
  int RowAt(int y) const;
  // The pixels of a span of a row, clipped to the range and at least one
  // pixel wide; false when there is nothing to draw.
  bool GetSpanRect(int row, const aeolyx_engine_lib::SDateTime& from, const aeolyx_engine_lib::SDateTime& to,
                   platform::SPixelRect& rect) const;
  // The band of visible row k, end exclusive.
  int GetRowBandTop(int row) const;
  int GetRowBandEnd(int row) const;
  // The pixel column of a date.
  int DateToPixel(const aeolyx_engine_lib::SDateTime& date) const;

  // ---- Scroll bar ----

  void PositionScrollBar();
  // The scroll codes of a vertical scroll bar.
  enum EScrollCode { SCROLL_LINE_UP, SCROLL_LINE_DOWN, SCROLL_PAGE_UP, SCROLL_PAGE_DOWN, SCROLL_THUMB };
  void OnVScroll(EScrollCode code, int position);
  QScrollBar* GetScrollBar() const { return m_pScrollBar; }
  int GetRowHeight() const { return m_iRowHeight; }

  // ---- Overrides ----

  void Draw(platform::CDrawContext& dc) override;
  // Every row from the first; the window keeps its scroll position.
  void Render(platform::CDrawContext& dc) override;
  void Refresh() override;
  void UpdateLayout() override;
  void LoadSettings() override {}
  void SaveSettings() override {}
  bool ExportDataToTextFile(const std::string&) override { return false; }
  bool ShowSettingsDialog() override { return false; }
  bool CanEditAndExportData() const override { return false; }
  bool CanShowLegend() const override { return false; }
  bool HasFontSizeOption() const override { return false; }
  bool CanLabelYAxis() const override { return false; }
  int GetLegendWidth() const override { return GetScrollBarWidth(); }
  int GetRightMargin() const override { return 2; }
  int GetLeftMargin() const override;
  // Vertical grid lines at the coarse divisions only.
  bool HasXMajorGridlines() const override { return true; }
  bool HasXMinorGridlines() const override { return false; }
  bool HasYMajorGridlines() const override { return false; }
  bool HasYMinorGridlines() const override { return false; }
  // The rows carry their own ticks and names.
  bool AreYTicksShown() const override { return false; }
  bool IsYAxisTitleShown() const override { return false; }
  void GetDataXRange(float& min, float& max) const override;
  void GetDataYRange(float& min, float& max) const override;
  void OnPlotLButtonDown(unsigned nFlags, platform::SDrawPoint point) override;

  aeolyx_engine_lib::CDateRange m_drRange;
  // The owner fixed m_drRange; subclasses leave it.
  bool m_bRangeFixed = false;
  std::vector<aeolyx_engine_lib::CDateRange> m_aHighlightedRanges;
  int m_iVisibleRows = 0;
  int m_iFirstVisibleRow = 0;
  bool m_bScrollBarShown = false;
  int m_iScrollPosition = 0;
  ICallbackDateRangeViewer* m_pClickListener = nullptr;  // not owned
  int m_iRowHeight = 13;
  // Pixels left empty above and below each row's contents.
  int m_iRowGap = 1;

 protected:
  // The right button goes to OnPlotRButtonDown before the context menu.
  void mousePressEvent(QMouseEvent* pEvent) override;
  // The frame is DrawPlotAreaFrame's, drawn before the divisions.
  void DrawPlotAreaBackground(platform::CDrawContext&, bool) override {}
  // The widest row name (of every row, so that scrolling keeps the left
  // edge).
  void MeasureTickLabels() override;

  // The names of the visible rows as the vertical axis labels.
  CLabeledPointArray m_aRowLabels;

 private:
  void DrawRowScaffold(platform::CDrawContext& dc);
  void DrawHighlightedRanges(platform::CDrawContext& dc);

  QScrollBar* m_pScrollBar = nullptr;  // a child of the window
  int m_nRowNameWidth = 0;
};

}  // namespace plotting
