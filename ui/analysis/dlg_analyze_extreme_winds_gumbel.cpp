/*
 * Builds and drives the half of an extreme-wind page that does not depend on how the maxima were
 * picked; a derived page supplies the settings, the fit, the table of maxima and the markup
 * through virtual methods. Results flow from the host's unit: OnResultsChanged hands its fit to
 * the plots and tables, writes the text lines, rebuilds the time series and then lets ShowDisplay
 * reveal one result. Hidden results are filled too, so a change of display or format only switches
 * visibility. CreateControls has to run first, because the layout, display and exchange methods
 * use the control pointers without checking them.
 */
#include "ui/analysis/dlg_analyze_extreme_winds_gumbel.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

#include "engine/analysis/statistics/distributions/vizadiva_gumbel_fit.h"
#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/extreme_value_cdf_table.h"
#include "grids/formatters/extreme_value_pdf_table.h"
#include "grids/formatters/extreme_value_poe_table.h"
#include "grids/formatters/extreme_value_return_period_table.h"
#include "grids/grid_formatted_data.h"
#include "plotting/triple_time_series_plot.h"
#include "ui/analysis/analysis_controls.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/program_icons.h"
#include "widgets/utilities/data_column_markup.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/controls/number_fields.h"
#include "ui/plots/plot_extreme_value_cdf.h"
#include "ui/plots/plot_extreme_value_linearized_cdf.h"
#include "ui/plots/plot_extreme_value_pdf.h"
#include "ui/plots/plot_extreme_value_poe.h"
#include "ui/plots/plot_extreme_value_return_period.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaGumbelFit;
using aeolyx_engine_lib::EGumbelFitStatus;

// Widest a results table gets, in pixels. Plots take the full page width, so beside a plot 800
// wide the table is 550, and beside one of 400 it is 400 as well.
constexpr int kMaxGridWidth = 550;
constexpr int kLineHeight = 18;

}  // namespace

CDlgAnalyzeExtremeWindsGumbel::CDlgAnalyzeExtremeWindsGumbel(aeolyx_engine_lib::CWorkbook* pWorkbook, int nTemplateID,
                                                             ICallbackXWA* pHost, QWidget* pParent)
    : CDlgAnalyzeExtremeWindsBase(pWorkbook, nTemplateID, pHost, pParent) {}

// Defaulted here and not in the header, where CGridFormatter is only declared: destroying the
// unique_ptrs in m_apFormatters needs the complete type.
CDlgAnalyzeExtremeWindsGumbel::~CDlgAnalyzeExtremeWindsGumbel() = default;

// The unit label comes from the fit itself and follows both scale and mode. Only these two obey
// nDecimals; R2 has its own fixed format.
std::string CDlgAnalyzeExtremeWindsGumbel::GetParametersText(const CVizadivaGumbelFit& fit, std::int64_t nDecimals,
                                                             bool bWithRSquared) {
  std::string text = "Gumbel distribution parameters:";
  // Leaves before scale, mode and R2 are read, so an unfitted fit cannot present leftover numbers
  // as a result.
  if (!fit.IsFitted()) {
    return text + "   n/a";
  }
  const int nDigits = static_cast<int>(nDecimals);
  const std::string label = fit.GetLabel();
  text += "   scale = " + SpeedText(fit.m_fScale, nDigits) + " " + label;
  text += "   mode = " + SpeedText(fit.m_fMode, nDigits) + " " + label;
  if (bWithRSquared) {
    text += "   R2 = " + FixedText(fit.m_fRSquared, 3, 5);
  }
  return text;
}

// The description is used for a fitted fit only and has to read on after "using". With "all 200
// storm peaks (100.0 storms per year)." the line becomes "Gumbel curve fit obtained using all 200
// storm peaks (100.0 storms per year)."
std::string CDlgAnalyzeExtremeWindsGumbel::GetFitInfoText(const CVizadivaGumbelFit& fit,
                                                          const std::string& strDescription) {
  const std::string text = "Gumbel curve fit";
  switch (fit.m_eStatus) {
    case EGumbelFitStatus::FITTED:
      return text + " obtained using " + strDescription;
    case EGumbelFitStatus::INSUFFICIENT_DATA:
      return text + " failed due to insufficient data points";
    case EGumbelFitStatus::TOO_MANY_VALUES:
      return text + " failed because of too many data points";
    case EGumbelFitStatus::INVALID_INPUTS:
      return text + " failed due to invalid inputs";
    case EGumbelFitStatus::ZERO_SLOPE:
      return text + " failed";
    // Catches each status not named above, so a newly added one reads "not found" until it gets
    // its own case.
    default:
      return text + " not found";
  }
}

std::string CDlgAnalyzeExtremeWindsGumbel::GetRateText(std::size_t nCount, float fYears) {
  // The test keeps zero or negative years from reaching the division. For example, 25 maxima in 10
  // years give 2.5, and 25 maxima in 0 years give 0.0.
  const double fRate = fYears > 0.0f ? static_cast<double>(nCount) / fYears : 0.0;
  return FixedText(fRate, 1, 3);
}

// Lays everything out downwards from m_nPanelTop, so a derived page with more rows of its own must
// set that member before calling this. With the default 57 the preconditioning rows are at 57 and
// 79, the Results heading at 107, the choice rows at 127 and 149, and the results at 175. The
// result sizes given here are provisional; RepositionControls fits them to the page.
void CDlgAnalyzeExtremeWindsGumbel::CreateControls() {
  const int nTop = m_nPanelTop;
  m_plblPreconditioning =
      MakeAnalysisControl<QLabel>(*this, IDC_EXTREME_PRECONDITIONING_CAPTION, {0, 0, 0, 20}, "Preconditioning:");
  // The position in these arrays is the code kept in the settings, because LoadPreconditioning and
  // SavePreconditioning use the index directly. Reordering IDs or captions would change what
  // stored settings mean.
  const std::array<int, 4> anPreconditioningIDs{IDC_EXTREME_PRECONDITION_NONE, IDC_EXTREME_PRECONDITION_SQUARE,
                                                IDC_EXTREME_PRECONDITION_WEIBULL_K, IDC_EXTREME_PRECONDITION_CUSTOM};
  const std::array<const char*, 4> aszPreconditioning{"None", "Square values", "Weibull k exponent", "Custom exponent"};
  auto* pPreconditioningGroup = new QButtonGroup(this);
  for (std::size_t i = 0; i < m_apradPreconditioning.size(); ++i) {
    m_apradPreconditioning[i] =
        MakeAnalysisControl<QRadioButton>(*this, anPreconditioningIDs[i], {0, 0, 0, 20}, aszPreconditioning[i]);
    pPreconditioningGroup->addButton(m_apradPreconditioning[i], static_cast<int>(i));
  }
  m_pedtExponent = MakeAnalysisControl<QLineEdit>(*this, IDC_EXTREME_CUSTOM_EXPONENT, {0, 0, 60, 20});
  // Two rows: the radios under the caption's row would not fit beside it.
  PlaceRow({m_plblPreconditioning, m_apradPreconditioning[0], m_apradPreconditioning[1]}, 10, nTop);
  PlaceRow({m_apradPreconditioning[2], m_apradPreconditioning[3], m_pedtExponent}, 10, nTop + 22);
  // idClicked comes from clicks and not from setChecked, so loading the radios from the settings
  // does not report a change back.
  connect(pPreconditioningGroup, &QButtonGroup::idClicked, this, [this] { OnSettingChanged(); });
  SetNumberField(*m_pedtExponent, QStringLiteral("Custom exponent"), 0.01, 100.0);
  // textEdited, unlike textChanged, stays silent when LoadPreconditioning calls setText. An entry
  // that fails the field check triggers no update.
  connect(m_pedtExponent, &QLineEdit::textEdited, this, [this] {
    if (NumberFieldsKeepTheirRules(*this)) {
      OnSettingChanged();
    }
    // Whatever the handling did to the focus, the field gets it back, so typing can go on.
    m_pedtExponent->setFocus();
  });

  const int nResultsTop = nTop + 50;
  m_pbevResults =
      MakeAnalysisControl<cdxCRotBevelLine>(*this, IDC_EXTREME_RESULTS_BEVEL, {5, nResultsTop, 300, 16}, "Results");
  m_plblShow = MakeAnalysisControl<QLabel>(*this, IDC_EXTREME_SHOW_CAPTION, {0, 0, 0, 20}, "Show:");
  // Kept in the order of EShow, because ExchangeDisplay turns the index of the checked radio into
  // m_nShow.
  const std::array<int, 6> anShowIDs{IDC_EXTREME_SHOW_PEAKS, IDC_EXTREME_SHOW_PDF,
                                     IDC_EXTREME_SHOW_CDF,   IDC_EXTREME_SHOW_LINEARIZED_CDF,
                                     IDC_EXTREME_SHOW_POE,   IDC_EXTREME_SHOW_RETURN_PERIOD};
  const std::array<const char*, 6> aszShow{"Peak wind speeds", "PDF", "CDF", "Linearized CDF", "POE", "Return period"};
  auto* pShowGroup = new QButtonGroup(this);
  for (std::size_t i = 0; i < m_apradShow.size(); ++i) {
    m_apradShow[i] = MakeAnalysisControl<QRadioButton>(*this, anShowIDs[i], {0, 0, 0, 20}, aszShow[i]);
    pShowGroup->addButton(m_apradShow[i], static_cast<int>(i));
  }
  m_plblFormat = MakeAnalysisControl<QLabel>(*this, IDC_EXTREME_FORMAT_CAPTION, {0, 0, 0, 20}, "Format");
  m_apradFormat[GRAPHICAL] = MakeAnalysisControl<QRadioButton>(*this, IDC_EXTREME_FORMAT_GRAPHICAL, {0, 0, 40, 20});
  m_apradFormat[TABULAR] = MakeAnalysisControl<QRadioButton>(*this, IDC_EXTREME_FORMAT_TABULAR, {0, 0, 40, 20});
  m_apradFormat[GRAPHICAL]->setIcon(LoadProgramIcon(IDI_FORMAT_GRAPHICAL));
  m_apradFormat[TABULAR]->setIcon(LoadProgramIcon(IDI_FORMAT_TABULAR));
  m_apradFormat[GRAPHICAL]->setToolTip(QStringLiteral("G"));
  m_apradFormat[TABULAR]->setToolTip(QStringLiteral("T"));
  PlaceRow({m_plblShow, m_apradShow[0], m_apradShow[1], m_apradShow[2], m_apradShow[3]}, 10, nResultsTop + 20);
  // The second row starts at the x of the first radio, which is final only after the row above has
  // been placed.
  PlaceRow({m_apradShow[4], m_apradShow[5], m_plblFormat, m_apradFormat[GRAPHICAL], m_apradFormat[TABULAR]},
           m_apradShow[0]->x(), nResultsTop + 42);
  auto* pFormatGroup = new QButtonGroup(this);
  pFormatGroup->addButton(m_apradFormat[GRAPHICAL], GRAPHICAL);
  pFormatGroup->addButton(m_apradFormat[TABULAR], TABULAR);
  for (QButtonGroup* pGroup : {pShowGroup, pFormatGroup}) {
    connect(pGroup, &QButtonGroup::idClicked, this, [this] {
      // Has to come before ShowDisplay: it brings the checked radios into m_nShow and m_nFormat,
      // which ShowDisplay reads.
      UpdateData(true);
      ShowDisplay();
    });
  }

  const QRect results(kExtremePageMargin, nResultsTop + 68, 600, 300);
  // This and the time series area are placeholders that stay hidden. RepositionControls takes only
  // their top-left corners, as the anchors of the visible results.
  m_pPlotArea = MakeAnalysisControl<QWidget>(*this, IDC_EXTREME_PLOT_AREA, results);
  m_pPlotArea->hide();
  m_pTimeSeriesArea = MakeAnalysisControl<QWidget>(*this, IDC_EXTREME_TIME_SERIES, results);
  m_pTimeSeriesArea->hide();
  m_plblFitInfo = MakeAnalysisControl<QLabel>(*this, IDC_EXTREME_FIT_INFO, {kExtremePageMargin, 400, 600, kLineHeight});
  m_plblParameters =
      MakeAnalysisControl<QLabel>(*this, IDC_EXTREME_GUMBEL_PARAMETERS, {kExtremePageMargin, 420, 600, kLineHeight});

  // The index pairs each grid with the formatter in the same slot of m_apFormatters, and
  // GetShownResult picks by it too, so all of them have to change together.
  const std::array<int, 5> anGridIDs{IDC_EXTREME_MAXIMA_GRID, IDC_EXTREME_RETURN_PERIOD_GRID, IDC_EXTREME_PDF_GRID,
                                     IDC_EXTREME_CDF_GRID, IDC_EXTREME_POE_GRID};
  for (std::size_t i = 0; i < m_apGrids.size(); ++i) {
    m_apGrids[i] = MakeAnalysisControl<CGridFormattedData>(*this, anGridIDs[i], results);
    m_apGrids[i]->CreateGrid();
  }
  m_pPlotCDF = MakeAnalysisPlot<CPlotExtremeValueCDF>(*this, IDC_EXTREME_CDF_PLOT, results);
  m_pPlotPDF = MakeAnalysisPlot<CPlotExtremeValuePDF>(*this, IDC_EXTREME_PDF_PLOT, results);
  m_pPlotLinearizedCDF =
      MakeAnalysisPlot<CPlotExtremeValueLinearizedCDF>(*this, IDC_EXTREME_LINEARIZED_CDF_PLOT, results);
  m_pPlotPOE = MakeAnalysisPlot<CPlotExtremeValuePOE>(*this, IDC_EXTREME_POE_PLOT, results);
  m_pPlotReturnPeriod = MakeAnalysisPlot<CPlotExtremeValueReturnPeriod>(*this, IDC_EXTREME_RETURN_PERIOD_PLOT, results);
  m_pTimeSeries = MakeAnalysisControl<plotting::CTripleTimeSeriesPlot>(*this, IDC_EXTREME_TIME_SERIES_PLOT, results);
  // The results share one rectangle, so they all start hidden and ShowDisplay reveals the chosen
  // one.
  for (QWidget* pResult : std::initializer_list<QWidget*>{m_pPlotCDF, m_pPlotPDF, m_pPlotLinearizedCDF, m_pPlotPOE,
                                                          m_pPlotReturnPeriod, m_pTimeSeries}) {
    pResult->hide();
  }
  for (CGridFormattedData* pGrid : m_apGrids) {
    pGrid->hide();
  }
}

// Keeps the results anchored at the corner set in CreateControls and stretches them to the right
// and bottom, while the two text lines follow the bottom edge. Headings and text lines keep a
// width of at least 1 on a very narrow page.
void CDlgAnalyzeExtremeWindsGumbel::RepositionControls() {
  const int nRight = width() - kExtremePageMargin;
  for (QWidget* pBevel : std::initializer_list<QWidget*>{m_pbevSettings, m_pbevResults}) {
    pBevel->setGeometry(pBevel->x(), pBevel->y(), std::max(nRight - pBevel->x(), 1), pBevel->height());
  }
  const int nParametersTop = height() - kExtremePageMargin - kLineHeight;
  // On a page 600 high the fit line starts at 557 and ends just above 575. The parameters line
  // below it stays clear of it as long as the page margin is no more than 7.
  const int nFitInfoTop = height() - 25 - kLineHeight;
  const QPoint resultsTop = m_pPlotArea->pos();
  // A QRect made from two points includes the second one, hence the -1 on both coordinates. The
  // plots then end just left of nRight and leave one margin free above the fit line.
  const QRect plots(resultsTop, QPoint(nRight - 1, nFitInfoTop - kExtremePageMargin - 1));
  for (QWidget* pPlot :
       std::initializer_list<QWidget*>{m_pPlotCDF, m_pPlotPDF, m_pPlotLinearizedCDF, m_pPlotPOE, m_pPlotReturnPeriod}) {
    pPlot->setGeometry(plots);
  }
  const QRect grids(plots.topLeft(), QSize(std::min(plots.width(), kMaxGridWidth), plots.height()));
  for (CGridFormattedData* pGrid : m_apGrids) {
    pGrid->setGeometry(grids);
  }
  // Reaches down to the bottom margin, across the place of the two text lines, which is why
  // ShowDisplay hides those lines for the peaks.
  m_pTimeSeries->setGeometry(QRect(m_pTimeSeriesArea->pos(), QPoint(nRight - 1, height() - kExtremePageMargin - 1)));
  m_plblFitInfo->setGeometry(kExtremePageMargin, nFitInfoTop, std::max(nRight - kExtremePageMargin, 1), kLineHeight);
  m_plblParameters->setGeometry(kExtremePageMargin, nParametersTop, std::max(nRight - kExtremePageMargin, 1),
                                kLineHeight);
  update();
}

// The linearized CDF has no table of its own and shares the one of the CDF. A value without a case
// falls to the return period, so once the controls exist the result is not null and ShowDisplay
// can use it unchecked.
QWidget* CDlgAnalyzeExtremeWindsGumbel::GetShownResult() const {
  if (m_nFormat == TABULAR) {
    switch (m_nShow) {
      case PEAKS:
        return m_apGrids[0];
      case PDF:
        return m_apGrids[2];
      case CDF:
      case LINEARIZED_CDF:
        return m_apGrids[3];
      case POE:
        return m_apGrids[4];
      default:
        return m_apGrids[1];
    }
  }
  switch (m_nShow) {
    case PEAKS:
      return m_pTimeSeries;
    case PDF:
      return m_pPlotPDF;
    case CDF:
      return m_pPlotCDF;
    case LINEARIZED_CDF:
      return m_pPlotLinearizedCDF;
    case POE:
      return m_pPlotPOE;
    default:
      return m_pPlotReturnPeriod;
  }
}

void CDlgAnalyzeExtremeWindsGumbel::ShowDisplay() {
  const auto* pSettings = GetGumbelSettings();
  // Follows the stored settings and not the radio, so a click has to be saved before this runs.
  // Without settings the field is disabled as well.
  m_pedtExponent->setEnabled(pSettings != nullptr && pSettings->m_ePreconditioning ==
                                                         aeolyx_engine_lib::CVizadivaSettingsExtremeWindGumbel::CUSTOM);
  for (QWidget* pResult :
       std::initializer_list<QWidget*>{m_pPlotCDF, m_pPlotPDF, m_pPlotLinearizedCDF, m_pPlotPOE, m_pPlotReturnPeriod,
                                       m_pTimeSeries, m_plblFitInfo, m_plblParameters}) {
    pResult->hide();
  }
  for (CGridFormattedData* pGrid : m_apGrids) {
    pGrid->hide();
  }
  m_plblFitInfo->setVisible(m_nShow != PEAKS);
  m_plblParameters->setVisible(m_nShow != PEAKS);
  GetShownResult()->show();
}

void CDlgAnalyzeExtremeWindsGumbel::LoadPreconditioning(
    const aeolyx_engine_lib::CVizadivaSettingsExtremeWindGumbel& settings) {
  const std::int32_t nCode = settings.m_ePreconditioning;
  // Keeps the index inside the array: code 2 checks the third radio, while 0, -1 and 7 all check
  // the first, "None".
  const std::size_t nShown = nCode >= 1 && nCode <= 3 ? static_cast<std::size_t>(nCode) : 0;
  m_apradPreconditioning[nShown]->setChecked(true);
  m_pedtExponent->setText(QString::number(static_cast<double>(settings.m_fCustomExponent)));
}

bool CDlgAnalyzeExtremeWindsGumbel::SavePreconditioning(
    aeolyx_engine_lib::CVizadivaSettingsExtremeWindGumbel& settings) const {
  // With no radio checked, the code stays 0, the one for "None".
  std::int32_t nCode = 0;
  for (std::size_t i = 0; i < m_apradPreconditioning.size(); ++i) {
    if (m_apradPreconditioning[i]->isChecked()) {
      nCode = static_cast<std::int32_t>(i);
    }
  }
  bool bChanged = StoreIfChanged(settings.m_ePreconditioning, nCode);
  // The call stands left of || so that it runs even when the preconditioning has already changed;
  // with the operands swapped the new exponent would then not be stored.
  bChanged = StoreIfChanged(settings.m_fCustomExponent, ParseEdit(*m_pedtExponent)) || bChanged;
  return bChanged;
}

// The display choice is state of the page and not of the settings, so nothing is reported as
// changed. When loading, both members index the radio arrays and must stay within 0 to 5 and 0 to
// 1.
void CDlgAnalyzeExtremeWindsGumbel::ExchangeDisplay(bool bSaveAndValidate) {
  if (bSaveAndValidate) {
    for (std::size_t i = 0; i < m_apradShow.size(); ++i) {
      if (m_apradShow[i]->isChecked()) {
        m_nShow = static_cast<int>(i);
      }
    }
    m_nFormat = m_apradFormat[TABULAR]->isChecked() ? TABULAR : GRAPHICAL;
  } else {
    m_apradShow[static_cast<std::size_t>(m_nShow)]->setChecked(true);
    m_apradFormat[static_cast<std::size_t>(m_nFormat)]->setChecked(true);
  }
}

// The PDF and POE formatters hold the address of the fit, so it must live as long as they do; a
// temporary must not be passed. The formatters stay in m_apFormatters until the next call replaces
// them.
void CDlgAnalyzeExtremeWindsGumbel::ShowFit(const CVizadivaGumbelFit& fit, std::int32_t nMode) {
  const bool bStorms = IsStormFit();
  m_pPlotCDF->SetData(fit, nMode);
  m_pPlotPDF->SetData(fit, nMode);
  m_pPlotLinearizedCDF->SetData(fit, nMode);
  m_pPlotPOE->SetData(fit, nMode);
  m_pPlotReturnPeriod->SetData(fit, nMode);
  const aeolyx_engine_lib::CVizadivaExtremeWind* pUnit = m_pHost->GetVizadiva();
  auto pReturnPeriod = std::make_unique<CGridFormatterExtremeValueAnalysisReturnPeriod>(fit);
  auto pPDF = std::make_unique<CGridFormatterExtremeValueAnalysisPDF>();
  pPDF->m_pFit = &fit;
  // The decimals belong to the unit and not to the fit; without a unit the table gets 0.
  pPDF->m_nDecimals = pUnit != nullptr ? static_cast<int>(pUnit->m_nDecimalsSpeed) : 0;
  auto pCDF = std::make_unique<CGridFormatterExtremeValueAnalysisCDF>(fit);
  pCDF->m_bStorms = bStorms ? 1 : 0;
  auto pPOE = std::make_unique<CGridFormatterExtremeValueAnalysisPOE>();
  pPOE->m_pFit = &fit;
  pPOE->m_bStorms = bStorms ? 1 : 0;
  m_apFormatters[1] = std::move(pReturnPeriod);
  m_apFormatters[2] = std::move(pPDF);
  m_apFormatters[3] = std::move(pCDF);
  m_apFormatters[4] = std::move(pPOE);
  // Starts at 1 because slot 0 is the table of maxima, which OnResultsChanged fills itself.
  for (std::size_t i = 1; i < m_apGrids.size(); ++i) {
    m_apGrids[i]->DisplayFormatter(*m_apFormatters[i], true);
  }
}

void CDlgAnalyzeExtremeWindsGumbel::OnResultsChanged() {
  const aeolyx_engine_lib::CVizadivaExtremeWind* pUnit = m_pHost->GetVizadiva();
  // A unit of no run (its column gone) shows no fit and no maxima: the
  // last run's belong to another column.
  if (pUnit != nullptr) {
    const CVizadivaGumbelFit& fit = GetFit(*pUnit);
    // Empty settings mean that the unit has no run. GetFitDescription and ShowsRSquared are called
    // only when this is true, because a page may read the run's settings in them without a check,
    // as the storms page does.
    const bool bRun = pUnit->m_pSettings.has_value();
    ShowFit(fit, bRun ? pUnit->m_pSettings->m_eMode : aeolyx_engine_lib::CVizadivaModeBase::MEAN_SPEEDS);
    m_plblParameters->setText(
        bRun ? QString::fromStdString(GetParametersText(fit, pUnit->m_nDecimalsSpeed, ShowsRSquared(*pUnit)))
             : QString());
    m_plblFitInfo->setText(bRun ? QString::fromStdString(GetFitInfoText(fit, GetFitDescription(*pUnit))) : QString());
    m_apFormatters[0] = MakeMaximaFormatter(*pUnit);
    m_apGrids[0]->DisplayFormatter(*m_apFormatters[0], true);
  }
  // Stands outside the block above so that it also runs without a unit, when it clears the panes.
  UpdateTimeSeries();
  ShowDisplay();
}

// Takes the column key from the settings of the run and not from those being edited, so the series
// belongs to the same run as the maxima drawn on it. Callers must expect null: there may be no
// unit, no run or no such column left in the workbook.
const aeolyx_engine_lib::CDataColumn* CDlgAnalyzeExtremeWindsGumbel::GetAnalysedColumn() const {
  const aeolyx_engine_lib::CVizadivaExtremeWind* pUnit = m_pHost->GetVizadiva();
  if (pUnit == nullptr || !pUnit->m_pSettings) {
    return nullptr;
  }
  const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(pUnit->m_pSettings->m_kSpeedColumn);
  if (pColumn != nullptr && pUnit->m_pSettings->m_eMode == aeolyx_engine_lib::CVizadivaModeBase::GUSTS) {
    pColumn = pColumn->FindLinkedColumnWithSubtype(ToCode(aeolyx_engine_lib::EMeasurementSubtype::MAX));
  }
  return pColumn;
}

void CDlgAnalyzeExtremeWindsGumbel::UpdateTimeSeries() {
  const aeolyx_engine_lib::CDataColumn* pColumn = GetAnalysedColumn();
  // This exit also covers the virtual calls below. A column implies a unit with run settings, so
  // AddMarkup and DecorateTimeSeries may dereference both.
  if (pColumn == nullptr) {
    m_pTimeSeries->ClearPanes();
    return;
  }
  // Read before the columns are replaced and handed back with them, so a rebuild keeps the current
  // visibility choices.
  const plotting::MPlotTripleTSVisibilitySettings visibility = m_pTimeSeries->GetPanel().GetVisibilitySettings();
  plotting::CTripleTimeSeriesPlot::SNamedColumn named;
  named.m_pColumn = pColumn;
  named.m_sName = pColumn->GetID();
  named.m_crColor = pColumn->GetBoolProperty(aeolyx_engine_lib::CDataColumn::AUTOMATIC_COLOR)
                        ? pColumn->GetAutomaticColor()
                        : pColumn->GetCustomColor();
  // The column's record as measured; the maxima picked from the selection
  // are its markup.
  m_pTimeSeries->ShowNamedColumns({named}, visibility);
  m_pTimeSeries->MarkChannelsAsMeasured();
  CDataColumnMarkup markup;
  AddMarkup(markup);
  // Series 0 is the single column passed to ShowNamedColumns, so the markup has to be set after
  // that call.
  m_pTimeSeries->SetSeriesMarkup(0, markup);
  // Comes before RefreshPlots so that the bands and labels of the method are part of the same
  // redraw.
  DecorateTimeSeries();
  m_pTimeSeries->GetPanel().RefreshPlots();
  m_pTimeSeries->UpdateScrollBar();
}

}  // namespace ui
