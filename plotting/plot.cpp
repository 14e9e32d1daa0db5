/*
 * Runs a plot through its window and output life, leaving the drawing itself to the subclass. A
 * size enters through SetPlotSize, which calls the subclass's UpdateLayout; RecalcLayout then
 * derives the region, the plot area and the legend rectangle from it, in that order. Painting,
 * Render and the mouse events first make a pending layout, so that Draw and the mouse handlers
 * work on current rectangles. Render lays the plot out twice, once for the output and once to
 * return to the window. Menu choices arrive in OnCommand, and settings travel as copies through
 * the dialogs object shared by all plots.
 */
#include "plotting/plot.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>

#include "platform/profile_store.h"
#include "plotting/plot_dialogs.h"
#include "widgets/application_services.h"

namespace plotting {
namespace {

using platform::kBlack;
using platform::kWhite;

// Shared by all plots and only borrowed: nothing here deletes it, so it must outlive its use or be
// reset to null. While it is null the menu greys out the entries that need dialogs and
// EditSettingsInDialog answers false.
IPlotDialogs* g_pPlotDialogs = nullptr;

// The mouse state of an event as the window messages carry it.
unsigned MouseFlags(const QMouseEvent& event) {
  unsigned flags = 0;
  flags |= (event.buttons() & Qt::LeftButton) ? MOUSE_LBUTTON : 0u;
  flags |= (event.buttons() & Qt::RightButton) ? MOUSE_RBUTTON : 0u;
  flags |= (event.modifiers() & Qt::ShiftModifier) ? MOUSE_SHIFT : 0u;
  flags |= (event.modifiers() & Qt::ControlModifier) ? MOUSE_CONTROL : 0u;
  flags |= (event.buttons() & Qt::MiddleButton) ? MOUSE_MBUTTON : 0u;
  return flags;
}

platform::SDrawPoint EventPoint(const QMouseEvent& event) {
  // Qt gives the position in fractions of a pixel; toPoint rounds to the nearest whole one.
  const QPoint p = event.position().toPoint();
  return {p.x(), p.y()};
}

using platform::ToColorRef;

const std::vector<MPlotColorScheme>& SchemeTable() {
  // Built on first use and then kept. Each plot copies the table into its own m_colorSchemes, so a
  // change to one plot's schemes does not reach the others.
  static const std::vector<MPlotColorScheme> table = MakeColorSchemes();
  return table;
}

}  // namespace

void SetPlotDialogs(IPlotDialogs* pDialogs) { g_pPlotDialogs = pDialogs; }

IPlotDialogs* GetPlotDialogs() { return g_pPlotDialogs; }

platform::SFont PlotFont(int size, bool bold, int escapement) {
  // The height is passed negated, which in the Windows font convention means the character height
  // and not the taller line cell.
  return {platform::kProgramFontFace, -size, bold, false, false, escapement};
}

MPlot::MPlot(QWidget* pParent) : QWidget(pParent), m_colorSchemes(SchemeTable()) {
  m_settings.m_fontSizes.SetPreset(1);
  // Qt no longer erases the background before a paint, so paintEvent has to cover the whole window
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, Qt reports moves only while a button is held down, and OnPlotMouseMove would
  // miss plain hovering.
  setMouseTracking(true);
  // A click takes the focus, so that the keys (F1 for the topic of the
  // window or page it shows in among them) go where the user clicked.
  setFocusPolicy(Qt::ClickFocus);
}

MPlot::~MPlot() = default;

std::string MPlot::GetTitle() const { return {}; }

int MPlot::GetRightLegendTopOffset() const { return 0; }

int MPlot::GetTopLeftLegendTopOffset() const { return 0; }

int MPlot::GetTopRightLegendTopOffset() const { return 0; }

bool MPlot::SetPlotSize(int cx, int cy) {
  // The size is clamped and stored before UpdateLayout, which reads it: a request for 4 x 300 lays
  // out 10 x 300.
  m_nWidth = std::max(cx, 10);
  m_nHeight = std::max(cy, 10);
  m_rcFull = {0, 0, m_nWidth, m_nHeight};
  UpdateLayout();
  return true;
}

bool MPlot::HasWindow() const { return testAttribute(Qt::WA_WState_Created); }

void MPlot::UpdatePlotSize() {
  // A plot without a window keeps the size its owner gave it. Only one still at the initial -1
  // falls back to 100 x 100.
  if (HasWindow()) {
    SetPlotSize(width(), height());
  } else if (m_nWidth < 10 || m_nHeight < 10) {
    SetPlotSize(100, 100);
  }
}

void MPlot::SetAnalysisStyle() {
  m_settings.m_fontSizes = MPlotSettings::CFontSizeSetting(12, 11, 10, 12, 11);
  m_nMinorTickLength = 1;
  m_nMajorTickLength = 3;
}

void MPlot::SetLibraryStyle() {
  m_settings.m_fontSizes = MPlotSettings::CFontSizeSetting(13, 11, 10, 13, 11);
  m_nMinorTickLength = 2;
  m_nMajorTickLength = 4;
}

void MPlot::SetSettingsName(const std::string& name) {
  // The section and the flag must be set before LoadSettings, because ReadSettingInt returns its
  // default for as long as the flag is false.
  m_strSettingsSection = m_strSettingsRoot + name;
  m_bHasSettingsName = true;
  LoadSettings();
}

void MPlot::DrawForOutput(platform::CDrawContext& dc) {
  Draw(dc);
  dc.SelectPen({platform::EPenStyle::Solid, 0, kBlack});
  dc.SelectBrush(platform::SBrush::Null());
}

void MPlot::Render(platform::CDrawContext& dc) {
  // The output's layout starts from the window's measurements.
  LayOutIfPending();
  // Set before the layout and the drawing, so that overridden margins and IsWatermarkDrawn already
  // see the output state.
  m_bRenderingForOutput = true;
  RecalcLayout();
  DrawForOutput(dc);
  // Cleared before the second RecalcLayout, so that the rectangles left behind are those of the
  // window and not of the output.
  m_bRenderingForOutput = false;
  RecalcLayout();
}

void MPlot::Refresh() {}

void MPlot::MakePendingLayout() const {
  // Cleared first because the layout may itself ask for GetPlotRect or another rectangle. With the
  // flag still set, that question would start the layout again without end.
  m_bLayoutPending = false;
  // The layout is the plot's cache of its geometry, made when first asked
  // for even through a const path.
  const_cast<MPlot*>(this)->LayOutPending();
}

void MPlot::LayOutPending() { UpdateLayout(); }

bool MPlot::CanLabelXAxis() const { return false; }

bool MPlot::CanLabelYAxis() const { return false; }

bool MPlot::CanLabelRadialAxis() const { return false; }

bool MPlot::CanLabelAngularAxis() const { return false; }

bool MPlot::HasLineWidthOption() const { return false; }

bool MPlot::HasFontSizeOption() const { return true; }

bool MPlot::CanShowTitle() const { return false; }

bool MPlot::CanShowLegend() const { return true; }

int MPlot::GetTopMargin() const {
  // With the default gap of 3 and a title font of 12, a shown title takes 3 + 12 + 2 = 17 pixels;
  // without a title only the gap remains.
  return m_nTitleGap + (IsTitleShown() ? m_settings.m_fontSizes.m_nGraphTitle + 2 : 0);
}

int MPlot::GetBottomMargin() const { return 0; }

int MPlot::GetLeftMargin() const { return 0; }

int MPlot::GetRightMargin() const { return 0; }

int MPlot::GetBelowLegendHeight() const { return 0; }

int MPlot::GetLegendBandBelow() const {
  if (m_settings.m_legend.m_nPlacement != MPlotSettings::LEGEND_OUTSIDE_BELOW || !IsLegendShown()) {
    return 0;
  }
  return GetLegendSize().cy + m_nLegendGapY;
}

bool MPlot::IsTitleShown() const {
  return !GetTitle().empty() && !m_bTitleHidden && m_nWidth >= 71 && m_nHeight >= 51;
}

void MPlot::CustomizeContextMenu(QMenu&) {}

void MPlot::FillPlotArea(platform::CDrawContext& dc) {
  dc.FillSolidRect({m_rcPlot.nLeft, m_rcPlot.nTop, m_rcPlot.nRight + 1, m_rcPlot.nBottom + 1}, kWhite);
}

void MPlot::RecalcLayout() {
  m_rcRegion.nLeft = m_nRegionLeftInset;
  m_rcRegion.nRight = m_nWidth - m_nRegionRightInset - GetLegendWidth();
  m_rcRegion.nTop = m_nRegionTopInset;
  // The top inset is taken off the bottom as well: at height 600, with the default insets and
  // nothing below, the region ends at 600 - 0 - 3 = 597.
  m_rcRegion.nBottom = m_nHeight - m_nRegionBottomInset - m_nRegionTopInset - GetBelowLegendHeight();
  // The margins may read the plot area of the previous layout; each edge
  // changes as soon as it is known.
  m_rcPlot.nLeft = m_rcRegion.nLeft + GetLeftMargin();
  m_rcPlot.nRight = m_rcRegion.nRight - GetRightMargin();
  m_rcPlot.nTop = m_rcRegion.nTop + GetTopMargin();
  m_rcPlot.nBottom = m_rcRegion.nBottom - GetBottomMargin();
  // The plot area never gets smaller than 40 x 24, even if it then reaches past the region: edges
  // at 50 and 60 become 50 and 90. This also repairs a right edge that large margins pushed left
  // of the left one.
  m_rcPlot.nRight = std::max(m_rcPlot.nRight, m_rcPlot.nLeft + 40);
  m_rcPlot.nBottom = std::max(m_rcPlot.nBottom, m_rcPlot.nTop + 24);
  // Comes last because the placement reads both the region and the finished plot area.
  PlaceLegend(m_rcPlot, GetRightLegendTopOffset(), GetTopLeftLegendTopOffset(), GetTopRightLegendTopOffset());
}

void MPlot::PlaceLegend(const platform::SPixelRect& rcInside, int nRightTop, int nTopLeftTop, int nTopRightTop) {
  const platform::SDrawSize size = GetLegendSize();
  int x = 0;
  int y = 0;
  switch (m_settings.m_legend.m_nPlacement) {
    case MPlotSettings::LEGEND_OUTSIDE_RIGHT:
      x = m_rcRegion.nRight + m_nLegendGapX;
      y = m_rcPlot.nTop + nRightTop;
      break;
    case MPlotSettings::LEGEND_OUTSIDE_BELOW:
      // Centres the legend under the plot area, not under the window: edges at 50 and 450 and a
      // width of 100 give x = 200.
      x = (m_rcPlot.nRight - size.cx + m_rcPlot.nLeft) / 2;
      y = m_rcRegion.nBottom + m_nLegendGapY;
      break;
    case MPlotSettings::LEGEND_INSIDE_TOP_LEFT:
      // The inside corners stay two gaps away from the edges, by default 12 pixels across and 6
      // down.
      x = rcInside.nLeft + 2 * m_nLegendGapX;
      y = rcInside.nTop + 2 * m_nLegendGapY + nTopLeftTop;
      break;
    case MPlotSettings::LEGEND_INSIDE_TOP_RIGHT:
      x = rcInside.nRight - 2 * m_nLegendGapX - size.cx;
      y = rcInside.nTop + 2 * m_nLegendGapY + nTopRightTop;
      break;
    case MPlotSettings::LEGEND_INSIDE_BOTTOM_RIGHT:
      x = rcInside.nRight - 2 * m_nLegendGapX - size.cx;
      y = rcInside.nBottom - 2 * m_nLegendGapY - size.cy;
      break;
    case MPlotSettings::LEGEND_INSIDE_BOTTOM_LEFT:
      x = rcInside.nLeft + 2 * m_nLegendGapX;
      y = rcInside.nBottom - 2 * m_nLegendGapY - size.cy;
      break;
    default:
      // An unknown placement leaves x and y at 0, which puts the legend in the window's top left
      // corner.
      break;
  }
  m_rcLegend = {x, y, x + size.cx, y + size.cy};
}

platform::SDrawSize MPlot::GetOutputSize(const MPlotExportSettings* pSettings) const {
  if (pSettings != nullptr) {
    return {pSettings->m_nImageWidth, pSettings->m_nImageHeight};
  }
  return {m_nWidth, m_nHeight};
}

void MPlot::MergeWithPrevious() {}

bool MPlot::CanEditAndExportData() const { return true; }

bool MPlot::CanMergeWithPrevious() const { return false; }

// For a plot with a window this makes a new layout even at an unchanged size, which new fonts or a
// new legend placement need.
void MPlot::OnSettingsChanged() { UpdatePlotSize(); }

void MPlot::OnPlotMouseMove(unsigned, platform::SDrawPoint) {}

void MPlot::OnPlotLButtonDown(unsigned, platform::SDrawPoint) {}

void MPlot::OnPlotRButtonDown(unsigned, platform::SDrawPoint) {}

void MPlot::OnPlotLButtonUp(unsigned, platform::SDrawPoint) {}

void MPlot::GetSettingsCopies(SPlotSettingsCopies& copies) const { copies.general = m_settings; }

// The counterpart of GetSettingsCopies: an override that hands out a further part there has to
// take it back here, or the user's edits to it are lost.
void MPlot::ApplySettingsCopies(const SPlotSettingsCopies& copies) { m_settings = copies.general; }

platform::ColorRef MPlot::GetSchemeColor(int classIndex, int half) const {
  // A negative index counts as scheme 0, while one past the end gives white. GetCurrentColorScheme
  // differs there and falls back to the last scheme.
  const std::size_t index = static_cast<std::size_t>(std::max(0, m_settings.m_nColorScheme));
  if (index >= m_colorSchemes.size()) {
    return kWhite;
  }
  return GetSchemeClassColor(m_colorSchemes[index], m_settings.m_bInvertedScheme, classIndex, half);
}

void MPlot::GetColorSchemeNames(std::vector<std::string>& names) const {
  names.resize(m_colorSchemes.size());
  for (std::size_t i = 0; i < m_colorSchemes.size(); ++i) {
    // The position in the list is the scheme's index, so a choice from it can be stored directly
    // as m_nColorScheme.
    names[i] = m_colorSchemes[i].m_strName;
  }
}

void MPlot::SetWatermark(int nMode, const QImage& bitmap) {
  m_nWatermarkMode = nMode;
  m_pWatermark = std::make_unique<QImage>(bitmap);
}

bool MPlot::IsWatermarkDrawn() const {
  return m_pWatermark != nullptr && !m_pWatermark->isNull() &&
         (m_nWatermarkMode == 2 || (m_nWatermarkMode == 1 && m_bRenderingForOutput));
}

const QImage& MPlot::GetWatermark() const {
  // Lets the method return a reference even when no watermark was set; callers then get a null
  // image. A reference to a real watermark lasts until the next SetWatermark.
  static const QImage kNone;
  return m_pWatermark ? *m_pWatermark : kNone;
}

int MPlot::ReadSettingInt(const char* entry, int defaultValue) const {
  const platform::CProfileStore* pProfile = ui::GetApplicationProfile();
  if (pProfile == nullptr || !m_bHasSettingsName) {
    return defaultValue;
  }
  return pProfile->ReadProfileInt(m_strSettingsSection, entry, defaultValue);
}

void MPlot::WriteSettingInt(const char* entry, int value) const {
  platform::CProfileStore* pProfile = ui::GetApplicationProfile();
  if (pProfile != nullptr && m_bHasSettingsName) {
    pProfile->WriteProfileInt(m_strSettingsSection, entry, value);
  }
}

bool MPlot::ReadSettingSwitch(const char* entry, bool current) const {
  return ReadSettingInt(entry, current ? 1 : 0) == 1;
}

void MPlot::LoadColorSchemeSettings() {
  // The present value doubles as the default, so a missing entry changes nothing. The stored index
  // is not checked here; the methods that look up a scheme handle one out of range.
  m_settings.m_nColorScheme = ReadSettingInt("ColorScheme", m_settings.m_nColorScheme);
  m_settings.m_bInvertedScheme = ReadSettingSwitch("InvertColorScheme", m_settings.m_bInvertedScheme);
}

void MPlot::SaveColorSchemeSettings() const {
  WriteSettingInt("ColorScheme", m_settings.m_nColorScheme);
  WriteSettingInt("InvertColorScheme", m_settings.m_bInvertedScheme ? 1 : 0);
}

const MPlotColorScheme& MPlot::GetCurrentColorScheme() const {
  // Needs at least one scheme: with an empty table the subtraction would wrap around and the
  // lookup would read outside it.
  const std::size_t last = m_colorSchemes.size() - 1;
  return m_colorSchemes[std::min(static_cast<std::size_t>(std::max(0, m_settings.m_nColorScheme)), last)];
}

// ---- The window ----

void MPlot::paintEvent(QPaintEvent*) {
  if (m_bBusyPending) {
    // Cleared at once, so the message lasts for one paint and the next one shows the plot.
    // Returning before LayOutIfPending keeps a costly layout from delaying the message.
    m_bBusyPending = false;
    platform::CDrawContext dc(*this);
    DrawBusyMessage(dc, m_strBusyText);
    return;
  }
  LayOutIfPending();
  // Without a buffer, for instance when double buffering was switched on after the last resize,
  // the plot is painted directly instead.
  if (m_bDoubleBuffered && m_pOffScreen != nullptr && !m_pOffScreen->isNull()) {
    m_pOffScreen->fill(palette().color(QPalette::Button));
    {
      // The inner block destroys the drawing context before the buffer is copied to the window.
      platform::CDrawContext dc(*m_pOffScreen);
      DrawOnScreen(dc);
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), *m_pOffScreen);
    return;
  }
  // The window's background, as its class brush erases it, under the plot.
  platform::CDrawContext dc(*this);
  dc.FillSolidRect({0, 0, width(), height()}, ToColorRef(palette().color(QPalette::Button)));
  DrawOnScreen(dc);
}

void MPlot::DrawOnScreen(platform::CDrawContext& dc) {
  if (m_strNothingToShow.empty()) {
    Draw(dc);
    return;
  }
  // The reason in the middle of the plot's place, wrapped to its width.
  constexpr int kMargin = 16;
  const platform::SFont previousFont = dc.SelectFont(PlotFont(m_settings.m_fontSizes.m_nGraphTitle, false));
  dc.SetBkMode(platform::EBackgroundMode::Transparent);
  dc.SetTextColor(ToColorRef(palette().color(QPalette::WindowText)));
  // Keeps the box at least one pixel wide in a very narrow window; at width 400 it runs from 16 to
  // 384.
  platform::SPixelRect box{kMargin, 0, std::max(kMargin + 1, width() - kMargin), height()};
  platform::SPixelRect measured = box;
  // DT_CALCRECT draws nothing and only fits the rectangle to the wrapped text, whose height is
  // needed for centring.
  dc.DrawText(m_strNothingToShow, measured, platform::DT_CENTER | platform::DT_WORDBREAK | platform::DT_CALCRECT);
  // In a window 300 high, a text of 40 runs from 130 to 170. A text taller than the window starts
  // at 0, so its beginning stays visible.
  box.nTop = std::max(0, (height() - measured.Height()) / 2);
  box.nBottom = box.nTop + measured.Height();
  dc.DrawText(m_strNothingToShow, box, platform::DT_CENTER | platform::DT_WORDBREAK);
  dc.SelectFont(previousFont);
}

void MPlot::SetNothingToShowReason(const std::string& reason) {
  if (reason == m_strNothingToShow) {
    return;
  }
  m_strNothingToShow = reason;
  update();
}

void MPlot::resizeEvent(QResizeEvent* pEvent) {
  QWidget::resizeEvent(pEvent);
  if (HasWindow()) {
    // Taking the new size lays the plot out; a second layout here would
    // make the same one again.
    UpdatePlotSize();
  } else {
    // The window does not exist yet, so the old size stays; showEvent takes the new one over
    // later.
    UpdateLayout();
  }
  // Must follow the size update, since the buffer is made from m_nWidth and m_nHeight.
  MakeOffScreenImage();
  update();
}

void MPlot::showEvent(QShowEvent* pEvent) {
  QWidget::showEvent(pEvent);
  // A plot placed while its window did not exist yet (under a hidden
  // parent) kept its old size; it takes the window's now.
  if (HasWindow() && (width() != m_nWidth || height() != m_nHeight)) {
    UpdatePlotSize();
    MakeOffScreenImage();
    update();
  }
}

void MPlot::MakeOffScreenImage() {
  if (m_bDoubleBuffered) {
    // A plot that never got a size still holds -1, which would make a null image, hence the
    // minimum of 1. The new pixels are uninitialised; paintEvent fills them before it draws.
    m_pOffScreen = std::make_unique<QImage>(std::max(1, m_nWidth), std::max(1, m_nHeight), QImage::Format_RGB32);
  }
}

void MPlot::contextMenuEvent(QContextMenuEvent* pEvent) {
  std::unique_ptr<QMenu> pMenu = CreateContextMenu();
  if (pMenu != nullptr) {
    // Blocks until the menu closes, so the menu can be destroyed on return.
    pMenu->exec(pEvent->globalPos());
  }
}

void MPlot::mouseDoubleClickEvent(QMouseEvent* pEvent) {
  LayOutIfPending();
  if (pEvent->button() == Qt::LeftButton) {
    // Qt sends the second click of a double click here in place of a press, and it is not passed
    // on to OnPlotLButtonDown.
    OnProperties();
  }
}

void MPlot::mouseMoveEvent(QMouseEvent* pEvent) {
  LayOutIfPending();
  OnPlotMouseMove(MouseFlags(*pEvent), EventPoint(*pEvent));
}

void MPlot::mousePressEvent(QMouseEvent* pEvent) {
  LayOutIfPending();
  if (pEvent->button() == Qt::LeftButton) {
    OnPlotLButtonDown(MouseFlags(*pEvent), EventPoint(*pEvent));
  }
}

void MPlot::mouseReleaseEvent(QMouseEvent* pEvent) {
  LayOutIfPending();
  if (pEvent->button() == Qt::LeftButton) {
    // Qt has already taken the released button out of buttons(), so the flags passed here lack
    // MOUSE_LBUTTON.
    OnPlotLButtonUp(MouseFlags(*pEvent), EventPoint(*pEvent));
  }
}

void MPlot::OnCommand(int nCommand) {
  switch (nCommand) {
    case ID_MPLOT_COPY_BITMAP:
      CopyBitmapToClipboard(nullptr);
      break;
    case ID_MPLOT_COPY_METAFILE:
      CopyMetafileToClipboard(nullptr);
      break;
    case ID_MPLOT_EXPORT_PNG:
      ExportPng(nullptr);
      break;
    case ID_MPLOT_EXPORT_EMF:
      ExportEmf(nullptr);
      break;
    case ID_MPLOT_EXPORT_IMAGE:
      OnExportImage();
      break;
    case ID_MPLOT_PROPERTIES:
      OnProperties();
      break;
    case ID_MPLOT_EXPORT_DATA:
      OnExportData();
      break;
    case ID_MPLOT_MERGE_WITH_PREVIOUS:
      MergeWithPrevious();
      break;
    default:
      break;
  }
}

std::unique_ptr<QMenu> MPlot::CreateContextMenu() {
  if (m_nContextMenuResource != IDR_MPLOT_POPUP) {
    return nullptr;
  }
  auto pMenu = std::make_unique<QMenu>(QStringLiteral("Popup"), this);
  const auto add = [&](int nCommand, const char* text) {
    QAction* pAction = pMenu->addAction(QString::fromUtf8(text));
    // The command number stored in the action lets other code, such as an override of
    // CustomizeContextMenu, find an entry without relying on its text.
    pAction->setData(nCommand);
    connect(pAction, &QAction::triggered, this, [this, nCommand] { OnCommand(nCommand); });
    return pAction;
  };
  const bool bDialogs = GetPlotDialogs() != nullptr;
  QAction* pProperties = add(ID_MPLOT_PROPERTIES, "Properties...");
  QAction* pFirstSeparator = pMenu->addSeparator();
  add(ID_MPLOT_COPY_BITMAP, "&Copy Bitmap");
  add(ID_MPLOT_EXPORT_IMAGE, "Export &Image...")->setEnabled(bDialogs);
  QAction* pSecondSeparator = pMenu->addSeparator();
  QAction* pExportData = add(ID_MPLOT_EXPORT_DATA, "E&xport Data...");
  QAction* pMerge = add(ID_MPLOT_MERGE_WITH_PREVIOUS, "&Merge With Previous");
  pProperties->setEnabled(bDialogs);
  // Runs while all standard entries are still present, so an override can place its own relative
  // to any of them. It must not delete them, as the pointers are used again below.
  CustomizeContextMenu(*pMenu);
  if (!CanEditAndExportData()) {
    // The separator goes together with Properties, or the menu would open with a bare line.
    // removeAction only takes an entry out; the menu still owns it and deletes it later.
    pMenu->removeAction(pFirstSeparator);
    pMenu->removeAction(pProperties);
  }
  if (!CanExportData()) {
    pMenu->removeAction(pSecondSeparator);
    pMenu->removeAction(pExportData);
  }
  if (!CanMergeWithPrevious()) {
    pMenu->removeAction(pMerge);
  }
  return pMenu;
}

void MPlot::OnProperties() {
  if (ShowSettingsDialog()) {
    // The new layout comes before the repaint requested below, which would otherwise show the new
    // settings in the old rectangles.
    OnSettingsChanged();
    SaveSettings();
    update();
  }
}

bool MPlot::EditSettingsInDialog() {
  IPlotDialogs* pDialogs = GetPlotDialogs();
  if (pDialogs == nullptr) {
    return false;
  }
  // The dialog edits copies, so cancelling leaves the plot's settings untouched.
  SPlotSettingsCopies copies;
  GetSettingsCopies(copies);
  if (!pDialogs->RunSettingsDialog(*this, copies)) {
    return false;
  }
  ApplySettingsCopies(copies);
  Refresh();
  return true;
}

void MPlot::DrawBusyMessage(platform::CDrawContext& dc, std::string& text) {
  const platform::SFont previousFont = dc.SelectFont(PlotFont(m_settings.m_fontSizes.m_nGraphTitle, false));
  dc.FillSolidRect(m_rcFull, ToColorRef(palette().color(QPalette::Button)));
  if (text.empty()) {
    // The default is written into the caller's string, which therefore holds the text shown
    // afterwards.
    text = "Please wait...";
  }
  const platform::SDrawSize size = dc.GetTextExtent(text);
  const int cx = m_rcFull.Width() / 2;
  const int cy = m_rcFull.Height() / 2;
  // The full text size is added back to the left and top edges, so an odd size loses no pixel.
  // Around a centre of (200, 150), a text of 100 x 16 gets a box from (142, 136) to (258, 164).
  const platform::SPixelRect box{cx - size.cx / 2 - 8, cy - size.cy / 2 - 6, cx - size.cx / 2 + size.cx + 8,
                                 cy - size.cy / 2 + size.cy + 6};
  const platform::SBrush previousBrush =
      dc.SelectBrush(platform::SBrush::Solid(ToColorRef(palette().color(QPalette::ToolTipBase))));
  const platform::SPen previousPen = dc.SelectPen({platform::EPenStyle::Solid, 0, kBlack});
  dc.Rectangle(box);
  dc.SetBkMode(platform::EBackgroundMode::Transparent);
  dc.SetTextColor(ToColorRef(palette().color(QPalette::ToolTipText)));
  dc.SetTextAlign(platform::TA_BASELINE | platform::TA_CENTER);
  // The text is aligned by its baseline, so it is set 5 pixels below the box's middle to look
  // centred in height.
  dc.TextOut((box.nLeft + box.nRight) / 2, (box.nTop + box.nBottom) / 2 + 5, text);
  dc.SelectPen(previousPen);
  dc.SelectBrush(previousBrush);
  dc.SelectFont(previousFont);
}

void MPlot::ShowBusyMessage(std::string& text) {
  if (!HasWindow()) {
    return;
  }
  if (text.empty()) {
    text = "Please wait...";
  }
  m_strBusyText = text;
  m_bBusyPending = true;
  // Unlike update, repaint paints before it returns, so the message is on a visible window before
  // the caller starts its long work.
  repaint();
}

}  // namespace plotting
