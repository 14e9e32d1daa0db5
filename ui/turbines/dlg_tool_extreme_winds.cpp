/*
 * Drives a dialog that refits a Gumbel distribution when an input changes. User edits and the
 * public setters both end in Recompute, which reads the controls into members, runs the fit, hands
 * it to the plots, and then derives the status text, the result table and the enabled states from
 * it. The controls hold the truth: members are overwritten from them at each run, so a setter has
 * to write to its control first. Switching the displayed plot skips the fit and goes straight to
 * UpdateControls.
 */
#include "ui/turbines/dlg_tool_extreme_winds.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "grids/array_grid.h"
#include "grids/fixed_array_grid.h"
#include "grids/ultimate_grid.h"
#include "platform/wait_cursor.h"
#include "widgets/control_ids.h"
#include "widgets/controls/number_fields.h"
#include "widgets/program_icons.h"
#include "widgets/utilities/profile_functions.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/plot_extreme_value_cdf.h"
#include "ui/plots/plot_extreme_value_linearized_cdf.h"
#include "ui/plots/plot_extreme_value_pdf.h"
#include "ui/plots/plot_extreme_value_poe.h"
#include "ui/plots/plot_extreme_value_return_period.h"

#include "ui/turbines/turbine_pages.h"

namespace ui {
namespace {

constexpr int kExtremeWindowIconID = 239;
constexpr int kExtremeMinimumWidthTwips = 12000;
constexpr int kExtremeMinimumHeightTwips = 7500;
// The plots name the quantity a wind speed.
constexpr std::int32_t kWindSpeedQuantity = 0;
// The Harris 1999 method needs this many maxima a year.
constexpr double kHarris1999MaximaPerYear = 5.0;
constexpr double kLongestPeriod = 100000.0;
constexpr double kLargestExponent = 10.0;

std::string Grouped(std::uint64_t value) { return utilities::UInt64ToString(value, true); }

QRadioButton* MakeRadio(QWidget* pParent, int nID, const char* szText, const char* szToolTip) {
  auto* pRadio = MakeControlWithID<QRadioButton>(pParent, nID);
  pRadio->setText(QString::fromUtf8(szText));
  pRadio->setToolTip(QString::fromUtf8(szToolTip));
  return pRadio;
}

// Plot classes come in two kinds, told apart at compile time: one that has CreateLegendButtons is
// set up through Create with a placeholder rectangle, the other just gets its parent. The stacked
// layout sets the real size later. The plot belongs to the area as its Qt child.
template <class TPlot>
TPlot* MakePlot(QWidget& area, int nID) {
  auto* pPlot = new TPlot();
  if constexpr (requires(TPlot& plot) { plot.CreateLegendButtons(); }) {
    pPlot->Create(&area, {0, 0, 100, 100});
  } else {
    pPlot->setParent(&area);
  }
  SetControlID(*pPlot, nID);
  return pPlot;
}

}  // namespace

// Builds the controls, lays them out, connects them, sets the starting choices and ends with a
// first Recompute. That call must stay last, since it reads the inputs and writes to the plots,
// the grids and the status labels. The plot pointers start as null because the plots need an area
// widget that the body creates.
CDlgToolExtremeWinds::CDlgToolExtremeWinds(QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent),
      m_pPeriodLength(MakeControlWithID<QLineEdit>(this, kPeriodLengthID)),
      m_pUnits(MakeControlWithID<QLineEdit>(this, kUnitsID)),
      m_pExponent(MakeControlWithID<QLineEdit>(this, kExponentID)),
      m_pInput(new CArrayGrid(this)),
      m_pOutput(new CUltimateGrid(this)),
      m_pDisplay(MakeControlWithID<QComboBox>(this, kDisplayID)),
      m_pStatusIcon(MakeLabelWithID(this, kStatusIconID, "")),
      m_pStatusText(MakeLabelWithID(this, kStatusTextID, "")),
      m_pPlots(nullptr),
      m_pPDF(nullptr),
      m_pCDF(nullptr),
      m_pLinearized(nullptr),
      m_pPOE(nullptr),
      m_pReturnPeriod(nullptr) {
  setWindowTitle(QStringLiteral("Extreme Wind Tool"));
  // Without a profile application the member's own default of 3 decimals stays in force.
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    m_nSpeedDecimals = utilities::ReadProfileInt(*pApplication, "Settings", "DecimalsHWS", 3);
  }
  // A button's position in these three arrays is also its group id and the number kept in
  // m_nPeriodKind, m_nPreconditioning or m_nMethod. The method number goes to the fit settings
  // unchanged, so the order of m_apMethods has to agree with the constants of
  // CVizadivaSettingsGumbelFit.
  m_apPeriodKinds = {MakeRadio(this, kAnnualID, "annual maxima", "Each data point represents the maximum of one year of data"),
                     MakeRadio(this, kCoveringID, "maxima covering",
                               "Specify the total length of the time period from which the maxima are drawn")};
  m_apPreconditionings = {
      MakeRadio(this, kNoneID, "None", "Use given data points in the curve fit"),
      MakeRadio(this, kSquareID, "Square values", "Raise data points to the power of 2 before doing the curve fit"),
      MakeRadio(this, kCustomID, "Custom exponent", "Raise data points to a custom exponent before doing the curve fit")};
  m_apMethods = {
      MakeRadio(this, kSimpleID, "Simple", "Linear least squares fitting applied to a linearized Gumbel equation"),
      MakeRadio(this, kHarris1996ID, "Harris 1996",
                "Like 'Simple' fitting except it compensates for distortions created by linearization"),
      MakeRadio(this, kHarris1999ID, "Harris 1999",
                "Like Harris 1996 except it incorporates information about the behaviour of wind speed data and is "
                "optimized for fitting storm peak wind speeds")};
  SetNumberField(*m_pPeriodLength, QStringLiteral("Period length"), 0.0, kLongestPeriod);
  SetNumberField(*m_pExponent, QStringLiteral("Custom exponent"), 0.0, kLargestExponent);
  for (QLineEdit* pEdit : {m_pPeriodLength, m_pExponent}) {
    pEdit->setAlignment(Qt::AlignRight);
  }

  SetControlID(*m_pInput, kInputGridID);
  // The column is bound to the address of m_afValues: ExchangeData(true) fills the vector from the
  // cells and ExchangeData(false) fills the cells from the vector.
  m_pInput->AddColumn(QStringLiteral("Peak Value"), QString::fromStdString(m_strUnitLabel), 3, &m_afValues);
  m_pInput->m_nRowCount = kInputRows;
  m_pInput->SetOwner(this);
  m_pInput->CreateGrid();
  m_pInput->setToolTip(QStringLiteral("Enter the annual extreme wind speeds in this table"));
  m_pInput->SetColumnWidth(0, std::max(90, m_pInput->fontMetrics().horizontalAdvance(QStringLiteral("Peak Value")) + 24));
  m_pInput->m_aiFixedWidthColumns = {0};
  m_pInput->setMinimumWidth(m_pInput->GetTotalWidth() + 24);

  SetControlID(*m_pOutput, kOutputGridID);
  m_pOutput->CreateGrid();
  m_pOutput->SetNumberOfColumns(1);
  m_pOutput->SetNumberOfRows(3);
  m_pOutput->SetNumberOfHeadingRows(1);
  // Index -1 stands for the headings: column -1 holds the row names and row -1 the column titles.
  m_pOutput->SetText(-1, -1, QStringLiteral("Quantity"));
  m_pOutput->SetText(0, -1, QStringLiteral("Value"));
  const char* rows[3] = {"50-yr extreme value", "Gumbel scale parameter", "Gumbel mode parameter"};
  for (int row = 0; row < 3; ++row) {
    m_pOutput->SetText(-1, row, QString::fromLatin1(rows[row]));
    m_pOutput->SetRowBackColor(row, kReadOnlyRowColor);
  }
  // The heading column is made wide enough for its longest name in the current font, plus 24
  // pixels, and at least 130.
  int nWidest = 0;
  for (const char* szRow : rows) {
    nWidest = std::max(nWidest, m_pOutput->fontMetrics().horizontalAdvance(QString::fromLatin1(szRow)));
  }
  m_pOutput->SetColumnWidth(-1, std::max(130, nWidest + 24));
  m_pOutput->SetColumnWidth(0, std::max(100, fontMetrics().averageCharWidth() * 18));
  m_pOutput->setToolTip(QStringLiteral("This table contains the 50 year Vref and Gumbel parameters"));
  m_pOutput->setFixedHeight(fontMetrics().height() * 6 + 8);
  m_pOutput->setMinimumWidth(m_pOutput->GetTotalWidth() + 4);

  // These names must keep the order in which the plots join the stack below, because
  // UpdateControls uses the combo box index as the stack index.
  for (const char* szPlot : {"PDF", "CDF", "Linearized CDF", "POE", "Return period"}) {
    m_pDisplay->addItem(QString::fromLatin1(szPlot), m_pDisplay->count());
  }
  auto* pPlotArea = new QWidget(this);
  m_pPlots = new QStackedLayout(pPlotArea);
  m_pPDF = MakePlot<CPlotExtremeValuePDF>(*pPlotArea, 100);
  m_pCDF = MakePlot<CPlotExtremeValueCDF>(*pPlotArea, 101);
  m_pLinearized = MakePlot<CPlotExtremeValueLinearizedCDF>(*pPlotArea, 102);
  m_pPOE = MakePlot<CPlotExtremeValuePOE>(*pPlotArea, 103);
  m_pReturnPeriod = MakePlot<CPlotExtremeValueReturnPeriod>(*pPlotArea, 104);
  for (QWidget* pPlot : std::initializer_list<QWidget*>{m_pPDF, m_pCDF, m_pLinearized, m_pPOE, m_pReturnPeriod}) {
    m_pPlots->addWidget(pPlot);
  }

  auto* pLayout = new QGridLayout(this);
  auto* pSettings = new QGridLayout;
  pSettings->addWidget(MakeLabelWithID(this, 6818, "Values in table are:"), 0, 0, 1, 3);
  pSettings->addWidget(m_apPeriodKinds[0], 1, 0, 1, 3);
  pSettings->addWidget(m_apPeriodKinds[1], 2, 0);
  pSettings->addWidget(m_pPeriodLength, 2, 1);
  pSettings->addWidget(MakeLabelWithID(this, 5452, "yrs"), 2, 2);
  pSettings->addWidget(MakeLabelWithID(this, 6942, "Units"), 3, 0);
  pSettings->addWidget(m_pUnits, 3, 1, 1, 2);
  pSettings->addWidget(MakeLabelWithID(this, 5724, "Preconditioning:"), 4, 0, 1, 3);
  pSettings->addWidget(m_apPreconditionings[0], 5, 0, 1, 3);
  pSettings->addWidget(m_apPreconditionings[1], 6, 0, 1, 3);
  pSettings->addWidget(m_apPreconditionings[2], 7, 0);
  pSettings->addWidget(m_pExponent, 7, 1, 1, 2);
  pSettings->addWidget(MakeLabelWithID(this, 3748, "Gumbel fit method:"), 8, 0, 1, 3);
  for (int n = 0; n < 3; ++n) {
    pSettings->addWidget(m_apMethods[static_cast<std::size_t>(n)], 9 + n, 0, 1, 3);
  }
  pSettings->addWidget(m_pInput, 12, 0, 1, 3);
  // Row 12 holds the input grid, which takes the spare height of the settings column.
  pSettings->setRowStretch(12, 1);
  pLayout->addLayout(pSettings, 0, 0, 2, 1);
  auto* pDisplay = new QHBoxLayout;
  pDisplay->addWidget(MakeLabelWithID(this, -1, "Display"));
  pDisplay->addWidget(m_pDisplay);
  pDisplay->addStretch(1);
  pLayout->addLayout(pDisplay, 0, 1);
  pLayout->addWidget(pPlotArea, 1, 1);
  auto* pResults = new QHBoxLayout;
  pResults->addWidget(m_pOutput);
  const int nIcon = style()->pixelMetric(QStyle::PM_SmallIconSize);
  m_pStatusIcon->setFixedSize(nIcon, nIcon);
  pResults->addWidget(m_pStatusIcon, 0, Qt::AlignTop);
  m_pStatusText->setWordWrap(true);
  pResults->addWidget(m_pStatusText, 1);
  pLayout->addLayout(pResults, 2, 1);
  auto* pButtons = new QHBoxLayout;
  pButtons->addWidget(MakeButton(this, IDHELP, "Help"));
  pButtons->addStretch(1);
  QPushButton* pClose = MakeButton(this, IDCANCEL, "Close");
  pButtons->addWidget(pClose);
  pLayout->addLayout(pButtons, 3, 0, 1, 2);
  // Spare width and height go to the cell at row 1, column 1, where the plot area sits.
  pLayout->setColumnStretch(1, 1);
  pLayout->setRowStretch(1, 1);
  SetTurbineDialogMinimumSize(*this, kExtremeMinimumWidthTwips, kExtremeMinimumHeightTwips);

  // All eight radio buttons share the dialog as parent, and Qt would otherwise treat them as one
  // exclusive set. A group for each question lets one choice stand in each.
  auto* pKinds = new QButtonGroup(this);
  auto* pPreconditionings = new QButtonGroup(this);
  auto* pMethods = new QButtonGroup(this);
  for (int n = 0; n < 2; ++n) {
    pKinds->addButton(m_apPeriodKinds[static_cast<std::size_t>(n)], n);
  }
  for (int n = 0; n < 3; ++n) {
    pPreconditionings->addButton(m_apPreconditionings[static_cast<std::size_t>(n)], n);
    pMethods->addButton(m_apMethods[static_cast<std::size_t>(n)], n);
  }
  for (QButtonGroup* pGroup : {pKinds, pPreconditionings, pMethods}) {
    // idClicked and textEdited report user actions but not setChecked or setText. Setting controls
    // from code therefore starts no refit, and the setters call Recompute themselves.
    connect(pGroup, &QButtonGroup::idClicked, this, [this] { Recompute(); });
  }
  for (QLineEdit* pEdit : {m_pPeriodLength, m_pUnits, m_pExponent}) {
    connect(pEdit, &QLineEdit::textEdited, this, [this] { Recompute(); });
  }
  // Unlike the signals above, this one also fires when code changes the index.
  connect(m_pDisplay, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
  connect(pClose, &QPushButton::clicked, this, [this] { reject(); });

  // Starts on the linearized CDF. The change runs UpdateControls before there is any fit, which
  // works because the status level is still 0 and the icon stays hidden.
  m_pDisplay->setCurrentIndex(2);
  m_apPeriodKinds[0]->setChecked(true);
  m_apPreconditionings[0]->setChecked(true);
  m_apMethods[0]->setChecked(true);
  m_pPeriodLength->setText(QStringLiteral("1"));
  m_pExponent->setText(QStringLiteral("1"));
  m_pUnits->setText(QString::fromStdString(m_strUnits));
  Recompute();
}

// The grid is a child widget, deleted by the base class after this class's own members are gone.
// Clearing the owner first keeps it from calling back into a half destroyed dialog.
CDlgToolExtremeWinds::~CDlgToolExtremeWinds() { m_pInput->SetOwner(nullptr); }

bool CDlgToolExtremeWinds::OnInitDialog() {
  const bool bFocus = CHTMLHelpDialog::OnInitDialog();
  setWindowIcon(QIcon(LoadProgramIcon(kExtremeWindowIconID)));
  // Opens at no less than 1.25 times the minimum size: a minimum width of 800 gives at least 1000.
  // A larger size, set before this point, is kept.
  resize(std::max(width(), minimumWidth() * 5 / 4), std::max(height(), minimumHeight() * 5 / 4));
  return bFocus;
}

int CDlgToolExtremeWinds::GetDisplayedPlot() const { return m_pPlots->currentIndex(); }

// The values must reach the grid before Recompute, which reads the grid back into m_afValues;
// without the exchange the old cells would replace the new values. The fit thus sees the numbers
// as the grid returns them.
void CDlgToolExtremeWinds::SetValues(const std::vector<float>& values) {
  m_afValues = values;
  m_pInput->ExchangeData(false);
  Recompute();
}

// A kind other than 1 selects annual maxima. As with the other setters, the refit is immediate, so
// setting kind and then length fits once with the old length in between.
void CDlgToolExtremeWinds::SetPeriodKind(int nKind) {
  m_apPeriodKinds[nKind == 1 ? 1 : 0]->setChecked(true);
  Recompute();
}

// The length travels as text through the field, because Recompute parses it from there. It is
// written with the decimals it needs, so that 12.5 comes back as 12.5.
void CDlgToolExtremeWinds::SetPeriodLength(float years) {
  std::string text = utilities::FloatToString(years, utilities::FLOAT_TEXT_FIXED_DECIMALS,
                                              static_cast<int>(utilities::GetDecimalPlacesNeeded(years, 7)), false);
  utilities::InsertDigitGrouping(text);
  m_pPeriodLength->setText(QString::fromStdString(text));
  Recompute();
}

void CDlgToolExtremeWinds::SetUnits(const std::string& units) {
  m_pUnits->setText(QString::fromStdString(units));
  Recompute();
}

// Kinds outside 0 to 2 are clamped to the nearest end. The exponent is written to its field for
// any kind, but Recompute uses it just for kind 2.
void CDlgToolExtremeWinds::SetPreconditioning(int nKind, float exponent) {
  m_apPreconditionings[static_cast<std::size_t>(std::clamp(nKind, 0, 2))]->setChecked(true);
  m_pExponent->setText(QString::number(static_cast<double>(exponent)));
  Recompute();
}

void CDlgToolExtremeWinds::SetMethod(int nMethod) {
  m_apMethods[static_cast<std::size_t>(std::clamp(nMethod, 0, 2))]->setChecked(true);
  Recompute();
}

// Copies the state of the controls into the members that the fit uses. If no button of a set is
// checked, the former number stays.
void CDlgToolExtremeWinds::ReadControls() {
  m_pInput->ExchangeData(true);
  m_fPeriodLength = static_cast<float>(utilities::StringToDouble(m_pPeriodLength->text().toStdString()));
  m_fCustomExponent = static_cast<float>(utilities::StringToDouble(m_pExponent->text().toStdString()));
  m_strUnits = m_pUnits->text().toStdString();
  for (int n = 0; n < 2; ++n) {
    if (m_apPeriodKinds[static_cast<std::size_t>(n)]->isChecked()) {
      m_nPeriodKind = n;
    }
  }
  for (int n = 0; n < 3; ++n) {
    if (m_apPreconditionings[static_cast<std::size_t>(n)]->isChecked()) {
      m_nPreconditioning = n;
    }
    if (m_apMethods[static_cast<std::size_t>(n)]->isChecked()) {
      m_nMethod = n;
    }
  }
}

// The order matters: the fit needs the inputs, exponent and duration, DescribeFit needs the
// finished fit, and UpdateControls shows the status set just before it.
void CDlgToolExtremeWinds::Recompute() {
  if (m_bUpdating) {
    return;
  }
  const platform::CWaitCursor wait;
  ReadControls();
  ++m_nRecomputes;
  // A unit code of 0 means the text was not recognised; it then serves as the label as typed.
  // "(mph)" becomes "mph", while "furlongs" stays "furlongs".
  const std::int32_t unit = utilities::GetUnitFromText(m_strUnits);
  m_strUnitLabel = unit != 0 ? utilities::GetUnitText(unit) : m_strUnits;
  float exponent = 1.0f;
  if (m_nPreconditioning == 1) {
    exponent = 2.0f;
  } else if (m_nPreconditioning == 2) {
    exponent = m_fCustomExponent;
  }
  // An exponent of 0 would turn each value into 1, so it counts as no preconditioning. One within
  // 0.0001 of 1 becomes exactly 1 too: 1.00005 gives 1, while 1.5 stays.
  m_settings.m_fExponent = exponent == 0.0f || std::fabs(exponent - 1.0f) <= 1e-4f ? 1.0f : exponent;
  m_settings.m_eMethod = m_nMethod;
  // Annual maxima stand for one year each, so 30 values mean 30 years; otherwise the typed length
  // counts, however many values there are.
  m_fDuration = m_nPeriodKind == 1 ? m_fPeriodLength : static_cast<float>(m_afValues.size());
  m_fit.Fit(m_afValues, m_settings, m_fDuration, m_strUnitLabel, unit, 3);
  // The hidden plots get the fit too, so switching the display needs no refit.
  m_pPDF->SetData(m_fit, kWindSpeedQuantity);
  m_pCDF->SetData(m_fit, kWindSpeedQuantity);
  m_pLinearized->SetData(m_fit, kWindSpeedQuantity);
  m_pPOE->SetData(m_fit, kWindSpeedQuantity);
  m_pReturnPeriod->SetData(m_fit, kWindSpeedQuantity);
  m_strStatus = DescribeFit();
  m_nStatusLevel = m_fit.IsFitted() ? 1 : 2;
  FillOutput();
  UpdateControls();
}

// Explains a failure by testing causes from the general to those of one method; the first that
// applies is reported. An empty result means that no listed cause matched, and UpdateControls then
// hides the icon.
std::string CDlgToolExtremeWinds::DescribeFit() const {
  const std::size_t n = m_afValues.size();
  const double d = m_fDuration;
  if (m_fit.IsFitted()) {
    const std::uint64_t used = m_fit.m_nFitValueCount;
    // The rate is the count of entered values over the duration, not the count used in the fit: 12
    // values over 5 years give 2.4.
    std::string rate = utilities::FloatToString(static_cast<float>(static_cast<double>(n) / d),
                                                utilities::FLOAT_TEXT_FIXED_DECIMALS, 1, true);
    return "Gumbel curve fit obtained using " +
           (used == n ? "all " + Grouped(n) : "the largest " + Grouped(used) + " out of " + Grouped(n)) + " maxima" +
           " (" + rate + " maxima per year).";
  }
  // This test has to come before the duration test. With annual maxima an empty table also has a
  // duration of 0, and the user would be told to enter a duration instead of values.
  if (n < 2) {
    return "Enter two or more values in the table to the left.  ";
  }
  // Past this return d is above 0, which the division for Harris 1999 relies on.
  if (d <= 0.0) {
    return "You must enter a positive value for the total data duration.";
  }
  switch (m_nMethod) {
    case aeolyx_engine_lib::CVizadivaSettingsGumbelFit::HARRIS_1996:
      if (static_cast<std::int64_t>(n) > m_fit.m_nMaxValuesForHarris1996) {
        return "The Harris 1996 method cannot fit a Gumbel distribution to these values. It is not suitable to use "
               "when the number of data points exceeds " +
               Grouped(static_cast<std::uint64_t>(m_fit.m_nMaxValuesForHarris1996)) +
               ". Try reducing the number of data points.";
      }
      return {};
    case aeolyx_engine_lib::CVizadivaSettingsGumbelFit::HARRIS_1999:
      if (static_cast<double>(n) / d < kHarris1999MaximaPerYear) {
        return "The Harris 1999 method cannot fit a Gumbel distribution to these values. It requires at least 3-4 "
               "data points per year, so try entering more values or reducing the length of the time period.";
      }
      if (m_fit.m_nFitValueCount < 2) {
        return "The Harris 1999 method cannot find enough points to use for the Gumbel fit. Try reducing the number "
               "of maxima per year.";
      }
      return {};
    default:
      return "The Simple method cannot fit a Gumbel distribution to these values.";
  }
}

// The cells are blanked first, so that a failed fit leaves no numbers from the previous one on
// display.
void CDlgToolExtremeWinds::FillOutput() {
  for (int row = 0; row < 3; ++row) {
    m_pOutput->SetText(0, row, QString());
  }
  if (!m_fit.IsFitted()) {
    m_pOutput->RedrawAll();
    return;
  }
  const auto text = [this](float value, const std::string& label) {
    return QString::fromStdString(
        utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, m_nSpeedDecimals, true) + " " + label);
  };
  // The extreme is a speed in the entered unit. Scale and mode belong to the values after the
  // exponent was applied, so they take the fit's own label: squared m/s values give "m/s^2".
  m_pOutput->SetText(0, 0, text(m_fit.GetSpeedForReturnPeriod(50.0f), m_strUnitLabel));
  m_pOutput->SetText(0, 1, text(m_fit.m_fScale, m_fit.GetLabel()));
  m_pOutput->SetText(0, 2, text(m_fit.m_fMode, m_fit.GetLabel()));
  m_pOutput->RedrawAll();
}

// Brings the display in line with the members without reading the inputs or fitting again, so it
// can run on its own when the display choice changes.
void CDlgToolExtremeWinds::UpdateControls() {
  // A combo box without a selection reports -1, which is shown as the first plot.
  m_pPlots->setCurrentIndex(std::max(0, m_pDisplay->currentIndex()));
  m_pPeriodLength->setEnabled(m_nPeriodKind == 1);
  m_pExponent->setEnabled(m_nPreconditioning == 2);
  const QStyle::StandardPixmap icon = m_nStatusLevel == 3   ? QStyle::SP_MessageBoxCritical
                                      : m_nStatusLevel == 2 ? QStyle::SP_MessageBoxWarning
                                                            : QStyle::SP_MessageBoxInformation;
  // The constructor fixed the label's size to the style's small icon, so its width is the size to
  // draw at.
  const int nIcon = m_pStatusIcon->width();
  m_pStatusIcon->setPixmap(QApplication::style()->standardIcon(icon).pixmap(nIcon, nIcon));
  m_pStatusIcon->setVisible(m_nStatusLevel != 0 && !m_strStatus.empty());
  m_pStatusText->setText(QString::fromStdString(m_strStatus));
  // Only the heading: the cells stay as the user is typing them.
  m_pInput->m_aColumns.front().m_strHeading2 = QString::fromStdString(m_strUnitLabel);
  FillColumnHeadingTexts(*m_pInput, 0, {QStringLiteral("Peak Value"), m_pInput->m_aColumns.front().m_strHeading2});
  m_pInput->RedrawAll();
}

// During a paste OnGridPasteStarting has set the busy flag, and changes of single cells are passed
// over; otherwise 1000 pasted rows could cause 1000 fits.
void CDlgToolExtremeWinds::OnGridCellChanged(int /*row*/, int /*col*/) {
  if (!m_bGridBusy) {
    Recompute();
  }
}

void CDlgToolExtremeWinds::OnGridPasteFinished() {
  // Clearing the flag lets later edits of single cells refit again; the call below makes up for
  // the changes passed over.
  m_bGridBusy = false;
  Recompute();
}

}  // namespace ui
