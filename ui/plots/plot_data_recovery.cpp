/*
 * Turns data recovery results into line plots by bin, height, hour, month and year, and into a
 * rose by direction sector. Most SetData methods view the unit's bins as base-class pointers, make
 * SRecoveryLine objects from them and pass these to Build, which replaces the series and keeps the
 * user's plot-wide settings. The height plot and the rose fill themselves without Build. One
 * quantity code selects both the values read from the bins and the names and units shown, so the
 * same code has to reach both. Plots that depend on column keys, a dataset or a date span are
 * emptied when these are absent.
 */
#include "ui/plots/plot_data_recovery.h"

#include <QString>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/recovery/data_recovery.h"
#include "engine/analysis/statistics/recovery/data_recovery_by_dimension.h"
#include "engine/analysis/statistics/recovery/data_recovery_by_period.h"
#include "engine/analysis/statistics/recovery/data_recovery_two_way.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/display/number_format.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/time/time_series.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/period_middles.h"
#include "ui/plots/plot_legend_refresh.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CVizadivaDataRecovery;
using aeolyx_engine_lib::CVizadivaDataRecoveryBin;
using aeolyx_engine_lib::EDataRecoveryValue;

// Fills the whole line of a month or year that has no unit, so the line keeps its full number of
// points.
constexpr float kMissing = -999999.0f;
constexpr platform::ColorRef kAllColor = platform::MakeColorRef(0, 0, 0);
// A column whose key no longer resolves.
constexpr platform::ColorRef kUnknownColumnColor = platform::MakeColorRef(255, 0, 0);
constexpr platform::ColorRef kHeightColor = platform::MakeColorRef(171, 69, 96);
constexpr platform::ColorRef kFirstYearColor = platform::MakeColorRef(226, 181, 91);
constexpr platform::ColorRef kLastYearColor = platform::MakeColorRef(192, 0, 0);
constexpr const char* kAllColumns = "All selected columns";
constexpr std::int32_t kLineWidth = 1;
// Sets the combined line apart from the thinner lines of single columns, months or years.
constexpr std::int32_t kAllLineWidth = 3;
constexpr std::size_t kHours = 24;
constexpr std::size_t kMonths = 12;

// What a quantity code plots: the title's and axis's name, the series'
// units.
struct SQuantity {
  std::string m_sName;
  std::string m_sUnits;
};

// Any code other than the two counts, even an unknown one, is named as the recovery rate in
// percent. The counts have no units.
SQuantity GetQuantity(std::int32_t code) {
  switch (static_cast<EDataRecoveryValue>(code)) {
    case EDataRecoveryValue::VALID_DATA_POINTS:
      return {"Valid Data Points", {}};
    case EDataRecoveryValue::POSSIBLE_DATA_POINTS:
      return {"Possible Data Points", {}};
    default:
      return {"Data Recovery Rate", "%"};
  }
}

// One series before it is added to a plot: a value per bin, in the order of the bins.
struct SRecoveryLine {
  std::vector<float> m_afValues;
  std::string m_sName;
  platform::ColorRef m_crColor = 0;
};

// The bins as a list of pointers, whatever bin class the unit keeps.
template <typename TBin>
std::vector<const CVizadivaDataRecoveryBin*> PointTo(const std::vector<TBin>& bins) {
  // The pointers lead into the caller's vector and hold only while it is neither changed nor
  // destroyed. The callers use them up within one statement, copying out plain floats.
  std::vector<const CVizadivaDataRecoveryBin*> pointers;
  pointers.reserve(bins.size());
  for (const TBin& bin : bins) {
    pointers.push_back(&bin);
  }
  return pointers;
}

// Reads the value each bin holds for all columns together. Callers that use it for a single month
// or year overwrite the name and the colour afterwards.
SRecoveryLine MakeAllLine(const std::vector<const CVizadivaDataRecoveryBin*>& bins, std::int32_t code,
                          const std::string& name) {
  SRecoveryLine line;
  for (const CVizadivaDataRecoveryBin* bin : bins) {
    line.m_afValues.push_back(bin->GetValue(code));
  }
  line.m_sName = name;
  line.m_crColor = kAllColor;
  return line;
}

// The analysed columns; none before the unit's first run.
const std::vector<aeolyx_engine_lib::TriKey>* GetKeys(const CVizadivaDataRecovery& unit) {
  // Null means there are no settings yet, and the callers then show an empty plot. A list that
  // exists but is empty is a different case: MakeColumnLines still returns the combined line for
  // it.
  return unit.m_pSettings != nullptr ? &unit.m_pSettings->m_akColumns : nullptr;
}

// All columns together, then each analysed column named and coloured as
// the workbook shows it.
std::vector<SRecoveryLine> MakeColumnLines(const std::vector<const CVizadivaDataRecoveryBin*>& bins,
                                           const std::vector<aeolyx_engine_lib::TriKey>& keys,
                                           const aeolyx_engine_lib::CWorkbook& workbook, std::int32_t code) {
  // The combined line has to come first, because Build and the rose widen the first channel.
  std::vector<SRecoveryLine> lines{MakeAllLine(bins, code, kAllColumns)};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    SRecoveryLine& line = lines.emplace_back();
    for (const CVizadivaDataRecoveryBin* bin : bins) {
      // Bins are asked by the column's position and not by its key, so keys must be the list the
      // unit was analysed with, in the same order.
      line.m_afValues.push_back(bin->GetColumnValue(i, code));
    }
    // A column that is no longer in the workbook keeps its values and its place among the lines,
    // with an empty name and the colour for unknown columns.
    const aeolyx_engine_lib::CDataColumn* column = workbook.GetDataColumn(keys[i]);
    line.m_sName = column != nullptr ? column->GetLabel(false) : std::string();
    line.m_crColor = column != nullptr ? static_cast<platform::ColorRef>(aeolyx_engine_lib::GetDisplayColor(*column))
                                       : kUnknownColumnColor;
  }
  return lines;
}

void Clear(plotting::MPlotCurvilinearWithLegend& host) {
  host.GetCurvilinearPlot().RemoveAllSeries();
  RefreshPlotAndLegend(host);
}

// The lines over the x values (over the plot's own positions without),
// the user's plot-wide settings kept, the first line wider.
void Build(plotting::MPlotCurvilinearWithLegend& host, const std::vector<float>& x,
           const std::vector<SRecoveryLine>& lines, std::int32_t code, const std::string& titleSuffix,
           const std::string& filterText) {
  plotting::MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  plot.RemoveAllSeries();
  // Taken without series: the styles below hold on every build.
  const plotting::CSettingsGroupMPlotCurvilinear group = plot.GetSettingsGroup();
  // The code gives the units of every series below, the start of the title and the y axis title:
  // the code for valid points with the suffix " by Month" gives "Valid Data Points by Month".
  const SQuantity quantity = GetQuantity(code);
  for (const SRecoveryLine& line : lines) {
    // The month plots pass no x values, and their points are placed by position along the month
    // axis. A unit without bins also ends up here, with empty lines. Otherwise all lines share x,
    // so each needs one value per entry of x.
    if (x.empty()) {
      plot.AddLineSeries(line.m_afValues, line.m_crColor, line.m_sName, quantity.m_sUnits);
    } else {
      plot.AddXYSeries(x, line.m_afValues, line.m_crColor, line.m_sName, quantity.m_sUnits, true, plotting::STYLE_LINE,
                       false);
    }
  }
  // Applied after the series are added and before the texts and widths are set. Whatever the group
  // brings back, the title, y axis title and line widths that follow match the current quantity
  // and lines.
  plot.ApplySettingsGroup(group, true, false);
  plot.SetTitle(::utilities::JoinWithCommaSpace(QString::fromStdString(quantity.m_sName + titleSuffix),
                                                QString::fromUtf8(filterText))
                    .toStdString());
  plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = quantity.m_sName;
  plotting::MPlotCurvilinearSettings& settings = plot.GetCurvilinearSettings();
  // All channels first, then the front one: the other way round, the wide first line would be
  // reset to 1.
  settings.SetAllChannelsLineWidth(kLineWidth);
  if (!settings.m_channels.empty()) {
    settings.m_channels.front().m_iLineWidth = kAllLineWidth;
  }
  RefreshPlotAndLegend(host);
}

// Titles, the analysis style and axis titles that stay the builder's.
void SetUp(plotting::MPlotCurvilinearWithLegend& host, const char* title, bool autoAxisTitles) {
  plotting::MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE] = title;
  host.SetAnalysisStyle();
  // Only the plot by year and month passes true. The others write axis titles of their own in the
  // constructor or in SetData.
  plot.SetAutoAxisTitles(autoAxisTitles);
}

// The axis is fixed from 0 to 24, so the whole day shows even where hours have no values and the
// scale stays the same from one quantity to the next.
void SetUpHours(plotting::MPlotCurvilinearWithLegend& host) {
  plotting::MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  SetUp(host, "Data Recovery Rate by Hour of Day", false);
  plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Hour of Day";
  plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Data Recovery Rate";
  plotting::MPlotAxis& xAxis = plot.GetRectangularSettings().xAxis;
  xAxis.fixedMinimum = true;
  xAxis.minimum = 0.0f;
  xAxis.fixedMaximum = true;
  xAxis.maximum = static_cast<float>(kHours);
}

// The twelve calendar months, whatever month the values start in.
void SetUpMonths(plotting::MPlotCurvilinearWithLegend& host, bool autoAxisTitles) {
  plotting::MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  SetUp(host, "Data Recovery Rate by Month", autoAxisTitles);
  plot.m_bMonthAxis = true;
  // No start is given here. The plot by month of the dataset shares this set-up and writes its own
  // first month and year in SetData.
  plot.m_nFirstMonth = -1;
  plot.m_nFirstYear = -1;
}

}  // namespace

// ---- By bin ----

CPlotDataRecoveryByBin::CPlotDataRecoveryByBin() {
  SetUp(*this, "Data Recovery", false);
  m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Data Recovery Rate";
}

CPlotDataRecoveryByBin::~CPlotDataRecoveryByBin() = default;

void CPlotDataRecoveryByBin::SetData(const aeolyx_engine_lib::CVizadivaDataRecoveryByBin& unit,
                                     const aeolyx_engine_lib::CWorkbook& workbook, std::int32_t quantity) {
  const std::vector<aeolyx_engine_lib::TriKey>* keys = GetKeys(unit);
  if (keys == nullptr) {
    Clear(*this);
    return;
  }
  // One x value per bin, halfway between its edges: edges 4 and 6 give 5. Bin i needs edges i and
  // i + 1, so n bins take n + 1 edges, and the second loop condition keeps the read inside the
  // edge list. A bin without both edges keeps x = 0.
  std::vector<float> x(unit.m_aBins.size(), 0.0f);
  for (std::size_t i = 0; i < x.size() && i + 1 < unit.m_afBinEdges.size(); ++i) {
    x[i] = (unit.m_afBinEdges[i] + unit.m_afBinEdges[i + 1]) / 2.0f;
  }
  // The axis texts depend on the column used for binning, so they are renewed on each call. They
  // go into the default texts; the user's own are held separately.
  auto& texts = m_plot.GetRectangularSettings().m_astrDefaultTexts;
  texts[plotting::TEXT_X_TITLE] = unit.m_sBinColumnLabel;
  texts[plotting::TEXT_X_UNITS] = unit.m_sBinColumnUnits;
  // The quantity is passed twice: once to read the values from the bins, once for Build to name
  // them.
  Build(*this, x, MakeColumnLines(PointTo(unit.m_aBins), *keys, workbook, quantity), quantity,
        " vs. " + unit.m_sBinColumnLabel, unit.m_sFilterDescription);
}

// ---- By height ----

CPlotDataRecoveryByHeight::CPlotDataRecoveryByHeight() {
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] = "Data Recovery";
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Height Above Ground";
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_UNITS] = '%';
  // The recovery axis starts at 0; its upper end is not fixed here.
  m_rectSettings.yAxis.fixedMinimum = true;
  m_rectSettings.yAxis.minimum = 0.0f;
  SetAnalysisStyle();
}

CPlotDataRecoveryByHeight::~CPlotDataRecoveryByHeight() = default;

// Draws one line for all columns together, so it needs neither the workbook nor the column keys
// and has no check for missing settings. Without height bins no series is added, but the title and
// axis texts are still brought up to date.
void CPlotDataRecoveryByHeight::SetData(const aeolyx_engine_lib::CVizadivaDataRecoveryByHeight& unit,
                                        std::int32_t quantity) {
  RemoveAllSeries();
  // Taken while the plot has no series, as in Build, so that the group carries plot-wide settings
  // only.
  const plotting::CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
  const SQuantity named = GetQuantity(quantity);
  if (!unit.m_aHeightBins.empty()) {
    std::vector<float> heights;
    std::vector<float> values;
    // Height and value are appended in step, so the two lists stay equally long. The heights keep
    // the order in which the unit holds them; nothing is sorted here.
    for (const auto& [height, bin] : unit.m_aHeightBins) {
      heights.push_back(height);
      values.push_back(bin.GetValue(quantity));
    }
    AddXYSeries(heights, values, kHeightColor, named.m_sName, named.m_sUnits, true, plotting::STYLE_LINE_AND_MARKERS,
                false);
  }
  ApplySettingsGroup(group, true, false);
  SetTitle(::utilities::JoinWithCommaSpace(QString::fromStdString(named.m_sName + " vs. Height"),
                                           QString::fromUtf8(unit.m_sFilterDescription))
               .toStdString());
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = named.m_sName;
  // The height units come from the unit and replace those of the previous call.
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = unit.m_sHeightUnits;
  // This class is the plot itself and not a host around one, so it refreshes itself instead of
  // going through RefreshPlotAndLegend.
  Refresh();
  update();
}

// ---- By hour ----

CPlotDataRecoveryByHour::CPlotDataRecoveryByHour() { SetUpHours(*this); }

CPlotDataRecoveryByHour::~CPlotDataRecoveryByHour() = default;

void CPlotDataRecoveryByHour::SetData(const aeolyx_engine_lib::CVizadivaDataRecoveryByHour& unit,
                                      const aeolyx_engine_lib::CWorkbook& workbook, std::int32_t quantity) {
  const std::vector<aeolyx_engine_lib::TriKey>* keys = GetKeys(unit);
  if (keys == nullptr) {
    Clear(*this);
    return;
  }
  // The x values are counted from the hour bins themselves, so x and every line have the same
  // length.
  Build(*this, GetPeriodMiddles(unit.m_aHourBins.size()),
        MakeColumnLines(PointTo(unit.m_aHourBins), *keys, workbook, quantity), quantity, " by Hour of Day",
        unit.m_sFilterDescription);
}

// ---- By month ----

CPlotDataRecoveryByMonth::CPlotDataRecoveryByMonth() {
  SetUpMonths(*this, false);
  m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Data Recovery Rate";
}

CPlotDataRecoveryByMonth::~CPlotDataRecoveryByMonth() = default;

void CPlotDataRecoveryByMonth::SetData(const aeolyx_engine_lib::CVizadivaDataRecoveryByMonth& unit,
                                       const aeolyx_engine_lib::CWorkbook& workbook, std::int32_t quantity) {
  const std::vector<aeolyx_engine_lib::TriKey>* keys = GetKeys(unit);
  if (keys == nullptr) {
    Clear(*this);
    return;
  }
  // The empty list stands for x: each bin takes the next position on the month axis.
  Build(*this, {}, MakeColumnLines(PointTo(unit.m_aMonthBins), *keys, workbook, quantity), quantity, " by Month",
        unit.m_sFilterDescription);
}

// ---- By month and hour ----

CPlotDataRecoveryByMonthAndHour::CPlotDataRecoveryByMonthAndHour() { SetUpHours(*this); }

CPlotDataRecoveryByMonthAndHour::~CPlotDataRecoveryByMonthAndHour() = default;

void CPlotDataRecoveryByMonthAndHour::SetData(const aeolyx_engine_lib::CVizadivaDataRecoveryByMonthAndHour& unit,
                                              const aeolyx_engine_lib::CVizadivaDataRecoveryByHour& allMonths,
                                              std::int32_t quantity) {
  // The combined line is read from a separate unit over all months. It is not an average of the
  // month lines below, which would give short months the same weight as long ones.
  std::vector<SRecoveryLine> lines{MakeAllLine(PointTo(allMonths.m_aHourBins), quantity, "All months")};
  for (std::size_t m = 0; m < kMonths; ++m) {
    // All twelve months get a line. With 10 month units, m = 10 and m = 11 each get 24 missing
    // values, so the list always holds 13 lines and a month keeps its name and colour whatever the
    // data covers.
    SRecoveryLine line = m < unit.m_aMonthUnits.size()
                             ? MakeAllLine(PointTo(unit.m_aMonthUnits[m].m_aHourBins), quantity, {})
                             : SRecoveryLine{std::vector<float>(kHours, kMissing), {}, 0};
    // Name and colour follow from the position alone, so the month units have to be in calendar
    // order.
    line.m_sName = ::utilities::GetMonthAbbreviation(m).toStdString();
    line.m_crColor = ::utilities::GetMonthColor(m);
    lines.push_back(std::move(line));
  }
  // The x values are made for 24 hours whatever the units hold, so each line above needs 24 values
  // to match them.
  Build(*this, GetPeriodMiddles(kHours), lines, quantity, " vs. Hour of Day", unit.m_sFilterDescription);
}

// ---- By month of the dataset ----

CPlotDataRecoveryByMonthOfDataSet::CPlotDataRecoveryByMonthOfDataSet() {
  SetUpMonths(*this, false);
  m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Data Recovery Rate";
}

CPlotDataRecoveryByMonthOfDataSet::~CPlotDataRecoveryByMonthOfDataSet() = default;

void CPlotDataRecoveryByMonthOfDataSet::SetData(const aeolyx_engine_lib::CVizadivaDataRecoveryByMonthOfDataSet& unit,
                                                const aeolyx_engine_lib::CWorkbook& workbook, std::int32_t quantity) {
  const std::vector<aeolyx_engine_lib::TriKey>* keys = GetKeys(unit);
  // The first column stands for all: its dataset decides where the axis starts. The check for an
  // empty list has to come before front(), which needs at least one key.
  const aeolyx_engine_lib::CDataset* dataset =
      keys != nullptr && !keys->empty() ? workbook.GetDataset(keys->front().m_sDatasetID) : nullptr;
  // Past this return keys cannot be null, since a dataset is looked up only when there is at least
  // one key. That is why it can be dereferenced below without another check.
  if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
    Clear(*this);
    return;
  }
  // The axis names the calendar months from the dataset's first.
  const date_time_functions::SDateTimeFields start =
      date_time_functions::BreakDownDateTime(dataset->m_pDataFrame->GetDateRange().GetStart());
  // All three flags are written on each call, so the axis is labelled by month whatever was set
  // before. This comes before Build, which refreshes the plot.
  m_plot.m_bMonthAxis = true;
  m_plot.m_bQuarterAxis = false;
  m_plot.m_bYearAxis = false;
  // The fields count as in the C struct tm, months from 0 and years from 1900. For a start in
  // March 2015, tm_mon 2 and tm_year 115 become month 3 and year 2015.
  m_plot.m_nFirstMonth = start.tm_mon + 1;
  m_plot.m_nFirstYear = start.tm_year + 1900;
  Build(*this, {}, MakeColumnLines(PointTo(unit.m_aMonthBins), *keys, workbook, quantity), quantity, " by Month",
        unit.m_sFilterDescription);
}

// ---- By sector ----

CPlotDataRecoveryBySector::CPlotDataRecoveryBySector() {
  SetAnalysisStyle();
  m_rose.SetDoubleBuffered(true);
}

CPlotDataRecoveryBySector::~CPlotDataRecoveryBySector() = default;

void CPlotDataRecoveryBySector::SetData(const aeolyx_engine_lib::CVizadivaDataRecoveryBySector& unit,
                                        const aeolyx_engine_lib::CWorkbook& workbook, std::int32_t quantity) {
  // Cleared before any check, so a unit without settings or sectors leaves an empty rose and not
  // the previous one.
  m_rose.ClearData();
  const std::vector<aeolyx_engine_lib::TriKey>* keys = GetKeys(unit);
  if (keys != nullptr && !unit.m_aSectorBins.empty()) {
    const SQuantity named = GetQuantity(quantity);
    plotting::MPlotPolarSettings& polar = m_rose.GetPolarSettings();
    polar.m_strRadialUnits = named.m_sUnits;
    for (const SRecoveryLine& line : MakeColumnLines(PointTo(unit.m_aSectorBins), *keys, workbook, quantity)) {
      m_rose.AddSeries(line.m_afValues, line.m_crColor, line.m_sName, true);
    }
    polar.m_strTitle = ::utilities::JoinWithCommaSpace(QString::fromStdString(named.m_sName),
                                                       QString::fromUtf8(unit.m_sFilterDescription))
                           .toStdString();
    // Widths are set once the series are in. Reading the front channel relies on at least one
    // series, which MakeColumnLines provides: it returns the combined line even without columns.
    m_rose.GetRoseSettings().SetAllChannelsLineWidth(kLineWidth);
    m_rose.GetRoseSettings().m_channels.front().m_iLineWidth = kAllLineWidth;
  }
  // Outside the condition, so that a rose that was only cleared is redrawn as well, together with
  // its legend.
  RefreshPlotAndLegend(*this);
}

// ---- By year and month ----

namespace {

// "All years" over the months, then a line per calendar year of the span
// shaded from gold to dark red.
void BuildYears(plotting::MPlotCurvilinearWithLegend& host,
                const aeolyx_engine_lib::CVizadivaDataRecoveryByYearAndMonth& unit,
                const aeolyx_engine_lib::CVizadivaDataRecoveryByMonth& allYears,
                const aeolyx_engine_lib::ITimeSpan& span, std::int32_t quantity) {
  const auto years = static_cast<std::size_t>(date_time_functions::GetNumberOfCalendarYears(span));
  const std::int32_t firstYear = date_time_functions::BreakDownDateTime(span.GetStart()).tm_year + 1900;
  // The gradient is asked for one colour per year, and the loop below reads it by the year's
  // index.
  const std::vector<std::uint32_t> colors = utilities::GetColourGradient(kFirstYearColor, kLastYearColor, years);
  std::vector<SRecoveryLine> lines{MakeAllLine(PointTo(allYears.m_aMonthBins), quantity, "All years")};
  for (std::size_t k = 0; k < years; ++k) {
    // A year beyond the unit's list still gets a line, made of twelve missing values, so that
    // every year of the span appears in the legend.
    SRecoveryLine line = k < unit.m_aYearUnits.size()
                             ? MakeAllLine(PointTo(unit.m_aYearUnits[k].m_aMonthBins), quantity, {})
                             : SRecoveryLine{std::vector<float>(kMonths, kMissing), {}, 0};
    // Years are matched to units by position: with a first year of 2014, unit 0 is named 2014 and
    // unit 2 is named 2016. The span therefore has to begin in the year of the first unit.
    line.m_sName = utilities::IntToString(firstYear + static_cast<std::int32_t>(k));
    line.m_crColor = static_cast<platform::ColorRef>(colors[k]);
    lines.push_back(std::move(line));
  }
  Build(host, {}, lines, quantity, " by Month", unit.m_sFilterDescription);
}

}  // namespace

CPlotDataRecoveryByYearAndMonth::CPlotDataRecoveryByYearAndMonth() { SetUpMonths(*this, true); }

CPlotDataRecoveryByYearAndMonth::~CPlotDataRecoveryByYearAndMonth() = default;

// Takes the years from the date range of the given series, without a check of the range. The
// overload below works the range out from the workbook and checks it first.
void CPlotDataRecoveryByYearAndMonth::SetData(const aeolyx_engine_lib::CVizadivaDataRecoveryByYearAndMonth& unit,
                                              const aeolyx_engine_lib::CVizadivaDataRecoveryByMonth& allYears,
                                              const aeolyx_engine_lib::ITimeSeries& series, std::int32_t quantity) {
  BuildYears(*this, unit, allYears, series.GetDateRange(), quantity);
}

void CPlotDataRecoveryByYearAndMonth::SetData(const aeolyx_engine_lib::CVizadivaDataRecoveryByYearAndMonth& unit,
                                              const aeolyx_engine_lib::CVizadivaDataRecoveryByMonth& allYears,
                                              const aeolyx_engine_lib::CWorkbook& workbook, std::int32_t quantity) {
  // The query reads an empty list as every dataset: without an active one
  // there is no span.
  const std::vector<std::string> active = workbook.GetDatasetIDs(true);
  const aeolyx_engine_lib::CDateRange span =
      active.empty() ? aeolyx_engine_lib::CDateRange()
                     : aeolyx_engine_lib::CWorkbookQuery(&workbook).GetOverallDateRange(active);
  // Covers both ways of having no span: no active dataset, where the range is default-made, and a
  // query that returns no valid range. BuildYears needs a real start date to name the years.
  if (!span.IsValid()) {
    Clear(*this);
    return;
  }
  BuildYears(*this, unit, allYears, span, quantity);
}

}  // namespace ui
