/*
 * Tests the exports by drawing a small two-series plot into recordings, images, the clipboard and
 * files in a scratch folder. Scripted prompts stand in for the user: a test queues the answers
 * first, runs the export, then reads back the questions that were asked. Several tests take the
 * layout before and after an export, because exporting borrows the plot's own members and must
 * leave the window unchanged. Pixel comparisons use a direct rendering of the same plot as the
 * expected picture.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/clipboard.h"
#include "platform/files.h"
#include "plotting/plot_test_helpers.h"
#include "widgets/application_services_test_helper.h"

namespace plotting {
namespace {

using platform::CScriptedUserPrompts;
using platform::MakeColorRef;
using platform::SDrawRecord;
using platform::SPixelRect;
using testing::CTestCartesian;
using testing::PixelAt;

using testing::kBlue;

// A Cartesian plot of two series with titles, 400 x 300, and a scratch
// folder with scripted prompts for the files it writes.
class PlotExport : public ::testing::Test {
 protected:
  // The tests append file names straight to m_folder, so it has to end with a separator. Refresh
  // comes last, once the series, texts and size that the layout depends on are set.
  void SetUp() override {
    m_folder = platform::CreateUniqueTempFolder("aeolyte_plot_export");
    ASSERT_FALSE(m_folder.empty());
    Fill(m_plot);
    m_plot.SetPlotSize(400, 300);
    m_plot.Refresh();
  }
  void TearDown() override {
    // The overload with an error code does not throw, so a file that cannot be removed does not
    // fail the test.
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
  }

  static void Fill(CTestCartesian& plot) {
    plot.AddTestSeries({"Speed 80 m", "m/s", kBlue, {3, 5, 4, 8, 7, 9, 6, 5, 7, 8, 10}});
    plot.AddTestSeries({"Share", "%", MakeColorRef(0, 160, 0), {20, 40, 30, 60, 50, 80, 70}});
    MPlotRectangularSettings& texts = plot.GetRectangularSettings();
    // The title holds "/", ":" and "<" on purpose: the file name test needs characters that have
    // to be replaced.
    texts.m_astrDefaultTexts[TEXT_TITLE] = "Speed m/s: 10<20";
    texts.m_astrDefaultTexts[TEXT_X_TITLE] = "Hour";
    texts.m_astrDefaultTexts[TEXT_Y_TITLE] = "Speed";
  }

  static std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  }

  // Calls Render directly and not through RenderForImage, so a copy hint that is switched on is
  // not suppressed here.
  static QImage Rendered(MPlot& plot) {
    platform::CImageDC dc(plot.GetPlotWidth(), plot.GetPlotHeight());
    plot.Render(dc);
    return dc.GetImage();
  }

  // The rectangles and size an export must leave as they were. The defaulted comparison covers all
  // five members, so one EXPECT_EQ checks the whole layout.
  struct SLayout {
    SPixelRect plot, legend, region;
    int width, height;
    bool operator==(const SLayout&) const = default;
  };
  SLayout Layout() const {
    return {m_plot.GetPlotRect(), m_plot.GetLegendRect(), m_plot.GetRegionRect(), m_plot.GetPlotWidth(),
            m_plot.GetPlotHeight()};
  }

  // Must stay ahead of m_prompts, which is a reference into it, since members are initialised in
  // the order they are declared. It also outlives m_plot, which is destroyed earlier.
  ui::testing::CTestApplicationServices m_services;
  CScriptedUserPrompts& m_prompts = m_services.Prompts();
  CTestCartesian m_plot;
  std::string m_folder;
};

// Exports at twice the window's size with another font preset, then checks both sides: the window
// keeps its layout and its title size of 13, while the recording shows the larger picture.
TEST_F(PlotExport, RenderingAtAnotherSizeRestoresTheWindowsLayout) {
  const SLayout before = Layout();
  MPlotExportSettings settings = m_plot.MakeExportImageSettings();
  settings.m_nImageWidth = 800;
  settings.m_nImageHeight = 600;
  settings.m_settings.m_fontSizes.SetPreset(-3);
  settings.m_bShowPlotTitle = true;
  platform::CRecordingDC dc;
  m_plot.RenderWithSettings(dc, settings);
  EXPECT_EQ(Layout(), before);
  EXPECT_EQ(m_plot.GetSettings().m_fontSizes.m_nGraphTitle, 13);
  // The export drew at its own size, in its own fonts.
  int right = 0;
  for (const SDrawRecord& r : dc.GetRecords()) {
    if (r.eKind == SDrawRecord::EKind::Rectangle) {
      right = std::max(right, r.rect.nRight);
    }
  }
  // The window is 400 wide, so a rectangle that reaches beyond 600 can come only from a layout
  // made for the 800 wide export.
  EXPECT_GT(right, 600);
  const SDrawRecord* pTitle = testing::FindText(dc, "Speed m/s: 10<20");
  ASSERT_NE(pTitle, nullptr);
  // Font heights are negative here, so a title 21 high in the export is recorded as -21, against
  // 13 in the window.
  EXPECT_EQ(pTitle->state.font.nHeight, -21);
}

TEST_F(PlotExport, ExportSettingsHideAxesTitleAndLegend) {
  struct SCase {
    bool labelX, labelY, title, legend;
  };
  // One case with everything on and one with everything off. Each flag is checked by whether its
  // text was recorded, so a flag that is ignored fails in one of the two.
  for (const SCase& c : {SCase{true, true, true, true}, SCase{false, false, false, false}}) {
    MPlotExportSettings settings = m_plot.MakeExportImageSettings();
    settings.m_bLabelXAxis = c.labelX;
    settings.m_bLabelYAxis = c.labelY;
    settings.m_bShowPlotTitle = c.title;
    settings.m_bShowPlotLegend = c.legend;
    platform::CRecordingDC dc;
    m_plot.RenderWithSettings(dc, settings);
    EXPECT_EQ(testing::FindText(dc, "Hour") != nullptr, c.labelX);
    EXPECT_EQ(testing::FindText(dc, "Speed (m/s)") != nullptr, c.labelY);
    EXPECT_EQ(testing::FindText(dc, "Speed m/s: 10<20") != nullptr, c.title);
    EXPECT_EQ(testing::FindText(dc, "Speed 80 m") != nullptr, c.legend);
  }
  // After the last case, which hid everything, the plot must still have its title text and show
  // its title and legend.
  EXPECT_EQ(m_plot.GetRectangularSettings().GetText(TEXT_TITLE), "Speed m/s: 10<20");
  EXPECT_TRUE(m_plot.GetSettings().m_legend.m_bShown);
  EXPECT_TRUE(m_plot.IsTitleShown());
}

// In this legend mode Draw, as used for the window, leaves the legend out and gives it no width,
// while Render puts it in. The layout must return to the one without a legend afterwards.
TEST_F(PlotExport, ALegendOnlyOnExportIsDrawnInCopiesButNeverInTheWindow) {
  m_plot.GetSettings().m_legend.m_nMode = MPlotSettings::LEGEND_ONLY_ON_EXPORT;
  m_plot.Refresh();
  const SLayout before = Layout();
  EXPECT_EQ(m_plot.GetLegendWidth(), 0);
  platform::CRecordingDC window;
  m_plot.Draw(window);
  EXPECT_EQ(testing::FindText(window, "Speed 80 m"), nullptr);
  platform::CRecordingDC copy;
  m_plot.Render(copy);
  const SDrawRecord* pLabel = testing::FindText(copy, "Speed 80 m");
  ASSERT_NE(pLabel, nullptr);
  EXPECT_EQ(Layout(), before);
  // In the bitmap the legend's line symbol, left of the label, has the
  // series' colour.
  m_plot.CopyBitmapToClipboard(nullptr);
  const QImage pasted = QGuiApplication::clipboard()->image();
  ASSERT_EQ(pasted.size(), QSize(400, 300));
  // The recording and the bitmap have the same size, so the label's recorded position also holds
  // in the bitmap. The sample lies 12 pixels left of it and 7 above: a label at (300, 50) is
  // tested at (288, 43).
  EXPECT_EQ(PixelAt(pasted, pLabel->points[0].x - 18 + 6, pLabel->points[0].y - 10 / 2 - 2), kBlue);
}

// Without settings the copy has the window's 400 x 300; with settings it has theirs. The copy hint
// is on throughout, so the test also shows that copying neither draws it nor switches it off.
TEST_F(PlotExport, TheBitmapCopyHasTheOutputSize) {
  m_plot.SetCopyHintShown(true);
  m_plot.CopyBitmapToClipboard(nullptr);
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(400, 300));
  const SLayout before = Layout();
  MPlotExportSettings settings = m_plot.MakeExportImageSettings();
  settings.m_nImageWidth = 800;
  settings.m_nImageHeight = 600;
  m_plot.CopyBitmapToClipboard(&settings);
  const QImage pasted = QGuiApplication::clipboard()->image();
  EXPECT_EQ(pasted.size(), QSize(800, 600));
  EXPECT_EQ(Layout(), before);
  EXPECT_TRUE(m_plot.IsCopyHintShown());
  // The window shows the hint; copies never do.
  platform::CRecordingDC window;
  m_plot.Draw(window);
  EXPECT_TRUE(testing::FindText(window, MPlotRectangular::kCopyHintLong) != nullptr ||
              testing::FindText(window, MPlotRectangular::kCopyHintShort) != nullptr);
  m_plot.CopyBitmapToClipboard(nullptr);
  // Comparing two QImages also takes their pixel format into account, so the clipboard's image is
  // brought to RGB32 first.
  const QImage withHintShown = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  // Rendered would draw the hint, so it has to be off before the expected picture is made.
  m_plot.SetCopyHintShown(false);
  EXPECT_EQ(withHintShown, Rendered(m_plot));
}

TEST_F(PlotExport, TheVectorCopyOffersSvgAndTheMetafile) {
  m_plot.CopyMetafileToClipboard(nullptr);
  const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(pData, nullptr);
  const QByteArray svg = pData->data(platform::kSvgMimeType);
  EXPECT_TRUE(svg.contains("<svg"));
  EXPECT_TRUE(svg.contains("Speed 80 m"));
  const QByteArray emf = pData->data(platform::kEmfMimeType);
  ASSERT_GE(emf.size(), 108);
  std::uint32_t signature = 0;
  // An EMF header carries its signature at byte 40, the characters " EMF" read as a little-endian
  // number. The size check above keeps this read inside the data, and memcpy avoids an unaligned
  // access.
  std::memcpy(&signature, emf.constData() + 40, 4);
  EXPECT_EQ(signature, 0x464D4520u);
}

// PNG is lossless, so the file read back must equal a direct rendering pixel for pixel once both
// have the same format.
TEST_F(PlotExport, APngFileHoldsTheRenderedPixels) {
  const std::string path = m_folder + "plot.png";
  m_prompts.AnswerSaveFile(path);
  EXPECT_TRUE(m_plot.ExportPng(nullptr));
  ASSERT_EQ(m_prompts.GetQuestions().size(), 1u);
  EXPECT_EQ(m_prompts.GetQuestions()[0].strFilter, "PNG Files (*.png)|*.png|All Files (*.*)|*.*||");
  QImage written;
  ASSERT_TRUE(written.load(QString::fromStdString(path), "PNG"));
  const QImage expected = Rendered(m_plot);
  ASSERT_EQ(written.size(), expected.size());
  EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), expected);
  // A cancelled dialog writes nothing and answers false.
  m_prompts.AnswerSaveFile(std::nullopt);
  EXPECT_FALSE(m_plot.ExportPng(nullptr));
}

// The reference picture of the plot, compared with a tolerance for the
// font rasteriser of the machine. AEOLYTE_WRITE_REFERENCE_IMAGES=1 writes
// it anew after an intended change of the drawing.
TEST_F(PlotExport, TheRenderedPlotMatchesItsReferencePicture) {
  // The folder of reference pictures comes from the environment; without the variable the test
  // fails and is not skipped.
  const char* testData = std::getenv("AEOLYTE_TEST_DATA");
  ASSERT_NE(testData, nullptr);
  const std::string reference = std::string(testData) + "/plots/cartesian_400x300.png";
  const QImage rendered = Rendered(m_plot);
  // The new picture is written before the comparison, so the run that writes it also loads it back
  // and compares it.
  if (std::getenv("AEOLYTE_WRITE_REFERENCE_IMAGES") != nullptr) {
    ASSERT_TRUE(m_plot.WritePng(reference, nullptr));
  }
  QImage expected;
  ASSERT_TRUE(expected.load(QString::fromStdString(reference), "PNG")) << reference;
  expected = expected.convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(expected.size(), rendered.size());
  int differing = 0;
  for (int y = 0; y < rendered.height(); ++y) {
    for (int x = 0; x < rendered.width(); ++x) {
      differing += rendered.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
    }
  }
  // Glyphs may differ; lines, fills and their places may not.
  EXPECT_LT(differing, rendered.width() * rendered.height() / 100);
}

TEST_F(PlotExport, AnEmfFileOpensAsAMetafileOfThePlotsSize) {
  const std::string path = m_folder + "plot.emf";
  m_prompts.AnswerSaveFile(path);
  EXPECT_TRUE(m_plot.ExportEmf(nullptr));
  EXPECT_EQ(m_prompts.GetQuestions()[0].strFilter, "Enhanced Metafiles (*.emf)|*.emf|All Files (*.*)|*.*||");
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  ASSERT_GE(bytes.size(), 128u);
  // Reads a 32-bit field at a byte offset. Callers must stay within the data, which the size check
  // above ensures for the header fields.
  const auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  EXPECT_EQ(u32(0), 1u);
  EXPECT_EQ(u32(40), 0x464D4520u);
  // The header states the file's length in bytes at 48 and its number of records at 52; both are
  // checked against the real file.
  EXPECT_EQ(u32(48), bytes.size());
  // The bounds in the header include their last pixel, so 400 x 300 ends at 399 and 299.
  EXPECT_EQ(u32(16), 399u);
  EXPECT_EQ(u32(20), 299u);
  // The records lead to the end record at the file's end.
  std::size_t at = 0;
  std::uint32_t records = 0;
  std::uint32_t last = 0;
  // Each record starts with its type and its own length, 4 bytes each, so adding the length leads
  // to the next record. A wrong length anywhere would miss the exact end of the file or the
  // expected count.
  while (at + 8 <= bytes.size()) {
    last = u32(at);
    at += u32(at + 4);
    ++records;
  }
  EXPECT_EQ(at, bytes.size());
  EXPECT_EQ(records, u32(52));
  // Type 14 is the end-of-file record, which has to be the last one.
  EXPECT_EQ(last, 14u);
}

TEST_F(PlotExport, AFileThatCannotBeWrittenIsReportedByName) {
  // A folder with the name of the picture makes the write fail although its parent folder exists.
  std::filesystem::create_directory(m_folder + "taken.png");
  struct SCase {
    std::string path;
    bool png;
    const char* message;
  };
  const std::vector<SCase> cases{
      {m_folder + "missing/plot.png", true, "Unable to export image to plot.png"},
      {m_folder + "taken.png", true, "Unable to export image to taken.png"},
      {m_folder + "missing/plot.emf", false, "Unable to export image to plot.emf"},
  };
  // Each case queues two answers, since the export first asks for a path and then, after failing,
  // opens the warning box. The warning is therefore the latest question.
  for (const SCase& c : cases) {
    m_prompts.AnswerSaveFile(c.path);
    m_prompts.AnswerMessageBox(platform::EPromptAnswer::Ok);
    EXPECT_FALSE(c.png ? m_plot.ExportPng(nullptr) : m_plot.ExportEmf(nullptr)) << c.path;
    const CScriptedUserPrompts::SQuestion& box = m_prompts.GetQuestions().back();
    EXPECT_EQ(box.eKind, CScriptedUserPrompts::EKind::MessageBox);
    EXPECT_EQ(box.strText, c.message);
    EXPECT_EQ(box.eIcon, platform::EMessageBoxIcon::Warning);
  }
  // A failed export must not create the folder that the path asked for.
  EXPECT_FALSE(std::filesystem::exists(m_folder + "missing"));
}

TEST_F(PlotExport, ExportDataProposesACleanedNameAndReportsAFailedExport) {
  // In this title "m/s" becomes "mps", ":" becomes "-" and "<" becomes "(".
  EXPECT_EQ(m_plot.GetExportDataFileName(), "Speed mps- 10(20.txt");
  testing::CTestPlot plot;
  plot.m_strTitle = "Wind km/hr *?";
  EXPECT_EQ(plot.GetExportDataFileName(), "Wind kph --.txt");
  plot.m_bExportSucceeds = false;
  // A path with backslashes, so that the warning below also shows the file name being cut off at
  // that separator.
  m_prompts.AnswerSaveFile("C:\\data\\out.txt");
  m_prompts.AnswerMessageBox(platform::EPromptAnswer::Ok);
  plot.OnCommand(ID_MPLOT_EXPORT_DATA);
  EXPECT_EQ(plot.m_strExportedTo, "C:\\data\\out.txt");
  const std::vector<CScriptedUserPrompts::SQuestion>& questions = m_prompts.GetQuestions();
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[0].strInitialPath, "Wind kph --.txt");
  EXPECT_EQ(questions[0].strFilter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
  EXPECT_EQ(questions[1].strText, "Unable to export data to out.txt");
  // A successful export says nothing.
  plot.m_bExportSucceeds = true;
  m_prompts.AnswerSaveFile(m_folder + "data.txt");
  plot.OnCommand(ID_MPLOT_EXPORT_DATA);
  // Two questions from the failed export plus one save dialog: a third and no fourth means that
  // success opened no box.
  EXPECT_EQ(m_prompts.GetQuestions().size(), 3u);
}

TEST_F(PlotExport, TheExportImageCommandHandsItsRecordToTheDialog) {
  m_plot.OnCommand(ID_MPLOT_EXPORT_IMAGE);  // no dialog yet: nothing
  testing::CScriptedPlotDialogs dialogs;
  // An unusual value, so that its arrival in the record shows it was copied from the plot.
  m_plot.GetSettings().m_nColorScheme = 5;
  m_plot.OnCommand(ID_MPLOT_EXPORT_IMAGE);
  ASSERT_EQ(dialogs.m_exportSettings.size(), 1u);
  const MPlotExportSettings& s = dialogs.m_exportSettings[0];
  EXPECT_EQ(s.m_nImageWidth, 400);
  EXPECT_EQ(s.m_nImageHeight, 300);
  EXPECT_TRUE(s.m_bLabelXAxis && s.m_bLabelYAxis);
  // MakeExportImageSettings leaves these flags alone, so this fixes the defaults of the record.
  EXPECT_FALSE(s.m_bShowPlotTitle || s.m_bShowPlotLegend || s.m_bTransparentBackground || s.m_bLabelRadialAxis ||
               s.m_bLabelAngularAxis);
  EXPECT_EQ(s.m_fLineWidthFactor, 0.0f);
  EXPECT_EQ(s.m_settings.m_nColorScheme, 5);
  EXPECT_EQ(dialogs.m_strPlacementName, "WindowPlacement-MPlotExportSettings");
}

}  // namespace
}  // namespace plotting
