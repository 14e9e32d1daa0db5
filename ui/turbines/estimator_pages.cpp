/*
 * Provides the three input pages of a turbine output estimate: one annual mean, twelve monthly
 * means, or a frequency histogram of wind speed. They share a base that builds number fields,
 * holds the anemometer height and exponent fields and reports edits through m_onChanged. Typing in
 * a field or changing a grid cell leads to OnEdited and from there to Changed, which tells the
 * listener. Single values are read from their edit fields when asked for, while the two grid pages
 * keep their columns in arrays that ReadBack refreshes from the cells.
 */
#include "ui/turbines/estimator_pages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/foundation/numbers/numeric_helpers.h"
#include "grids/fixed_array_grid.h"
#include "grids/ultimate_grid.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/rectangular_settings.h"
#include "widgets/control_ids.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/smart_edit_numbers.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/turbines/turbine_output_estimate.h"
#include "ui/turbines/turbine_pages.h"

namespace ui {
namespace {

// Shown on the exponent field of each of the three pages.
constexpr const char* kShearTip =
    "Aeolyte will assume constant wind shear between the anemometer and the wind turbine hub height";
constexpr const char* kDensityTip = "Aeolyte will assume a constant air density";
// The bounds of the resource: the speeds, shapes, densities, heights and
// exponents of any site.
constexpr double kMostSpeed = 50.0;
// A Weibull shape must be greater than zero, so the lower bound stays above it.
constexpr double kLeastShape = 0.1;
constexpr double kMostShape = 10.0;
constexpr double kLeastDensity = 0.5;
constexpr double kMostDensity = 1.6;
constexpr double kMostHeight = 1000.0;
// A negative exponent means that the speed falls with height, and zero that it is the same at
// every height.
constexpr double kLeastExponent = -1.0;
constexpr double kMostExponent = 1.0;
constexpr double kMostBinSize = 100.0;


}  // namespace

CEstimatorInputPage::CEstimatorInputPage(QWidget* pParent) : QWidget(pParent) {}

// Creates one number field with its start value, limits and tooltip. The page is the field's Qt
// parent and so deletes it. Qt sends textEdited for typing but not for text set in code, so the
// start value causes no notice, and setters that change a field must report the change themselves.
QLineEdit* CEstimatorInputPage::MakeField(int nID, const char* szName, double least, double most, float value,
                                          const char* szToolTip, bool bBlankAllowed) {
  auto* pEdit = MakeControlWithID<QLineEdit>(this, nID);
  pEdit->setAlignment(Qt::AlignRight);
  ShowEditFloat(*pEdit, value);
  pEdit->setToolTip(QString::fromUtf8(szToolTip));
  SetNumberField(*pEdit, QString::fromUtf8(szName), least, most, bBlankAllowed);
  connect(pEdit, &QLineEdit::textEdited, this, [this] { OnEdited(); });
  return pEdit;
}

// The base leaves this field and the exponent to the derived constructors, so a new page must
// create both before either getter is called.
float CEstimatorInputPage::GetAnemometerHeight() const { return ReadEditNumber(*m_pAnemometerHeight); }

float CEstimatorInputPage::GetExponent() const { return ReadEditNumber(*m_pExponent); }

// Which cell changed does not matter, so a cell edit is handled like an edit in a field.
void CEstimatorInputPage::OnGridCellChanged(int /*row*/, int /*col*/) { OnEdited(); }

void CEstimatorInputPage::OnEdited() { Changed(); }

// Does nothing until a listener is set, so a page can change its own values while it is being
// built.
void CEstimatorInputPage::Changed() {
  if (m_onChanged) {
    m_onChanged();
  }
}

// ---- Annual mean -------------------------------------------------------------

CDlgTOTAnnualMean::CDlgTOTAnnualMean(QWidget* pParent)
    : CEstimatorInputPage(pParent),
      m_pSpeed(MakeField(1082, "Mean wind speed", 0.0, kMostSpeed, 6.0f, "Enter the mean annual wind speed")),
      m_pShapeK(MakeField(1086, "Weibull k", kLeastShape, kMostShape, 2.0f, "Enter the annual Weibull k factor")),
      m_pDensity(MakeField(1078, "Air density", kLeastDensity, kMostDensity, 1.225f, kDensityTip)) {
  // This field and the exponent are members of the base class, so they are assigned in the body
  // and cannot go in the initializer list above.
  m_pAnemometerHeight = MakeField(kAnemometerHeightID, "Anemometer height", 0.0, kMostHeight, 50.0f,
                                  "The height above ground at which the mean wind speed applies", true);
  m_pExponent = MakeField(kExponentID, "Power law exponent", kLeastExponent, kMostExponent, 0.14f, kShearTip);
  auto* pLayout = new QGridLayout(this);
  const std::pair<const char*, QLineEdit*> rows[] = {{"Mean wind speed (m/s)", m_pSpeed},
                                                     {"Weibull k", m_pShapeK},
                                                     {"Air density (kg/m\u00b3)", m_pDensity},
                                                     {"Anemometer height (m)", m_pAnemometerHeight},
                                                     {"Power law exponent", m_pExponent}};
  int nRow = 0;
  for (const auto& [szLabel, pEdit] : rows) {
    pLayout->addWidget(MakeLabelWithID(this, -1, szLabel), nRow, 0);
    pLayout->addWidget(pEdit, nRow, 1);
    ++nRow;
  }
  // After the loop nRow is 5, the first row below the fields. It and the empty column 2 take the
  // spare room, which keeps the fields together at the top left.
  pLayout->setRowStretch(nRow, 1);
  pLayout->setColumnStretch(2, 1);
}

float CDlgTOTAnnualMean::GetMeanSpeed() const { return ReadEditNumber(*m_pSpeed); }
float CDlgTOTAnnualMean::GetShapeK() const { return ReadEditNumber(*m_pShapeK); }
float CDlgTOTAnnualMean::GetAirDensity() const { return ReadEditNumber(*m_pDensity); }
// Setting the text in code does not send textEdited, so the listener is told here.
void CDlgTOTAnnualMean::SetMeanSpeed(float speed) {
  ShowEditFloat(*m_pSpeed, speed);
  Changed();
}

// ---- Monthly means -----------------------------------------------------------

CDlgTOTMonthlyMeans::CDlgTOTMonthlyMeans(QWidget* pParent)
    : CEstimatorInputPage(pParent), m_pGrid(new CFixedArrayGrid(this)) {
  // The start values must be in place before CreateGrid, as the grid is given pointers to these
  // arrays.
  m_afSpeeds.fill(6.0f);
  m_afShapeKs.fill(2.0f);
  m_afDensities.fill(1.225f);
  m_pAnemometerHeight = MakeField(kAnemometerHeightID, "Anemometer height", 0.0, kMostHeight, 50.0f,
                                  "The height above ground at which the monthly mean wind speeds apply", true);
  m_pExponent = MakeField(kExponentID, "Power law exponent", kLeastExponent, kMostExponent, 0.14f, kShearTip);
  SetControlID(*m_pGrid, 4530);
  m_pGrid->m_nColumns = 3;
  m_pGrid->m_nRows = 12;
  m_pGrid->m_bMonthRows = true;
  // The grid works on the page's own arrays, so each needs a value for every one of the 12 rows
  // and must live as long as the grid uses it.
  m_pGrid->m_apfValues[0] = m_afSpeeds.data();
  m_pGrid->m_apfValues[1] = m_afShapeKs.data();
  m_pGrid->m_apfValues[2] = m_afDensities.data();
  m_pGrid->m_aiDecimals = {2, 2, 3};
  m_pGrid->m_astrColumnHeadings = {QStringLiteral("Speed (m/s)"), QStringLiteral("Weibull k"),
                                   QStringLiteral("Air Density (kg/m\u00b3)")};
  m_pGrid->SetOwner(this);
  m_pGrid->CreateGrid();
  const QFontMetrics metrics = m_pGrid->fontMetrics();
  // Measures the month names in the grid's font, so the heading column fits the longest one.
  int nMonth = 0;
  for (std::uint64_t m = 0; m < 12; ++m) {
    nMonth = std::max(nMonth, metrics.horizontalAdvance(utilities::GetMonthName(m)));
  }
  m_pGrid->SetColumnWidth(-1, nMonth + 24);
  const int widths[3] = {70, 70, 99};
  for (int col = 0; col < 3; ++col) {
    // The fixed widths are minimums. A heading 90 pixels wide in the first column gives max(70,
    // 114), so 114.
    m_pGrid->SetColumnWidth(col, std::max(widths[col], metrics.horizontalAdvance(m_pGrid->m_astrColumnHeadings[static_cast<std::size_t>(col)]) + 24));
  }
  m_pGrid->setMinimumWidth(m_pGrid->GetTotalWidth() + 4);
  m_pGrid->setMinimumHeight(fontMetrics().height() * 16);
  auto* pLayout = new QGridLayout(this);
  pLayout->addWidget(MakeLabelWithID(this, 1074, "Anemometer height (m)"), 0, 0);
  pLayout->addWidget(m_pAnemometerHeight, 0, 1);
  pLayout->addWidget(MakeLabelWithID(this, 5718, "Power law exponent"), 1, 0);
  pLayout->addWidget(m_pExponent, 1, 1);
  pLayout->addWidget(m_pGrid, 2, 0, 1, 3);
  pLayout->setRowStretch(2, 1);
  pLayout->setColumnStretch(2, 1);
}

// The grid is a child widget, deleted by the QWidget base after this class's part is gone.
// Clearing the owner keeps it from calling back into a page that is half destroyed.
CDlgTOTMonthlyMeans::~CDlgTOTMonthlyMeans() { m_pGrid->SetOwner(nullptr); }

// Has the grid bring its cells back into the three arrays it was pointed at.
void CDlgTOTMonthlyMeans::ReadBack() { m_pGrid->ReadBackValues(); }

// ---- Frequency histogram -----------------------------------------------------

CDlgTOTFrequencyHistogram::CDlgTOTFrequencyHistogram(QWidget* pParent)
    : CEstimatorInputPage(pParent),
      m_pBinSize(MakeField(kBinSizeID, "Histogram bin size", 0.0, kMostBinSize, 1.0f,
                           "Enter the size of the bins in the frequency histogram")),
      m_pDensity(MakeField(1056, "Air density", kLeastDensity, kMostDensity, 1.225f, kDensityTip)),
      m_pGrid(new CUltimateGrid(this)),
      m_pPlot(new plotting::MPlotCurvilinear()) {
  m_pAnemometerHeight = MakeField(kAnemometerHeightID, "Anemometer height", 0.0, kMostHeight, 50.0f,
                                  "The height above ground at which the wind speed data apply", true);
  m_pExponent = MakeField(kExponentID, "Power law exponent", kLeastExponent, kMostExponent, 0.14f, kShearTip);
  SetControlID(*m_pGrid, 4558);
  m_pGrid->SetOwner(this);
  m_pGrid->CreateGrid();
  m_pGrid->SetEditable(true);
  m_pGrid->SetNumberOfColumns(1);
  m_pGrid->SetNumberOfHeadingRows(1);
  m_pGrid->SetText(-1, -1, QStringLiteral("Speed Range (m/s)"));
  m_pGrid->SetText(0, -1, QStringLiteral("Frequency (%)"));
  m_pGrid->SetColumnWidth(-1, std::max(105, fontMetrics().horizontalAdvance(QStringLiteral("Speed Range (m/s)")) + 24));
  m_pGrid->SetColumnWidth(0, std::max(85, fontMetrics().horizontalAdvance(QStringLiteral("Frequency (%)")) + 24));
  m_pGrid->setMinimumWidth(m_pGrid->GetTotalWidth() + 20);
  // The plot was created without a parent. From here on the page owns and deletes it.
  m_pPlot->setParent(this);
  SetControlID(*m_pPlot, 5672);
  auto& texts = m_pPlot->GetRectangularSettings().m_astrDefaultTexts;
  texts[plotting::TEXT_X_TITLE] = "Wind Speed";
  texts[plotting::TEXT_X_UNITS] = "m/s";
  texts[plotting::TEXT_Y_TITLE] = "Frequency";
  texts[plotting::TEXT_Y_UNITS] = "%";
  m_pPlot->SetAutoAxisTitles(false);
  auto* pLayout = new QGridLayout(this);
  const std::pair<int, const char*> labels[] = {
      {1154, "Histogram bin size (m/s)"}, {1058, "Air density (kg/m\u00b3)"}, {1074, "Anemometer height (m)"},
      {5718, "Power law exponent"}};
  // Paired with the labels by position, so the two lists must keep the same order.
  QLineEdit* edits[] = {m_pBinSize, m_pDensity, m_pAnemometerHeight, m_pExponent};
  for (int n = 0; n < 4; ++n) {
    pLayout->addWidget(MakeLabelWithID(this, labels[n].first, labels[n].second), n, 0);
    pLayout->addWidget(edits[n], n, 1);
  }
  pLayout->addWidget(m_pGrid, 4, 0, 1, 2);
  // Spans rows 0 to 4, so the plot stands beside both the fields and the grid.
  pLayout->addWidget(m_pPlot, 0, 2, 5, 1);
  pLayout->setRowStretch(4, 1);
  pLayout->setColumnStretch(2, 1);
  // Comes last because it fills the grid and draws the plot. It works from m_fBinSize and does not
  // read the field.
  ResizeBins();
}

CDlgTOTFrequencyHistogram::~CDlgTOTFrequencyHistogram() { m_pGrid->SetOwner(nullptr); }

float CDlgTOTFrequencyHistogram::GetAirDensity() const { return ReadEditNumber(*m_pDensity); }

// Goes through OnEdited and not straight to Changed, since a new size must rebuild the bins before
// the listener hears of it.
void CDlgTOTFrequencyHistogram::SetBinSize(float size) {
  ShowEditFloat(*m_pBinSize, size);
  OnEdited();
}

// Makes new bins for m_fBinSize and sets every frequency back to zero, so entered values are lost.
// It keeps the grid rows, m_afFrequencies and the edges in step, which ReadBack and UpdatePlot
// rely on.
void CDlgTOTFrequencyHistogram::ResizeBins() {
  m_afEdges = MakeHistogramBinEdges(m_fBinSize);
  // There is one more edge than bins: edges 0, 1, 2 and 3 make three bins. The edge list must not
  // be empty, or this unsigned subtraction would wrap round.
  const std::size_t bins = m_afEdges.size() - 1;
  m_afFrequencies.assign(bins, 0.0f);
  m_pGrid->SetNumberOfRows(static_cast<int>(bins));
  // One number of decimals serves all the labels. With one decimal, the edges 0.5 and 1 read "0.5
  // - 1.0".
  const int decimals = static_cast<int>(utilities::GetDecimalPlacesNeededForValues(m_afEdges, 7));
  for (std::size_t i = 0; i < bins; ++i) {
    const int row = static_cast<int>(i);
    m_pGrid->SetText(-1, row, GroupedFixedText(m_afEdges[i], decimals) + QStringLiteral(" - ") +
                                  GroupedFixedText(m_afEdges[i + 1], decimals));
    m_pGrid->SetText(0, row, GroupedFixedText(0.0f, 3));
    m_pGrid->SetRowBackColor(row, kEditableRowColor);
  }
  m_pGrid->RedrawAll();
  UpdatePlot();
}

// An empty cell counts as zero. The row number indexes m_afFrequencies directly, which holds
// because ResizeBins gives both the same count.
void CDlgTOTFrequencyHistogram::ReadBack() {
  for (int row = 0; row < m_pGrid->GetNumberOfRows(); ++row) {
    m_afFrequencies[static_cast<std::size_t>(row)] = m_pGrid->IsCellEmpty(0, row) ? 0.0f : m_pGrid->GetCellFloat(0, row);
  }
}

void CDlgTOTFrequencyHistogram::OnEdited() {
  const float binSize = ReadEditNumber(*m_pBinSize);
  // NaN never equals itself, so the first test alone would see a change on every edit while the
  // field holds no number, and would wipe the frequencies each time. The second test treats NaN
  // after NaN as unchanged. A cell edit leaves the size as it was, so the entered values stay.
  if (!(binSize == m_fBinSize) && !(std::isnan(binSize) && std::isnan(m_fBinSize))) {
    m_fBinSize = binSize;
    ResizeBins();
  }
  // Must follow any rebuild, so that the cells read belong to the new bins.
  ReadBack();
  UpdatePlot();
  Changed();
}

// An empty result means the input can be used. It judges the frequencies as last read back from
// the grid. Negatives are looked for first, so -5 beside 20 gets the first message, while 0, 30, 0
// passes.
QString CDlgTOTFrequencyHistogram::DescribeInputProblem() const {
  // Without time in any bin the output would read 0 kWh as if measured.
  if (std::any_of(m_afFrequencies.begin(), m_afFrequencies.end(), [](float f) { return f < 0.0f; })) {
    return QStringLiteral("Frequency (%) must not be negative.");
  }
  if (std::none_of(m_afFrequencies.begin(), m_afFrequencies.end(), [](float f) { return f > 0.0f; })) {
    return QStringLiteral("Enter the frequency (%) of at least one speed range: the histogram holds no time.");
  }
  return {};
}

void CDlgTOTFrequencyHistogram::UpdatePlot() {
  // Without this each edit would add another set of bars over the old ones.
  m_pPlot->RemoveAllSeries();
  // A histogram of a single bin is left undrawn, and the plot stays empty.
  if (m_afFrequencies.size() >= 2) {
    m_pPlot->AddBinnedBarSeries(m_afEdges, m_afFrequencies, 0x33CC80, "Frequency", "%");
  }
  // The ranges and bars are laid out anew for the new values, then shown.
  m_pPlot->Refresh();
  m_pPlot->update();
}

}  // namespace ui
