#pragma once
// The program's time-series viewer: the three-pane panel with its legend,
// a scroll bar lined up under the panes' time axis and three zoom buttons
// below. The frame scrolls and zooms the three panes in step (scroll bar,
// arrow keys with Shift and Ctrl, the buttons, + and -, the mouse wheel),
// zooms through a ladder of spans from one second to two hundred years, and
// tells the embedding window what the user did. Windows, dialogs and
// reports embed one and fill it from a workbook, a data frame, columns or
// prepared graph data.

#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/vocabulary/time/date_range.h"
#include "plotting/triple_ts_plot_with_legend.h"

class QPushButton;
class QScrollBar;

namespace aeolyx_engine_lib {
class CDataColumn;
class CDataFrame;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace callbacks {
class ICallbackReceiver;
}

namespace plotting {

class CTripleTimeSeriesPlot : public QWidget, public CTripleTSPlotWithLegend::ICallbackTripleTSPlotWithLegend {
 public:
  static constexpr int kScrollBarID = 1050;
  static constexpr int kZoomInID = 1051;
  static constexpr int kZoomOutID = 1052;
  static constexpr int kZoomAllID = 1053;
  // The strip below the panel and the buttons in it.
  static constexpr int kStripHeight = 17;
  static constexpr int kButtonWidth = 18;
  static constexpr int kButtonHeight = 17;

  // The embedding window's interface; every operation defaults to nothing.
  class ICallbackTripleTimeSeriesPlot {
   public:
    virtual ~ICallbackTripleTimeSeriesPlot() = default;
    // After scrolling, zooming all three panes, or zooming to a marked
    // range: the lower pane's view.
    virtual void OnVisibleRangeChanged(const aeolyx_engine_lib::CDateRange&) {}
    // A pane was clicked without a drag.
    virtual void OnTimeClicked(const aeolyx_engine_lib::SDateTime&) {}
    virtual void OnMarkedRangeChanged() {}
    virtual void OnPanesCleared() {}
    virtual void OnSeriesShown(std::uint64_t) {}
    virtual void OnSeriesHiding(std::uint64_t) {}
    virtual void OnSeriesHidden(std::uint64_t) {}
  };

  // The scroll codes, as a horizontal scroll bar sends them.
  enum EScrollCode {
    SCROLL_LINE_LEFT,
    SCROLL_LINE_RIGHT,
    SCROLL_PAGE_LEFT,
    SCROLL_PAGE_RIGHT,
    SCROLL_THUMB_POSITION,
    SCROLL_THUMB_TRACK,
    SCROLL_TOP,
    SCROLL_BOTTOM,
    SCROLL_END,
  };

  explicit CTripleTimeSeriesPlot(QWidget* pParent = nullptr);
  ~CTripleTimeSeriesPlot() override;

  // ---- View ----

  // The scroll bar and the zoom buttons from the lower pane.
  void UpdateScrollBar();
  // Brings the range into view: centred when shorter than the view and not
  // inside it, else zoomed to it with a day more on each side.
  void ShowDateRange(const aeolyx_engine_lib::CDateRange& range);
  // True when all three panes changed; the owner is not told.
  bool ZoomToDateRange(const aeolyx_engine_lib::CDateRange& range);
  void CentreOnTime(const aeolyx_engine_lib::SDateTime& t);
  void ZoomToMarkedRange();
  void ZoomIn();
  void ZoomOut();
  void ZoomAll();
  void ScrollPanes(EScrollCode code, std::int64_t position);
  // A scroll action of the bar: the panes move and the owner is told.
  void OnHScroll(EScrollCode code, std::int64_t position);
  // The largest thumb position.
  std::int64_t GetScrollLimit() const { return m_nScrollMaximum - m_nScrollPage + 1; }
  std::int64_t GetScrollMaximum() const { return m_nScrollMaximum; }
  std::int64_t GetScrollPage() const { return m_nScrollPage; }
  void RecalcLayout();

  // ---- Loading ----

  // Empties the panes and tells the owner.
  void ClearPanes();
  // The columns of the workbook's active datasets, one heading per
  // dataset; with a highlighted dataset the others in grey beneath it.
  // A time step (microseconds, not 0) resamples every dataset to it.
  void ShowWorkbook(const aeolyx_engine_lib::CWorkbook& workbook, const std::int64_t* pTimeStep,
                    const MPlotTripleTSVisibilitySettings& visibility,
                    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver, const std::string& highlightedID,
                    bool useShades);
  // Colours and flag marks again, for a plot ShowWorkbook filled with the
  // same arguments.
  void UpdateWorkbookFlags(const aeolyx_engine_lib::CWorkbook& workbook, const std::int64_t* pTimeStep,
                           const std::weak_ptr<callbacks::ICallbackReceiver>& receiver,
                           const std::string& highlightedID, bool useShades);
  void ShowDataFrame(const aeolyx_engine_lib::CDataFrame& frame, const MPlotTripleTSVisibilitySettings& visibility,
                     const std::weak_ptr<callbacks::ICallbackReceiver>& receiver, bool addHeading);
  // Nothing for an empty list.
  void ShowColumns(const std::vector<const aeolyx_engine_lib::CDataColumn*>& columns,
                   const MPlotTripleTSVisibilitySettings& visibility, bool addCategories);
  struct SNamedColumn {
    const aeolyx_engine_lib::CDataColumn* m_pColumn = nullptr;
    std::string m_sName;
    platform::ColorRef m_crColor = 0;
  };
  void ShowNamedColumns(const std::vector<SNamedColumn>& columns, const MPlotTripleTSVisibilitySettings& visibility);
  // Every channel shown marked as a record drawn as measured, standing
  // whatever a filter lets through. Only the window that draws a stored
  // record says so: a synthesis, percentiles or a reconstruction drawn
  // here are made of the selection and stay unmarked.
  void MarkChannelsAsMeasured();
  // Records prepared by the caller; the panes are not emptied first.
  void ShowGraphData(ui::CGraphDataObject& graph);
  void SetSeriesMarkup(std::uint64_t channel, const ui::CDataColumnMarkup& markup);
  void BringSeriesToFront(const std::vector<std::uint64_t>& channels);

  CTripleTSPlotWithLegend& GetPanel() { return m_panel; }
  MPlotTimeSeriesWithCommonData& GetLowerPane() { return m_panel.GetPane(CTripleTSPlotWithLegend::PANE_LOWER); }
  QScrollBar* GetScrollBar() const { return m_pScrollBar; }
  QPushButton* GetZoomInButton() const { return m_pZoomIn; }
  QPushButton* GetZoomOutButton() const { return m_pZoomOut; }
  QPushButton* GetZoomAllButton() const { return m_pZoomAll; }
  // The zoom ladder in ticks, ascending.
  static const std::vector<std::int64_t>& GetZoomSpans();

  ICallbackTripleTimeSeriesPlot* m_pOwner = nullptr;  // not owned

  // ---- The panel's interface ----

  void OnPaneSettingsChanged() override {}
  void OnTimeClicked(const aeolyx_engine_lib::SDateTime& stepStart) override;
  void OnMarkedRangeChanged() override;
  void OnZoomToMarkedRange() override;
  void OnSeriesShown(std::uint64_t channel) override;
  void OnSeriesHiding(std::uint64_t channel) override;
  void OnSeriesHidden(std::uint64_t channel) override;
  void OnPanesCleared() override;

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void wheelEvent(QWheelEvent* pEvent) override;

 private:
  // The panel's zoom to the span, then the scroll bar and a repaint; the
  // owner hears of it when all three panes changed.
  void ZoomToSpan(std::int64_t spanTicks);
  // Every pane starts at the lower pane's data end less its view.
  void ShowDataEnd();
  void SetPanesToPosition(std::int64_t position);
  void TellVisibleRange();
  // What every Show operation ends with: the records in, the kept pane
  // settings back, the refresh and the visibility settings.
  // ShowColumns and ShowNamedColumns: one heading per run of columns of one
  // frame.
  void LoadColumnList(const std::vector<SNamedColumn>& columns, const MPlotTripleTSVisibilitySettings& visibility,
                      bool addCategories);
  void FinishLoading(ui::CGraphDataObject& graph, const CSettingsGroupTripleTimeSeriesPlot& kept,
                     const MPlotTripleTSVisibilitySettings& visibility);

  CTripleTSPlotWithLegend m_panel;
  QScrollBar* m_pScrollBar = nullptr;
  QPushButton* m_pZoomIn = nullptr;
  QPushButton* m_pZoomOut = nullptr;
  QPushButton* m_pZoomAll = nullptr;
  std::int64_t m_nScrollMaximum = 1;
  std::int64_t m_nScrollPage = 0;
  // Wheel movement not yet making a whole notch, toward or away from the
  // user.
  int m_nWheelRemainder = 0;
};

}  // namespace plotting
