// The image elements of reports: each kind computes its unit, fills the
// analysis plot that shows it and draws it off screen at the element's
// size; the picture travels as base64 PNG.

#include "reports/generator/report_graph_elements.h"

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/distributions/vizadiva_boxplot.h"
#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "engine/analysis/statistics/periods/annual_means_caboodle.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_daily.h"
#include "engine/analysis/statistics/recovery/data_recovery_stats.h"
#include "engine/analysis/statistics/time/diurnal_profile_caboodle.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_and_speed_by_hour.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/views/workbook_spy.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/model/filters/filter_description.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/analysis/statistics/sectors/frequency_by_sector_caboodle.h"
#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector_caboodle.h"
#include "engine/analysis/statistics/sectors/total_wind_energy_by_sector.h"
#include "engine/analysis/statistics/turbulence/turbulence_caboodles.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbine_spacing.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/streams/base64.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "plotting/data_coverage.h"
#include "plotting/export_settings.h"
#include "plotting/plot_time_series.h"
#include "widgets/utilities/graph_data_object.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/vocabulary/time/time_context.h"
#include "plotting/plot.h"
#include "reports/generator/report_generator.h"
#include "reports/generator/report_kinds.h"
#include "reports/generator/report_long_term.h"
#include "reports/generator/report_selection.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "ui/analysis/dlg_analyze_boxplot.h"
#include "ui/analysis/dlg_analyze_cdf.h"
#include "ui/analysis/dlg_analyze_data_recovery.h"
#include "ui/analysis/dlg_analyze_diurnal_profile.h"
#include "ui/analysis/dlg_analyze_extreme_winds.h"
#include "ui/analysis/dlg_analyze_histogram.h"
#include "ui/analysis/dlg_analyze_long_term_patterns.h"
#include "ui/analysis/dlg_analyze_time_series.h"
#include "ui/analysis/dlg_analyze_turbine_spacing.h"
#include "ui/analysis/dlg_analyze_turbulence.h"
#include "ui/analysis/dlg_analyze_wind_rose.h"
#include "ui/analysis/dlg_analyze_wind_shear.h"
#include "ui/longterm/dlg_revise_long_term_adjustments.h"
#include "ui/plots/plot_monthly_selection_bar_charts.h"
#include "ui/plots/plot_onsite_reference_profiles.h"
#include "ui/plots/plot_aggregated_means.h"
#include "ui/plots/plot_boxplot.h"
#include "ui/plots/plot_cdf.h"
#include "ui/plots/plot_diurnal_profile.h"
#include "ui/plots/plot_single_pdf.h"
#include "ui/plots/plot_extreme_value_ewts.h"
#include "ui/plots/plot_extreme_value_linearized_cdf.h"
#include "ui/plots/plot_frequency_and_energy_by_sector.h"
#include "ui/plots/plot_frequency_by_sector.h"
#include "ui/plots/plot_monthly_means_profile.h"
#include "ui/plots/plot_turbine_spacing_by_sector.h"
#include "ui/plots/plot_wind_shear_and_speed_by_hour.h"
#include "ui/plots/plot_wind_shear_by_month_and_hour.h"
#include "ui/plots/plot_wind_shear_by_month_of_year.h"
#include "ui/plots/plot_wind_shear_profile.h"
#include "ui/plots/plot_wind_shear_roses.h"
#include "ui/plots/plot_turbulence_by_period.h"
#include "ui/plots/plot_turbulence_by_speed.h"
#include "ui/plots/wind_rose_statistic.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;

// The legend placements of the render settings.
constexpr int kLegendBeside = 0;
constexpr int kLegendAbove = 1;
constexpr int kLegendTopLeft = 2;
constexpr int kLegendTopRight = 3;
constexpr int kLegendBottomRight = 4;

// Report pictures use the analysis graphs' look: fonts a little smaller
// than the plotting library's and shorter ticks.
void SetReportFontSizes(plotting::MPlot& plot) { plot.SetAnalysisStyle(); }

// The file's bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path) {
  // Binary mode matters on platforms that translate line ends in text mode: a PNG holds such byte
  // pairs as data and would be damaged. The same reader serves the exported text, whose line ends
  // therefore arrive as the plot wrote them.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  // A file that did not open leaves the stream empty, so the caller gets an empty string and no
  // exception. Calling str() on the moved stream lets the library hand over its buffer where the
  // language level supports it.
  return std::move(content).str();
}

// The PNG the plot writes, read back; empty when it could not be written.
std::string WritePlotPng(plotting::MPlot& plot, const plotting::MPlotExportSettings* pSettings) {
  // The plotting library writes to a path, not to memory, so the picture takes a detour through a
  // temporary file. The file must be removed on both outcomes below, which is why the bytes are
  // collected in a local and there is one exit after this check.
  const std::string path = file_functions::CreateTemporaryFile("report", ".png");
  if (path.empty()) {
    return {};
  }
  std::string bytes;
  // A null pSettings makes the plot use its own size and look, as Draw wants; RenderWithSettings
  // passes its export settings instead. Bytes are read only after a successful write, so a
  // half-written file isn't taken for a picture.
  if (plot.WritePng(path, pSettings)) {
    bytes = ReadFileBytes(path);
  }
  file_functions::RemoveFile(path);
  return bytes;
}

// The figures the plot shows, as its Export Data command writes them, when
// the request asks for them.
void KeepDataText(plotting::MPlot& plot, const SReportGraphRequest& request) {
  // Most drawings want just the picture: DrawIntoElement passes no text target, and the export is
  // then skipped altogether.
  if (request.pDataText == nullptr) {
    return;
  }
  // Cleared before the export is tried, so a failed export leaves an empty text and not the
  // figures of an earlier graph. A drawer that gives up before it renders does not get here, and
  // the caller's string then stays as it was.
  request.pDataText->clear();
  const std::string path = file_functions::CreateTemporaryFile("report", ".txt");
  if (!path.empty() && plot.ExportDataToTextFile(path)) {
    *request.pDataText = ReadFileBytes(path);
  }
  file_functions::RemoveFile(path);
}

// Rendered with the report's export settings: every axis labelled, title
// and legend shown (unless `showLegend` is off), white, the smallest fonts.
std::string RenderWithSettings(plotting::MPlot& plot, const SReportGraphRequest& request, int legendPlacement,
                               bool showLegend = true) {
  // The style is applied before the export settings are built and before the data text is taken,
  // so both outputs come from the plot in the same state.
  SetReportFontSizes(plot);
  plotting::MPlotExportSettings settings;
  // The picture's size travels in the settings here, while Draw has to set it on the plot because
  // it passes no settings.
  settings.m_nImageWidth = request.nWidth;
  settings.m_nImageHeight = request.nHeight;
  settings.m_bLabelXAxis = settings.m_bLabelYAxis = true;
  settings.m_bLabelRadialAxis = settings.m_bLabelAngularAxis = true;
  settings.m_bShowPlotTitle = true;
  settings.m_bShowPlotLegend = showLegend;
  settings.m_bTransparentBackground = false;
  // Opaque white goes with the transparency switched off just above; with transparency on, the
  // page behind the picture would show through.
  settings.m_settings.m_crBackground = platform::MakeColorRef(255, 255, 255);
  settings.m_settings.m_fontSizes.SetPreset(3);
  settings.m_settings.m_legend.m_nPlacement = legendPlacement;
  // By now the drawer has given the plot all its data, so the exported figures are those of the
  // picture. Called earlier, the text would miss series, titles or units set later.
  KeepDataText(plot, request);
  return WritePlotPng(plot, &settings);
}

// Drawn as the plot draws itself for output, at the picture's size, with
// its own axes, texts and legend.
std::string Draw(plotting::MPlot& plot, const SReportGraphRequest& request) {
  SetReportFontSizes(plot);
  // Without export settings nothing else carries the picture's size, so the plot itself must have
  // it before it is written.
  plot.SetPlotSize(request.nWidth, request.nHeight);
  KeepDataText(plot, request);
  return WritePlotPng(plot, nullptr);
}

// Every plot is made at the picture's size, with the report's look, before
// it takes its data: its axes and labels are laid out for that size.
void PreparePlot(plotting::MPlot& plot, const SReportGraphRequest& request) {
  // Drawers call this between making the plot and giving it data. A new drawer should keep that
  // order, or the axes are laid out for whatever size the plot had before.
  plot.SetPlotSize(request.nWidth, request.nHeight);
  SetReportFontSizes(plot);
}

// A composite plot's inner plot sized to the picture first.
template <class TComposite>
plotting::MPlot& InnerPlot(TComposite& composite, const SReportGraphRequest& request) {
  // The outer widget is resized first because it lays out its inner plot; the inner plot then gets
  // the exact picture size. The returned reference points into the composite, so the composite
  // must outlive every use of it, which holds where both are locals of one drawer.
  composite.resize(request.nWidth, request.nHeight);
  plotting::MPlot& inner = composite.GetPlot();
  PreparePlot(inner, request);
  return inner;
}

// The user's preferred number of direction sectors, widened to the unsigned type the sector units
// take. DrawWindRoseFrequencyAndEnergy does not use it and asks for a fixed number.
std::uint64_t DefaultSectors() {
  return static_cast<std::uint64_t>(aeolyx_engine_lib::GetUserPreferences().GetDefaultWindRoseDirectionSectors());
}

// Null when the frame has no primary column of the type, so callers test the result before they
// take its key. It looks at the main frame, not at the column chosen for the report.
const CDataColumn* PrimaryColumn(const SReportGraphRequest& request, EMeasurementType type) {
  return request.frame.GetSpy().GetPrimaryColumn(ToCode(type));
}

// ---- the kinds ----

std::string DrawCDF(const SReportGraphRequest& request) {
  // MakeReportGraph hands over a null column when the element names no type or the lookup in the
  // main frame finds nothing. The histogram and the boxplot start with the same test.
  if (request.pColumn == nullptr) {
    return {};
  }
  // The values the report's filter lets through, as the distribution
  // window reads them.
  aeolyx_engine_lib::CWorkbook& workbook = request.generator.GetWorkbook();
  // The chain holds the time steps that pass the report's filter for this one column. It is used
  // twice below, to pick the resampled column and to read its values, and both must use the same
  // chain or steps and values would not match.
  const aeolyx_engine_lib::CSegmentChain chain = aeolyx_engine_lib::GetFilteredSegmentChainForKeys(
      workbook, {request.pColumn->GetTriKey()}, request.generator.GetFilter());
  // The workbook supplies a version of the column that fits the chain; it can be null, which is
  // tested together with the result of SetData.
  const CDataColumn* pResampled = workbook.GetResampledDataColumn(request.pColumn->GetTriKey(), chain);
  CPlotCDF plot;
  PreparePlot(plot, request);
  // The order of the test matters: the null check guards the call to GetValues. A zero from
  // SetData means the distribution got nothing to draw, and an empty string tells MakeReportGraph
  // to give its general reason.
  if (pResampled == nullptr || plot.SetData(*request.pColumn, pResampled->GetValues(chain, false), false) == 0) {
    return {};
  }
  return RenderWithSettings(plot, request, kLegendBottomRight);
}

// The keys of the main frame's columns of a type, restricted to the mean subtype, so standard
// deviations, minima and maxima do not become lines of their own. Display order is kept, which
// gives the lines and the legend the order the user sees. An empty list means there is nothing to
// draw.
std::vector<aeolyx_engine_lib::TriKey> MeanColumnKeys(const SReportGraphRequest& request, std::int32_t type) {
  std::vector<aeolyx_engine_lib::TriKey> keys;
  for (const CDataColumn* pColumn : request.frame.GetSpy().GetColumnsOfTypeAndSubtype(
           type, ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN),
           aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER)) {
    keys.push_back(pColumn->GetTriKey());
  }
  return keys;
}

// The profile the long-term patterns window draws of the dataset's mean
// columns under the filter: a month's mean where its coverage reaches the
// user's least monthly coverage, as the plot decides for both.
// Why a kind draws nothing where its window says so.
void GiveReason(const SReportGraphRequest& request, std::string reason) {
  // The pointer is optional, so drawers can give a reason without checking it. MakeReportGraph
  // supplies it and reads it just when the drawing comes back empty; a reason given along with a
  // picture would be dropped.
  if (request.pReason != nullptr) {
    *request.pReason = std::move(reason);
  }
}

// There are three outcomes: SetData fails and the general reason is used, SetData succeeds but no
// month has a mean and a specific reason is given, or the profile is drawn. The second case would
// otherwise show empty axes.
std::string DrawMeanByMonthProfile(const SReportGraphRequest& request) {
  CPlotMonthlyMeansProfile plot;
  PreparePlot(plot, request);
  if (!plot.SetData(request.frame.GetSpy(), request.eColumnType, request.generator.GetFilter())) {
    return {};
  }
  if (!plot.HasValues()) {
    // The months hold values, but a month of too little coverage has no
    // mean, as in the long-term patterns window.
    GiveReason(request, "No month of the report's selection reaches the data coverage of " +
                            utilities::FormatWithDecimalsNeeded(
                                aeolyx_engine_lib::GetUserPreferences().GetDownsampleMinDataCoverage1Month(), 2) +
                            "% a monthly mean needs.");
    // Still an empty picture, but the reason given above now takes the place of the general one in
    // MakeReportGraph.
    return {};
  }
  return RenderWithSettings(plot, request, kLegendAbove);
}

// The series of the data object drawn over the period the filter selects
// on the main frame.
std::string DrawTimeSeries(const SReportGraphRequest& request, const CGraphDataObject& graph) {
  // This test also protects the units lookup of series 0 near the end, which needs at least one
  // series.
  if (graph.m_aSeries.empty()) {
    return {};
  }
  std::vector<plotting::STimeSeriesDescriptor> descriptors;
  for (const SGraphDataSeries& series : graph.m_aSeries) {
    // The plot takes its own descriptors, so each series is copied field by field. Chain, values
    // and time context belong together: the context turns a step into a date, and the chain tells
    // which steps exist. Passing one without the others would shift or cut the line.
    plotting::STimeSeriesDescriptor descriptor;
    descriptor.m_sName = series.m_sLabel;
    descriptor.m_iUnitsCode = series.m_iUnitsID;
    descriptor.m_sUnits = series.m_sUnits;
    descriptor.m_crColor = series.m_crColor;
    descriptor.m_chain = series.m_segments;
    descriptor.m_afValues = series.GetValues();
    descriptor.m_timeContext = series.m_timeContext;
    descriptors.push_back(std::move(descriptor));
  }
  plotting::MPlotTimeSeries plot;
  PreparePlot(plot, request);
  plot.AddTimeSeries(descriptors);
  // The range comes from the filter and not from the data, so a series that starts late or ends
  // early leaves a visible gap, and graphs of one report cover the same period.
  plot.SetViewRange(request.generator.GetFilter().GetDateRange(request.frame));
  // The value axes follow the series only once the plot is refreshed.
  plot.Refresh();
  // The value axis names what the series are, in their units.
  if (request.eColumnType != 0) {
    // A reference, so the two assignments below change the plot's own texts.
    auto& texts = plot.GetRectangularSettings().m_astrDefaultTexts;
    texts[plotting::TEXT_Y_TITLE] =
        std::string(aeolyx_engine_lib::GetDefaultTypeNames(static_cast<EMeasurementType>(request.eColumnType)).m_sLongName);
    // One axis title serves every series, so the units of the first stand for all. The series of
    // one graph share a measurement type, because both callers collect them by the request's
    // column type.
    texts[plotting::TEXT_Y_UNITS] = plot.GetSeriesUnits(0);
  }
  return RenderWithSettings(plot, request, kLegendAbove);
}

// The column's values at the steps the report's filter lets through, the
// others missing: the plot draws, and exports, only those.
SGraphDataSeries FilteredSeries(const SReportGraphRequest& request, const CDataColumn& column) {
  // Starts as the column's full series, with its label, units, colour and time context; just the
  // values are replaced at the end.
  SGraphDataSeries series = MakeColumnSeries(column);
  // Step numbers that pass the filter, counted in the series' own time context so that they can
  // index its values directly.
  std::vector<std::int64_t> passed;
  aeolyx_engine_lib::GetFilteredSegmentChainForColumn(column, request.generator.GetFilter())
      .GetTimeStepIndices(series.m_timeContext, passed);
  const std::vector<float>& all = series.GetValues();
  // Same length as the original, every step missing at first. With five values and steps 1 and 3
  // passing, the result is missing, v1, missing, v3, missing: the values keep their places in
  // time, where a shortened list would slide them towards the start.
  std::vector<float> values(all.size(), aeolyx_engine_lib::MissingValue);
  for (const std::int64_t index : passed) {
    // Steps before the first or past the last value are skipped, which keeps both vectors within
    // bounds. The sign is tested before the conversion to an unsigned index.
    if (index >= 0 && static_cast<std::size_t>(index) < all.size()) {
      values[static_cast<std::size_t>(index)] = all[static_cast<std::size_t>(index)];
    }
  }
  // The last step, because the reference to the unfiltered values may point into the series and
  // must not be read once they are replaced.
  series.SetValues(std::move(values));
  return series;
}

// Collects one filtered series per mean column of the type. A key the workbook no longer resolves
// is skipped, and if none is left DrawTimeSeries returns empty.
std::string DrawTimeSeriesOfType(const SReportGraphRequest& request) {
  CGraphDataObject graph;
  for (const aeolyx_engine_lib::TriKey& key : MeanColumnKeys(request, request.eColumnType)) {
    if (const CDataColumn* pColumn = request.generator.GetWorkbook().GetDataColumn(key)) {
      graph.m_aSeries.push_back(FilteredSeries(request, *pColumn));
    }
  }
  return DrawTimeSeries(request, graph);
}

// The column's mean of each day, of the steps the report's filter lets
// through, as the tables window's daily statistics give them: one value a
// day from the first day the filter selects, days of no value left out.
SGraphDataSeries DailyMeansSeries(const SReportGraphRequest& request, const CDataColumn& column) {
  aeolyx_engine_lib::CVizadivaPeriodStatsDaily days;
  // The unit applies the filter itself, so the column goes in unfiltered; FilteredSeries is not
  // needed here.
  days.Generate(request.generator.GetWorkbook(), column.GetTriKey(), request.generator.GetFilter(), false);
  SGraphDataSeries series = MakeColumnSeries(column);
  // No day at all: the chain is replaced by an empty one, because the copied series still has the
  // column's original steps and would draw the raw values.
  if (days.m_Periods.empty()) {
    series.m_segments = aeolyx_engine_lib::CSegmentChain(series.m_timeContext);
    return series;
  }
  aeolyx_engine_lib::SDateTimeFields fields;
  // Calendar fields count years from 1900 and months from 0, so a first day in 2021 gives tm_year
  // 121, and 1 January is month 0, day 1.
  fields.tm_year = days.m_Periods.front().m_nYear - 1900;
  fields.tm_mon = 0;
  fields.tm_mday = 1;
  // The first day is given as a day of the year, counted from 1, so that number less one is added
  // to 1 January. Day 32 of 2021 gives 31 days after 1 January, which is 1 February, and leap
  // years need no special case. The offset from UTC is that of the frame's reference date, so the
  // days line up with the frame's other series.
  const aeolyx_engine_lib::SDateTime first(
      request.frame.GetReferenceDate().m_oiUTCOffsetMinutes,
      aeolyx_engine_lib::STimePoint{true, date_time_functions::CalendarFieldsToTicks(fields).m_iTicks +
                                              (days.m_Periods.front().m_nDayOfYear - 1) * aeolyx_engine_lib::kTicksPerDay});
  // From here on a step is one day from that first day, in place of the column's own time step.
  // The chain below must be built after this change, since its steps are counted in this context.
  series.m_timeContext = aeolyx_engine_lib::CTimeContext(first, aeolyx_engine_lib::kMicrosecondsPerDay);
  // One value per day, with the missing marker where a day has no mean. The position in the list
  // is the step number, so no entry may be dropped from it.
  std::vector<float> means = days.GetMeansOrMissing(0.0f);
  // Steps of the days that have a mean. With means 5.1, missing, 6.0 the list becomes 0 and 2, so
  // the second day is absent from the chain while the third keeps its date.
  std::vector<std::int64_t> withValue;
  for (std::size_t i = 0; i < means.size(); ++i) {
    if (means[i] != aeolyx_engine_lib::MissingValue) {
      withValue.push_back(static_cast<std::int64_t>(i));
    }
  }
  series.m_segments = aeolyx_engine_lib::CSegmentChain(series.m_timeContext);
  series.m_segments.SetTimeStepIndices(withValue);
  // The means are moved out here, so the loop that reads them has to come first.
  series.SetValues(std::move(means));
  return series;
}

// Differs from DrawTimeSeriesOfType in the series it builds; the drawing, the view range and the
// axis texts are shared through DrawTimeSeries.
std::string DrawDailyMeans(const SReportGraphRequest& request) {
  CGraphDataObject graph;
  for (const aeolyx_engine_lib::TriKey& key : MeanColumnKeys(request, request.eColumnType)) {
    if (const CDataColumn* pColumn = request.generator.GetWorkbook().GetDataColumn(key)) {
      graph.m_aSeries.push_back(DailyMeansSeries(request, *pColumn));
    }
  }
  return DrawTimeSeries(request, graph);
}

std::string DrawDataCoverage(const SReportGraphRequest& request) {
  // Covers the visible columns of the main frame, so the element's column and type play no part,
  // and this kind can be drawn for an element that names neither.
  aeolyx_engine_lib::CVizadivaDataRecoveryStats stats;
  stats.GenerateForVisibleColumns(request.frame, request.generator.GetFilter(), {});
  plotting::CDataCoverage plot;
  PreparePlot(plot, request);
  plot.SetCoverageInfo(stats);
  return RenderWithSettings(plot, request, kLegendBeside);
}

// One line per column of the type, each the column's own profile in its
// display colour, drawn as plain lines. The profiles are computed together,
// in parallel.
std::string DrawDiurnalProfile(const SReportGraphRequest& request) {
  // Tested before the unit is made, so a type without mean columns ends with no picture instead of
  // empty axes.
  const std::vector<aeolyx_engine_lib::TriKey> keys = MeanColumnKeys(request, request.eColumnType);
  if (keys.empty()) {
    return {};
  }
  aeolyx_engine_lib::CVizadivaDiurnalProfileCaboodle caboodle;
  caboodle.GenerateVizadivasForColumns(request.generator.GetWorkbook(), keys, request.generator.GetFilter());
  CPlotDiurnalProfile plot;
  PreparePlot(plot, request);
  for (const aeolyx_engine_lib::SDiurnalProfileEntry& entry : caboodle.GetEntries()) {
    // The entry holds the key and the figures but the label and colour come from the column, so it
    // is looked up again. A column that can't be found loses its line and the others are still
    // drawn.
    const CDataColumn* pColumn = request.generator.GetWorkbook().GetDataColumn(entry.m_kColumn);
    if (pColumn == nullptr) {
      continue;
    }
    plot.SetData(entry.m_Vizadiva, pColumn->GetLabel(false),
                 static_cast<platform::ColorRef>(aeolyx_engine_lib::GetDisplayColor(*pColumn)));
  }
  // Set after the loop, when the lines of all columns have been added.
  plot.GetCurvilinearSettings().SetAllChannelsLineStyle(plotting::STYLE_LINE);
  return RenderWithSettings(plot, request, kLegendAbove);
}

std::string DrawHistogram(const SReportGraphRequest& request) {
  if (request.pColumn == nullptr) {
    return {};
  }
  aeolyx_engine_lib::CVizadivaFrequencyByBin unit;
  // Default bin settings are used, so the bins do not depend on what the user last set in a
  // window. The column is named by its ID within the frame here, not by the workbook-wide key the
  // other units take.
  unit.Calculate(request.frame, request.pColumn->GetID(), request.generator.GetFilter(),
                 aeolyx_engine_lib::CBinSettings());
  CPlotSinglePDF plot;
  PreparePlot(plot, request);
  plot.SetData(unit, static_cast<platform::ColorRef>(aeolyx_engine_lib::GetDisplayColor(*request.pColumn)), false);
  return RenderWithSettings(plot, request, kLegendAbove);
}

std::string DrawBoxplot(const SReportGraphRequest& request) {
  if (request.pColumn == nullptr) {
    return {};
  }
  aeolyx_engine_lib::CVizadivaBoxplot unit;
  // Groups the column's values by month, with the report's filter applied by the unit itself.
  unit.GenerateByMonth(*request.pColumn, request.generator.GetFilter(), true);
  CPlotBoxplot plot;
  PreparePlot(plot, request);
  plot.SetData(unit, static_cast<platform::ColorRef>(aeolyx_engine_lib::GetDisplayColor(*request.pColumn)));
  return RenderWithSettings(plot, request, kLegendBeside);
}

// Turbulence by month or by hour, computed for this element alone.
template <class TCaboodle, class TPlot>
std::string DrawTurbulenceByPeriod(const SReportGraphRequest& request) {
  // Settings come from the same helper for both periods, so the monthly and the hourly graph of a
  // report rest on the same columns and filter.
  const aeolyx_engine_lib::CVizadivaSettingsTurbulence settings =
      MakeReportTurbulenceSettings(request.generator, request.frame);
  TCaboodle caboodle;
  // The filter goes in twice in effect: within the settings, and here as a description in words.
  // If the settings' filter ever comes from elsewhere, the description has to follow it.
  caboodle.GenerateVizadivas(request.generator.GetWorkbook(), settings,
                             aeolyx_engine_lib::DescribeFilterCriteriaForWorkbook(
                                 request.generator.GetFilter(), request.generator.GetWorkbook(), true));
  TPlot plot;
  PreparePlot(plot, request);
  plot.SetData(caboodle);
  return RenderWithSettings(plot, request, kLegendAbove);
}

// The pair of types must match: the plot's SetData has to accept the unit named beside it, or the
// template does not compile. The hourly version follows the same rule.
std::string DrawTurbulenceByMonth(const SReportGraphRequest& request) {
  return DrawTurbulenceByPeriod<aeolyx_engine_lib::CVizadivaTurbulenceByMonthCaboodle,
                                CPlotTurbulenceByMonthNoLegends>(request);
}

std::string DrawTurbulenceByHour(const SReportGraphRequest& request) {
  return DrawTurbulenceByPeriod<aeolyx_engine_lib::CVizadivaTurbulenceByHourCaboodle,
                                CPlotTurbulenceByHourNoLegends>(request);
}

// One source of shear settings for the four graphs by height, month, sector and month with hour.
// Two of them take the whole settings and two just the filter criteria; the graph by hour uses a
// separate helper.
aeolyx_engine_lib::CVizadivaSettingsWindShear ShearSettings(const SReportGraphRequest& request) {
  return MakeReportShearSettings(request.generator, request.frame);
}

std::string DrawShearByHeight(const SReportGraphRequest& request) {
  CPlotWindShearProfile plot;
  PreparePlot(plot, request);
  plot.SetData(request.frame, ShearSettings(request));
  return RenderWithSettings(plot, request, kLegendTopLeft);
}

std::string DrawShearByMonth(const SReportGraphRequest& request) {
  CPlotWindShearByMonthOfYear plot;
  PreparePlot(plot, request);
  // Chosen before SetData, so the plot knows which shear parameter to show when its data arrives.
  plot.ShowPowerLawExponent();
  plot.SetData(request.frame, ShearSettings(request).m_FilterCriteria);
  return RenderWithSettings(plot, request, kLegendAbove);
}

std::string DrawShearBySector(const SReportGraphRequest& request) {
  CPlotWindShearBySectorNoLegends plot;
  PreparePlot(plot, request);
  plot.SetData(request.frame, ShearSettings(request).m_FilterCriteria);
  // Drawn without a legend, unlike the other kinds that go through RenderWithSettings, so the
  // placement passed here has no visible effect.
  return RenderWithSettings(plot, request, kLegendBeside, false);
}

std::string DrawShearByMonthAndHour(const SReportGraphRequest& request) {
  CPlotWindShearByMonthAndHourNoLegends plot;
  PreparePlot(plot, request);
  plot.SetData(request.frame, ShearSettings(request));
  return RenderWithSettings(plot, request, kLegendBeside);
}

// The main frame's shear law picks what the plot shows, as the shear
// window opened on that dataset shows it.
std::string DrawShearAndSpeedByHour(const SReportGraphRequest& request) {
  aeolyx_engine_lib::CVizadivaWindShearAndSpeedByHour unit;
  // A failure here has a known cause, so it gets its own reason instead of the general one.
  if (!unit.Generate(request.frame, MakeReportShearByHourSettings(request.generator))) {
    GiveReason(request, kReportNotReadOnGrid);
    return {};
  }
  CPlotWindShearAndSpeedByHour plot;
  PreparePlot(plot, request);
  // The law is reduced to two cases: 0 stays 0 and every other value becomes 1.
  plot.SetData(unit, request.frame.GetMetadata().m_eShearLaw == 0 ? 0 : 1);
  // The title is set after SetData, so it is the one that ends up in the picture.
  plot.SetTitle("Wind Shear And Speed by Hour");
  return Draw(plot, request);
}

// The month selection of the first long-term adjustment with expurgated
// statistics: the speed chart for speeds, the temperature chart otherwise.
std::string DrawMonthlySelection(const SReportGraphRequest& request) {
  const aeolyx_engine_lib::CVizadivaExpurgatedDatasetStats* pStats =
      FindExpurgatedDatasetStats(request.generator.GetWorkbook());
  // No adjustment in the workbook has these statistics. The kind declares no needs in GraphKinds,
  // so WhyReportMakesNoFigure is not told of this case and the test has to be made here.
  if (pStats == nullptr) {
    return {};
  }
  // Both charts are made and filled although one is drawn, because the shared SetData fills a list
  // of charts in one call. The order in that list decides which chart gets which figures: speeds
  // first, temperatures second.
  CPlotMonthlySelectionBarCharts speeds;
  PreparePlot(speeds, request);
  CPlotMonthlySelectionBarCharts temperatures;
  PreparePlot(temperatures, request);
  CPlotMonthlySelectionBarCharts::SetData(*pStats, {&speeds, &temperatures});
  return Draw(request.eColumnType == ToCode(EMeasurementType::HWS) ? speeds : temperatures, request);
}

// The onsite and reference monthly speeds of the first adjustment, of the
// result set its comparison page chose.
std::string DrawLongTermMonthlyMeans(const SReportGraphRequest& request) {
  const aeolyx_engine_lib::CLongTermAdjustment* pAdjustment =
      FindFirstLongTermAdjustment(request.generator.GetWorkbook());
  // Like the month selection, this kind declares no needs, so a workbook without an adjustment is
  // caught here.
  if (pAdjustment == nullptr) {
    return {};
  }
  CPlotOnsiteReferenceMonthlyMeans plot;
  PreparePlot(plot, request);
  // The second argument selects between the adjustment's restricted and unrestricted results, so
  // the graph agrees with the comparison page.
  plot.SetDataProcessed(*pAdjustment, UsesRestrictedResults(*pAdjustment));
  return Draw(plot, request);
}

// Both long-term kinds give the aggregated annual means; years of too
// little coverage have no mean, and a graph of none is not drawn.
std::string DrawAnnualMeans(const SReportGraphRequest& request) {
  CPlotAggregatedAnnualMeans plot;
  // The inner plot is prepared before the outer one takes the data, and it is the inner one that
  // is rendered at the end. The same pattern recurs in the other composite plots.
  plotting::MPlot& inner = InnerPlot(plot, request);
  plot.SetData(request.generator.GetAnnualMeansCaboodle());
  if (!plot.GetCurvilinearPlot().HasValues()) {
    return {};
  }
  return RenderWithSettings(inner, request, kLegendTopRight);
}

std::string DrawWindRoseFrequency(const SReportGraphRequest& request) {
  // The type is fixed to direction whatever type the element names, because a frequency rose
  // counts directions.
  const std::vector<aeolyx_engine_lib::TriKey> keys = MeanColumnKeys(request, ToCode(EMeasurementType::WD));
  if (keys.empty()) {
    return {};
  }
  aeolyx_engine_lib::CVizadivaFrequencyBySectorCaboodle caboodle;
  caboodle.GenerateVizadivas(request.generator.GetWorkbook(), keys, request.generator.GetFilter(), DefaultSectors(),
                             false);
  CPlotFrequencyBySector plot;
  PreparePlot(plot, request);
  plot.SetData(caboodle);
  return RenderWithSettings(plot, request, kLegendAbove);
}

std::string DrawWindRoseFrequencyAndEnergy(const SReportGraphRequest& request) {
  CPlotFrequencyAndEnergyBySectorWithLegend plot;
  plotting::MPlot& inner = InnerPlot(plot, request);
  const CDataColumn* pDirection = PrimaryColumn(request, EMeasurementType::WD);
  const CDataColumn* pSpeed = PrimaryColumn(request, EMeasurementType::HWS);
  if (pDirection != nullptr && pSpeed != nullptr) {
    aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySector result;
    // Sixteen sectors of 22.5 degrees each, whatever the user's preference says. Speed comes
    // before direction in the arguments; both are keys of the same kind, so the compiler would not
    // notice a swap.
    result.Calculate(request.generator.GetWorkbook(), request.generator.GetFilter(), pSpeed->GetTriKey(),
                     pDirection->GetTriKey(), 16);
    plot.SetData(result);
  }
  // The composite carries its own legend, so the inner plot is drawn as it is and not with the
  // report's export settings.
  return Draw(inner, request);
}

// The mean of each of the type's columns by sector of the primary
// direction column, one rose line per column.
std::string DrawWindRoseMean(const SReportGraphRequest& request) {
  const CDataColumn* pDirection = PrimaryColumn(request, EMeasurementType::WD);
  const std::vector<aeolyx_engine_lib::TriKey> keys = MeanColumnKeys(request, request.eColumnType);
  // The direction column sorts the values into sectors and the keys name what is averaged, so
  // lacking either there is no rose to draw.
  if (pDirection == nullptr || keys.empty()) {
    return {};
  }
  aeolyx_engine_lib::CVizadivaStatisticsBySectorCaboodle caboodle;
  caboodle.GenerateVizadivas(request.generator.GetWorkbook(), request.generator.GetFilter(), keys,
                             pDirection->GetTriKey(), DefaultSectors());
  CPlotFrequencyBySector plot;
  PreparePlot(plot, request);
  // AddSeries adds to what the plot already holds, so it is emptied once before the loop and not
  // inside it, where each column would wipe out the one before.
  plot.ClearData();
  for (const aeolyx_engine_lib::SStatisticsBySectorEntry& entry : caboodle.m_aEntries) {
    plot.AddSeries(entry.m_Vizadiva.GetSectorMeans(), static_cast<platform::ColorRef>(entry.m_iColor), entry.m_sLabel,
                   true);
  }
  // Titles and units are set by hand here, because the series are added one by one and no SetData
  // call describes them to the plot. The units are read from the first entry, hence the test for
  // an empty list.
  plot.GetPolarSettings().m_strTitle = "Mean Wind Speed";
  // The rings are the columns' means, in their units, as the wind rose
  // window labels them; not the frequency roses' "%".
  plot.GetPolarSettings().m_strRadialUnits =
      caboodle.m_aEntries.empty() ? std::string()
                                  : GetSectorValueUnits(caboodle.m_aEntries.front().m_Vizadiva, WIND_ROSE_MEAN);
  // Needed once all series are in: the rings must reach the largest mean of any column, and a
  // range taken earlier would ignore the later ones.
  plot.RecomputeRadialRange();
  return RenderWithSettings(plot, request, kLegendAbove);
}

std::string DrawWindRoseEnergy(const SReportGraphRequest& request) {
  const CDataColumn* pDirection = PrimaryColumn(request, EMeasurementType::WD);
  if (pDirection == nullptr) {
    return {};
  }
  aeolyx_engine_lib::CVizadivaTotalWindEnergyBySector energy;
  // The unit gets the dataset's ID and finds the speeds itself, so no speed column is passed. That
  // is why the table lists a speed among this kind's needs although the code here tests just the
  // direction.
  energy.Generate(request.generator.GetWorkbook(), request.generator.GetMainDataset()->m_sDatasetID,
                  request.generator.GetFilter(), pDirection->GetTriKey(), DefaultSectors());
  CPlotFrequencyBySector plot;
  PreparePlot(plot, request);
  plot.SetData(energy);
  return RenderWithSettings(plot, request, kLegendAbove);
}

std::string DrawTurbulenceBySpeed(const SReportGraphRequest& request) {
  CPlotTurbulenceBySpeed plot;
  plotting::MPlot& inner = InnerPlot(plot, request);
  // The figures come from the generator and not from a unit made here, unlike the graphs by month
  // and by hour. The turbulence graph by sector and the turbine spacing also take theirs from it.
  plot.SetData(request.generator.GetTurbulenceBySpeedCaboodle(), true);
  return RenderWithSettings(inner, request, kLegendTopRight);
}

std::string DrawTurbulenceBySector(const SReportGraphRequest& request) {
  CPlotTurbulenceBySectorNoLegends plot;
  PreparePlot(plot, request);
  plot.SetData(request.generator.GetTurbulenceBySectorCaboodle());
  return RenderWithSettings(plot, request, kLegendBeside);
}

std::string DrawTurbineSpacing(const SReportGraphRequest& request) {
  CPlotTurbineSpacingBySector plot;
  plotting::MPlot& inner = InnerPlot(plot, request);
  plot.SetData(request.generator.GetTurbineSpacing());
  return Draw(inner, request);
}

std::string DrawLinearizedCDF(const SReportGraphRequest& request, bool bStorms) {
  const aeolyx_engine_lib::CVizadivaExtremeWind& unit = request.generator.GetExtremeWind();
  // Both fits belong to one extreme wind unit; the flag picks the one of the storms or the one of
  // the periodic maxima, and nothing is recalculated.
  const aeolyx_engine_lib::CVizadivaGumbelFit& fit = bStorms ? unit.m_mis.m_fit : unit.m_pm.m_fit;
  // A record of too few periods or storms fits no maximum: no axes of nothing.
  if (!unit.m_pSettings || unit.m_statsParent.m_nCount == 0 || !fit.IsFitted()) {
    if (unit.m_pSettings && unit.m_statsParent.m_nCount > 0) {
      // The Extreme Winds window's reason: its periods of too little
      // coverage are left out, its storms under the threshold.
      GiveReason(request, bStorms ? std::string("Too few independent storms for a fit.")
                                  : "Calculations exclude periods with DCR below " +
                                        utilities::FormatWithDecimalsNeeded(unit.m_pm.m_fMinDataCoverage, 2) +
                                        "%: too few periods are left for a fit.");
    }
    // Without settings or without any value the string is empty and no reason has been given, so
    // the general one applies. With values but no fit, the specific reason above is used.
    return {};
  }
  CPlotExtremeValueLinearizedCDF plot;
  plotting::MPlot& inner = InnerPlot(plot, request);
  // The mode comes along with the fit because the plot needs to know how the extremes were
  // calculated. The pointer was tested above and must not be read before that.
  plot.SetData(fit, unit.m_pSettings->m_eMode);
  plot.GetCurvilinearPlot().SetTitle(bStorms ? "Method of Independent Storms - Linearized CDF"
                                             : "Periodic Maxima - Linearized CDF");
  return Draw(inner, request);
}

std::string DrawPeriodicMaxima(const SReportGraphRequest& request) { return DrawLinearizedCDF(request, false); }
std::string DrawStorms(const SReportGraphRequest& request) { return DrawLinearizedCDF(request, true); }

std::string DrawEWTS(const SReportGraphRequest& request) {
  const aeolyx_engine_lib::CVizadivaExtremeWind& unit = request.generator.GetExtremeWind();
  // The site's k is marked only when values gave it: a k of no value is
  // the distribution's default, not the site's.
  if (!unit.m_pSettings || unit.m_statsParent.m_nCount == 0 || !(unit.m_ewts.m_fWeibullK > 0.0f)) {
    // The condition asks for not greater than zero instead of less than or equal, so a k that is
    // not a number is turned away as well.
    return {};
  }
  CPlotExtremeValueEWTS plot;
  PreparePlot(plot, request);
  plot.SetData(unit.m_ewts);
  plot.SetTitle("EWST II");
  return Draw(plot, request);
}

// The entries of GraphKinds fill this by position, so fields must keep their order, and a new one
// belongs at the end or needs every row changed.
struct SGraphKind {
  FDrawReportGraph pDraw;
  // Such a kind is found when the caller asks for the classic format; FindGraphKind hides it from
  // the newer one. Kinds 27, 30 and 31 are marked so.
  bool bClassicOnly;
  std::uint32_t needs;  // EReportNeed flags
  int nWindow;          // the dialog template of the window that shows the same figures
};

// Sets of needs shared by several kinds, joined bit by bit. Rows can add more, as kind 10 does
// with a direction set plus a speed. WhyReportMakesNoFigure checks them before the drawer runs, so
// a need left out here surfaces as a general reason or as an empty graph.
constexpr std::uint32_t kSteps = kReportNeedsSteps;
constexpr std::uint32_t kOfColumn = kReportNeedsSteps | kReportNeedsColumn;
constexpr std::uint32_t kOfSpeed = kReportNeedsSteps | kReportNeedsSpeed;
constexpr std::uint32_t kOfDirection = kReportNeedsSteps | kReportNeedsDirection;
constexpr std::uint32_t kOfShear = kReportNeedsSteps | kReportNeedsSpeedHeights;
constexpr std::uint32_t kOfTurbulence = kReportNeedsSteps | kReportNeedsTurbulence;

// The long-term adjustments' window.
constexpr int kLongTermWindow = CDlgReviseLongTermAdjustments::kTemplateID;

// The kinds that draw, each with what it reads of the report's selection
// and the window whose figures it shows;
// every other kind stores no picture. The coverage counts the steps of the
// period, passed or not; the long-term kinds draw the workbook's
// adjustments.
const std::map<std::int32_t, SGraphKind>& GraphKinds() {
  // Built once on the first call and constant afterwards, so pointers to its entries stay valid
  // until the program ends. The numbers are what report elements refer to, so a kind must not be
  // renumbered; 15 and 18 have no entry and draw nothing.
  static const std::map<std::int32_t, SGraphKind> kinds = {
      {1, {DrawTimeSeriesOfType, false, kOfColumn, IDD_ANALYZE_TIME_SERIES}},
      {2, {DrawDailyMeans, false, kOfColumn, IDD_ANALYZE_TIME_SERIES}},
      {3, {DrawDataCoverage, false, kReportNeedsNothing, IDD_ANALYZE_DATA_RECOVERY}},
      {4, {DrawMeanByMonthProfile, false, kOfColumn, IDD_ANALYZE_LONG_TERM_PATTERNS}},
      {5, {DrawHistogram, false, kOfColumn, IDD_ANALYZE_HISTOGRAM}},
      {6, {DrawCDF, false, kOfColumn, IDD_ANALYZE_CDF}},
      {7, {DrawDiurnalProfile, false, kOfColumn, IDD_ANALYZE_DIURNAL_PROFILE}},
      {8, {DrawBoxplot, false, kOfColumn, IDD_ANALYZE_BOXPLOT}},
      {9, {DrawWindRoseFrequency, false, kOfDirection, IDD_ANALYZE_WIND_ROSE}},
      {10, {DrawWindRoseFrequencyAndEnergy, false, kOfDirection | kReportNeedsSpeed, IDD_ANALYZE_WIND_ROSE}},
      {11, {DrawWindRoseMean, false, kOfDirection | kReportNeedsColumn, IDD_ANALYZE_WIND_ROSE}},
      {12, {DrawWindRoseEnergy, false, kOfDirection | kReportNeedsSpeed, IDD_ANALYZE_WIND_ROSE}},
      {13, {DrawShearByHeight, false, kOfShear, IDD_ANALYZE_WIND_SHEAR}},
      {14, {DrawShearByMonth, false, kOfShear, IDD_ANALYZE_WIND_SHEAR}},
      {16, {DrawShearBySector, false, kOfShear | kReportNeedsDirection, IDD_ANALYZE_WIND_SHEAR}},
      {17, {DrawShearByMonthAndHour, false, kOfShear, IDD_ANALYZE_WIND_SHEAR}},
      {19, {DrawTurbulenceBySpeed, false, kOfTurbulence, IDD_ANALYZE_TURBULENCE}},
      {20, {DrawTurbulenceByMonth, false, kOfTurbulence, IDD_ANALYZE_TURBULENCE}},
      {21, {DrawTurbulenceByHour, false, kOfTurbulence, IDD_ANALYZE_TURBULENCE}},
      {22, {DrawTurbulenceBySector, false, kOfTurbulence | kReportNeedsDirection, IDD_ANALYZE_TURBULENCE}},
      {23, {DrawTurbineSpacing, false, kOfTurbulence | kReportNeedsDirection, IDD_ANALYZE_TURBINE_SPACING}},
      {24, {DrawPeriodicMaxima, false, kOfSpeed, IDD_ANALYZE_EXTREME_WINDS}},
      {25, {DrawStorms, false, kOfSpeed, IDD_ANALYZE_EXTREME_WINDS}},
      {26, {DrawEWTS, false, kOfSpeed, IDD_ANALYZE_EXTREME_WINDS}},
      {27, {DrawMonthlySelection, true, kReportNeedsNothing, kLongTermWindow}},
      {28, {DrawShearAndSpeedByHour, false, kOfShear, IDD_ANALYZE_WIND_SHEAR}},
      {29, {DrawLongTermMonthlyMeans, false, kReportNeedsNothing, kLongTermWindow}},
      {30, {DrawAnnualMeans, true, kReportNeedsNothing, IDD_ANALYZE_LONG_TERM_PATTERNS}},
      {31, {DrawAnnualMeans, true, kReportNeedsNothing, IDD_ANALYZE_LONG_TERM_PATTERNS}},
  };
  return kinds;
}

// Width and height in pixels, each truncated and kept within the limit.
int PicturePixels(double size) {
  // Sizes are multiplied by 100 and cut, not rounded: 6.5 gives 650 pixels, and 0.009 gives 0.9
  // and thus 0.
  const double pixels = std::trunc(size * 100.0);
  // Written as a negated comparison so that a size that is not a number also ends as 0, next to
  // zero and negative sizes. MakeReportGraph refuses a picture of 0 pixels.
  if (!(pixels > 0.0)) {
    return 0;
  }
  // The limit is applied before the conversion to int, because converting a double too large for
  // an int is undefined behaviour. An infinite size also ends at the limit.
  return pixels > kMostReportPicturePixels ? kMostReportPicturePixels : static_cast<int>(pixels);
}

}  // namespace

namespace {

// Null both for an unknown number and for a classic-only kind asked for in the newer format, so
// callers can't tell the two apart. The pointer refers into the static table and is not to be
// freed.
const SGraphKind* FindGraphKind(std::int32_t kind, bool classic) {
  const auto found = GraphKinds().find(kind);
  return found == GraphKinds().end() || (found->second.bClassicOnly && !classic) ? nullptr : &found->second;
}

}  // namespace

// The result is a plain function pointer, null under the same conditions as the lookup, so it must
// be tested before it is called.
FDrawReportGraph FindReportGraphDrawer(std::int32_t kind, bool classic) {
  const SGraphKind* pKind = FindGraphKind(kind, classic);
  return pKind != nullptr ? pKind->pDraw : nullptr;
}

// In ascending order, as the map keeps its keys. Classic-only kinds are included, so a number from
// this list can still have no drawer in the newer format.
std::vector<std::int32_t> GetReportGraphKinds() {
  std::vector<std::int32_t> kinds;
  for (const auto& entry : GraphKinds()) {
    kinds.push_back(entry.first);
  }
  return kinds;
}

// Asks in the classic format, which hides no kind, so the needs of kinds 27, 30 and 31 are also
// found. A number that is not in the table gives 0, and the window lookup below works the same
// way.
std::uint32_t GetReportGraphKindNeeds(std::int32_t kind) {
  const SGraphKind* pKind = FindGraphKind(kind, true);
  return pKind != nullptr ? pKind->needs : 0;
}

int GetReportGraphKindWindow(std::int32_t kind) {
  const SGraphKind* pKind = FindGraphKind(kind, true);
  return pKind != nullptr ? pKind->nWindow : 0;
}

SReportFigure MakeReportGraph(CReportGenerator& generator, std::int32_t kind, std::int32_t columnType,
                              bool bUseChosenColumn, int nWidth, int nHeight, bool classic, std::string* pDataText) {
  // The main frame may be null, for instance when there is no data to report on. That case, an
  // unknown kind and a size of 0 return a figure with neither picture nor reason, which
  // DrawIntoElement tells apart from a graph that could not be drawn.
  aeolyx_engine_lib::CDataFrame* pFrame = generator.GetMainFrame();
  const SGraphKind* pKind = FindGraphKind(kind, classic);
  if (pFrame == nullptr || pKind == nullptr || nWidth <= 0 || nHeight <= 0) {
    return {};
  }
  // The chosen column goes before the type: if it is wanted but not in the main frame, the column
  // stays null and the type's primary column is not tried. A type of 0 without a chosen column
  // also leaves it null.
  const CDataColumn* pColumn = nullptr;
  if (bUseChosenColumn) {
    pColumn = pFrame->FindColumnByTriKey(generator.GetColumnKey());
  } else if (columnType != 0) {
    pColumn = pFrame->GetSpy().GetPrimaryColumn(columnType);
  }
  SReportFigure figure;
  // The needs are checked before anything is calculated. Any text here stops the drawing, and it
  // is passed on as it stands.
  figure.strNoOutputReason = WhyReportMakesNoFigure(generator, pKind->needs, pColumn, columnType);
  if (figure.strNoOutputReason.empty()) {
    std::string reason;
    // The braces fill the request by position, so they must follow the order of its fields. The
    // request holds references and pointers to locals such as the reason, which is fine during the
    // call but means a drawer must not keep it.
    figure.strOutput = pKind->pDraw({generator, *pFrame, nWidth, nHeight, columnType, pColumn, pDataText, &reason});
    if (figure.strOutput.empty()) {
      // From here on an empty picture has a reason: the drawer's own if it gave one, else the
      // general text.
      figure.strNoOutputReason = reason.empty() ? std::string(kReportNothingToShow) : reason;
    }
  }
  return figure;
}

// Joins the parts with underscores: the kind's name after "Graph_", then the type's code if there
// is a type. The kind's number and the element's ID are not part of it, so two elements of the
// same kind and type get the same name.
std::string MakeReportImageName(std::int32_t kind, std::int32_t columnType) {
  std::string name = "Graph_" + GetReportGraphKindName(kind);
  if (columnType != 0) {
    name += "_";
    name += aeolyx_engine_lib::GetMeasurementTypeCode(static_cast<EMeasurementType>(columnType));
  }
  return name;
}

namespace {

// The common steps of both formats: the column, the drawing, the store.
template <class TElement>
bool DrawIntoElement(CReportGenerator& generator, TElement& element, std::int32_t kind, std::int32_t columnType,
                     bool bUseChosenColumn, double width, double height, bool classic) {
  // The old picture goes first, so an element that can't be drawn this time does not keep the one
  // from an earlier run.
  element.m_strOutput.clear();
  // No data text is asked for, so the last parameter keeps its default and the drawers skip the
  // export.
  SReportFigure figure = MakeReportGraph(generator, kind, columnType, bUseChosenColumn, PicturePixels(width),
                                         PicturePixels(height), classic);
  // Moved before the test below, which therefore looks at the element's copy; the figure's own
  // string must not be read any more.
  element.m_strNoOutputReason = std::move(figure.strNoOutputReason);
  if (!figure.strOutput.empty() || !element.m_strNoOutputReason.empty()) {
    // The name is set for a picture and for a stated reason alike, so a report can tell which
    // graph is absent. With neither, as for a size of 0, the element keeps the name it had.
    element.m_strOutputName = MakeReportImageName(kind, columnType);
  }
  if (figure.strOutput.empty()) {
    return false;
  }
  // The raw PNG bytes can hold any value, zeros included, and base64 turns them into plain text
  // that the report can store.
  element.m_strOutput = utilities::EncodeBase64(figure.strOutput);
  return true;
}

}  // namespace

// The newer format names its kind by text and its column by type alone, so no chosen column is
// used. The last argument shuts out the classic-only kinds, which then return false with no
// reason.
bool CReportGenerator::GenerateNewReportImage(Def::CNewReportImage& element) {
  return DrawIntoElement(*this, element, GetReportGraphKindFromName(element.m_strID), element.m_eColumnType, false,
                         element.m_iWidth, element.m_iHeight, false);
}

bool CReportGenerator::GenerateReportImage(Def::CReportImage& element) {
  // Classic elements do not hold their kind themselves: it is looked up by the report's ID
  // together with the element's ID. The selection also tells whether to use the column chosen for
  // the report.
  const SReportGraphSelection selection = GetReportGraphSelection(m_pReportDefinition->m_iID, element.m_nID);
  return DrawIntoElement(*this, element, selection.m_eGraphKind, selection.m_eColumnType,
                         selection.m_bUseChosenColumn, element.m_fWidth, element.m_fHeight, true);
}

}  // namespace ui
