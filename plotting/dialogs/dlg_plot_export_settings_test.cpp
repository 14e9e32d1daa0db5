/*
 * Drives the export dialog through its controls, as a user would, and checks what comes out: the
 * settings it holds, its preview, the profile entries, and the files or clipboard contents. A
 * fixture supplies a small plot, a profile the tests can write to beforehand and read back, and
 * prompts that answer file dialogs from a script. Helpers open the dialog, find controls by id,
 * type and choose; the tests then close it and read the profile. A choice stored by one dialog is
 * taken up by the next one opened in the same test, so the order of openings matters.
 */
#include "plotting/dialogs/dlg_plot_export_settings.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>

#include "engine/foundation/files/file_functions.h"
#include "platform/clipboard.h"
#include "platform/draw_context.h"
#include "platform/scripted_user_prompts_test_helper.h"
#include "plotting/dialogs/plot_dialogs_installed.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_horizontal_bar_chart.h"
#include "plotting/plot_polar_rose.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/ui_test_helpers.h"

namespace {

using plotting::CDlgMPlotExportSettings;
using plotting::MPlot;

// The series colour; the preview test also looks for exactly this red, as QColor(220, 0, 0), to
// prove the series was drawn.
constexpr platform::ColorRef kRed = platform::MakeColorRef(220, 0, 0);
// Must equal the section the dialog reads and writes, since the tests both plant values here
// before opening and read them back after closing.
constexpr const char* kSection = "DlgMPlotExportSettings";

constexpr int kWidthEdit = 4078;
constexpr int kHeightEdit = 4080;
constexpr int kActualSize = 2466;
constexpr int kFontCombo = 2960;
constexpr int kLineCombo = 3026;
constexpr int kTypeCombo = 2872;
constexpr int kTransparent = 2452;

// Members are destroyed in reverse order, so the plot goes first and the profile last. Dialogs are
// locals of the tests and refer to the plot, so they end before the fixture does.
class ExportImageDialog : public ::testing::Test {
 protected:
  // The body runs once the members exist, so the prompts can be installed by address. Both the
  // widget size and the plot size are set to 400 x 300, which is the size a dialog starts from
  // when the profile holds none.
  ExportImageDialog() : m_profile("") {
    ui::SetApplicationPrompts(&m_prompts);
    m_plot.resize(400, 300);
    m_plot.SetPlotSize(400, 300);
    m_plot.AddLineSeries({1.0f, 3.0f, 2.0f, 4.0f}, kRed, "Speed", "m/s");
    m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE] = "Speed at 80 m";
    m_plot.Refresh();
  }
  // Takes the installed pointer back before m_prompts is destroyed; otherwise it would be left
  // pointing at a dead object.
  ~ExportImageDialog() override { ui::SetApplicationPrompts(nullptr); }

  // The dialog as the plot's command opens it, shown (so it is filled) at
  // a size with room for a 400 x 300 preview.
  static std::unique_ptr<CDlgMPlotExportSettings> Open(MPlot& plot) {
    auto pDialog = std::make_unique<CDlgMPlotExportSettings>(plot, plot.MakeExportImageSettings());
    pDialog->show();
    // Resizing after the show makes the preview area large enough for 400 x 300 at full scale; the
    // tests that compare sizes and scales in the dialog build on this.
    pDialog->resize(900, 700);
    return pDialog;
  }
  // The id must belong to a control of type TControl. A miss is reported with the id; EXPECT is
  // used because ASSERT cannot stand in a function that returns a value.
  template <class TControl>
  static TControl& Control(QWidget& dialog, int nID) {
    TControl* pControl = ui::FindControlAs<TControl>(dialog, nID);
    EXPECT_NE(pControl, nullptr) << nID;
    return *pControl;
  }
  // Sends real key events, so the dialog reacts as it does to a user. The backspace on the
  // selected text empties the edit first, which is also the whole input when the text is empty.
  // Keys arrive one by one: "640" passes through "6" and "64".
  static void Type(QWidget& dialog, int nID, const QString& text) {
    QLineEdit& edit = Control<QLineEdit>(dialog, nID);
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, text);
  }
  // Selects by the item's data, not by its position: -2 is a font choice's data. An unknown value
  // makes findData return -1, which would clear the selection.
  static void Choose(QWidget& dialog, int nID, int nData) {
    QComboBox& combo = Control<QComboBox>(dialog, nID);
    combo.setCurrentIndex(combo.findData(nData));
  }
  static QPushButton& DefaultButton(QWidget& dialog) { return Control<QPushButton>(dialog, ui::IDOK); }
  // An entry that was not written reads as -99, so the tests can tell "nothing stored" from a
  // stored 0.
  int Stored(const char* entry) const { return m_profile.GetProfileInt(kSection, entry, -99); }

  ui::testing::CMemoryProfileApplication m_profile;
  platform::CScriptedUserPrompts m_prompts;
  plotting::MPlotCurvilinear m_plot;
};

// The inner scope ends the first dialog before the profile is read, so what follows depends on
// stored values alone.
TEST_F(ExportImageDialog, ANewProfileGivesTheDefaultsAndCancelStoresTheChoices) {
  {
    const auto pDialog = Open(m_plot);
    const plotting::MPlotExportSettings& settings = pDialog->GetSettings();
    EXPECT_EQ(settings.m_nImageWidth, 400);
    EXPECT_EQ(settings.m_nImageHeight, 300);
    EXPECT_EQ(Control<QComboBox>(*pDialog, kFontCombo).currentText(), QStringLiteral("Small"));
    EXPECT_EQ(settings.m_settings.m_fontSizes, plotting::MPlotSettings::CFontSizeSetting(13, 11, 10, 13, 11));
    EXPECT_EQ(Control<QComboBox>(*pDialog, kLineCombo).currentText(), QStringLiteral("Normal"));
    EXPECT_EQ(settings.m_fLineWidthFactor, 1.0f);
    EXPECT_TRUE(settings.m_bLabelXAxis && settings.m_bLabelYAxis && settings.m_bLabelRadialAxis &&
                settings.m_bLabelAngularAxis && settings.m_bShowPlotTitle && settings.m_bShowPlotLegend);
    EXPECT_TRUE(Control<QCheckBox>(*pDialog, kTransparent).isChecked());
    EXPECT_EQ(Control<QComboBox>(*pDialog, kTypeCombo).currentText(), QStringLiteral("Save PNG"));
    EXPECT_FALSE(Control<QCheckBox>(*pDialog, kActualSize).isChecked());
    Choose(*pDialog, kFontCombo, -2);
    Choose(*pDialog, kLineCombo, 0);
    Choose(*pDialog, kTypeCombo, CDlgMPlotExportSettings::EXPORT_COPY_METAFILE);
    // 2056 is the y-axis label box. It starts ticked, so one click unticks it and LabelYAxis is
    // stored as 0.
    Control<QCheckBox>(*pDialog, 2056).click();
    Type(*pDialog, kWidthEdit, QStringLiteral("640"));
    pDialog->reject();
  }
  struct SCase {
    const char* entry;
    int nStored;
  };
  // Untouched options are stored too: the height stays 300 though only the width was typed. The
  // combo entries hold item data, so FontSize is -2 rather than an index.
  const SCase cases[] = {{"ImageWidth", 640}, {"ImageHeight", 300}, {"UseActualPlotSize", 0},
                         {"FontSize", -2},    {"LineWidth", 0},     {"LabelXAxis", 1},
                         {"LabelYAxis", 0},   {"LabelRadialAxis", 1}, {"LabelAngularAxis", 1},
                         {"ShowPlotTitle", 1}, {"ShowPlotLegend", 1}, {"TransparentBackground", 1},
                         {"ExportType", CDlgMPlotExportSettings::EXPORT_COPY_METAFILE}};
  for (const SCase& c : cases) {
    EXPECT_EQ(Stored(c.entry), c.nStored) << c.entry;
  }
  // The next opening takes them up.
  const auto pDialog = Open(m_plot);
  // The stored data is turned back into effective settings: font choice -2 gives sizes 18, 17, 14,
  // 17, 14, and line choice 0 gives a factor of about a third.
  EXPECT_EQ(pDialog->GetSettings().m_nImageWidth, 640);
  EXPECT_EQ(pDialog->GetSettings().m_settings.m_fontSizes,
            plotting::MPlotSettings::CFontSizeSetting(18, 17, 14, 17, 14));
  EXPECT_NEAR(pDialog->GetSettings().m_fLineWidthFactor, 0.333f, 1e-6f);
  EXPECT_FALSE(pDialog->GetSettings().m_bLabelYAxis);
  EXPECT_EQ(DefaultButton(*pDialog).text(), QStringLiteral("Copy"));
}

// An unknown stored value is not the same as none: with nothing stored the font choice is "Small",
// but 7 matches no item and falls to the first, "Huge". For the export type both ways lead to
// "Save PNG".
TEST_F(ExportImageDialog, AStoredChoiceNoItemHasSelectsTheFirstItem) {
  m_profile.WriteProfileInt(kSection, "FontSize", 7);
  m_profile.WriteProfileInt(kSection, "ExportType", 12);
  const auto pDialog = Open(m_plot);
  EXPECT_EQ(Control<QComboBox>(*pDialog, kFontCombo).currentText(), QStringLiteral("Huge"));
  EXPECT_EQ(Control<QComboBox>(*pDialog, kTypeCombo).currentText(), QStringLiteral("Save PNG"));
}

// Typed or stored, a size lies between the smallest a plot lays out and
// the largest export; the preview is rendered at that size.
TEST_F(ExportImageDialog, SizesAreTakenBetweenTenAndFourThousandPixels) {
  struct SCase {
    const char* typed;
    int nTaken;
  };
  // Fractions are rounded, not cut: 250.5 becomes 251 and 399.4 becomes 399. Text that is no
  // number, or empty, ends at the minimum of 10, as do zero and negative sizes.
  const SCase cases[] = {{"6000", 4000}, {"250.5", 251}, {"399.4", 399}, {"5", 10},
                         {"-20", 10},    {"0", 10},      {"abc", 10},    {"", 10}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each pass opens a new dialog, which starts from the height the previous pass stored: after
    // "6000" the next one begins at 4000.
    const auto pDialog = Open(m_plot);
    Type(*pDialog, kHeightEdit, QString::fromUtf8(c.typed));
    EXPECT_EQ(pDialog->GetSettings().m_nImageHeight, c.nTaken);
    EXPECT_EQ(pDialog->GetPreviewImage().height(), c.nTaken);
    // While typing the edit keeps the text; leaving it shows the size taken.
    EXPECT_EQ(Control<QLineEdit>(*pDialog, kHeightEdit).text(), QString::fromUtf8(c.typed));
    // Key events alone do not leave the edit, so the signal is emitted directly; this needs no
    // focus change to another control.
    emit Control<QLineEdit>(*pDialog, kHeightEdit).editingFinished();
    EXPECT_EQ(Control<QLineEdit>(*pDialog, kHeightEdit).text(), QString::number(c.nTaken));
    pDialog->reject();
    EXPECT_EQ(Stored("ImageHeight"), c.nTaken);
  }
  // Limits hold for values read from the profile as well: 3 and -50 are taken as 10, and 9000 as
  // 4000.
  for (const int nStored : {3, -50, 9000}) {
    m_profile.WriteProfileInt(kSection, "ImageWidth", nStored);
    const auto pDialog = Open(m_plot);
    const int nTaken = nStored > 4000 ? 4000 : 10;
    EXPECT_EQ(pDialog->GetSettings().m_nImageWidth, nTaken) << nStored;
    EXPECT_EQ(pDialog->GetPreviewImage().width(), nTaken) << nStored;
  }
}

TEST_F(ExportImageDialog, TheActualPlotSizeWinsOverTheEditsWhileTicked) {
  // Only the widget is resized here, without another SetPlotSize, so 333 x 222 shows that the tick
  // box takes the widget's present size and not the 400 x 300 set by the fixture.
  m_plot.resize(333, 222);
  const auto pDialog = Open(m_plot);
  Type(*pDialog, kWidthEdit, QStringLiteral("800"));
  EXPECT_EQ(pDialog->GetSettings().m_nImageWidth, 800);
  Control<QCheckBox>(*pDialog, kActualSize).click();
  EXPECT_EQ(pDialog->GetSettings().m_nImageWidth, 333);
  EXPECT_EQ(pDialog->GetSettings().m_nImageHeight, 222);
  EXPECT_EQ(pDialog->GetPreviewImage().size(), QSize(333, 222));
  for (const int nID : {kWidthEdit, kHeightEdit, 6634, 6636}) {
    EXPECT_FALSE(ui::FindControl(*pDialog, nID)->isEnabled()) << nID;
  }
  pDialog->reject();
  EXPECT_EQ(Stored("UseActualPlotSize"), 1);
  // The actual size replaces the typed 800 in the settings, so 333 is what gets stored, along with
  // the tick.
  EXPECT_EQ(Stored("ImageWidth"), 333);
  const auto pReopened = Open(m_plot);
  EXPECT_TRUE(Control<QCheckBox>(*pReopened, kActualSize).isChecked());
  // The reopened dialog starts ticked, so this click unticks it and the width edit must become
  // usable again.
  Control<QCheckBox>(*pReopened, kActualSize).click();
  EXPECT_TRUE(ui::FindControl(*pReopened, kWidthEdit)->isEnabled());
}

// Each plot kind offers the options its queries give; the axis boxes shown
// are packed from the first box's place, and the transparency box comes
// under the lowest option shown.
TEST_F(ExportImageDialog, TheOptionsFollowThePlotKind) {
  plotting::MPlotRose rose;
  rose.resize(300, 300);
  rose.SetPlotSize(300, 300);
  rose.AddSeries({5.0f, 3.0f}, kRed, "One", true);
  plotting::MPlotHorizontalBarChart bars;
  bars.resize(300, 200);
  struct SCase {
    const char* what;
    MPlot* pPlot;
    bool bLineWidth;
    std::array<bool, 4> abAxes;  // x, y, radial, angular
    bool bTitle, bLegend;
  };
  const SCase cases[] = {{"curvilinear", &m_plot, false, {true, true, false, false}, true, true},
                         {"rose", &rose, true, {false, false, true, true}, true, true},
                         {"bar chart", &bars, false, {false, false, false, false}, false, false}};
  // In the same order as SCase::abAxes (x, y, radial, angular), because one index runs through
  // both arrays.
  const std::array<int, 4> anAxisBoxes{2054, 2056, 2050, 2048};
  // Both positions carry over from case to case, with -1 for "not yet seen". The curvilinear plot
  // comes first and sets them; the rose must then match.
  int nFirstBoxX = -1;
  int nTransparentYWithAll = -1;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto pDialog = Open(*c.pPlot);
    // isHidden tells whether the control itself was hidden, whatever the state of its parents, so
    // it reads the dialog's choice of options directly.
    const auto shown = [&](int nID) { return !ui::FindControl(*pDialog, nID)->isHidden(); };
    EXPECT_TRUE(shown(kFontCombo) && shown(4322));
    EXPECT_EQ(shown(kLineCombo), c.bLineWidth);
    EXPECT_EQ(shown(5276), c.bLineWidth);
    std::vector<int> shownX;
    for (std::size_t n = 0; n < anAxisBoxes.size(); ++n) {
      EXPECT_EQ(shown(anAxisBoxes[n]), c.abAxes[n]) << anAxisBoxes[n];
      if (c.abAxes[n]) {
        shownX.push_back(ui::FindControl(*pDialog, anAxisBoxes[n])->x());
      }
    }
    EXPECT_EQ(shown(1118), !shownX.empty());
    EXPECT_EQ(shown(2416), c.bTitle);
    EXPECT_EQ(shown(2412), c.bLegend);
    EXPECT_EQ(shown(5556), c.bTitle || c.bLegend);
    if (!shownX.empty()) {
      // The curvilinear case records the x-axis box's place. The rose shows only the radial and
      // angular boxes, so its radial box has to move to that same place.
      if (nFirstBoxX < 0) {
        nFirstBoxX = shownX.front();
      }
      EXPECT_EQ(shownX.front(), nFirstBoxX) << "packed from the x-axis box's place";
      EXPECT_TRUE(std::is_sorted(shownX.begin(), shownX.end()));
    }
    const QWidget& transparent = *ui::FindControl(*pDialog, kTransparent);
    const QWidget& lowest = *ui::FindControl(*pDialog, c.bTitle ? 2416 : kFontCombo);
    // With a title or axis boxes shown, the transparency box sits at one common height. The bar
    // chart has neither, so there the font combo is the lowest option.
    if (c.bTitle || !shownX.empty()) {
      nTransparentYWithAll = nTransparentYWithAll < 0 ? transparent.y() : nTransparentYWithAll;
      EXPECT_EQ(transparent.y(), nTransparentYWithAll);
    } else {
      // QRect::bottom() is the last row inside the rectangle, so 1 is added to reach the edge
      // below it, then a gap of 5. A combo at y 50 and 20 high has its bottom at 69, which puts
      // the box at 75.
      EXPECT_EQ(transparent.y(), lowest.geometry().bottom() + 1 + 5);
    }
  }
}

TEST_F(ExportImageDialog, ThePreviewScaleFitsTheAreaAndIsNeverAboveOne) {
  struct SCase {
    int nAreaWidth, nAreaHeight, nImageWidth, nImageHeight;
    float fScale;
    const char* label;
  };
  // The area loses 10 pixels each way for the margins, and the tighter direction decides. For 1010
  // x 110 and an image of 1000 x 200, the width gives 1000 / 1000 = 1 and the height 100 / 200 =
  // 0.5, so the scale is 0.5. A result above 1, as in the first row, is held at 1.
  const SCase cases[] = {{500, 400, 400, 300, 1.0f, ""},
                         {410, 310, 400, 300, 1.0f, ""},
                         {210, 160, 400, 300, 0.5f, "Image shown at 50% scale"},
                         {1010, 110, 1000, 200, 0.5f, "Image shown at 50% scale"},
                         {110, 1000, 300, 100, 1.0f / 3.0f, "Image shown at 33% scale"},
                         {4010, 310, 4000, 3000, 0.1f, "Image shown at 10% scale"}};
  for (const SCase& c : cases) {
    const float fScale =
        CDlgMPlotExportSettings::PreviewScale(c.nAreaWidth, c.nAreaHeight, c.nImageWidth, c.nImageHeight);
    EXPECT_NEAR(fScale, c.fScale, 1e-6f) << c.nAreaWidth << "x" << c.nAreaHeight;
    EXPECT_EQ(CDlgMPlotExportSettings::ScaleLabelText(fScale), c.label) << fScale;
  }
  // A scale within a hair of 1 counts as full size and gets no label, while 0.9990 is labelled.
  // Its 99.9% is cut to 99, not rounded to 100.
  EXPECT_EQ(CDlgMPlotExportSettings::ScaleLabelText(0.99995f), "");
  EXPECT_EQ(CDlgMPlotExportSettings::ScaleLabelText(0.9990f), "Image shown at 99% scale");
  // In the dialog, the shown picture is the image times the scale, centred
  // in the area, and the label says so.
  const auto pDialog = Open(m_plot);
  Type(*pDialog, kWidthEdit, QStringLiteral("4000"));
  const float fScale = pDialog->GetPreviewScale();
  EXPECT_LT(fScale, 1.0f);
  const QWidget& area = *ui::FindControl(*pDialog, 5740);
  const QWidget& picture = *ui::FindControl(*pDialog, 5742);
  // The shown width is cut to whole pixels. Centring may then leave an odd pixel on one side,
  // hence the tolerance of 1 below.
  EXPECT_EQ(picture.width(), static_cast<int>(4000.0f * fScale));
  EXPECT_NEAR(picture.geometry().center().x(), area.geometry().center().x(), 1);
  EXPECT_TRUE(area.geometry().contains(picture.geometry()));
  EXPECT_EQ(Control<QLabel>(*pDialog, 5472).text().toStdString(), CDlgMPlotExportSettings::ScaleLabelText(fScale));
  // At 200 x 300 the image fits again, so the scale must return to exactly 1 and the label must be
  // cleared, not keep its former text.
  Type(*pDialog, kWidthEdit, QStringLiteral("200"));
  EXPECT_EQ(pDialog->GetPreviewScale(), 1.0f);
  EXPECT_EQ(Control<QLabel>(*pDialog, 5472).text(), QString());
  EXPECT_EQ(picture.size(), QSize(200, 300));
}

// The preview is the plot rendered with the dialog's settings at the
// export size on white: the same picture the export writes.
TEST_F(ExportImageDialog, ThePreviewIsThePlotRenderedAtTheExportSize) {
  // Gives the plot its own fonts, 15, 13, 11, 14, 11, which differ from the dialog's choice below.
  // The check at the end can then tell whether rendering the preview changed them.
  m_plot.GetSettings().m_fontSizes.SetPreset(0);
  const auto pDialog = Open(m_plot);
  Type(*pDialog, kWidthEdit, QStringLiteral("500"));
  Type(*pDialog, kHeightEdit, QStringLiteral("250"));
  Choose(*pDialog, kFontCombo, -3);
  Choose(*pDialog, kLineCombo, 4);
  const plotting::MPlotExportSettings& settings = pDialog->GetSettings();
  EXPECT_EQ(settings.m_settings.m_fontSizes, plotting::MPlotSettings::CFontSizeSetting(21, 20, 17, 20, 17));
  EXPECT_EQ(settings.m_fLineWidthFactor, 3.0f);
  // Repeats the rendering outside the dialog: same size, white ground, the dialog's own settings.
  // The fill has to come before the plot, or it would cover it.
  platform::CImageDC dc(500, 250);
  dc.FillSolidRect({0, 0, 500, 250}, platform::kWhite);
  m_plot.RenderWithSettings(dc, settings);
  const QImage& preview = pDialog->GetPreviewImage();
  ASSERT_EQ(preview.size(), QSize(500, 250));
  EXPECT_EQ(preview, dc.PeekImage());
  // Two blank images would also compare equal, so one pixel of the pure series colour is required
  // as well. Both loops stop at the first one found.
  bool bSeriesDrawn = false;
  for (int y = 0; y < preview.height() && !bSeriesDrawn; ++y) {
    for (int x = 0; x < preview.width() && !bSeriesDrawn; ++x) {
      bSeriesDrawn = preview.pixelColor(x, y) == QColor(220, 0, 0);
    }
  }
  EXPECT_TRUE(bSeriesDrawn);
  // The plot itself keeps its own size and fonts.
  EXPECT_EQ(m_plot.GetSettings().m_fontSizes, plotting::MPlotSettings::CFontSizeSetting(15, 13, 11, 14, 11));
  EXPECT_EQ(m_plot.GetPlotWidth(), 400);
}

// The default button's text and action follow the export type; a file
// dialog the user cancels leaves the dialog open and stores nothing.
TEST_F(ExportImageDialog, TheDefaultButtonRunsTheChosenExport) {
  const file_functions::CTemporaryFolder folder("aeolyte_export_image_");
  struct SCase {
    int nType;
    const char* button;
    const char* file;  // null: a copy
  };
  const SCase cases[] = {{CDlgMPlotExportSettings::EXPORT_PNG, "Export...", "plot.png"},
                         {CDlgMPlotExportSettings::EXPORT_METAFILE, "Export...", "plot.emf"},
                         {CDlgMPlotExportSettings::EXPORT_COPY_BITMAP, "Copy", nullptr},
                         {CDlgMPlotExportSettings::EXPORT_COPY_METAFILE, "Copy", nullptr}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.button + std::to_string(c.nType));
    // Empties the clipboard so that a copy left from an earlier case cannot satisfy the checks of
    // this one.
    QGuiApplication::clipboard()->clear();
    const auto pDialog = Open(m_plot);
    Choose(*pDialog, kTypeCombo, c.nType);
    Type(*pDialog, kWidthEdit, QStringLiteral("320"));
    EXPECT_EQ(DefaultButton(*pDialog).text(), QString::fromUtf8(c.button));
    if (c.file != nullptr) {
      // No file name means the user cancelled. The first click must leave the dialog open and the
      // export type unstored; the second answer is scripted only after that, and the next click
      // uses it.
      m_prompts.AnswerSaveFile(std::nullopt);
      DefaultButton(*pDialog).click();
      EXPECT_TRUE(pDialog->isVisible());
      EXPECT_EQ(Stored("ExportType"), -99);
      m_prompts.AnswerSaveFile(folder.GetPath() + c.file);
    }
    DefaultButton(*pDialog).click();
    EXPECT_FALSE(pDialog->isVisible());
    EXPECT_EQ(pDialog->result(), QDialog::Accepted);
    EXPECT_EQ(Stored("ExportType"), c.nType);
    EXPECT_EQ(Stored("ImageWidth"), 320);
    if (c.file != nullptr) {
      EXPECT_GT(std::filesystem::file_size(folder.GetPath() + c.file), 0u);
    } else if (c.nType == CDlgMPlotExportSettings::EXPORT_COPY_BITMAP) {
      // The width is the one typed and the height is the plot's 300, so the copied bitmap has the
      // export size and not that of the scaled preview.
      EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(320, 300));
    } else {
      EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(platform::kEmfMimeType));
    }
    // Puts the "nothing stored" mark back for the cancel check of the next case. No item has -99
    // as its data, so the next dialog opens on the first type until Choose sets another.
    m_profile.WriteProfileInt(kSection, "ExportType", -99);
  }
}

// The plot's "Export Image..." runs the dialog through the installed
// dialogs, with its placement kept under the plot's name for it.
TEST_F(ExportImageDialog, ThePlotsCommandOpensIt) {
  plotting::CPlotDialogs dialogs;
  plotting::SetPlotDialogs(&dialogs);
  std::string placement;
  // Called with the dialog while the menu command runs it. The placement name is copied out here,
  // since the dialog may be gone once trigger returns. The cast to a reference throws if some
  // other dialog was opened.
  m_prompts.AnswerDialog([&placement](QDialog& shown) {
    auto& dialog = dynamic_cast<CDlgMPlotExportSettings&>(shown);
    placement = dialog.m_strPlacementSection;
    EXPECT_EQ(dialog.GetSettings().m_nImageWidth, 400);
    Choose(dialog, kTypeCombo, CDlgMPlotExportSettings::EXPORT_COPY_BITMAP);
    return true;
  });
  const std::unique_ptr<QMenu> pMenu = m_plot.CreateContextMenu();
  ASSERT_NE(pMenu, nullptr);
  QAction* pExport = nullptr;
  for (QAction* pAction : pMenu->actions()) {
    // The ampersand marks the shortcut letter and is part of the action's text, so it has to be in
    // the comparison.
    if (pAction->text() == QStringLiteral("Export &Image...")) {
      pExport = pAction;
    }
  }
  ASSERT_NE(pExport, nullptr);
  EXPECT_TRUE(pExport->isEnabled());
  pExport->trigger();
  // Uninstalls the local dialogs object before it goes out of scope.
  plotting::SetPlotDialogs(nullptr);
  EXPECT_EQ(placement, "WindowPlacement-MPlotExportSettings");
  EXPECT_EQ(Stored("ExportType"), CDlgMPlotExportSettings::EXPORT_COPY_BITMAP);
}

}  // namespace
