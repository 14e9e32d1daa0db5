#pragma once
// For tests of the plotting library: the smallest concrete plots over the
// base classes, a dialog stand-in that answers the settings and Export Image
// dialogs from a script, and pixel helpers.

#include <QEvent>
#include <QImage>
#include <QObject>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw_context.h"
#include "platform/recording_draw_context.h"
#include "plotting/plot.h"
#include "plotting/plot_cartesian.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_dialogs.h"
#include "plotting/plot_polar.h"

namespace plotting::testing {

// The colours of the tests' series: apart from each other and from the
// plots' own black, white and greys.
inline constexpr platform::ColorRef kRed = platform::MakeColorRef(220, 0, 0);
inline constexpr platform::ColorRef kBlue = platform::MakeColorRef(0, 0, 220);
inline constexpr platform::ColorRef kGreen = platform::MakeColorRef(0, 160, 0);

// Counts the paint events of the window it watches (installed as its
// event filter).
class CPaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* pEvent) override {
    m_nPaints += pEvent->type() == QEvent::Paint ? 1 : 0;
    return false;
  }
  int m_nPaints = 0;
};

inline platform::ColorRef PixelAt(const QImage& image, int x, int y) {
  const QRgb c = image.pixel(x, y);
  return platform::MakeColorRef(qRed(c), qGreen(c), qBlue(c));
}

// The texts a drawing wrote, in order.
inline std::vector<std::string> TextsOf(const platform::CRecordingDC& dc) {
  std::vector<std::string> texts;
  for (const platform::SDrawRecord& record : dc.GetTexts()) {
    texts.push_back(record.text);
  }
  return texts;
}

inline const platform::SDrawRecord* FindText(const platform::CRecordingDC& dc, const std::string& text) {
  for (const platform::SDrawRecord& record : dc.GetRecords()) {
    if (record.eKind == platform::SDrawRecord::EKind::Text && record.text == text) {
      return &record;
    }
  }
  return nullptr;
}

// The whole text of a file; empty when it cannot be read.
inline std::string ReadTextFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The records of the kind drawn in the colour (their pen's or brush's).
inline std::vector<platform::SDrawRecord> RecordsInColor(const platform::CRecordingDC& dc,
                                                         platform::SDrawRecord::EKind eKind,
                                                         platform::ColorRef color) {
  std::vector<platform::SDrawRecord> found;
  for (const platform::SDrawRecord& r : dc.GetRecords()) {
    if (r.eKind == eKind && (r.state.pen.color == color || r.state.brush.color == color)) {
      found.push_back(r);
    }
  }
  return found;
}

// The pixels a region fill or a polygon covers.
inline platform::CDrawRegion FilledPixels(const platform::SDrawRecord& r) {
  return r.eKind == platform::SDrawRecord::EKind::Polygon
             ? platform::CDrawRegion::Polygon(r.points, r.state.ePolyFillMode)
             : platform::CDrawRegion::FromRects(r.regionRects);
}

// The region fills and polygons with a solid brush, in drawing order.
inline std::vector<platform::SDrawRecord> SolidFills(const platform::CRecordingDC& dc) {
  std::vector<platform::SDrawRecord> fills;
  for (const platform::SDrawRecord& r : dc.GetRecords()) {
    if ((r.eKind == platform::SDrawRecord::EKind::FillRegion || r.eKind == platform::SDrawRecord::EKind::Polygon) &&
        r.state.brush.eKind == platform::EBrushKind::Solid) {
      fills.push_back(r);
    }
  }
  return fills;
}

// A plot window that draws only its legend and counts what the base asks.
class CTestPlot : public MPlot {
 public:
  std::string GetTitle() const override { return m_strTitle; }
  void Draw(platform::CDrawContext& dc) override { DrawLegendIfShown(dc); }
  void UpdateLayout() override { RecalcLayout(); }
  void LoadSettings() override { ++m_nLoads; }
  void SaveSettings() override { ++m_nSaves; }
  bool ExportDataToTextFile(const std::string& path) override {
    m_strExportedTo = path;
    return m_bExportSucceeds;
  }
  bool ShowSettingsDialog() override { return EditSettingsInDialog(); }
  void OnSettingsChanged() override {
    ++m_nSettingsChanges;
    MPlot::OnSettingsChanged();
  }
  bool CanEditAndExportData() const override { return m_bCanEdit; }
  bool CanMergeWithPrevious() const override { return m_bCanMerge; }
  int GetLeftMargin() const override { return m_nLeftMargin; }
  int GetRightMargin() const override { return m_nRightMargin; }
  void GetLegendEntries(std::vector<CLegendEntry>& entries, std::vector<int>& listed) const override {
    entries = m_entries;
    listed.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      listed.push_back(static_cast<int>(i));
    }
  }

  void AddEntry(const std::string& label, platform::ColorRef color, int symbol = CLegendEntry::SYMBOL_LINE) {
    CLegendEntry entry;
    entry.m_strLabel = label;
    entry.m_crColor = color;
    entry.m_nSymbol = symbol;
    entry.m_bShown = true;
    m_entries.push_back(entry);
  }

  std::string m_strTitle;
  std::vector<CLegendEntry> m_entries;
  int m_nLeftMargin = 0;
  int m_nRightMargin = 0;
  bool m_bCanEdit = true;
  bool m_bCanMerge = false;
  bool m_bExportSucceeds = true;
  std::string m_strExportedTo;
  int m_nLoads = 0;
  int m_nSaves = 0;
  int m_nSettingsChanges = 0;
};

// One series of the test plot: its display texts and its values over the
// indices 0, 1, 2, ... of the x axis.
struct STestSeries {
  std::string label;
  std::string units;
  platform::ColorRef color = 0;
  std::vector<float> values;
};

// A Cartesian plot of line series, enough to lay out, draw and export.
class CTestCartesian : public MPlotCartesian {
 public:
  std::size_t AddTestSeries(const STestSeries& series, bool shown = true,
                            aeolyx_engine_lib::TriKey key = aeolyx_engine_lib::TriKey()) {
    m_testSeries.push_back(series);
    SCartesianSeries& record = m_series.emplace_back();
    record.nPoints = static_cast<std::int64_t>(series.values.size());
    record.key = std::move(key);
    float lo = 0.0f;
    float hi = 1.0f;
    record.bHasValues = GetValueRange(series.values, lo, hi);
    record.fDataMin = record.fViewMin = lo;
    record.fDataMax = record.fViewMax = hi;
    SetSeriesVisible(m_series.size() - 1, shown);
    return m_series.size() - 1;
  }

  std::string GetSeriesLabel(std::size_t i) const override {
    return i < m_testSeries.size() ? m_testSeries[i].label : std::string();
  }
  std::string GetSeriesUnits(std::size_t i) const override {
    return i < m_testSeries.size() ? m_testSeries[i].units : std::string();
  }
  platform::ColorRef GetSeriesColor(std::size_t i) const override {
    return i < m_testSeries.size() ? m_testSeries[i].color : 0;
  }
  void SetSeriesUserColor(std::size_t i, platform::ColorRef color) override {
    if (i < m_testSeries.size()) {
      m_testSeries[i].color = color;
    }
  }
  void SetSeriesAutoColor(std::size_t i, platform::ColorRef color, bool) override { SetSeriesUserColor(i, color); }
  std::size_t GetSeriesCount() const override { return m_testSeries.size(); }
  void RemoveAllSeries() override {
    MPlotCartesian::RemoveAllSeries();
    m_testSeries.clear();
  }
  void GetDataXRange(float& min, float& max) const override {
    min = 0.0f;
    max = 1.0f;
    for (const STestSeries& s : m_testSeries) {
      max = std::max(max, static_cast<float>(s.values.size()) - 1.0f);
    }
  }
  void DrawSeries(platform::CDrawContext& dc) override {
    for (std::size_t i : m_shownOrder) {
      const STestSeries& s = m_testSeries[i];
      std::vector<platform::SDrawPoint> points;
      for (std::size_t k = 0; k < s.values.size(); ++k) {
        points.push_back(DataToPixelXY(static_cast<float>(k), s.values[k], m_series[i].bOnLeftAxis));
      }
      dc.SelectPen({platform::EPenStyle::Solid, 1, s.color});
      dc.Polyline(points);
    }
    DrawPlotNote(dc);
  }
  bool ExportDataToTextFile(const std::string&) override { return false; }
  bool ShowSettingsDialog() override { return EditSettingsInDialog(); }

  // For tests of the drawing layers.
  void SetBoxLines(std::vector<std::string> lines, platform::SPixelRect box) {
    m_boxLines = std::move(lines);
    m_rcBox = box;
  }
  void LinkMarginsWith(CTestCartesian& other) { LinkMargins(*this, other); }

  std::vector<STestSeries> m_testSeries;
};

// A curvilinear plot whose series records and label rows the tests reach.
class CTestCurvilinear : public MPlotCurvilinear {
 public:
  SCartesianSeries& SeriesRecord(std::size_t i) { return m_series[i]; }
  // Numbers the points of series i by time step on a grid.
  void SetTimeSteps(std::size_t i, std::vector<std::int64_t> steps, const aeolyx_engine_lib::CTimeContext& grid) {
    m_series[i].pTimeSteps = std::make_unique<std::vector<std::int64_t>>(std::move(steps));
    m_series[i].timeContext = grid;
  }
};

// Counts the layouts, each of which places the plot area and legends anew.
class CLayoutCountingCurvilinear : public MPlotCurvilinear {
 public:
  void RecalcLayout() override {
    ++m_nLayouts;
    MPlotCurvilinear::RecalcLayout();
  }
  int m_nLayouts = 0;
};

// A polar plot over a fixed data range that draws the grid of its sector
// count and the radial labels.
class CTestPolar : public MPlotPolar {
 public:
  float GetRadialMinimum() const override { return m_fDataMin; }
  float GetRadialMaximum() const override { return m_fDataMax; }
  void DrawPolarData(platform::CDrawContext& dc) override {
    DrawPolarGrid(dc, m_nSectors);
    DrawRadialLabels(dc);
  }
  bool ExportDataToTextFile(const std::string&) override { return false; }
  bool ShowSettingsDialog() override { return EditSettingsInDialog(); }
  // The range and ticks as given, not rounded.
  void SetRange(float lo, float hi) {
    m_fDataMin = lo;
    m_fDataMax = hi;
    m_bUseAxisRange = false;
    RecomputeRadialRange();
  }
  using MPlotPolar::m_bUseAxisRange;

  float m_fDataMin = 0.0f;
  float m_fDataMax = 10.0f;
  int m_nSectors = 16;
};

// The dialogs answered by the test: the settings dialog runs the edit and
// answers its result; the Export Image dialog records what it was given.
class CScriptedPlotDialogs : public IPlotDialogs {
 public:
  CScriptedPlotDialogs() { SetPlotDialogs(this); }
  CScriptedPlotDialogs(const CScriptedPlotDialogs&) = delete;
  CScriptedPlotDialogs& operator=(const CScriptedPlotDialogs&) = delete;
  ~CScriptedPlotDialogs() override { SetPlotDialogs(nullptr); }

  bool RunSettingsDialog(MPlot&, SPlotSettingsCopies& copies) override {
    ++m_nSettingsDialogs;
    if (m_edit) {
      m_edit(copies);
    }
    return m_bConfirm;
  }
  void RunExportImageDialog(MPlot&, MPlotExportSettings& settings, const std::string& placementName) override {
    m_exportSettings.push_back(settings);
    m_strPlacementName = placementName;
  }

  std::function<void(SPlotSettingsCopies&)> m_edit;
  bool m_bConfirm = true;
  int m_nSettingsDialogs = 0;
  std::vector<MPlotExportSettings> m_exportSettings;
  std::string m_strPlacementName;
};

}  // namespace plotting::testing
