/*
 * Draws a plot into bitmaps, metafiles and PNG files, writes its data as text, and sends the
 * results to the clipboard or to a path the user picks. The picture outputs go through
 * RenderForImage, which hides the copy hint and, when export settings are given, has
 * RenderWithSettings swap them into the plot's own members for one drawing and then put the old
 * values back. A null settings pointer means the plot as it stands. The Export functions wrap the
 * plain writers with a save dialog and a warning when writing fails.
 */
#include <QBuffer>
#include <QImage>
#include <QSvgGenerator>
#include <fstream>

#include "engine/foundation/files/file_functions.h"
#include "platform/clipboard.h"
#include "platform/emf_draw_context.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "plotting/plot.h"
#include "plotting/plot_dialogs.h"
#include "widgets/application_services.h"

namespace plotting {
namespace {

// The part of a path after its last "/" or "\".
std::string FileNameOf(const std::string& path) {
  // Both separators count on every platform, so "C:\data\out.txt" gives "out.txt". A path that
  // ends in a separator gives an empty name.
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

// Drawing reads the plot's members, so the export values are put into them for the length of one
// Render. Whatever is overwritten here must also be restored below, or the window would go on with
// the export's look. A pending layout is done first, while the window's size is still in place.
void MPlot::RenderWithSettings(platform::CDrawContext& dc, const MPlotExportSettings& settings) {
  LayOutIfPending();
  const int nWidth = m_nWidth;
  const int nHeight = m_nHeight;
  const MPlotSettings saved = m_settings;
  m_nWidth = settings.m_nImageWidth;
  m_nHeight = settings.m_nImageHeight;
  m_settings.m_crBackground = settings.m_settings.m_crBackground;
  m_settings.m_legend = settings.m_settings.m_legend;
  m_settings.m_fontSizes = settings.m_settings.m_fontSizes;
  m_settings.m_nColorScheme = settings.m_settings.m_nColorScheme;
  m_settings.m_bInvertedScheme = settings.m_settings.m_bInvertedScheme;
  // Has to follow the copy of m_legend above, which carries its own m_bShown and would overwrite
  // this choice.
  m_settings.m_legend.m_bShown = settings.m_bShowPlotLegend && CanShowLegend();
  const platform::SPixelRect full = m_rcFull;
  m_rcFull = {0, 0, m_nWidth, m_nHeight};
  Render(dc);
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_rcFull = full;
  m_settings = saved;
  // The saved members hold the window's size again, but the layout rectangles may still belong to
  // the export, so they are computed anew.
  RecalcLayout();
}

// The copy hint belongs to the window, so it is switched off while drawing and its earlier state
// is put back, whether or not it was shown.
void MPlot::RenderForImage(platform::CDrawContext& dc, const MPlotExportSettings* pSettings) {
  const bool bCopyHint = m_bCopyHintShown;
  m_bCopyHintShown = false;
  if (pSettings != nullptr) {
    RenderWithSettings(dc, *pSettings);
  } else {
    Render(dc);
  }
  m_bCopyHintShown = bCopyHint;
}

void MPlot::CopyBitmapToClipboard(const MPlotExportSettings* pSettings) {
  const platform::SDrawSize size = GetOutputSize(pSettings);
  platform::CImageDC dc(size.cx, size.cy);
  RenderForImage(dc, pSettings);
  platform::CClipboard clipboard;
  clipboard.SetBitmap(dc.PeekImage());
}

// With a path the metafile goes to that file; with null it goes to the clipboard together with an
// SVG of the same size.
bool MPlot::WriteMetafile(const std::string* pPath, const MPlotExportSettings* pSettings) {
  const platform::SDrawSize size = GetOutputSize(pSettings);
  platform::CEmfDC dc(size.cx, size.cy);
  RenderForImage(dc, pSettings);
  if (pPath != nullptr) {
    return dc.Save(*pPath);
  }
  platform::CClipboard clipboard;
  if (!clipboard.IsOpen()) {
    return false;
  }
  // The clipboard's vector form that other Linux programs read.
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    // QSvgGenerator completes its document when painting ends. The inner scope ends the context
    // first and then the generator, so the buffer is read below with the whole SVG in it.
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(size.cx, size.cy));
    generator.setViewBox(QRect(0, 0, size.cx, size.cy));
    generator.setTitle(QString::fromStdString(GetTitle()));
    platform::CDrawContext svg(generator);
    RenderForImage(svg, pSettings);
  }
  const QByteArray bytes = buffer.data();
  return clipboard.SetVectorPicture(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                    dc.GetBytes());
}

void MPlot::CopyMetafileToClipboard(const MPlotExportSettings* pSettings) { WriteMetafile(nullptr, pSettings); }

bool MPlot::WritePng(const std::string& path, const MPlotExportSettings* pSettings) {
  const platform::SDrawSize size = GetOutputSize(pSettings);
  platform::CImageDC dc(size.cx, size.cy);
  RenderForImage(dc, pSettings);
  return dc.SavePng(path);
}

// An empty result stands for a cancelled dialog as well as for an application without prompts;
// callers treat both as nothing to do.
std::string MPlot::ChooseImageFile(const char* defaultExtension, const char* filter) {
  platform::IUserPrompts* pPrompts = ui::GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return {};
  }
  platform::SFileDialogRequest request;
  request.pParent = this;
  request.strFilter = filter;
  request.strDefaultExtension = defaultExtension;
  return pPrompts->ChooseFileToSave(request).value_or(std::string());
}

// Names the file without its folder. Without application prompts the failure is not shown.
void MPlot::ReportUnwritableFile(const std::string& path, const char* what) {
  if (platform::IUserPrompts* pPrompts = ui::GetApplicationPrompts()) {
    platform::SMessageBoxRequest request;
    request.pParent = this;
    request.strText = std::string("Unable to export ") + what + " to " + FileNameOf(path);
    request.eIcon = platform::EMessageBoxIcon::Warning;
    pPrompts->ShowMessageBox(request);
  }
}

// False covers both a cancelled dialog and a failed write, but a warning appears only for the
// failed write.
bool MPlot::ExportPng(const MPlotExportSettings* pSettings) {
  const std::string path = ChooseImageFile("png", "PNG Files (*.png)|*.png|All Files (*.*)|*.*||");
  if (path.empty()) {
    return false;
  }
  if (!WritePng(path, pSettings)) {
    ReportUnwritableFile(path, "image");
    return false;
  }
  return true;
}

bool MPlot::ExportEmf(const MPlotExportSettings* pSettings) {
  const std::string path = ChooseImageFile("emf", "Enhanced Metafiles (*.emf)|*.emf|All Files (*.*)|*.*||");
  if (path.empty()) {
    return false;
  }
  // The non-null path is what makes WriteMetafile write a file and leave the clipboard alone.
  if (!WriteMetafile(&path, pSettings)) {
    ReportUnwritableFile(path, "image");
    return false;
  }
  return true;
}

// Copies the same five appearance settings that RenderWithSettings reads back, so an unchanged
// record exports with the plot's present look and size. Flags not set here, such as those for
// title and legend, keep the defaults of MPlotExportSettings.
MPlotExportSettings MPlot::MakeExportImageSettings() const {
  MPlotExportSettings settings;
  settings.m_nImageWidth = m_nWidth;
  settings.m_nImageHeight = m_nHeight;
  settings.m_bLabelXAxis = true;
  settings.m_bLabelYAxis = true;
  settings.m_settings.m_crBackground = m_settings.m_crBackground;
  settings.m_settings.m_legend = m_settings.m_legend;
  settings.m_settings.m_fontSizes = m_settings.m_fontSizes;
  settings.m_settings.m_nColorScheme = m_settings.m_nColorScheme;
  settings.m_settings.m_bInvertedScheme = m_settings.m_bInvertedScheme;
  // The dialog sets the factor from its "Line width" choice.
  settings.m_fLineWidthFactor = 0.0f;
  return settings;
}

void MPlot::OnExportImage() {
  if (IPlotDialogs* pDialogs = GetPlotDialogs()) {
    MPlotExportSettings settings = MakeExportImageSettings();
    pDialogs->RunExportImageDialog(*this, settings, "WindowPlacement-MPlotExportSettings");
  }
}

// The extension is added before cleaning, so the whole name is checked at once: "Wind km/hr *?"
// becomes "Wind kph --.txt".
std::string MPlot::GetExportDataFileName() const { return file_functions::MakeValidFileName(GetTitle() + ".txt"); }

bool MPlot::WriteTextFile(const std::string& path, const std::function<bool(std::ostream&)>& write) {
  std::ofstream file(path, std::ios::out | std::ios::trunc);
  if (!file) {
    return false;
  }
  const bool written = write(file);
  // Buffered text may fail to reach the disk only now, for instance when it is full. Testing the
  // stream before the flush would miss that.
  file.flush();
  return written && static_cast<bool>(file);
}

void MPlot::OnExportData() {
  platform::IUserPrompts* pPrompts = ui::GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  platform::SFileDialogRequest request;
  request.pParent = this;
  request.strFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
  request.strDefaultExtension = "txt";
  request.strInitialPath = GetExportDataFileName();
  const std::optional<std::string> path = pPrompts->ChooseFileToSave(request);
  if (!path) {
    return;
  }
  bool bExported = false;
  {
    // The scope ends the wait cursor before a warning box can open.
    const platform::CWaitCursor wait;
    bExported = ExportDataToTextFile(*path);
  }
  if (!bExported) {
    ReportUnwritableFile(*path, "data");
  }
}

}  // namespace plotting
