// The error graphs of the MCP performance test dialog: the errors of the
// speed algorithms by month, hour of day and direction sector (curves and a
// rose for all of them, box plots over the scenarios for one), the
// histograms of predictions and errors, the time series of target,
// predictions and bias, and the training and test periods.

#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/mcp/mcp_error_statistics.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/mcp_results_aggregate.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/dates/time_zones.h"
#include "engine/foundation/display/colors.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/wait_cursor.h"
#include "plotting/curvilinear_settings.h"
#include "plotting/data_coverage.h"
#include "plotting/plot_boxplot.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "plotting/plot_polar_rose_with_legend.h"
#include "plotting/triple_time_series_plot.h"
#include "ui/longterm/dlg_mcp_algorithm_performance_test.h"
#include "ui/plots/plot_legend_refresh.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/utilities/graph_data_object.h"

#include <QLocale>
#include <QRadioButton>

namespace ui {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::CMCPAlgorithm;
using aeolyx_engine_lib::CMCPAlgorithmTestResultsAggregate;
using aeolyx_engine_lib::kMCPTestMissing;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;

// A statistic key is a row of four-bit codes. GetStatisticKey fills the low twelve bits with
// statistic, quantity and form, the breakdown takes the next four and the summary over the
// scenarios the four above. The mean by month of key 0x555 is 0x555 | 0x6000 | 0x50000 = 0x56555.
// The codes are values and not single flags, so a key may take one code per group: kByMonth |
// kByHour gives 0x7000, which is kByHour again.
constexpr std::int32_t kByMonth = 0x6000;
constexpr std::int32_t kByHour = 0x7000;
constexpr std::int32_t kBySector = 0x8000;
// The summary codes overlap too: kMean | kMinimum equals kMaximum. A key handed to GetBoxRecords
// must therefore not carry one yet.
constexpr std::int32_t kMean = 0x50000;
constexpr std::int32_t kMinimum = 0x60000;
constexpr std::int32_t kMaximum = 0x70000;
constexpr std::int32_t kDeviation = 0x80000;
constexpr platform::ColorRef kTargetHistogramColor = platform::MakeColorRef(118, 118, 118);
constexpr platform::ColorRef kReferenceSpeedColor = platform::MakeColorRef(128, 128, 128);
constexpr platform::ColorRef kConcurrentColor = platform::MakeColorRef(164, 164, 164);
constexpr platform::ColorRef kTrainingColor = platform::MakeColorRef(255, 128, 0);
constexpr platform::ColorRef kTestingColor = platform::MakeColorRef(0, 0, 255);
constexpr int kLightening = 40;
constexpr int kSectors = 12;
// Three days in ticks of a ten-millionth of a second, 2,592,000,000,000 in all. The last factor is
// 64-bit because the product does not fit in 32 bits.
constexpr std::int64_t kFirstVisibleTicks = 3 * 24 * 3600 * std::int64_t{10000000};

// One box of a box plot, from top to bottom. The edges of the box are the mean plus and minus one
// deviation, not quartiles, and all five fields hold kMCPTestMissing when the division has no
// value.
struct SBoxRecord {
  float fMaximum;
  float fUpper;
  float fMean;
  float fLower;
  float fMinimum;
};

platform::ColorRef GetAlgorithmColor(const CMCPAlgorithm& algorithm) {
  return static_cast<platform::ColorRef>(algorithm.GetColor());
}

// Lightness raised by 40 on the 0-255 scale, white from 216.
platform::ColorRef Lighten(platform::ColorRef color) {
  // The packed colour holds the lightness in bits 16 to 23. The other two components stay together
  // in the low 16 bits and go back unchanged, so the lighter curve keeps the hue of its algorithm.
  const std::uint32_t hsl = utilities::RGBToHSL(color);
  const std::uint32_t lightness = (hsl >> 16) & 0xFF;
  // A lightness of 100 becomes 140 and 215 becomes exactly 255. From 216 on the sum would no
  // longer fit in its byte and would spill into bit 24, hence the cap.
  const std::uint32_t raised = lightness >= 216 ? 255 : lightness + kLightening;
  return static_cast<platform::ColorRef>(utilities::HSLToRGB((hsl & 0xFFFF) | (raised << 16)));
}

// The test results of algorithm i, fitted first when needed; null without
// completed results.
CMCPAlgorithmTestResultsAggregate* GetResults(CLongTermAdjustment& adjustment, std::size_t i) {
  // This test comes first so that an algorithm without completed results is skipped without the
  // cost of a fit. Callers have to check for null, and i must be a valid index into
  // m_apSpeedAlgorithms.
  if (!adjustment.HasCompletedTestResults(i)) {
    return nullptr;
  }
  // Running the algorithm can change the adjustment, which is why it is taken by non-const
  // reference even though the callers only read results.
  if (adjustment.HasConcurrentData(ToCode(EMeasurementType::HWS))) {
    adjustment.RunMCPAlgorithm(i);
  }
  return adjustment.m_apSpeedAlgorithms[i]->GetTestResults();
}

// Returns the summary as a value so that it can be passed straight to a series. The key needs its
// breakdown and summary codes already set.
std::vector<float> GetValues(const CMCPAlgorithmTestResultsAggregate& results, std::int32_t key) {
  std::vector<float> values;
  results.GetSummaryStatistics(key, values);
  return values;
}

// Maximum, mean plus and minus one deviation and minimum over the
// scenarios, per division; none when the four lists differ in length.
std::vector<SBoxRecord> GetBoxRecords(const CMCPAlgorithmTestResultsAggregate& results, std::int32_t key) {
  // The key comes in with a breakdown but without a summary code, and each of the four queries
  // adds its own. With mean 0.4, deviation 0.1, minimum 0.2 and maximum 0.7 a division gives the
  // record 0.7, 0.5, 0.4, 0.3, 0.2.
  const std::vector<float> mean = GetValues(results, key | kMean);
  const std::vector<float> minimum = GetValues(results, key | kMinimum);
  const std::vector<float> maximum = GetValues(results, key | kMaximum);
  const std::vector<float> deviation = GetValues(results, key | kDeviation);
  std::vector<SBoxRecord> records;
  // The lists are read by the same index below, so unequal lengths would pair values of different
  // divisions or read past an end. The caller sees the empty result as a mismatch with its labels
  // and draws no box.
  if (mean.size() != minimum.size() || mean.size() != maximum.size() || mean.size() != deviation.size()) {
    return records;
  }
  for (std::size_t i = 0; i < mean.size(); ++i) {
    // A division without a comparison has no box.
    if (mean[i] == kMCPTestMissing) {
      // The record is still added, since dropping it would shift all later divisions against their
      // labels. It is filled before any arithmetic, because adding a deviation to the missing
      // marker would hide it from the later comparison.
      records.push_back({kMCPTestMissing, kMCPTestMissing, kMCPTestMissing, kMCPTestMissing, kMCPTestMissing});
      continue;
    }
    records.push_back({maximum[i], mean[i] + deviation[i], mean[i], mean[i] - deviation[i], minimum[i]});
  }
  return records;
}

// Gives the labels in the order of the values: 12 months, 24 hours or the direction sectors.
// FillBreakdownBoxplot draws only when their number equals that of the records, so a change to the
// divisions has to be made here as well.
std::vector<std::string> GetBoxLabels(std::int32_t breakdown) {
  std::vector<std::string> labels;
  if (breakdown == kByMonth) {
    for (int month = 0; month < 12; ++month) {
      // Month names are asked for by an index from 0 to 11.
      labels.emplace_back(date_time_functions::GetMonthShortName(month));
    }
  } else if (breakdown == kByHour) {
    // Hours are labelled by their number in the day, from 1 to 24. The box labelled 1 thus holds
    // the same value that the hour curve draws at 0.5.
    for (int hour = 1; hour <= 24; ++hour) {
      labels.push_back(std::to_string(hour));
    }
  } else {
    labels = aeolyx_engine_lib::GetSectorLabels(kSectors, aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings());
  }
  return labels;
}

// Turns bin edges into one x per bin, so n edges give n - 1 points: 0, 1, 2 becomes 0.5, 1.5. No
// edges or a single one give an empty list.
std::vector<float> Midpoints(const std::vector<float>& edges) {
  std::vector<float> x;
  // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
  // list.
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    x.push_back((edges[i] + edges[i + 1]) / 2.0f);
  }
  return x;
}

}  // namespace

// The curves and the rose plot the mean over the scenarios in either case. The title says so only
// when there are several, as the mean of one scenario is simply its value.
std::string CDlgMCPAlgorithmPerformanceTest::GetValueAxisTitle() const {
  const std::string name = aeolyx_engine_lib::GetMCPTestStatisticName(GetStatisticKey(), true);
  return IsMultiScenarioTest() ? "Mean of " + name : name;
}

void CDlgMCPAlgorithmPerformanceTest::UpdateErrorGraphs() {
  const platform::CWaitCursor wait;
  UpdateErrorVersusMonthGraphs();
  UpdateErrorVersusHourOfDayGraphs();
  UpdateErrorVersusDirectionSectorGraphs();
}

// Draws one curve per algorithm with completed results, then the box plot of the selected
// algorithm. The other two breakdowns follow the same pattern: clear, leave with an empty plot if
// there is nothing to compare, add the series, set the titles, refresh.
void CDlgMCPAlgorithmPerformanceTest::UpdateErrorVersusMonthGraphs() {
  plotting::MPlotCurvilinear& plot = m_pMonthPlot->GetCurvilinearPlot();
  plot.RemoveAllSeries();
  CLongTermAdjustment* pAdjustment = FindAdjustment();
  if (pAdjustment == nullptr) {
    RefreshPlotAndLegend(*m_pMonthPlot);
    return;
  }
  const std::int32_t key = GetStatisticKey();
  const std::string units = GetStatisticUnits(key);
  for (std::size_t i = 0; i < pAdjustment->m_apSpeedAlgorithms.size(); ++i) {
    if (const CMCPAlgorithmTestResultsAggregate* pResults = GetResults(*pAdjustment, i)) {
      const CMCPAlgorithm& algorithm = *pAdjustment->m_apSpeedAlgorithms[i];
      // The series has no x values. The plot was given a month axis in CreatePlotWindows, and the
      // values are passed in month order.
      plot.AddSeries(plotting::STYLE_LINE, GetValues(*pResults, key | kByMonth | kMean), GetAlgorithmColor(algorithm),
                     algorithm.GetNameAndAbbreviation(), units, true, false);
    }
  }
  plot.GetCurvilinearSettings().SetAllChannelsLineStyle(1);
  plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = GetValueAxisTitle();
  RefreshPlotAndLegend(*m_pMonthPlot);
  FillBreakdownBoxplot(*m_pMonthBoxplot, kByMonth);
}

void CDlgMCPAlgorithmPerformanceTest::UpdateErrorVersusHourOfDayGraphs() {
  plotting::MPlotCurvilinear& plot = m_pHourPlot->GetCurvilinearPlot();
  plot.RemoveAllSeries();
  CLongTermAdjustment* pAdjustment = FindAdjustment();
  if (pAdjustment == nullptr) {
    RefreshPlotAndLegend(*m_pHourPlot);
    return;
  }
  const std::int32_t key = GetStatisticKey();
  const std::string units = GetStatisticUnits(key);
  std::vector<float> x;
  for (int hour = 0; hour < 24; ++hour) {
    // Each hourly value stands in the middle of its hour, from 0.5 to 23.5, which fits the fixed
    // axis from 0 to 24 set in CreatePlotWindows.
    x.push_back(static_cast<float>(hour) + 0.5f);
  }
  for (std::size_t i = 0; i < pAdjustment->m_apSpeedAlgorithms.size(); ++i) {
    if (const CMCPAlgorithmTestResultsAggregate* pResults = GetResults(*pAdjustment, i)) {
      const CMCPAlgorithm& algorithm = *pAdjustment->m_apSpeedAlgorithms[i];
      plot.AddXYSeries(x, GetValues(*pResults, key | kByHour | kMean), GetAlgorithmColor(algorithm),
                       algorithm.GetNameAndAbbreviation(), units, true, plotting::STYLE_LINE, false);
    }
  }
  // This text stays in the axis title when the target has no frame of its own or its UTC offset
  // has no identifier, so the title always names a zone or says that it is not known.
  std::string zone = "<unknown>";
  if (const aeolyx_engine_lib::CDataFrame* pTarget =
          pAdjustment->GetDataFrame(CLongTermAdjustment::TARGET, CLongTermAdjustment::OWN_FRAME)) {
    const std::string_view identifier =
        date_time_functions::GetTimeZoneIdentifier(pTarget->GetReferenceDate().m_oiUTCOffsetMinutes);
    if (!identifier.empty()) {
      zone = identifier;
    }
  }
  auto& texts = plot.GetRectangularSettings().m_astrDefaultTexts;
  texts[plotting::TEXT_X_TITLE] = "Hour of Day (" + zone + ")";
  texts[plotting::TEXT_Y_TITLE] = GetValueAxisTitle();
  RefreshPlotAndLegend(*m_pHourPlot);
  FillBreakdownBoxplot(*m_pHourBoxplot, kByHour);
}

void CDlgMCPAlgorithmPerformanceTest::UpdateErrorVersusDirectionSectorGraphs() {
  plotting::MPlotRose& rose = m_pDirectionRose->GetRose();
  rose.ClearData();
  CLongTermAdjustment* pAdjustment = FindAdjustment();
  // Sectors need wind direction in the concurrent data, which the month and hour graphs do not ask
  // for. The rose was cleared above, so it shows empty without it.
  if (pAdjustment == nullptr || !pAdjustment->HasConcurrentData(ToCode(EMeasurementType::WD))) {
    RefreshPlotAndLegend(*m_pDirectionRose);
    return;
  }
  const std::int32_t key = GetStatisticKey();
  for (std::size_t i = 0; i < pAdjustment->m_apSpeedAlgorithms.size(); ++i) {
    if (const CMCPAlgorithmTestResultsAggregate* pResults = GetResults(*pAdjustment, i)) {
      const CMCPAlgorithm& algorithm = *pAdjustment->m_apSpeedAlgorithms[i];
      rose.AddSeries(GetValues(*pResults, key | kBySector | kMean), GetAlgorithmColor(algorithm),
                     algorithm.GetNameAndAbbreviation(), true);
    }
  }
  // The rose takes its units and title once for the whole plot, whereas the curves are given the
  // units with each series.
  rose.GetPolarSettings().m_strRadialUnits = GetStatisticUnits(key);
  rose.GetPolarSettings().m_strTitle = GetValueAxisTitle();
  RefreshPlotAndLegend(*m_pDirectionRose);
  FillBreakdownBoxplot(*m_pDirectionBoxplot, kBySector);
}

// Shows the spread over the scenarios for the one algorithm chosen in the dialog. The plot is
// emptied first and refreshed on every path, so a missing algorithm, missing results or a mismatch
// of labels all end in an empty plot.
void CDlgMCPAlgorithmPerformanceTest::FillBreakdownBoxplot(plotting::MPlotBoxplot& plot, std::int32_t breakdown) {
  plot.RemoveAllSeries();
  CLongTermAdjustment* pAdjustment = FindAdjustment();
  const int nAlgorithm = GetForAlgorithm();
  // The order of the tests matters: the adjustment is checked before it is used, and a negative
  // choice is ruled out before the cast, which would turn -1 into a huge index.
  const CMCPAlgorithmTestResultsAggregate* pResults =
      pAdjustment != nullptr && nAlgorithm >= 0 &&
              static_cast<std::size_t>(nAlgorithm) < pAdjustment->m_apSpeedAlgorithms.size()
          ? GetResults(*pAdjustment, static_cast<std::size_t>(nAlgorithm))
          : nullptr;
  if (pResults != nullptr) {
    const CMCPAlgorithm& algorithm = *pAdjustment->m_apSpeedAlgorithms[static_cast<std::size_t>(nAlgorithm)];
    const std::int32_t key = GetStatisticKey();
    const std::vector<SBoxRecord> records = GetBoxRecords(*pResults, key | breakdown);
    const std::vector<std::string> labels = GetBoxLabels(breakdown);
    if (records.size() == labels.size()) {
      std::vector<plotting::CBoxplotBox> boxes;
      for (std::size_t i = 0; i < records.size(); ++i) {
        plotting::CBoxplotBox box;
        // The count only tells whether the division has a value, 1 or 0; it is not the number of
        // scenarios.
        box.nCount = records[i].fMean == kMCPTestMissing ? 0 : 1;
        box.strLabel = labels[i];
        box.crFill = GetAlgorithmColor(algorithm);
        box.fMaximum = records[i].fMaximum;
        // The quartile fields carry the mean plus and minus one deviation, and the median field
        // carries the mean. Do not read the drawn box as true quartiles.
        box.fUpperQuartile = records[i].fUpper;
        box.fMedian = records[i].fMean;
        box.fLowerQuartile = records[i].fLower;
        box.fMinimum = records[i].fMinimum;
        // Both calls take no arguments and work on the box itself, so they come after its values
        // have been set.
        box.ComputeRangeMaximum();
        box.ComputeRangeMinimum();
        boxes.push_back(std::move(box));
      }
      plot.AddData(plotting::MPlotBoxplotData(std::move(boxes), algorithm.GetNameAndAbbreviation(),
                                              GetStatisticUnits(key)));
    }
  }
  plot.Refresh();
}

void CDlgMCPAlgorithmPerformanceTest::UpdateHistogramOfPredictions() { UpdateHistogram(*m_pPredictionsHistogram, true); }

void CDlgMCPAlgorithmPerformanceTest::UpdateHistogramOfErrors() { UpdateHistogram(*m_pErrorsHistogram, false); }

// Serves both histograms: bPredictions chooses the predicted values, with the target's for
// comparison, or the errors. The power button chooses between power and speed.
void CDlgMCPAlgorithmPerformanceTest::UpdateHistogram(plotting::MPlotCurvilinearWithLegend& host, bool bPredictions) {
  plotting::MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  plot.RemoveAllSeries();
  CLongTermAdjustment* pAdjustment = FindAdjustment();
  const bool bPower = m_pPower->isChecked();
  // A histogram belongs to a single scenario. With several, the cleared plot is refreshed empty.
  if (pAdjustment != nullptr && pAdjustment->IsValid() && !IsMultiScenarioTest()) {
    auto& texts = plot.GetRectangularSettings().m_astrDefaultTexts;
    texts[plotting::TEXT_X_TITLE] = !bPredictions ? "Error" : bPower ? "Power" : "Wind Speed";
    const aeolyx_engine_lib::CDataColumn* pSpeed =
        pAdjustment->GetTargetColumn(ToCode(EMeasurementType::HWS), CLongTermAdjustment::COMPARISON_FRAME);
    // Speeds and their errors take the units of the target's speed column, or none if there is no
    // such column.
    texts[plotting::TEXT_X_UNITS] = bPower ? "kW" : pSpeed != nullptr ? pSpeed->GetUnitsText() : std::string();
    for (std::size_t i = 0; i < pAdjustment->m_apSpeedAlgorithms.size(); ++i) {
      const CMCPAlgorithmTestResultsAggregate* pResults = GetResults(*pAdjustment, i);
      if (pResults == nullptr || pResults->m_aResults.empty()) {
        continue;
      }
      // With one scenario the first result is the only one to show; the loop has already skipped
      // an empty list, for which front() would be undefined.
      const auto& statistics = pResults->m_aResults.front().m_statistics;
      if (bPredictions && i == 0) {
        const aeolyx_engine_lib::CLittlePDF& target = bPower ? statistics.m_measuredPower : statistics.m_measuredSpeed;
        // One bin needs two edges. With fewer there would be frequencies without midpoints.
        if (target.m_afBinEdges.size() >= 2) {
          plot.AddScatterSeries(Midpoints(target.m_afBinEdges), target.m_afFrequencies, kTargetHistogramColor,
                                bPower ? "Target power" : "Target speed", "%");
        }
      }
      const aeolyx_engine_lib::CLittlePDF& shown =
          bPredictions ? (bPower ? statistics.m_predictedPower : statistics.m_predictedSpeed)
                       : (bPower ? statistics.m_powerError : statistics.m_speedError);
      // An algorithm without frequencies gets no series, and so no name without a curve.
      if (!shown.m_afFrequencies.empty()) {
        const CMCPAlgorithm& algorithm = *pAdjustment->m_apSpeedAlgorithms[i];
        plot.AddXYSeries(Midpoints(shown.m_afBinEdges), shown.m_afFrequencies, GetAlgorithmColor(algorithm),
                         algorithm.GetNameAndAbbreviation(), "%", true, plotting::STYLE_LINE, false);
      }
    }
  }
  RefreshPlotAndLegend(host);
}

void CDlgMCPAlgorithmPerformanceTest::UpdateSpeedTimeSeries() { UpdateTimeSeries(false); }

void CDlgMCPAlgorithmPerformanceTest::UpdatePowerTimeSeries() { UpdateTimeSeries(true); }

// Collects the series in one graph object and hands it over in a single call. The panes are
// cleared before any check, so without a target frame or with several scenarios the view stays
// empty.
void CDlgMCPAlgorithmPerformanceTest::UpdateTimeSeries(bool bPower) {
  m_pTimeSeries->ClearPanes();
  CLongTermAdjustment* pAdjustment = FindAdjustment();
  const aeolyx_engine_lib::CDataFrame* pTarget =
      pAdjustment != nullptr
          ? pAdjustment->GetDataFrame(CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME)
          : nullptr;
  if (pTarget == nullptr || IsMultiScenarioTest()) {
    return;
  }
  CGraphDataObject graph;
  // Adds one column as a series and passes over a null column, so the callers can hand in the
  // result of a lookup unchecked. Series added with bShown false start out hidden, as the
  // reference speed and the bias errors do.
  const auto add = [&graph, pTarget](const aeolyx_engine_lib::CDataColumn* pColumn, const std::string& name,
                                     platform::ColorRef color, bool bShown) {
    if (pColumn != nullptr) {
      // The target's frame is passed for every column, including those of the reference, the
      // predictions and the measured power, so their rows have to correspond to the target's.
      graph.m_aSeries.push_back(MakeColumnSeries(*pTarget, *pColumn, name, color, 0));
      graph.m_aSeries.back().m_bInitiallyShown = bShown;
    }
  };
  const std::int32_t speed = ToCode(EMeasurementType::HWS);
  if (!bPower) {
    add(pAdjustment->GetColumn(CLongTermAdjustment::REFERENCE, CLongTermAdjustment::COMPARISON_FRAME, speed),
        "Reference speed", kReferenceSpeedColor, false);
    add(pAdjustment->GetTargetColumn(speed, CLongTermAdjustment::COMPARISON_FRAME), "Target speed", 0, true);
  }
  // The measured power comes with the first algorithm that has results.
  bool bTargetPower = !bPower;
  // The bias columns wait here until all predictions are in. With algorithms A and B the order is
  // target, prediction A, prediction B, bias A, bias B. The index is kept to find the name and
  // colour again.
  std::vector<std::pair<const aeolyx_engine_lib::CDataColumn*, std::size_t>> errors;
  for (std::size_t i = 0; i < pAdjustment->m_apSpeedAlgorithms.size(); ++i) {
    const CMCPAlgorithmTestResultsAggregate* pResults = GetResults(*pAdjustment, i);
    if (pResults == nullptr || pResults->m_aResults.empty()) {
      continue;
    }
    // Runs in power mode only, since the flag starts as true for speed. It is set once a column
    // has been added, so the measured power appears once however many algorithms follow.
    if (!bTargetPower && pResults->m_pMeasuredPowerFrame != nullptr) {
      const std::vector<aeolyx_engine_lib::CDataColumn*> columns = pResults->m_pMeasuredPowerFrame->GetColumns();
      if (!columns.empty()) {
        add(columns.front(), "Target power", 0, true);
        bTargetPower = true;
      }
    }
    const auto& first = pResults->m_aResults.front();
    const CMCPAlgorithm& algorithm = *pAdjustment->m_apSpeedAlgorithms[i];
    add(first.m_predictions.FindColumnByID(bPower ? first.m_idPowerPredicted : first.m_idSpeedPredicted),
        (bPower ? "Predicted power - " : "Predicted speed - ") + algorithm.GetName(), GetAlgorithmColor(algorithm),
        true);
    // The lookup may give null; the entry is kept and dropped later by add.
    errors.emplace_back(first.m_predictions.FindColumnByID(bPower ? first.m_idPowerError : first.m_idSpeedError), i);
  }
  for (const auto& [pColumn, i] : errors) {
    const CMCPAlgorithm& algorithm = *pAdjustment->m_apSpeedAlgorithms[i];
    // The lighter shade ties the bias curve to the prediction of the same algorithm while keeping
    // the two apart.
    add(pColumn, "Bias error - " + algorithm.GetName(), Lighten(GetAlgorithmColor(algorithm)), false);
  }
  m_pTimeSeries->ShowGraphData(graph);
  // Three days at first, from the start of the target's data.
  const aeolyx_engine_lib::SDateTime start = pTarget->GetReferenceDate();
  m_pTimeSeries->ZoomToDateRange(
      aeolyx_engine_lib::CDateRange(start, date_time_functions::AddTicks(start, kFirstVisibleTicks)));
}

// Draws one bar for the concurrent data and two for each scenario. The scenarios come from the
// inputs of the dialog and not from results, so the periods can be seen before a test has been
// run.
void CDlgMCPAlgorithmPerformanceTest::UpdateTrainingAndTestPeriods() {
  m_pPeriods->RemoveAllRows();
  CLongTermAdjustment* pAdjustment = FindAdjustment();
  if (pAdjustment == nullptr || pAdjustment->GetDataFrame(CLongTermAdjustment::TARGET, CLongTermAdjustment::OWN_FRAME) == nullptr ||
      !pAdjustment->HasConcurrentData(ToCode(EMeasurementType::HWS))) {
    m_pPeriods->update();
    return;
  }
  // Every row is given this same range, so that the bars line up on one time scale.
  const aeolyx_engine_lib::CDateRange range = pAdjustment->GetConcurrentDateRange(true);
  m_pPeriods->AddRow(pAdjustment->GetRestrictedConcurrentSegmentChain(), range, "Target-reference concurrent",
                     kConcurrentColor, false);
  const bool bMulti = IsMultiScenarioTest();
  const auto& scenarios = m_workhorse.m_inputs.m_aScenarios;
  for (std::size_t i = 0; i < scenarios.size(); ++i) {
    // Scenarios are counted from 1 for the user, and the number is written in the default locale,
    // with its digit grouping.
    const std::string number = QLocale().toString(static_cast<qulonglong>(i + 1)).toStdString();
    m_pPeriods->AddRow(scenarios[i].m_trainingPeriod, range,
                       bMulti ? "Scenario " + number + " training" : "Training period", kTrainingColor, false);
    m_pPeriods->AddRow(scenarios[i].m_testPeriod, range, bMulti ? "Scenario " + number + " testing" : "Testing period",
                       kTestingColor, false);
  }
  // Comes after the last row and before the repaint, so that it covers all of them.
  m_pPeriods->Recalculate();
  m_pPeriods->update();
}

}  // namespace ui
