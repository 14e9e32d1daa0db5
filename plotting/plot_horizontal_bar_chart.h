#pragma once
// Named values as horizontal bars, one per row, the names at the left and
// the value axis at the bottom. When the rows do not fit, a scroll bar at
// the right scrolls a window of consecutive rows; an image always shows
// every row. A click on a row tells a listener the bar and the value under
// the pointer.

#include <cstddef>
#include <string>
#include <vector>

#include "plotting/plot_rectangular.h"

class QScrollBar;

namespace plotting {

// Told which bar was clicked and the value under the pointer.
class IHorizontalBarClickListener {
 public:
  virtual ~IHorizontalBarClickListener() = default;
  virtual void OnBarClicked(int bar, float value) = 0;
};

class MPlotHorizontalBarChart : public MPlotRectangular {
 public:
  class MPlotHorizontalBarChartObject {
   public:
    virtual ~MPlotHorizontalBarChartObject() = default;
    std::string strLabel;
    platform::ColorRef crColor = 0;
    float fValue = 0.0f;
  };

  // What the scroll bar asks for, as its arrows, its track and its thumb
  // do.
  enum class EScroll { LineUp, LineDown, PageUp, PageDown, ThumbTrack, ThumbPosition };

  explicit MPlotHorizontalBarChart(QWidget* pParent = nullptr);
  ~MPlotHorizontalBarChart() override;

  void AddBar(const std::string& label, platform::ColorRef color, float value);
  void RemoveAllBars() { m_bars.clear(); }
  // Shows the scroll bar right of the plot with the rows' range when the
  // rows do not fit; hides it otherwise.
  void PlaceScrollBar();
  // Moves the window of rows; `position` is the thumb's for the thumb
  // codes.
  void OnVerticalScroll(EScroll code, std::size_t position);
  // Not owned; null: nobody is told.
  void SetClickListener(IHorizontalBarClickListener* pListener) { m_pClickListener = pListener; }

  // ---- The plot window ----

  void Draw(platform::CDrawContext& dc) override;
  void Refresh() override;
  bool CanLabelXAxis() const override { return false; }
  bool CanLabelYAxis() const override { return false; }
  bool CanShowTitle() const override { return false; }
  bool CanShowLegend() const override { return false; }
  // The scroll bar's column.
  int GetLegendWidth() const override { return m_bNeedsScrollBar ? kScrollBarWidth : 0; }
  void UpdateLayout() override;
  // The plot area holds exactly the rows shown, at least one.
  void RecalcLayout() override;
  // Without a record the plot's width and the height that shows every row.
  platform::SDrawSize GetOutputSize(const MPlotExportSettings* pSettings) const override;
  void LoadSettings() override {}
  void SaveSettings() override {}
  bool ExportDataToTextFile(const std::string&) override { return false; }
  bool CanEditAndExportData() const override { return false; }
  bool ShowSettingsDialog() override { return true; }
  void OnPlotLButtonDown(unsigned nFlags, platform::SDrawPoint point) override;
  bool HasXMajorGridlines() const override { return true; }
  bool HasXMinorGridlines() const override { return false; }
  bool HasYMajorGridlines() const override { return false; }
  bool HasYMinorGridlines() const override { return false; }
  bool AreXTicksShown() const override { return true; }
  bool AreYTicksShown() const override { return true; }
  // Only the value labels; the bar names are drawn with the rows.
  void DrawTickLabels(platform::CDrawContext& dc) override;
  // From the smaller of 0 and the smallest value to the largest, made
  // nice; 0 to 100 without bars.
  void CalcXRangeAndTicks() override;
  // The visible bars' names, measured for the left margin.
  void CalcYRangeAndTicks() override;
  void GetDataXRange(float&, float&) const override {}
  void GetDataYRange(float&, float&) const override {}

  // ---- Introduced here ----

  virtual void DrawBars(platform::CDrawContext& dc);
  virtual std::size_t GetBarCount() const { return m_bars.size(); }
  virtual std::string GetBarLabel(std::size_t i) const { return m_bars[i].strLabel; }
  // The plot area's frame: its outline on a transparent exported image,
  // else a white rectangle.
  virtual void DrawPlotAreaFrame(platform::CDrawContext& dc);
  virtual void DrawPlotAreaOutline(platform::CDrawContext& dc);

  float m_fBaseValue = 0.0f;
  int m_nRowHeight = 13;
  int m_nRowInset = 1;

  const std::vector<MPlotHorizontalBarChartObject>& GetBars() const { return m_bars; }
  std::size_t GetFirstBar() const { return m_nFirstBar; }
  std::size_t GetVisibleBars() const { return m_nVisibleBars; }
  bool NeedsScrollBar() const { return m_bNeedsScrollBar; }
  const QScrollBar& GetScrollBar() const { return *m_pScrollBar; }
  // The pixel rows of the bar in visible row k: top, and end (exclusive
  // for clicks, the last row drawn).
  int GetBarTop(std::size_t k) const;
  int GetBarEnd(std::size_t k) const;

  static constexpr int kScrollBarWidth = 17;

 protected:
  void DrawBarLabels(platform::CDrawContext& dc);
  // Moves the window of rows to the position, kept to the last page.
  void ScrollTo(std::size_t position);

  std::vector<MPlotHorizontalBarChartObject> m_bars;
  QScrollBar* m_pScrollBar = nullptr;
  std::size_t m_nVisibleBars = 0;
  std::size_t m_nFirstBar = 0;
  bool m_bNeedsScrollBar = false;
  std::size_t m_nScrollTarget = 0;
  IHorizontalBarClickListener* m_pClickListener = nullptr;
};

}  // namespace plotting
