/*
 * Shows how the calendar-year means of one column are spread, as tables, a frequency histogram and
 * a probability of exceedence. A change of column, coverage or filter goes through ReadControls
 * into Calculate, which derives the annual statistics, keeps the means of the years with enough
 * coverage and feeds that one list to both the histogram and the exceedence. DisplayResults then
 * hands the result members to the table formatters and plots, and ends in OnFormatChanged, which
 * lays out the window for the current format. The formatters are built on those members, so
 * Calculate clears the tables before it replaces them.
 */
#include "ui/analysis/dlg_analyze_probability_of_exceedence.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/statistics/figure_outcome.h"
#include "grids/formatters/annual_means_table.h"
#include "grids/formatters/frequency_tables.h"
#include "grids/formatters/probability_of_exceedence_table.h"
#include "grids/grid_formatted_data.h"
#include "platform/vector_registers.h"
#include "platform/wait_cursor.h"
#include "ui/analysis/analysis_controls.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/number_fields.h"
#include "ui/plots/plot_probability_of_exceedence.h"
#include "ui/plots/plot_single_pdf.h"

namespace ui {
namespace {

constexpr platform::ColorRef kHistogramColor = platform::MakeColorRef(250, 193, 39);
// The histogram of a handful of annual means.
constexpr std::uint64_t kFewestBins = 10;
constexpr std::uint64_t kMostBins = 20;
constexpr int kMargin = 4;

// Fixed decimals for three significant digits before the point, grouped by
// thousands: 8.470, 12.30, 1,235.
std::string FormatLikeMean(float value, float mean) {
  // The mean alone sets the decimals, so a spread lines up with its mean: a mean of 12.3 has order
  // 1 and leaves 3 - 1 = 2 decimals for both. Zero has no order of magnitude and is taken as order
  // 0, three decimals. From order 3 upwards no decimals remain.
  const int nOrder = mean == 0.0f ? 0 : utilities::GetOrderOfMagnitude(std::fabs(mean));
  return utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, std::max(0, 3 - nOrder), true);
}

}  // namespace

CDlgAnalyzeProbabilityOfExceedence::CDlgAnalyzeProbabilityOfExceedence(aeolyx_engine_lib::CWorkbook* pWorkbook,
                                                                       QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_PROBABILITY_OF_EXCEEDENCE, pParent),
      m_fMinCoverage(aeolyx_engine_lib::GetUserPreferences().GetDownsampleMinDataCoverageGreaterThan1Month()) {
  // The format must be set before CreateControls, which ends in OnFormatChanged and so already
  // lays out and shows by it. The explicit layout after the resize is needed because Qt holds back
  // the resize event of a hidden window until it is shown.
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  m_nFormat = TABULAR;
  CreateControls();
  resize(960, 680);
  LayoutControls();
}

CDlgAnalyzeProbabilityOfExceedence::~CDlgAnalyzeProbabilityOfExceedence() = default;

// Builds the left column from the top down, then the tables and plots to its right, and connects
// the handlers last. The positions here are starting values; LayoutControls fits them to the texts
// and the window size.
void CDlgAnalyzeProbabilityOfExceedence::CreateControls() {
  auto* pColumnCaption = MakeAnalysisControl<QLabel>(*this, 5700, {8, 8, 120, 18}, "Data column");
  m_pcmbColumn = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_POE_COLUMN, {8, 28, 264, 24});
  auto* pCoverageCaption = MakeAnalysisControl<QLabel>(*this, 5488, {8, 60, 180, 20}, "Minimum data coverage (%)");
  m_pedtMinCoverage = MakeAnalysisControl<QLineEdit>(*this, IDC_POE_MIN_COVERAGE, {192, 58, 80, 24});
  ShowKeptNumber(*m_pedtMinCoverage, m_fMinCoverage);
  auto* pFormat = MakeAnalysisControl<QLabel>(*this, 4326, {8, 92, 60, 20}, "Format");
  CreateFormatSwitch(true);
  m_pradGraphical->setGeometry(70, 90, 40, 24);
  m_pradTabular->setGeometry(112, 90, 40, 24);
  auto* pResults = MakeAnalysisControl<cdxCRotBevelLine>(*this, 5216, {8, 122, 264, 18}, "Results");
  // One row of the results block. The double pointers let the loop store each new label in its
  // member; a row without units, such as the count of years, passes null and its units number is
  // not used.
  struct SResultLine {
    int m_nCaptionID;
    const char* m_szCaption;
    int m_nValueID;
    QLabel** m_ppValue;
    int m_nUnitsID;
    QLabel** m_ppUnits;
  };
  const SResultLine lines[] = {
      {7082, "Years with sufficient data coverage:", IDC_POE_YEARS, &m_pYears, 0, nullptr},
      {5458, "Mean of annual means:", IDC_POE_MEAN, &m_pMean, IDC_POE_MEAN_UNITS, &m_pMeanUnits},
      {6722, "Std. dev. of annual means:", IDC_POE_SD, &m_pSD, IDC_POE_SD_UNITS, &m_pSDUnits},
  };
  std::vector<QWidget*> captions;
  std::vector<QWidget*> values;
  std::vector<QWidget*> units;
  // The three rows take 146, 166 and 186 and leave nTop at 206. The grid then spans 212 to 392 and
  // the placeholder starts at 398, six pixels below it.
  int nTop = 146;
  for (const SResultLine& line : lines) {
    captions.push_back(MakeAnalysisControl<QLabel>(*this, line.m_nCaptionID, {8, nTop, 190, 18}, line.m_szCaption));
    *line.m_ppValue = MakeAnalysisControl<QLabel>(*this, line.m_nValueID, {200, nTop, 40, 18});
    values.push_back(*line.m_ppValue);
    if (line.m_ppUnits != nullptr) {
      *line.m_ppUnits = MakeAnalysisControl<QLabel>(*this, line.m_nUnitsID, {242, nTop, 30, 18});
      units.push_back(*line.m_ppUnits);
    }
    nTop += 20;
  }
  m_pExceedenceGrid = new CGridFormattedData(this);
  SetControlID(*m_pExceedenceGrid, IDC_POE_GRID);
  m_pExceedenceGrid->setGeometry(8, nTop + 6, 264, 180);
  m_pExceedenceGrid->CreateGrid();
  // Hidden and disabled, it only reserves a place at the foot of the left column.
  auto* pPlaceholder = MakeAnalysisControl<QWidget>(*this, IDC_FILTER_PLACEHOLDER, {8, nTop + 192, 264, 170});
  pPlaceholder->hide();
  pPlaceholder->setEnabled(false);
  m_leftColumn.AddRow({{pColumnCaption}});
  m_leftColumn.AddRow({{m_pcmbColumn}});
  m_leftColumn.AddRow({{pCoverageCaption}, {m_pedtMinCoverage}});
  m_leftColumn.AddRow({{pFormat}, {m_pradGraphical}, {m_pradTabular}});
  m_leftColumn.AddRow({{pResults}});
  // The three lists go in as one row, so captions, values and units are each fitted as a column
  // across all result lines.
  m_leftColumn.AddRow({captions, values, units});
  m_leftColumn.AddRow({{m_pExceedenceGrid}});
  m_leftColumn.AddRow({{pPlaceholder}});

  // The widgets from here on get no geometry of their own: LayoutControls places them, so all four
  // must exist before the OnFormatChanged call below.
  m_pAnnualMeansGrid = new CGridFormattedData(this);
  SetControlID(*m_pAnnualMeansGrid, IDC_POE_ANNUAL_MEANS_GRID);
  m_pAnnualMeansGrid->CreateGrid();
  m_pFrequencyGrid = new CGridFormattedData(this);
  SetControlID(*m_pFrequencyGrid, IDC_POE_FREQUENCY_GRID);
  m_pFrequencyGrid->CreateGrid();
  m_pHistogramPlot = new CPlotSinglePDF();
  // Created without a parent, the plot gets this window as its owner here and is deleted with it.
  m_pHistogramPlot->setParent(this);
  SetControlID(*m_pHistogramPlot, IDC_POE_HISTOGRAM_PLOT);
  m_pHistogramPlot->SetDoubleBuffered(true);
  m_pExceedencePlot = new CPlotProbabilityOfExceedence();
  m_pExceedencePlot->setParent(this);
  SetControlID(*m_pExceedencePlot, IDC_POE_EXCEEDENCE_PLOT);
  m_pExceedencePlot->SetDoubleBuffered(true);
  OnFormatChanged();

  // The activated signal comes from the user's choice, not from setCurrentIndex, so refilling the
  // combo does not start a calculation. The dataset step precedes Calculate, which takes its
  // criteria from the filter.
  connect(m_pcmbColumn, &QComboBox::activated, this, [this] {
    const platform::CWaitCursor wait;
    ReadControls();
    OnDatasetSelectionChanged();
    Calculate();
    m_pcmbColumn->setFocus();
  });
  // Every keystroke recalculates; the edit keeps what the user typed.
  SetNumberField(*m_pedtMinCoverage, QStringLiteral("Minimum coverage (%)"), 0.0, 100.0);
  connect(m_pedtMinCoverage, &QLineEdit::textEdited, this, [this] {
    // While the text breaks the 0 to 100 rule, the last results and the last coverage stay as they
    // are. The other callers of ReadControls do not check this rule, which is why that method must
    // cope with any text.
    if (!NumberFieldsKeepTheirRules(*this)) {
      return;
    }
    const platform::CWaitCursor wait;
    ReadControls();
    OnDatasetSelectionChanged();
    Calculate();
  });
}

// The filter follows the chosen column: its dataset is the one the criteria apply to.
std::string CDlgAnalyzeProbabilityOfExceedence::GetFilterDatasetID() const {
  return m_pcmbColumn->GetSelectedColumnKey().m_sDatasetID;
}

void CDlgAnalyzeProbabilityOfExceedence::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

// Depends on m_nFormat, so it must run again after a change of format as well as of size. At a
// height of 680 the plot starts at 676 - 336 = 340 beside the tables and at 676 - 448 = 228 beside
// the histogram.
void CDlgAnalyzeProbabilityOfExceedence::LayoutControls() {
  const int nLeft = FitLeftColumn() + kMargin;
  const int nRight = width() - kMargin;
  const int nBottom = height() - kMargin;
  const int nHeight = height();
  // Half the height for the plot beside the tables, two thirds beside the histogram.
  const int nPlotTop = m_nFormat == TABULAR ? nBottom - (nHeight - 8) / 2 : nBottom - (2 * nHeight - 16) / 3;
  m_pExceedencePlot->setGeometry(nLeft, nPlotTop, std::max(0, nRight - nLeft), std::max(0, nBottom - nPlotTop));
  // The clamps to zero keep a window smaller than its left column from giving negative sizes. The
  // two tables share this area, the second taking the odd pixel, and the histogram covers all of
  // it; visibility decides which is seen.
  const QRect upper(nLeft, kMargin, std::max(0, nRight - nLeft), std::max(0, nPlotTop - kMargin));
  const int nHalf = upper.width() / 2;
  m_pAnnualMeansGrid->setGeometry(upper.left(), upper.top(), nHalf, upper.height());
  m_pFrequencyGrid->setGeometry(upper.left() + nHalf, upper.top(), upper.width() - nHalf, upper.height());
  m_pHistogramPlot->setGeometry(upper);
  ExtendFilterPanelToBottom();
}

// Serves both a switch of format and the end of every calculation. The histogram is filled before
// it becomes visible, and the tables' pending step comes last, once the grids have their new
// visibility.
void CDlgAnalyzeProbabilityOfExceedence::OnFormatChanged() {
  ReadControls();
  LayoutControls();
  if (m_nFormat == GRAPHICAL && m_bHistogramPending) {
    FillHistogramPlot();
  }
  m_pAnnualMeansGrid->setVisible(m_nFormat == TABULAR);
  m_pFrequencyGrid->setVisible(m_nFormat == TABULAR);
  m_pHistogramPlot->setVisible(m_nFormat == GRAPHICAL);
  m_pExceedencePlot->setVisible(true);
  m_tables.ShowPending(*this);
}

void CDlgAnalyzeProbabilityOfExceedence::FillHistogramPlot() {
  // Cleared here and set again by DisplayResults, so switching back and forth between the formats
  // fills the plot once per result.
  m_bHistogramPending = false;
  m_pHistogramPlot->m_iDisplayMode = CPlotSinglePDF::DISPLAY_PERCENT;
  m_pHistogramPlot->SetData(m_histogram, kHistogramColor, false);
  m_pHistogramPlot->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Annual Mean";
  m_pHistogramPlot->SetTitle("Frequency Histogram");
  m_pHistogramPlot->update();
}

void CDlgAnalyzeProbabilityOfExceedence::FillColumnCombo() {
  // Read before the refill, which would lose the choice.
  const aeolyx_engine_lib::TriKey kept = m_pcmbColumn->GetSelectedColumnKey();
  if (m_pWorkbook->GetDatasetIDs(false).empty()) {
    m_pcmbColumn->clear();
    return;
  }
  const aeolyx_engine_lib::CColumnExpression visible(
      std::string(), aeolyx_engine_lib::STypeSubtypeKey{}, aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
      aeolyx_engine_lib::EColumnOriginFilter::ANY, aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
  m_pcmbColumn->FillFromWorkbook(*m_pWorkbook, visible, true);
  // When the kept column is gone or hidden, the first one takes its place; an empty list is left
  // without a choice. The caller must then update the dataset and recalculate, as no signal does
  // it.
  if (!m_pcmbColumn->SelectColumnKey(m_pWorkbook, kept) && m_pcmbColumn->count() > 0) {
    m_pcmbColumn->setCurrentIndex(0);
  }
}

void CDlgAnalyzeProbabilityOfExceedence::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  if (AreListsStale()) {
    FillColumnCombo();
    OnDatasetSelectionChanged();
  }
  ReadControls();
  // Shown results were laid out with their texts.
  if (!Calculate()) {
    LayoutControls();
  }
}

void CDlgAnalyzeProbabilityOfExceedence::OnFilterSettingsChanged() {
  // The column, and so the dataset, is unchanged here, so the dataset step of the other handlers
  // is not needed.
  const platform::CWaitCursor wait;
  ReadControls();
  Calculate();
}

void CDlgAnalyzeProbabilityOfExceedence::ReadControls() {
  // The first call comes from the constructor through OnFormatChanged, so the filter panel may not
  // exist yet.
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->UpdateData(true);
  }
  // An unreadable text admits no year.
  m_fMinCoverage = ReadNumberOrNaN(*m_pedtMinCoverage);
}

// Answers whether results were made and shown. Without a dataset, criteria or column it returns
// before touching any result member, and the caller has to do the layout itself.
bool CDlgAnalyzeProbabilityOfExceedence::Calculate() {
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  const aeolyx_engine_lib::TriKey key = m_pcmbColumn->GetSelectedColumnKey();
  const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(key);
  if (m_pWorkbook->GetDatasetIDs(false).empty() || pCriteria == nullptr || pColumn == nullptr) {
    return false;
  }
  // The units, the tables and the plot's layout are float work: at their own
  // speed whatever drew before.
  platform::ClearWideVectorUppers();
  const std::int32_t nUnits = pColumn->GetUnits().m_iUnits;
  m_strUnits = pColumn->GetUnitsText();
  // The formatters read the units: they go before the units change.
  m_tables.Clear();
  m_annual = aeolyx_engine_lib::CVizadivaPeriodStatsAnnual();
  m_annual.GenerateForColumnKey(*m_pWorkbook, key, *pCriteria);
  // Both the histogram and the exceedence use this list, so they count the same years. The annual
  // table gets the whole statistics and the threshold instead.
  const std::vector<float> means = m_annual.GetMeansWithCoverage(m_fMinCoverage);
  m_histogram = aeolyx_engine_lib::CVizadivaFrequencyByBin();
  m_histogram.m_nMinBins = kFewestBins;
  m_histogram.m_nMaxBins = kMostBins;
  // No year: no bins, whose edges of no mean would read as a range of means.
  if (!means.empty()) {
    m_histogram.BinValues(means, nUnits, m_strUnits);
  }
  m_exceedence = aeolyx_engine_lib::CVizadivaProbabilityOfExceedence();
  // Runs for an empty list too; DisplayResults takes the number of years from its sorted values
  // and explains a zero.
  m_exceedence.Generate(means, nUnits, m_strUnits);
  DisplayResults();
  return true;
}

void CDlgAnalyzeProbabilityOfExceedence::DisplayResults() {
  // Each formatter is handed over to m_tables, which keeps it until the next Calculate clears it.
  m_tables.Show(*this, *m_pAnnualMeansGrid, std::make_unique<CGridFormatterAnnualMeans>(m_annual, m_fMinCoverage));
  // The edges' decimals, at most 7.
  m_tables.Show(*this, *m_pFrequencyGrid,
                std::make_unique<CGridFormatterFrequencyByBin>(
                    m_histogram, static_cast<int>(utilities::GetDecimalPlacesNeededForValues(m_histogram.m_afEdges, 7))));
  m_tables.Show(*this, *m_pExceedenceGrid, std::make_unique<CGridFormatterProbabilityOfExceedence>(m_exceedence));

  // The histogram shares the table format's place: filled when it shows.
  m_bHistogramPending = true;
  // The title first: the plot's own layout after its data takes it in.
  m_pExceedencePlot->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE] = "Probability of Exceedence";
  m_pExceedencePlot->SetData(m_exceedence);
  m_pExceedencePlot->update();

  const std::size_t nYears = m_exceedence.m_afSortedValues.size();
  // No year to judge by (a record shorter than a year, or of too little
  // coverage): the plots say why instead of showing empty axes.
  std::string reason;
  if (nYears == 0) {
    reason = "No probability of exceedence to show: no calendar year of the record has the minimum data coverage";
    // A minimum of 80 ends the sentence with "of 80 %."; an unreadable one is NaN and leaves the
    // number out.
    reason += std::isfinite(m_fMinCoverage) ? " of " +
                                                  utilities::FloatToString(
                                                      m_fMinCoverage, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 3,
                                                      true) +
                                                  " %."
                                            : ".";
  }
  // Set on every run, so the reason of an earlier run without years does not stay over a plot that
  // now has data.
  m_pExceedencePlot->SetNothingToShowReason(reason);
  m_pHistogramPlot->SetNothingToShowReason(reason);
  m_pYears->setText(QString::number(nYears));
  // The mean of no year and the spread of fewer than two are none.
  const bool bMean = aeolyx_engine_lib::CFigureOutcome::OfValues(nYears).IsMade();
  // With a single year the mean is shown and the spread stays blank.
  const bool bSpread = aeolyx_engine_lib::CFigureOutcome::OfPairs(nYears).IsMade();
  m_pMean->setText(bMean ? QString::fromStdString(FormatLikeMean(m_exceedence.m_fMean, m_exceedence.m_fMean)) : QString());
  m_pSD->setText(bSpread ? QString::fromStdString(FormatLikeMean(m_exceedence.m_fStandardDeviation, m_exceedence.m_fMean))
                         : QString());
  m_pMeanUnits->setText(QString::fromStdString(m_strUnits));
  m_pSDUnits->setText(QString::fromStdString(m_strUnits));
  // The layout fits the left column to the texts just set.
  OnFormatChanged();
}

}  // namespace ui
