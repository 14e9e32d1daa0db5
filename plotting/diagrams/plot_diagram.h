#pragma once
// The diagram windows: plot windows without axes or series that draw one
// fixed picture in client coordinates, beside the settings whose geometry
// they show (booms and their sectors, a rotor and its measurement heights,
// shaded sectors). Their owners write the public members and invalidate
// the window; every drawing lays the picture out afresh, so they copy and
// export like every plot. Angles are compass degrees, clockwise from north.

#include <string>

#include "platform/draw_context.h"
#include "plotting/plot.h"

namespace plotting {

// A diagram whose smaller side (of the window, or of its panel) reaches
// this size is large: wider margins and the compass's direction labels.
inline constexpr int kDiagramLargeFrom = 121;

class MPlotDiagram : public MPlot {
 public:
  explicit MPlotDiagram(QWidget* pParent = nullptr);
  ~MPlotDiagram() override;

  // The layout, the frame, then the picture.
  void Draw(platform::CDrawContext& dc) final;
  void Refresh() override { RecalcLayout(); }
  void UpdateLayout() override { RecalcLayout(); }
  void LoadSettings() override {}
  void SaveSettings() override {}
  bool ExportDataToTextFile(const std::string&) override { return false; }
  bool ShowSettingsDialog() override { return false; }

  virtual void DrawDiagram(platform::CDrawContext& dc) = 0;
  // Nothing unless a diagram frames its picture.
  virtual void DrawFrame(platform::CDrawContext& /*dc*/) {}
};

// The point at the compass angle and radius from the centre, the offsets
// truncated towards zero.
platform::SDrawPoint CompassPoint(int cx, int cy, float radius, float degrees);

// Puts back the context's pen, brush, font, colours, background mode and
// alignment when it goes, so that a diagram leaves the context as it found
// it.
class CDrawStateKeeper {
 public:
  explicit CDrawStateKeeper(platform::CDrawContext& dc);
  CDrawStateKeeper(const CDrawStateKeeper&) = delete;
  CDrawStateKeeper& operator=(const CDrawStateKeeper&) = delete;
  ~CDrawStateKeeper();

 private:
  platform::CDrawContext& m_dc;
  platform::SPen m_pen;
  platform::SBrush m_brush;
  platform::SFont m_font;
  platform::ColorRef m_crText;
  platform::ColorRef m_crBackground;
  platform::EBackgroundMode m_eBkMode;
  unsigned m_nTextAlign;
};

}  // namespace plotting
