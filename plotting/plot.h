#pragma once
// The window at the root of every graph of the program. A plot works as a
// child window, painting itself and laying itself out again when resized,
// or without a window, for reports and image export: its owner sets its
// size and renders it into any drawing context. It owns what all plots
// share: the size, the appearance settings, the colour schemes, the layout
// of title band, plot area and legend (in one of six placements), the
// legend itself, double-buffered painting, the context menu with its copy
// and export commands, and the profile section ("PlotSettings\" and the
// plot's settings name) in which the plot keeps its user options.
//
// Coordinates are device pixels with the origin at the top left. Every
// operation runs on the user-interface thread.

#include <QWidget>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw_context.h"
#include "plotting/color_schemes.h"
#include "plotting/export_settings.h"
#include "plotting/plot_settings.h"
#include "plotting/settings_copies.h"

class QImage;
class QMenu;

namespace plotting {

// The commands of a plot window and its context menu.
enum EPlotCommand : int {
  ID_MPLOT_COPY_BITMAP = 32839,
  ID_MPLOT_COPY_METAFILE = 32840,
  ID_MPLOT_EXPORT_EMF = 32841,
  ID_MPLOT_EXPORT_PNG = 32842,
  ID_MPLOT_EXPORT_DATA = 32843,
  ID_MPLOT_EXPORT_IMAGE = 32844,
  ID_MPLOT_MERGE_WITH_PREVIOUS = 32845,
  ID_MPLOT_PROPERTIES = 32890,
};

// The mouse state handed to the mouse handlers, as the window messages
// carry it.
enum EMouseFlag : unsigned {
  MOUSE_LBUTTON = 0x1,
  MOUSE_RBUTTON = 0x2,
  MOUSE_SHIFT = 0x4,
  MOUSE_CONTROL = 0x8,
  MOUSE_MBUTTON = 0x10,
};

// The context menu's resource: "Popup".
inline constexpr int IDR_MPLOT_POPUP = 107;

// The fonts of a drawing pass: the program's face at a character height in
// pixels, bold or not, turned counter-clockwise in tenths of a degree.
platform::SFont PlotFont(int size, bool bold, int escapement = 0);

class MPlot : public QWidget {
 public:
  // One entry per series; what the legend and the legend window show.
  class CLegendEntry {
   public:
    virtual ~CLegendEntry() = default;

    enum ESymbol : int { SYMBOL_LINE = 0, SYMBOL_PIN = 1 };

    std::string m_strLabel;
    platform::ColorRef m_crColor = 0;
    // SYMBOL_LINE, SYMBOL_PIN; any other value draws no symbol.
    int m_nSymbol = SYMBOL_LINE;
    // The series is visible and listed.
    bool m_bShown = false;
  };

  explicit MPlot(QWidget* pParent = nullptr);
  ~MPlot() override;

  // ---- Virtual operations, in the order they were introduced ----

  virtual std::string GetTitle() const;
  // Extra distance from the plot area's top to a legend in placements 0, 2
  // and 3.
  virtual int GetRightLegendTopOffset() const;
  virtual int GetTopLeftLegendTopOffset() const;
  virtual int GetTopRightLegendTopOffset() const;
  // At least 10 x 10; lays the plot out. True.
  virtual bool SetPlotSize(int cx, int cy);
  // The window's client size; without a window 100 x 100 when the plot has
  // no usable size yet.
  virtual void UpdatePlotSize();
  // The profile section "PlotSettings\" + name; loads the saved options.
  virtual void SetSettingsName(const std::string& name);
  // Null settings: the window's own size and appearance.
  virtual void CopyBitmapToClipboard(const MPlotExportSettings* pSettings);
  virtual void CopyMetafileToClipboard(const MPlotExportSettings* pSettings);
  // Ask for a file and write it; false when the user cancelled or the file
  // could not be written (the user is told which file).
  virtual bool ExportPng(const MPlotExportSettings* pSettings);
  virtual bool ExportEmf(const MPlotExportSettings* pSettings);
  // Draw, leaving the stock black pen and the hollow brush selected.
  virtual void DrawForOutput(platform::CDrawContext& dc);
  // Renders at the record's size with its appearance, then restores the
  // plot's own.
  virtual void RenderWithSettings(platform::CDrawContext& dc, const MPlotExportSettings& settings);
  // Draws as output (for images, copies and reports) and restores the
  // window's layout afterwards.
  virtual void Render(platform::CDrawContext& dc);
  virtual void Draw(platform::CDrawContext& dc) = 0;
  virtual void DrawLegendIfShown(platform::CDrawContext& dc);
  virtual void DrawLegendAt(int x, int y, platform::CDrawContext& dc);
  virtual void DrawLegend(platform::CDrawContext& dc);
  // Recomputes ranges, scales and layout after the data changed.
  virtual void Refresh();
  // Which options of the Export Image dialog apply.
  virtual bool CanLabelXAxis() const;
  virtual bool CanLabelYAxis() const;
  virtual bool CanLabelRadialAxis() const;
  virtual bool CanLabelAngularAxis() const;
  virtual bool HasLineWidthOption() const;
  virtual bool HasFontSizeOption() const;
  virtual bool CanShowTitle() const;
  virtual bool CanShowLegend() const;
  virtual int GetTopMargin() const;
  virtual int GetBottomMargin() const;
  virtual int GetLeftMargin() const;
  virtual int GetRightMargin() const;
  // Room right of the region for a legend in placement 0.
  virtual int GetLegendWidth() const;
  // Room below the region for a legend in placement 1.
  virtual int GetBelowLegendHeight() const;
  // A title, not hidden, in a plot of at least 71 x 51.
  virtual bool IsTitleShown() const;
  virtual void CustomizeContextMenu(QMenu& popup);
  // The plot area, one pixel wider and higher, in white.
  virtual void FillPlotArea(platform::CDrawContext& dc);
  // Recomputes what depends on the size, then RecalcLayout.
  virtual void UpdateLayout() = 0;
  // Places the region, the plot area and the legend.
  virtual void RecalcLayout();
  virtual platform::SDrawSize GetOutputSize(const MPlotExportSettings* pSettings) const;
  virtual void LoadSettings() = 0;
  virtual void SaveSettings() = 0;
  virtual void MergeWithPrevious();
  // The plot's data as a tab-separated text file; false when it could not
  // be written or the plot kind has no text export.
  virtual bool ExportDataToTextFile(const std::string& path) = 0;
  virtual bool CanEditAndExportData() const;
  // Whether the menu offers Export Data: where the plot can be edited and
  // exported, unless a plot of no settings dialog exports all the same.
  virtual bool CanExportData() const { return CanEditAndExportData(); }
  virtual bool CanMergeWithPrevious() const;
  // The plot's settings dialog; true when the user accepted changes.
  virtual bool ShowSettingsDialog() = 0;
  // One entry per series and the indices of those the legend draws, in
  // drawing order.
  virtual void GetLegendEntries(std::vector<CLegendEntry>& entries, std::vector<int>& listed) const;
  virtual void OnSettingsChanged();
  virtual void OnPlotMouseMove(unsigned nFlags, platform::SDrawPoint point);
  virtual void OnPlotLButtonDown(unsigned nFlags, platform::SDrawPoint point);
  virtual void OnPlotRButtonDown(unsigned nFlags, platform::SDrawPoint point);
  virtual void OnPlotLButtonUp(unsigned nFlags, platform::SDrawPoint point);
  // What the Properties dialog edits: copies of the settings parts, and
  // how the edited copies come back.
  virtual void GetSettingsCopies(SPlotSettingsCopies& copies) const;
  virtual void ApplySettingsCopies(const SPlotSettingsCopies& copies);

  // ---- Styles ----

  // The analysis graphs' look: font sizes 12, 11, 10, 12, 11 (graph title,
  // axis titles, axis numbers, legend title, legend text) and tick marks
  // of 1 and 3 pixels.
  void SetAnalysisStyle();
  // The plotting library's own look: font sizes 13, 11, 10, 13, 11 and
  // tick marks of 2 and 4 pixels.
  void SetLibraryStyle();
  int GetMinorTickLength() const { return m_nMinorTickLength; }
  int GetMajorTickLength() const { return m_nMajorTickLength; }

  // ---- Legend ----

  bool IsLegendShown() const;
  // The pixel widths of the listed entries' labels in the legend font.
  std::vector<int> GetLegendTextWidths() const;
  platform::SDrawSize GetLegendSize() const;

  // ---- Colour schemes ----

  // The colour of a class in the settings' scheme (see color_schemes.h).
  platform::ColorRef GetSchemeColor(int classIndex, int half) const;
  void GetColorSchemeNames(std::vector<std::string>& names) const;

  // ---- Drawing helpers ----

  // The text shortened from its end until it is narrower than maxWidth
  // (or empty).
  static std::string FitTextToWidth(platform::CDrawContext& dc, const std::string& text, int maxWidth);
  // Major and minor tick values of a range. Steps that would give more
  // than kMostTicks values, or a minor step of 0 or less, give no ticks.
  static void ComputeTickValues(float min, float max, std::vector<float>& majors, std::vector<float>& minors,
                                bool logarithmic, bool fixedSteps, float majorStep, float minorStep);
  static constexpr int kMostTicks = 5000;
  // Diamond (0, 4), circle (1, 5), square (2, 6), triangle (3, 7) or
  // cross (above 7) of half-size `size` in the selected pen and brush.
  static void DrawMarker(platform::CDrawContext& dc, const platform::SDrawPoint& p, int type, int size);
  // The smallest and largest value that is not missing (NaNs passed over);
  // false with 0 and 1 when there is none.
  static bool GetValueRange(const std::vector<float>& values, float& min, float& max);
  static bool GetValueRange(const float* first, const float* last, float& min, float& max);
  // The smallest and largest of a run in which every value is valid; false
  // (the bounds then meaning nothing) when one is missing or not a number,
  // or the run is empty.
  static bool GetRangeIfAllValid(const float* first, const float* last, float& min, float& max);
  // "Please wait..." (or the text) over the window until it paints again.
  void ShowBusyMessage(std::string& text);
  // Why the plot has nothing to draw, shown in its place instead of empty
  // axes; an empty text draws the plot again.
  void SetNothingToShowReason(const std::string& reason);
  const std::string& GetNothingToShowReason() const { return m_strNothingToShow; }
  // Draws the busy message as the window shows it.
  void DrawBusyMessage(platform::CDrawContext& dc, std::string& text);

  // ---- Images and data ----

  // Renders into an enhanced metafile: a file at the path, or, without a
  // path, the clipboard (with its SVG form). False when the file could not
  // be written or the clipboard not opened.
  bool WriteMetafile(const std::string* pPath, const MPlotExportSettings* pSettings);
  // Renders into a PNG file, written complete or not at all.
  bool WritePng(const std::string& path, const MPlotExportSettings* pSettings);
  // The command's record for the Export Image dialog: the plot's size and
  // appearance, both axes labelled, the rest off, line-width factor 0.
  MPlotExportSettings MakeExportImageSettings() const;
  // Writes a text file anew through `write`; false when the file cannot
  // be opened, when `write` answers false, or when a write failed (a full
  // disk is reported, not taken for success).
  static bool WriteTextFile(const std::string& path, const std::function<bool(std::ostream&)>& write);
  // The Export Data command's proposed file name: the title and ".txt",
  // made a valid file name.
  std::string GetExportDataFileName() const;

  // ---- Commands ----

  // Carries out a command of the window (EPlotCommand).
  void OnCommand(int nCommand);
  // The context menu as it opens: the popup's entries less those the plot
  // does not offer; Properties and Export Image wait for their dialogs.
  std::unique_ptr<QMenu> CreateContextMenu();

  // ---- Layout on demand ----

  // A plot may leave its layout pending after a change (see
  // SetLayoutPending); this makes it now. Painting, rendering, the mouse
  // and every geometry question ask for it first, so many changes in a row
  // cost one layout.
  void LayOutIfPending() const {
    if (m_bLayoutPending) {
      MakePendingLayout();
    }
  }
  bool IsLayoutPending() const { return m_bLayoutPending; }

  // ---- State ----

  int GetPlotWidth() const { return m_nWidth; }
  int GetPlotHeight() const { return m_nHeight; }
  const platform::SPixelRect& GetFullRect() const { return m_rcFull; }
  const platform::SPixelRect& GetRegionRect() const {
    LayOutIfPending();
    return m_rcRegion;
  }
  const platform::SPixelRect& GetPlotRect() const {
    LayOutIfPending();
    return m_rcPlot;
  }
  const platform::SPixelRect& GetLegendRect() const {
    LayOutIfPending();
    return m_rcLegend;
  }
  MPlotSettings& GetSettings() { return m_settings; }
  const MPlotSettings& GetSettings() const { return m_settings; }
  const std::string& GetSettingsSection() const { return m_strSettingsSection; }
  bool HasSettingsName() const { return m_bHasSettingsName; }
  bool IsRenderingForOutput() const { return m_bRenderingForOutput; }
  // A plot that draws others (the aggregated plot) renders them with it.
  void SetRenderingForOutput(bool bRendering) { m_bRenderingForOutput = bRendering; }
  void SetDoubleBuffered(bool bDoubleBuffered) { m_bDoubleBuffered = bDoubleBuffered; }
  bool IsDoubleBuffered() const { return m_bDoubleBuffered; }
  // The room between the window's edges and the plot region, and between
  // the title and what follows it; a sub-plot of a row keeps them small.
  void SetRegionInsets(int left, int right, int top, int bottom, int titleGap) {
    m_nRegionLeftInset = left;
    m_nRegionRightInset = right;
    m_nRegionTopInset = top;
    m_nRegionBottomInset = bottom;
    m_nTitleGap = titleGap;
  }
  void SetTitleHidden(bool bHidden) { m_bTitleHidden = bHidden; }
  // 0 never, 1 only while rendering for output, 2 always.
  void SetWatermark(int nMode, const QImage& bitmap);
  void SetCopyHintShown(bool bShown) { m_bCopyHintShown = bShown; }
  bool IsCopyHintShown() const { return m_bCopyHintShown; }
  // 0: no context menu.
  void SetContextMenuResource(int nResource) { m_nContextMenuResource = nResource; }
  // True while the plot lives in a window of the screen.
  bool HasWindow() const;
  // The buffer of double-buffered painting as last painted; null before the
  // window has a size or without double buffering.
  const QImage* GetOffScreenImage() const { return m_pOffScreen.get(); }

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;
  void showEvent(QShowEvent* pEvent) override;
  void contextMenuEvent(QContextMenuEvent* pEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;

  // The Properties action: the dialog, and on OK the new settings applied,
  // saved and shown.
  void OnProperties();
  // Hands copies of the settings parts to the installed settings dialog
  // and applies them (and refreshes) when the user confirms; false without
  // a dialog.
  bool EditSettingsInDialog();
  // The legend rectangle for its placement: outside right of the region
  // (nRightTop below the plot area's top), centred below it, or in a
  // corner of rcInside (the two top corners nTopLeftTop and nTopRightTop
  // lower).
  void PlaceLegend(const platform::SPixelRect& rcInside, int nRightTop, int nTopLeftTop, int nTopRightTop);
  // The legend's height and gap when it is shown below the region, else 0.
  int GetLegendBandBelow() const;
  // Whether the watermark is drawn now (its mode and the output state).
  bool IsWatermarkDrawn() const;
  const QImage& GetWatermark() const;
  // The profile values of the plot's section; the defaults without a
  // profile or a settings name.
  int ReadSettingInt(const char* entry, int defaultValue) const;
  void WriteSettingInt(const char* entry, int value) const;
  // A stored switch is set only when it reads 1; a missing one keeps
  // `current`.
  bool ReadSettingSwitch(const char* entry, bool current) const;
  // The colour scheme's index and inversion as "ColorScheme" and
  // "InvertColorScheme", for the plots that colour cells by value.
  void LoadColorSchemeSettings();
  void SaveColorSchemeSettings() const;
  // The settings' colour scheme, its index kept within the table.
  const MPlotColorScheme& GetCurrentColorScheme() const;
  // The layout is left for LayOutIfPending to make.
  void SetLayoutPending() { m_bLayoutPending = true; }
  // The layout a pending one stands for: UpdateLayout unless a plot that
  // defers its layout says otherwise.
  virtual void LayOutPending();

  // Pixels unless said otherwise.
  int m_nWidth = -1;
  int m_nHeight = -1;
  int m_nMinorTickLength = 2;
  int m_nMajorTickLength = 4;
  int m_nTickOffset = 1;
  int m_nRegionLeftInset = 2;
  int m_nRegionRightInset = 4;
  int m_nRegionTopInset = 3;
  int m_nRegionBottomInset = 0;
  int m_nTitleGap = 3;
  MPlotSettings m_settings;
  bool m_bDoubleBuffered = false;
  platform::SPixelRect m_rcFull;
  platform::SPixelRect m_rcRegion;
  platform::SPixelRect m_rcPlot;
  platform::SPixelRect m_rcLegend;
  bool m_bRenderingForOutput = false;
  int m_nLegendGapX = 6;
  int m_nLegendGapY = 3;
  int m_nLegendSymbolWidth = 12;
  int m_nLegendLineWidth = 3;
  platform::ColorRef m_crTitle = 0;
  platform::ColorRef m_crMajorGrid = platform::MakeColorRef(210, 210, 210);
  platform::ColorRef m_crMinorGrid = platform::MakeColorRef(244, 244, 244);
  std::string m_strSettingsRoot = "PlotSettings\\";
  std::string m_strSettingsSection;
  bool m_bHasSettingsName = false;
  bool m_bTitleHidden = false;
  int m_nWatermarkMode = 0;
  bool m_bCopyHintShown = false;
  int m_nContextMenuResource = IDR_MPLOT_POPUP;
  std::vector<MPlotColorScheme> m_colorSchemes;

 private:
  // The buffer of double-buffered painting at the plot's size.
  void MakeOffScreenImage();
  // The plot, or the reason it has nothing to draw.
  void DrawOnScreen(platform::CDrawContext& dc);
  // Saves the copy hint, clears it while the plot renders into the
  // context, and restores it.
  void RenderForImage(platform::CDrawContext& dc, const MPlotExportSettings* pSettings);
  // Asks for a file to save an image in; empty when the user cancelled.
  std::string ChooseImageFile(const char* defaultExtension, const char* filter);
  void ReportUnwritableFile(const std::string& path, const char* what);
  void OnExportImage();
  void OnExportData();

  // The legend's last measured texts and their widths.
  struct SLegendWidthCache {
    std::vector<std::string> labels;
    int nFontSize = -1;
    std::vector<int> widths;
  };
  mutable SLegendWidthCache m_legendWidthCache;
  std::unique_ptr<QImage> m_pWatermark;
  // The off-screen buffer of double-buffered painting.
  std::unique_ptr<QImage> m_pOffScreen;
  // Drawn at the next paint instead of the plot.
  bool m_bBusyPending = false;
  mutable bool m_bLayoutPending = false;
  void MakePendingLayout() const;
  std::string m_strBusyText;
  std::string m_strNothingToShow;
};

}  // namespace plotting
