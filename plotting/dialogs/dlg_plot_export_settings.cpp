/*
 * Lets the user choose how a plot is exported, shows a live preview and carries out the export. A
 * change to a control leads to Refresh, which reads the controls, renders the plot at export size,
 * shows the options this plot supports, lays out the window and writes the accepted values back.
 * While m_bLoading is set, values written by the code do not start another round, and m_pTyping
 * protects the edit the user is typing in. Choices are read from the profile on opening and stored
 * again on closing, after Cancel as well.
 */
#include "plotting/dialogs/dlg_plot_export_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/number_text.h"
#include "platform/draw_context.h"
#include "plotting/dialogs/page_field_exchange.h"
#include "plotting/plot.h"
#include "widgets/control_ids.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/status/window_layout.h"
#include "widgets/utilities/profile_functions.h"
#include "widgets/utilities/ui_utilities.h"

namespace plotting {

namespace {

constexpr const char* kSection = "DlgMPlotExportSettings";
// In pixels, unlike the constructor's coordinates, which are dialog units.
constexpr int kGap = 5;

// The number is stored in the profile and the text is only shown, so a text may be reworded but a
// changed number gives stored choices another meaning.
struct SChoice {
  const char* text;
  int nData;
};
// The numbers go to SetPreset as they are: the larger the number, the smaller the font.
constexpr std::array<SChoice, 7> kFontChoices{{{"Huge", -3},
                                               {"Very large", -2},
                                               {"Large", -1},
                                               {"Normal", 0},
                                               {"Small", 1},
                                               {"Tiny", 2},
                                               {"Tiniest", 3}}};
// The number is an index into kLineFactors, not a width.
constexpr std::array<SChoice, 5> kLineChoices{
    {{"Very thick", 4}, {"Thick", 3}, {"Normal", 2}, {"Thin", 1}, {"Very thin", 0}}};
// Has to stay in step with kLineChoices: "Very thin" is 0 and gives 0.333, "Normal" is 2 and gives
// 1, "Very thick" is 4 and gives 3.
constexpr std::array<float, 5> kLineFactors{0.333f, 0.5f, 1.0f, 2.0f, 3.0f};
constexpr std::array<SChoice, 4> kTypeChoices{{{"Save PNG", CDlgMPlotExportSettings::EXPORT_PNG},
                                               {"Save metafile", CDlgMPlotExportSettings::EXPORT_METAFILE},
                                               {"Copy bitmap to clipboard", CDlgMPlotExportSettings::EXPORT_COPY_BITMAP},
                                               {"Copy metafile to clipboard",
                                                CDlgMPlotExportSettings::EXPORT_COPY_METAFILE}}};

template <std::size_t N>
void Fill(QComboBox& combo, const std::array<SChoice, N>& choices) {
  for (const SChoice& choice : choices) {
    combo.addItem(QString::fromUtf8(choice.text), choice.nData);
  }
}

// The item of the value, or the first one.
void SelectData(QComboBox& combo, int nData) { combo.setCurrentIndex(std::max(combo.findData(nData), 0)); }

// A typed size: not a number counts as 0; whole pixels, halves away from
// zero, between the smallest size a plot lays out and the largest export.
int ReadSize(const QLineEdit& edit) {
  // The value is clamped while it is still a double, so a typed number too large for an int does
  // not overflow in the cast. A typed 640.5 becomes 641.
  const double value = utilities::RoundToDecimals(utilities::StringToDouble(edit.text().toStdString(), false, 0.0), 0);
  return static_cast<int>(std::clamp(value, double{CDlgMPlotExportSettings::kMinimumSize},
                                     double{CDlgMPlotExportSettings::kMaximumSize}));
}

// The spin's arrows beside the edit they step; its own text stays hidden.
class CUpDown : public QSpinBox {
 public:
  // The range equals the one ReadSize clamps to, so the spin can take a size read from the edit
  // unchanged.
  explicit CUpDown(QWidget* pParent) : QSpinBox(pParent) {
    lineEdit()->hide();
    setRange(CDlgMPlotExportSettings::kMinimumSize, CDlgMPlotExportSettings::kMaximumSize);
  }
};

QRect Placed(const QRect& rect, int x, int y) { return QRect(QPoint(x, y), rect.size()); }

// The rendered picture drawn scaled into the control.
class CPreviewPicture : public QWidget {
 public:
  // Refers to the dialog's pointer, not to the image, because RenderPreview replaces the image
  // each time. This way painting finds the current one.
  CPreviewPicture(const std::unique_ptr<platform::CImageDC>& pPicture, QWidget* pParent)
      : QWidget(pParent), m_pPicture(pPicture) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    // Until the first preview is rendered there is no picture and nothing is painted.
    if (m_pPicture != nullptr) {
      QPainter painter(this);
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(rect(), m_pPicture->PeekImage());
    }
  }

 private:
  const std::unique_ptr<platform::CImageDC>& m_pPicture;
};

}  // namespace

// Edits its own copy of the settings, so the caller's object stays as it was. Positions are given
// in dialog units and are only a start for many controls, which LayOut moves later.
CDlgMPlotExportSettings::CDlgMPlotExportSettings(MPlot& plot, const MPlotExportSettings& settings)
    : ui::CHTMLHelpDialog(584, nullptr), m_plot(plot), m_settings(settings) {
  setWindowTitle(QStringLiteral("Export Image"));
  // Returns the control it was given, so the casts below go back to the type just created.
  const auto place = [this](QWidget* pControl, int nID, int x, int y, int cx, int cy) {
    Numbered(pControl, nID)->setGeometry(ui::DialogUnitsToPixels(x, y, cx, cy));
    return pControl;
  };
  const auto label = [&](const char* text, int nID, int x, int y, int cx) {
    return static_cast<QLabel*>(place(new QLabel(QString::fromUtf8(text), this), nID, x, y, cx, 8));
  };
  const auto box = [&](const char* text, int nID, int x, int y, int cx) {
    return static_cast<QCheckBox*>(place(new QCheckBox(QString::fromUtf8(text), this), nID, x, y, cx, 10));
  };
  label("Image dimensions", 3948, 7, 9, 70);
  m_pWidthEdit = static_cast<QLineEdit*>(place(new QLineEdit(this), 4078, 80, 7, 30, 12));
  m_pWidthSpin = static_cast<QSpinBox*>(place(new CUpDown(this), 6634, 110, 7, 10, 12));
  label("px by", 0, 123, 9, 22);
  m_pHeightEdit = static_cast<QLineEdit*>(place(new QLineEdit(this), 4080, 146, 7, 30, 12));
  m_pHeightSpin = static_cast<QSpinBox*>(place(new CUpDown(this), 6636, 176, 7, 10, 12));
  label("px", 0, 189, 9, 12);
  m_pActualSize = box("Use actual plot dimensions", 2466, 210, 8, 120);
  m_pFontLabel = label("Font size", 4322, 7, 27, 60);
  m_pFontCombo = static_cast<QComboBox*>(place(new QComboBox(this), 2960, 80, 25, 70, 12));
  m_pLineLabel = label("Line width", 5276, 162, 27, 44);
  m_pLineCombo = static_cast<QComboBox*>(place(new QComboBox(this), 3026, 210, 25, 70, 12));
  m_pAxisLabelsLabel = label("Include axis labels", 1118, 7, 44, 70);
  // The order x, y, radial, angular is relied on wherever the boxes are reached by index, when
  // saving, loading and showing them.
  m_apAxisBoxes = {box("x-axis", 2054, 80, 43, 40), box("y-axis", 2056, 124, 43, 40),
                   box("radial axis", 2050, 168, 43, 55), box("angular axis", 2048, 227, 43, 60)};
  m_pDisplayLabel = label("Display", 5556, 7, 59, 70);
  m_pTitleBox = box("plot title", 2416, 80, 58, 50);
  m_pLegendBox = box("legend", 2412, 134, 58, 45);
  m_pTransparentBox = box("Transparent background (for metafiles only)", 2452, 7, 73, 200);
  m_pSeparator = static_cast<ui::cdxCRotBevelLine*>(
      place(new ui::cdxCRotBevelLine(this), 5156, 7, 86, 391, 8));
  m_pSeparator->setText(QStringLiteral("Image preview"));
  m_pPreviewArea = place(new QWidget(this), 5740, 7, 96, 391, 130);
  m_pPreviewArea->hide();
  m_pPreviewImage = place(new CPreviewPicture(m_pPreview, this), 5742, 7, 96, 100, 80);
  // A placeholder that sets no final text; LayOut replaces it with the real scale.
  m_pScaleLabel = label("Image shown at XX% scale", 5472, 150, 230, 120);
  m_pScaleLabel->setAlignment(Qt::AlignHCenter);
  m_pTypeLabel = label("Export type", 4148, 100, 247, 48);
  m_pTypeCombo = static_cast<QComboBox*>(place(new QComboBox(this), 2872, 145, 245, 100, 12));
  m_pExportButton = ui::MakeButton(this, ui::IDOK, "Export...");
  m_pExportButton->setGeometry(ui::DialogUnitsToPixels(250, 245, 50, 14));
  m_pExportButton->setDefault(true);
  m_pHelpButton = ui::MakeButton(this, ui::IDHELP, "Help");
  m_pHelpButton->setGeometry(ui::DialogUnitsToPixels(7, 245, 50, 14));
  m_pCancelButton = ui::MakeButton(this, ui::IDCANCEL, "Cancel");
  m_pCancelButton->setGeometry(ui::DialogUnitsToPixels(348, 245, 50, 14));
  resize(ui::DialogUnitsToPixels(0, 0, 405, 263).size());
  // Twips are 1/1440 inch, so at 96 dots per inch this is about 633 by 566 pixels.
  setMinimumSize(utilities::TwipsToPixelsX(9500), utilities::TwipsToPixelsY(8500));

  // Filled before the signals are connected. The first item added to an empty combo box changes
  // its current index, which would otherwise start a Refresh before the profile is read.
  Fill(*m_pFontCombo, kFontChoices);
  Fill(*m_pLineCombo, kLineChoices);
  Fill(*m_pTypeCombo, kTypeChoices);

  connect(m_pExportButton, &QPushButton::clicked, this, [this] { accept(); });
  connect(m_pCancelButton, &QPushButton::clicked, this, [this] { reject(); });
  for (QLineEdit* pEdit : {m_pWidthEdit, m_pHeightEdit}) {
    // While the user types, the edit keeps the text as typed; leaving it
    // shows the size taken.
    connect(pEdit, &QLineEdit::textEdited, this, [this, pEdit] {
      // Tells LoadControls to leave this edit alone. Otherwise a first digit that is still below
      // the smallest size would be overwritten at once and a longer number could not be typed.
      m_pTyping = pEdit;
      Refresh();
      m_pTyping = nullptr;
    });
    connect(pEdit, &QLineEdit::editingFinished, this, [this] { Refresh(); });
  }
  for (QSpinBox* pSpin : {m_pWidthSpin, m_pHeightSpin}) {
    QLineEdit* pBuddy = pSpin == m_pWidthSpin ? m_pWidthEdit : m_pHeightEdit;
    // The new value goes through the edit, because SaveControls reads the sizes from the edits and
    // not from the spins. setText does not emit textEdited, so Refresh runs once.
    connect(pSpin, &QSpinBox::valueChanged, this, [this, pBuddy](int nValue) {
      if (!m_bLoading) {
        pBuddy->setText(QString::number(nValue));
        Refresh();
      }
    });
  }
  for (QCheckBox* pBox : {m_pActualSize, m_apAxisBoxes[0], m_apAxisBoxes[1], m_apAxisBoxes[2], m_apAxisBoxes[3],
                          m_pTitleBox, m_pLegendBox, m_pTransparentBox}) {
    // clicked is emitted for the user's actions but not by setChecked, so no test of m_bLoading is
    // needed here.
    connect(pBox, &QCheckBox::clicked, this, [this] { Refresh(); });
  }
  for (QComboBox* pCombo : {m_pFontCombo, m_pLineCombo, m_pTypeCombo}) {
    // Unlike clicked, this signal also follows a change made by the code, hence the test.
    connect(pCombo, &QComboBox::currentIndexChanged, this, [this] {
      if (!m_bLoading) {
        Refresh();
      }
    });
  }
}

CDlgMPlotExportSettings::~CDlgMPlotExportSettings() {
  // The controls outlive this part of the dialog: an edit that loses the
  // focus as it goes must not refresh a dialog half taken down.
  for (QObject* pControl : findChildren<QObject*>()) {
    // findChildren also goes into nested children, so the edits inside the spins are covered.
    pControl->disconnect(this);
  }
}

// LoadControls has to come before Refresh, which starts by reading the controls and would
// otherwise replace the profile's values with those of controls not yet set.
bool CDlgMPlotExportSettings::OnInitDialog() {
  const bool bResult = ui::CHTMLHelpDialog::OnInitDialog();
  m_ToolTip.AddTool(m_pActualSize, "Export at the size the plot has on the screen");
  m_ToolTip.AddTool(m_pTypeCombo, "What the default button does");
  ReadProfile();
  LoadControls();
  Refresh();
  return bResult;
}

void CDlgMPlotExportSettings::ReadProfile() {
  const utilities::IProfileApplication* pProfile = utilities::GetProfileApplication();
  // Without a profile each entry takes its default.
  const auto read = [pProfile](const char* entry, int nDefault) {
    return pProfile != nullptr ? utilities::ReadProfileInt(*pProfile, kSection, entry, nDefault) : nDefault;
  };
  // The default is the size the caller passed in. A stored size outside the limits is corrected by
  // the first Refresh, when ReadSize reads it back from the edit.
  m_settings.m_nImageWidth = read("ImageWidth", m_settings.m_nImageWidth);
  m_settings.m_nImageHeight = read("ImageHeight", m_settings.m_nImageHeight);
  m_bUseActualSize = read("UseActualPlotSize", 0) != 0;
  // These three choices are kept in the combo boxes themselves, so they are set directly. The flag
  // holds back Refresh, which would read the other controls before they are loaded.
  m_bLoading = true;
  // A stored number that is not in the list selects the first item, so an unknown font size
  // becomes "Huge".
  SelectData(*m_pFontCombo, read("FontSize", 1));
  SelectData(*m_pLineCombo, read("LineWidth", 2));
  SelectData(*m_pTypeCombo, read("ExportType", EXPORT_PNG));
  m_bLoading = false;
  m_settings.m_bLabelXAxis = read("LabelXAxis", 1) != 0;
  m_settings.m_bLabelYAxis = read("LabelYAxis", 1) != 0;
  m_settings.m_bLabelRadialAxis = read("LabelRadialAxis", 1) != 0;
  m_settings.m_bLabelAngularAxis = read("LabelAngularAxis", 1) != 0;
  m_settings.m_bShowPlotTitle = read("ShowPlotTitle", 1) != 0;
  m_settings.m_bShowPlotLegend = read("ShowPlotLegend", 1) != 0;
  m_settings.m_bTransparentBackground = read("TransparentBackground", 1) != 0;
}

// Entry names must match those in ReadProfile. With the actual plot size in use, the stored width
// and height are those of the plot.
void CDlgMPlotExportSettings::WriteProfile() const {
  utilities::IProfileApplication* pProfile = utilities::GetProfileApplication();
  if (pProfile == nullptr) {
    return;
  }
  const auto write = [pProfile](const char* entry, int nValue) {
    utilities::WriteProfileInt(*pProfile, kSection, entry, nValue);
  };
  write("ImageWidth", m_settings.m_nImageWidth);
  write("ImageHeight", m_settings.m_nImageHeight);
  write("UseActualPlotSize", m_bUseActualSize ? 1 : 0);
  write("FontSize", SelectedData(*m_pFontCombo));
  write("LineWidth", SelectedData(*m_pLineCombo));
  write("LabelXAxis", m_settings.m_bLabelXAxis ? 1 : 0);
  write("LabelYAxis", m_settings.m_bLabelYAxis ? 1 : 0);
  write("LabelRadialAxis", m_settings.m_bLabelRadialAxis ? 1 : 0);
  write("LabelAngularAxis", m_settings.m_bLabelAngularAxis ? 1 : 0);
  write("ShowPlotTitle", m_settings.m_bShowPlotTitle ? 1 : 0);
  write("ShowPlotLegend", m_settings.m_bShowPlotLegend ? 1 : 0);
  write("TransparentBackground", m_settings.m_bTransparentBackground ? 1 : 0);
  write("ExportType", SelectedData(*m_pTypeCombo));
}

int CDlgMPlotExportSettings::SelectedData(const QComboBox& combo) const {
  // With no item selected the result is -1, which is no valid index into the line factors.
  return combo.currentIndex() < 0 ? -1 : combo.currentData().toInt();
}

void CDlgMPlotExportSettings::SaveControls() {
  m_bUseActualSize = m_pActualSize->isChecked();
  // The typed sizes are not read in this case. LoadControls then shows the plot's size in the
  // disabled edits, and clearing the box continues from there. A plot smaller than the minimum is
  // raised to it.
  if (m_bUseActualSize) {
    m_settings.m_nImageWidth = std::max(m_plot.width(), kMinimumSize);
    m_settings.m_nImageHeight = std::max(m_plot.height(), kMinimumSize);
  } else {
    m_settings.m_nImageWidth = ReadSize(*m_pWidthEdit);
    m_settings.m_nImageHeight = ReadSize(*m_pHeightEdit);
  }
  // Hidden boxes are read too, so an option this plot does not offer keeps its value for the
  // profile.
  m_settings.m_bLabelXAxis = m_apAxisBoxes[0]->isChecked();
  m_settings.m_bLabelYAxis = m_apAxisBoxes[1]->isChecked();
  m_settings.m_bLabelRadialAxis = m_apAxisBoxes[2]->isChecked();
  m_settings.m_bLabelAngularAxis = m_apAxisBoxes[3]->isChecked();
  m_settings.m_bShowPlotTitle = m_pTitleBox->isChecked();
  m_settings.m_bShowPlotLegend = m_pLegendBox->isChecked();
  m_settings.m_bTransparentBackground = m_pTransparentBox->isChecked();
  m_settings.m_settings.m_fontSizes.SetPreset(SelectedData(*m_pFontCombo));
  const int nLine = SelectedData(*m_pLineCombo);
  // With no line width selected the former factor stays.
  if (nLine >= 0 && nLine < static_cast<int>(kLineFactors.size())) {
    m_settings.m_fLineWidthFactor = kLineFactors[static_cast<std::size_t>(nLine)];
  }
}

// Shows the accepted values, which may differ from the typed ones after rounding and clamping. The
// flag is simply cleared at the end and not restored, so a call from within another loading span
// would end that span early.
void CDlgMPlotExportSettings::LoadControls() {
  m_bLoading = true;
  m_pActualSize->setChecked(m_bUseActualSize);
  const std::array<std::pair<QLineEdit*, int>, 2> sizes{
      {{m_pWidthEdit, m_settings.m_nImageWidth}, {m_pHeightEdit, m_settings.m_nImageHeight}}};
  for (const auto& [pEdit, nSize] : sizes) {
    if (pEdit != m_pTyping) {
      pEdit->setText(QString::number(nSize));
    }
  }
  // setValue emits valueChanged. Without the flag its handler would write into the edit being
  // typed in and call Refresh again.
  m_pWidthSpin->setValue(m_settings.m_nImageWidth);
  m_pHeightSpin->setValue(m_settings.m_nImageHeight);
  m_apAxisBoxes[0]->setChecked(m_settings.m_bLabelXAxis);
  m_apAxisBoxes[1]->setChecked(m_settings.m_bLabelYAxis);
  m_apAxisBoxes[2]->setChecked(m_settings.m_bLabelRadialAxis);
  m_apAxisBoxes[3]->setChecked(m_settings.m_bLabelAngularAxis);
  m_pTitleBox->setChecked(m_settings.m_bShowPlotTitle);
  m_pLegendBox->setChecked(m_settings.m_bShowPlotLegend);
  m_pTransparentBox->setChecked(m_settings.m_bTransparentBackground);
  m_bLoading = false;
}

// The order matters: rendering needs the saved settings, the layout needs to know which options
// are hidden, and the controls are reloaded last to show the sizes actually taken.
void CDlgMPlotExportSettings::Refresh() {
  if (m_bLoading) {
    return;
  }
  SaveControls();
  RenderPreview();
  UpdateShownOptions();
  LayOut();
  LoadControls();
}

// The reference is good only until the next RenderPreview, which replaces the image. Before the
// first one an empty image is returned.
const QImage& CDlgMPlotExportSettings::GetPreviewImage() const {
  static const QImage kNone;
  return m_pPreview != nullptr ? m_pPreview->PeekImage() : kNone;
}

// Renders at the full export size and leaves the scaling to the preview widget, so fonts and lines
// keep the proportions of the exported picture. SaveControls has to run first, as it keeps both
// sizes at or above the minimum.
void CDlgMPlotExportSettings::RenderPreview() {
  m_pPreview = std::make_unique<platform::CImageDC>(m_settings.m_nImageWidth, m_settings.m_nImageHeight);
  // Whatever the plot leaves unpainted shows as white.
  m_pPreview->FillSolidRect({0, 0, m_settings.m_nImageWidth, m_settings.m_nImageHeight}, platform::kWhite);
  m_plot.RenderWithSettings(*m_pPreview, m_settings);
  m_pPreviewImage->update();
}

void CDlgMPlotExportSettings::UpdateShownOptions() {
  m_pFontLabel->setVisible(m_plot.HasFontSizeOption());
  m_pFontCombo->setVisible(m_plot.HasFontSizeOption());
  m_pLineLabel->setVisible(m_plot.HasLineWidthOption());
  m_pLineCombo->setVisible(m_plot.HasLineWidthOption());
  const std::array<bool, 4> abAxes{m_plot.CanLabelXAxis(), m_plot.CanLabelYAxis(), m_plot.CanLabelRadialAxis(),
                                   m_plot.CanLabelAngularAxis()};
  // The flags are listed in the same order as the boxes.
  for (std::size_t n = 0; n < abAxes.size(); ++n) {
    m_apAxisBoxes[n]->setVisible(abAxes[n]);
  }
  // The heading disappears when no axis can be labelled.
  m_pAxisLabelsLabel->setVisible(std::find(abAxes.begin(), abAxes.end(), true) != abAxes.end());
  m_pTitleBox->setVisible(m_plot.CanShowTitle());
  m_pLegendBox->setVisible(m_plot.CanShowLegend());
  m_pDisplayLabel->setVisible(m_plot.CanShowTitle() || m_plot.CanShowLegend());
  for (QWidget* pSize : std::initializer_list<QWidget*>{m_pWidthEdit, m_pWidthSpin, m_pHeightEdit, m_pHeightSpin}) {
    pSize->setEnabled(!m_bUseActualSize);
  }
  const int nType = SelectedData(*m_pTypeCombo);
  // Copying is done at once, so its caption has no dots.
  m_pExportButton->setText(nType == EXPORT_COPY_BITMAP || nType == EXPORT_COPY_METAFILE ? QStringLiteral("Copy")
                                                                                          : QStringLiteral("Export..."));
}

// Takes the tighter of the two ratios and never enlarges. For an area of 410 by 210 and an image
// of 800 by 600, the height gives 200 / 600 = 0.333 and the width 400 / 800 = 0.5, so the scale is
// 0.333. Both image sizes must be above zero.
float CDlgMPlotExportSettings::PreviewScale(int nAreaWidth, int nAreaHeight, int nImageWidth, int nImageHeight) {
  const float fScale = std::min(static_cast<float>(nAreaHeight - 2 * kGap) / static_cast<float>(nImageHeight),
                                static_cast<float>(nAreaWidth - 2 * kGap) / static_cast<float>(nImageWidth));
  return std::min(fScale, 1.0f);
}

std::string CDlgMPlotExportSettings::ScaleLabelText(float fScale) {
  // A scale within 0.01 percent of full size needs no label. Otherwise the percentage is cut, not
  // rounded, so 0.667 gives 66%.
  if (std::fabs((fScale - 1.0f) / fScale) <= 0.0001f) {
    return {};
  }
  return "Image shown at " + std::to_string(static_cast<int>(100.0f * fScale)) + "% scale";
}

// Works from the top down to the separator, then from the bottom up to the scale label, and gives
// the preview what is left between them. Each step uses positions set by the one before.
void CDlgMPlotExportSettings::LayOut() {
  const int nClientWidth = width();
  const int nClientHeight = height();
  // The axis-label boxes side by side, the hidden ones taking no room.
  int x = ui::DialogUnitsToPixels(80, 0, 0, 0).left();
  for (QCheckBox* pBox : m_apAxisBoxes) {
    // isHidden reports the box's own state, so it is right even while the dialog is not on the
    // screen, when isVisible would be false for each box.
    if (!pBox->isHidden()) {
      pBox->move(x, pBox->y());
      x += pBox->width() + kGap;
    }
  }
  int nLowest = 0;
  // Finds the lower edge of the options on show, so that the rows below move up when a plot offers
  // fewer. QRect::bottom is the last row inside the rectangle, hence the + 1.
  for (QWidget* pOption : std::initializer_list<QWidget*>{
           m_pWidthEdit, m_pActualSize, m_pFontLabel, m_pFontCombo, m_pLineLabel, m_pLineCombo, m_pAxisLabelsLabel,
           m_apAxisBoxes[0], m_apAxisBoxes[1], m_apAxisBoxes[2], m_apAxisBoxes[3], m_pDisplayLabel, m_pTitleBox,
           m_pLegendBox}) {
    if (!pOption->isHidden()) {
      nLowest = std::max(nLowest, pOption->geometry().bottom() + 1);
    }
  }
  m_pTransparentBox->move(m_pTransparentBox->x(), nLowest + kGap);
  const int nSeparatorTop = m_pTransparentBox->geometry().bottom() + 1 + kGap;
  m_pSeparator->setGeometry(m_pSeparator->x(), nSeparatorTop, nClientWidth - kGap - m_pSeparator->x(),
                            m_pSeparator->height());

  // The bottom row, the export controls centred under the preview.
  m_pHelpButton->setGeometry(Placed(m_pHelpButton->geometry(), m_pHelpButton->x(),
                                    nClientHeight - kGap - m_pHelpButton->height()));
  m_pCancelButton->setGeometry(Placed(m_pCancelButton->geometry(), nClientWidth - kGap - m_pCancelButton->width(),
                                      nClientHeight - kGap - m_pCancelButton->height()));
  const int nAreaLeft = m_pPreviewArea->x();
  const int nAreaMiddle = (nAreaLeft + nClientWidth) / 2;
  const int nRowWidth = m_pTypeLabel->width() + kGap + m_pTypeCombo->width() + kGap + m_pExportButton->width();
  int nRowX = nAreaMiddle - nRowWidth / 2;
  m_pTypeLabel->move(nRowX, nClientHeight - 6 - m_pTypeLabel->height());
  nRowX += m_pTypeLabel->width() + kGap;
  m_pTypeCombo->move(nRowX, nClientHeight - kGap - m_pTypeCombo->height());
  nRowX += m_pTypeCombo->width() + kGap;
  m_pExportButton->move(nRowX, nClientHeight - kGap - m_pExportButton->height());
  m_pScaleLabel->move(nAreaMiddle - m_pScaleLabel->width() / 2, m_pExportButton->y() - kGap - m_pScaleLabel->height());

  // The preview, as large as the area allows but never enlarged.
  const QRect area = QRect(QPoint(nAreaLeft, m_pSeparator->geometry().bottom() + 1),
                           QPoint(nClientWidth - 1, m_pScaleLabel->y() - 1))
                         .adjusted(kGap, kGap, -kGap, -kGap);
  m_pPreviewArea->setGeometry(area);
  m_fScale = PreviewScale(area.width(), area.height(), m_settings.m_nImageWidth, m_settings.m_nImageHeight);
  // Cutting the fraction keeps the picture from exceeding the scaled size.
  const QSize shown(static_cast<int>(static_cast<float>(m_settings.m_nImageWidth) * m_fScale),
                    static_cast<int>(static_cast<float>(m_settings.m_nImageHeight) * m_fScale));
  // QRect::center rounds down, which the + 1 makes up for. In an area 100 wide starting at 0 the
  // centre is 49, and a picture 60 wide starts at 49 - 30 + 1 = 20, leaving 20 on both sides.
  m_pPreviewImage->setGeometry(QRect(QPoint(area.center().x() - shown.width() / 2 + 1,
                                            area.center().y() - shown.height() / 2 + 1),
                                     shown));
  m_pScaleLabel->setText(QString::fromStdString(ScaleLabelText(m_fScale)));
}

void CDlgMPlotExportSettings::resizeEvent(QResizeEvent* pEvent) {
  ui::CHTMLHelpDialog::resizeEvent(pEvent);
  // Resize events can arrive before the first Refresh, when options and sizes are not settled yet.
  // Later ones only scale the existing picture again, since the export size does not depend on the
  // window.
  if (m_pPreview != nullptr) {
    LayOut();
  }
}

void CDlgMPlotExportSettings::accept() {
  // Reads the controls once more, so the export uses what they hold at this moment.
  SaveControls();
  switch (SelectedData(*m_pTypeCombo)) {
    case EXPORT_PNG:
      // When the export reports failure the dialog stays open and the profile is not written, so
      // the user can change something and try again.
      if (!m_plot.ExportPng(&m_settings)) {
        return;
      }
      break;
    case EXPORT_METAFILE:
      if (!m_plot.ExportEmf(&m_settings)) {
        return;
      }
      break;
    case EXPORT_COPY_BITMAP:
      // The copy calls are not checked for a result, so the dialog closes after them in any case.
      m_plot.CopyBitmapToClipboard(&m_settings);
      break;
    case EXPORT_COPY_METAFILE:
      m_plot.CopyMetafileToClipboard(&m_settings);
      break;
    default:
      break;
  }
  WriteProfile();
  ui::CHTMLHelpDialog::accept();
}

void CDlgMPlotExportSettings::reject() {
  // Cancel drops the export but not the choices, which are stored for the next opening.
  SaveControls();
  WriteProfile();
  ui::CHTMLHelpDialog::reject();
}

}  // namespace plotting
