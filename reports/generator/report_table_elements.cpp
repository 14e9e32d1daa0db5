// The table elements of reports: each kind computes its unit, hands it to
// the table formatter the analysis windows use, and stores the formatter's
// HTML table and the table's name.

#include <functional>
#include <map>
#include <memory>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/analysis/statistics/summaries/data_columns_summary.h"
#include "engine/analysis/statistics/summaries/dataset_summary.h"
#include "engine/analysis/statistics/summaries/environmental_summary.h"
#include "engine/analysis/statistics/summaries/sensor_summary.h"
#include "engine/analysis/statistics/summaries/wind_speed_sensor_summary.h"
#include "engine/analysis/statistics/summaries/workbook_summary.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbine_spacing.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/markup_escaping.h"
#include "engine/model/filters/counting_grid_note.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/analysis/statistics/flags/flag_statistics.h"
#include "engine/analysis/statistics/flags/vizadiva_flagged_data.h"
#include "engine/analysis/statistics/periods/annual_means_caboodle.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_and_speed_by_hour.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/views/workbook_spy.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/analysis/statistics/shear_model/wind_shear_composite_caboodle.h"
#include "grids/formatters/wind_shear_caboodle_speed_tables.h"
#include "grids/formatters/wind_shear_profile_tables.h"
#include "grids/formatters/dataset_statistics_tables.h"
#include "grids/formatters/flag_statistics_tables.h"
#include "grids/formatters/annual_means_caboodle_table.h"
#include "grids/formatters/column_summary_tables.h"
#include "grids/formatters/dataset_summary_table.h"
#include "grids/formatters/effective_turbulence_table.h"
#include "grids/formatters/extreme_wind_observations_table.h"
#include "grids/formatters/extreme_winds_tables.h"
#include "grids/formatters/met_tower_summary_tables.h"
#include "grids/formatters/period_statistics_tables.h"
#include "grids/formatters/turbine_spacing_table.h"
#include "grids/formatters/wind_speed_sensor_tables.h"
#include "grids/formatters/workbook_summary_tables.h"
#include "reports/generator/report_generator.h"
#include "reports/generator/report_kinds.h"
#include "reports/generator/report_long_term.h"
#include "reports/generator/report_graph_elements.h"
#include "reports/generator/report_selection.h"
#include "grids/formatters/expurgated_dataset_stats_table.h"
#include "grids/formatters/lta_summary_tables.h"
#include "grids/formatters/monthly_profile_tables.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "reports/generator/report_table_elements.h"
#include "ui/analysis/dlg_analyze_extreme_winds.h"
#include "ui/analysis/dlg_analyze_long_term_patterns.h"
#include "ui/analysis/dlg_analyze_tables.h"
#include "ui/analysis/dlg_analyze_turbine_spacing.h"
#include "ui/flags/dlg_flag_inspect_and_remove.h"
#include "ui/longterm/dlg_revise_long_term_adjustments.h"
#include "ui/revise/dlg_revise_shear_model.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaSettings;

// PrepareData() must come before GetHTMLTable(), which renders what was prepared. Most makers end
// here; one that has to look at the prepared rows before it decides to render makes the two calls
// itself, as LTAValidationSpreadsheet does.
std::string TableOf(CGridFormatter& formatter, int fontSize) {
  formatter.PrepareData();
  return formatter.GetHTMLTable(fontSize);
}

// The preference is read afresh at each call, so a report made after the user changes it follows
// the new setting. The three column and sensor summaries whose formatters take it pass it on.
bool MoMM() { return aeolyx_engine_lib::GetUserPreferences().GetMoMMUseFractionalCompletenessFactors(); }

// A table over a unit the generic way: generated for the workbook with the
// unit settings, then formatted.
template <class TUnit, class TFormatter>
std::string DiscerningTable(const SReportTableRequest& request,
                            const std::function<std::unique_ptr<TFormatter>(const TUnit&)>& make) {
  // The unit lives in this frame until the HTML string is finished, so a formatter that reads it
  // by reference or pointer stays valid through TableOf(). Returning the formatter itself from
  // here would end that.
  TUnit unit;
  unit.Generate(request.generator.GetWorkbook(), MakeReportUnitSettings(request.generator));
  // The caller supplies the construction because some formatters take more than the unit. The
  // parameter is a std::function, from which a lambda's types cannot be deduced, so callers name
  // both TUnit and TFormatter explicitly.
  const std::unique_ptr<TFormatter> pFormatter = make(unit);
  return TableOf(*pFormatter, request.nFontSize);
}

template <class TUnit, class TFormatter>
std::string PlainTable(const SReportTableRequest& request) {
  // For formatters constructed from the unit alone. One with a further constructor argument goes
  // through DiscerningTable() with its own lambda, as DataColumnSummary does.
  return DiscerningTable<TUnit, TFormatter>(request,
                                            [](const TUnit& unit) { return std::make_unique<TFormatter>(unit); });
}

std::string WorkbookSummary(const SReportTableRequest& request) {
  return PlainTable<aeolyx_engine_lib::CVizadivaWorkbookSummary, CGridFormatterWorkbookSummary>(request);
}
std::string WRADatasetsSummary(const SReportTableRequest& request) {
  return PlainTable<aeolyx_engine_lib::CVizadivaWRADatasetsSummary, CGridFormatterWRADatasetsSummary>(request);
}
std::string DatasetSummary(const SReportTableRequest& request) {
  return PlainTable<aeolyx_engine_lib::CVizadivaDatasetSummary, CGridFormatterDatasetSummary>(request);
}
// Takes the same unit type as MetTowerSensorSummary below; only the formatter differs. A change to
// what CVizadivaSensorSummary computes therefore reaches both tables, and each call generates its
// own unit.
std::string MetTowerSummaryStatistics(const SReportTableRequest& request) {
  return PlainTable<aeolyx_engine_lib::CVizadivaSensorSummary, CGridFormatterMetTowerSummaryStats>(request);
}
std::string MetTowerSensorSummary(const SReportTableRequest& request) {
  return PlainTable<aeolyx_engine_lib::CVizadivaSensorSummary, CGridFormatterMetTowerSensorSummary>(request);
}
std::string DataColumnSummary(const SReportTableRequest& request) {
  return DiscerningTable<aeolyx_engine_lib::CVizadivaDataColumns, CGridFormatterDataColumns>(
      request, [](const auto& unit) { return std::make_unique<CGridFormatterDataColumns>(unit, true, MoMM()); });
}
std::string EnvironmentalSummary(const SReportTableRequest& request) {
  return DiscerningTable<aeolyx_engine_lib::CVizadivaEnvironmentalSummary, CGridFormatterEnvironmentalSummary>(
      request,
      [](const auto& unit) { return std::make_unique<CGridFormatterEnvironmentalSummary>(unit, true, MoMM()); });
}
std::string WindSpeedSensorSummary(const SReportTableRequest& request) {
  return DiscerningTable<aeolyx_engine_lib::CVizadivaWindSpeedSensorSummary, CGridFormatterWindSpeedSensorSummary>(
      request, [](const auto& unit) { return std::make_unique<CGridFormatterWindSpeedSensorSummary>(unit, MoMM()); });
}
// The statistics by period of the chosen column, else of the dataset's
// speed: of neither, no table of an empty "All Data" row, but the reason.
template <class TUnit, class TFormatter>
std::string PeriodTable(const SReportTableRequest& request) {
  // Column and filter come from one settings object, so the column tested below is the very one
  // Generate() reads.
  const CVizadivaSettings settings = MakeReportUnitSettings(request.generator);
  TUnit unit;
  // The lookup comes first and short-circuits: with no column in the workbook for the key,
  // Generate() is not called at all. Without this test a table with only an empty row could come
  // out, which MakeReportTable() would take for a made figure because its string is not empty.
  if (request.generator.GetWorkbook().GetDataColumn(settings.m_kValueColumn) == nullptr ||
      !unit.Generate(request.generator.GetWorkbook(), settings)) {
    // pReason is optional, so a maker called without one still returns its empty string. Kinds 12
    // and 13 are registered as needing nothing, hence this more exact reason has to be given here;
    // left unset, the report would write the general kReportNothingToShow.
    if (request.pReason != nullptr) {
      *request.pReason = "The report names no data column and the dataset has no " +
                         std::string(aeolyx_engine_lib::GetDefaultTypeNames(aeolyx_engine_lib::EMeasurementType::HWS).m_sLongName) +
                         " column.";
    }
    // An empty string is how every maker here says that it made no table.
    return {};
  }
  // Constructed only after Generate() has succeeded, so the formatter sees a filled unit.
  TFormatter formatter(unit);
  return TableOf(formatter, request.nFontSize);
}

std::string StatisticsByMonth(const SReportTableRequest& request) {
  return PeriodTable<aeolyx_engine_lib::CVizadivaPeriodStatsMonthly, CGridFormatterPeriodStatsMonthly>(request);
}
std::string StatisticsByYear(const SReportTableRequest& request) {
  return PeriodTable<aeolyx_engine_lib::CVizadivaPeriodStatsAnnual, CGridFormatterPeriodStatsAnnual>(request);
}

std::string TurbineSpacingBySector(const SReportTableRequest& request) {
  CGridFormatterTurbineSpacingBySector formatter(request.generator.GetTurbineSpacing());
  // Set before TableOf(), since the labels are produced while the table is prepared and rendered.
  // The style is the user's own, so the sectors are labelled as that preference says.
  formatter.m_sectorLabelStyle = aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings();
  return TableOf(formatter, request.nFontSize);
}

// Reads the same GetTurbineSpacing() result as the table by sector, which keeps the two tables of
// one report on the same settings. Both kinds are registered with kSpacing, so through
// MakeReportTable() they run only when steps, a direction and a turbulence are there.
std::string EffectiveTurbulenceBySpeed(const SReportTableRequest& request) {
  CGridFormatterEffectiveTurbulenceBySpeed formatter(request.generator.GetTurbineSpacing(), false);
  return TableOf(formatter, request.nFontSize);
}

std::string ExtremeWindResults(const SReportTableRequest& request) {
  const aeolyx_engine_lib::CVizadivaExtremeWind& unit = request.generator.GetExtremeWind();
  // A unit without settings holds no analysis to tabulate. The empty return sets no reason, so
  // MakeReportTable() fills in kReportNothingToShow. The registered need, a wind speed column, is
  // checked earlier and does not rule this case out.
  if (!unit.m_pSettings) {
    return {};
  }
  CGridFormatterExtremeWindsResults formatter(unit.m_results);
  return TableOf(formatter, request.nFontSize);
}

std::string ExtremeWindObservations(const SReportTableRequest& request) {
  const aeolyx_engine_lib::CVizadivaExtremeWind& unit = request.generator.GetExtremeWind();
  if (!unit.m_pSettings) {
    return {};
  }
  CGridFormatterExtremeWindObservations formatter(unit);
  // The three members are set between construction and TableOf(), because preparation reads them.
  // Gusts are shown only when the unit counted at least one: a count of 0 gives false, a count of
  // 12 gives true.
  formatter.m_bGusts = unit.m_statsGusts.m_nCount > 0;
  // Decimals are taken from the unit, not from the preferences, so the observations are written
  // with the precision the analysis itself carries.
  formatter.m_nDecimalsSpeed = unit.m_nDecimalsSpeed;
  formatter.m_nDecimalsDirection = unit.m_nDecimalsDirection;
  return TableOf(formatter, request.nFontSize);
}

std::string FlagStatistics(const SReportTableRequest& request) {
  aeolyx_engine_lib::CVizadivaFlaggedData unit;
  // Works on the main frame directly instead of through the workbook, and takes only the filter
  // from the unit settings: the chosen column plays no part here, unlike in the tables by month
  // and by year. The dereference relies on MakeReportTable() having returned early when there is
  // no main frame.
  unit.Calculate(*request.generator.GetMainFrame(), MakeReportUnitSettings(request.generator).m_FilterCriteria, true);
  CGridFormatterFlaggedData formatter(unit);
  return TableOf(formatter, request.nFontSize);
}

std::string FlagStatisticsByMonth(const SReportTableRequest& request) {
  // The settings are made once and both the column and the filter are taken from them, so the
  // flags are counted on the column the report chose and on the steps its filter lets through.
  const CVizadivaSettings settings = MakeReportUnitSettings(request.generator);
  aeolyx_engine_lib::CVizadivaMonthlyFlagStatistics unit;
  unit.Generate(request.generator.GetWorkbook(), settings.m_kValueColumn, settings.m_FilterCriteria, false);
  CGridFormatterMonthlyFlagStatistics formatter(unit);
  return TableOf(formatter, request.nFontSize);
}

std::string FlagStatisticsByYear(const SReportTableRequest& request) {
  const CVizadivaSettings settings = MakeReportUnitSettings(request.generator);
  aeolyx_engine_lib::CVizadivaAnnualFlagStatistics unit;
  unit.Generate(request.generator.GetWorkbook(), settings.m_kValueColumn, settings.m_FilterCriteria);
  CGridFormatterAnnualFlagStatistics formatter(unit);
  return TableOf(formatter, request.nFontSize);
}

// The main dataset's shear under the report's filter, of the settings made
// for the workbook.
std::string ShearAndSpeedByHour(const SReportTableRequest& request) {
  aeolyx_engine_lib::CVizadivaWindShearAndSpeedByHour unit;
  // Generate() can fail even when the needs of this kind are met: steps may pass and two heights
  // exist while the values still cannot be read on the selection's grid. That is a different
  // reason from an empty selection, so it is passed back explicitly.
  if (!unit.Generate(*request.generator.GetMainFrame(), MakeReportShearByHourSettings(request.generator))) {
    if (request.pReason != nullptr) {
      *request.pReason = kReportNotReadOnGrid;
    }
    return {};
  }
  // The formatter gets a pointer into the unit, so the unit has to be declared before it and
  // outlive it. Only the hourly shear part of the unit is shown.
  CGridFormatterWindShearProfileByHour formatter(&unit.m_ShearByHour);
  return TableOf(formatter, request.nFontSize);
}

std::string MonthlySelection(const SReportTableRequest& request) {
  const aeolyx_engine_lib::CVizadivaExpurgatedDatasetStats* pStats =
      FindExpurgatedDatasetStats(request.generator.GetWorkbook());
  // Null means that the workbook has no such statistics to show; the general reason is then
  // written in place of the table. The pointer is not owned here.
  if (pStats == nullptr) {
    return {};
  }
  CGridFormatterExpurgatedDatasetStats formatter(*pStats);
  return TableOf(formatter, request.nFontSize);
}

// None without an adjustment it lists: LTA Results, its window, shows no
// spreadsheet then, and a table of headings alone would read as one of
// adjustments.
std::string LTAValidationSpreadsheet(const SReportTableRequest& request) {
  aeolyx_engine_lib::CWorkbook& workbook = request.generator.GetWorkbook();
  CGridFormatterLTAValidationSpreadsheet formatter(workbook, workbook.GetSpy().GetSelectedAdjustmentIDs());
  // Prepared by hand instead of through TableOf(), because the row count is known only after
  // preparation and decides whether there is a table. With 0 rows the string stays empty and the
  // report writes a reason; with 1 row or more the HTML is rendered from the same preparation.
  formatter.PrepareData();
  return formatter.GetNumberOfRows() > 0 ? formatter.GetHTMLTable(request.nFontSize) : std::string();
}

// Takes the address of the generator's own composite, which has to stay in place while the
// formatter works. No need is registered for this kind, so a dataset with speeds at a single
// height still gets its table, with the modeled exponent left blank.
std::string ModeledShear(const SReportTableRequest& request) {
  CGridFormatterWindShearProfileCompositeCaboodleSpeeds formatter(
      &request.generator.GetShearProfileCompositeCaboodle());
  return TableOf(formatter, request.nFontSize);
}

// The onsite and reference monthly speeds of the first adjustment, of the
// result set its comparison page chose.
std::string LongTermMonthlyMeans(const SReportTableRequest& request) {
  const aeolyx_engine_lib::CLongTermAdjustment* pAdjustment =
      FindFirstLongTermAdjustment(request.generator.GetWorkbook());
  // Without an adjustment there are no monthly profiles to read, and the empty return becomes the
  // general reason.
  if (pAdjustment == nullptr) {
    return {};
  }
  using LTA = aeolyx_engine_lib::CLongTermAdjustment;
  constexpr platform::ColorRef kWhite = 0xFFFFFF;
  const int nDecimals = aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS();
  // Decided once and used for all three profiles, so that the columns stand side by side on the
  // same result set. Asking for one of them with another value would mix the two sets in one
  // table.
  const bool restricted = UsesRestrictedResults(*pAdjustment);
  // decltype(auto) passes on exactly what GetMonthlyProfile() returns: a reference stays a
  // reference. A plain auto return type would copy the profile instead.
  const auto speeds = [pAdjustment, restricted](std::int32_t side, std::int32_t period) -> decltype(auto) {
    return pAdjustment->GetMonthlyProfile(
        side, period, aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS), restricted);
  };
  CGridFormatterMultipleMonthlyProfile formatter;
  // The order of the calls sets the order of the profiles: target and reference over the
  // concurrent data first, so the like-for-like pair is adjacent, then the reference over all its
  // data. There is no target profile over all data in this table.
  formatter.AddProfile(speeds(LTA::TARGET, kLongTermConcurrentData), "Onsite Concurrent", nDecimals, kWhite);
  formatter.AddProfile(speeds(LTA::REFERENCE, kLongTermConcurrentData), "Reference Concurrent", nDecimals, kWhite);
  formatter.AddProfile(speeds(LTA::REFERENCE, kLongTermAllData), "Reference All", nDecimals, kWhite);
  return TableOf(formatter, request.nFontSize);
}

std::string AnnualMeans(const SReportTableRequest& request) {
  CGridFormatterAnnualMeansCaboodle formatter(request.generator.GetAnnualMeansCaboodle());
  return TableOf(formatter, request.nFontSize);
}

// One row of the registry below. MakeReportTable() tests the needs before it calls pMake, so a
// maker may count on whatever its row asks for.
struct STableKind {
  FMakeReportTable pMake;
  // No row uses kReportNeedsColumn. MakeReportTable() hands the check no column and type 0, so a
  // new kind that depends on the element's column would first need that call to change.
  std::uint32_t needs;  // EReportNeed flags
  int nWindow;          // the dialog template of the window that shows the same figures
};

// The long-term adjustments' window.
constexpr int kLongTermWindow = CDlgReviseLongTermAdjustments::kTemplateID;

// The shear window, as its graph of the shear by hour names it (its
// header and the shear model's cannot share a file).
int ShearWindow() { return GetReportGraphKindWindow(GetReportGraphKindFromName("WIND_SHEAR_AND_SPEED_BY_HOUR")); }

// The kinds that make a table, each with the window whose figures it
// shows and what it reads of the report's
// selection that its formatter cannot show blank (the figures of no step
// the formatters leave blank themselves, as the windows show them), or
// without which it would hold no figure of the data at all (the turbine
// spacing tables of no step: bins' centres and the standard's turbulence
// beside blanks, as their graph gives the reason); every other kind makes
// none.
// The turbine spacing reads the turbulence of the speeds: a dataset
// without one has no spacing to tabulate, as the window shows none.
constexpr std::uint32_t kSpacing = kReportNeedsSteps | kReportNeedsDirection | kReportNeedsTurbulence;

// The map is filled on the first call, not at program start, where the order among files is not
// fixed; ShearWindow() asks the graph kinds for its window at that moment. That lookup must not
// come back to TableKinds(), since re-entering a static's initialization is undefined. The numbers
// 2, 8, 9, 20 and 21 have no row, so they are unknown kinds to all the lookups below.
const std::map<std::int32_t, STableKind>& TableKinds() {
  static const std::map<std::int32_t, STableKind> kinds = {
      {1, {WorkbookSummary, kReportNeedsNothing, IDD_ANALYZE_TABLES}},
      {3, {WRADatasetsSummary, kReportNeedsNothing, IDD_ANALYZE_TABLES}},
      {4, {DatasetSummary, kReportNeedsNothing, IDD_ANALYZE_TABLES}},
      {5, {MetTowerSummaryStatistics, kReportNeedsNothing, IDD_ANALYZE_TABLES}},
      {6, {MetTowerSensorSummary, kReportNeedsNothing, IDD_ANALYZE_TABLES}},
      {7, {DataColumnSummary, kReportNeedsNothing, IDD_ANALYZE_TABLES}},
      {10, {EnvironmentalSummary, kReportNeedsNothing, IDD_ANALYZE_TABLES}},
      {11, {WindSpeedSensorSummary, kReportNeedsNothing, IDD_ANALYZE_TABLES}},
      {12, {StatisticsByMonth, kReportNeedsNothing, IDD_ANALYZE_TABLES}},
      {13, {StatisticsByYear, kReportNeedsNothing, IDD_ANALYZE_TABLES}},
      {14, {FlagStatistics, kReportNeedsNothing, IDD_FLAG_INSPECT_AND_REMOVE}},
      {15, {FlagStatisticsByMonth, kReportNeedsNothing, IDD_FLAG_INSPECT_AND_REMOVE}},
      {16, {FlagStatisticsByYear, kReportNeedsNothing, IDD_FLAG_INSPECT_AND_REMOVE}},
      {17, {TurbineSpacingBySector, kSpacing, IDD_ANALYZE_TURBINE_SPACING}},
      {18, {EffectiveTurbulenceBySpeed, kSpacing, IDD_ANALYZE_TURBINE_SPACING}},
      {19, {ExtremeWindResults, kReportNeedsSpeed, IDD_ANALYZE_EXTREME_WINDS}},
      {22, {MonthlySelection, kReportNeedsNothing, kLongTermWindow}},
      {23, {ShearAndSpeedByHour, kReportNeedsSteps | kReportNeedsSpeedHeights, ShearWindow()}},
      {24, {LongTermMonthlyMeans, kReportNeedsNothing, kLongTermWindow}},
      {25, {ExtremeWindObservations, kReportNeedsSpeed, IDD_ANALYZE_EXTREME_WINDS}},
      {26, {AnnualMeans, kReportNeedsNothing, IDD_ANALYZE_LONG_TERM_PATTERNS}},
      {27, {ModeledShear, kReportNeedsNothing, IDD_REVISE_SHEAR_MODEL}},
      {28, {LTAValidationSpreadsheet, kReportNeedsNothing, kLongTermWindow}},
  };
  return kinds;
}

// A template because the two element types, of the newer and the numbered definitions, share these
// member names. It returns true only for a made table; false covers both a refused one and an
// unknown kind.
template <class TElement>
bool StoreTable(CReportGenerator& generator, TElement& element, std::int32_t kind, int fontSize,
                const std::string& name) {
  // Cleared first so that an element generated a second time cannot keep the table of the earlier
  // run when this one makes none.
  element.m_strOutput.clear();
  SReportFigure figure = MakeReportTable(generator, kind, fontSize);
  element.m_strNoOutputReason = std::move(figure.strNoOutputReason);
  // A refused table is named too, so its reason can be stored under the name the table would have
  // had: the bulk export writes Table_WIND_SHEAR_AND_SPEED_BY_HOUR.txt with the reason as its
  // text. With neither output nor reason the name is left as it was.
  if (!figure.strOutput.empty() || !element.m_strNoOutputReason.empty()) {
    element.m_strOutputName = name;
  }
  if (figure.strOutput.empty()) {
    return false;
  }
  element.m_strOutput = std::move(figure.strOutput);
  return true;
}

// Over a table of the main dataset under a filter that names another grid,
// on which its figures are counted, the note that says whose steps they are.
std::string MakeCountingGridNote(const CReportGenerator& generator) {
  // Without a main dataset the note is empty, which also keeps the ID below from being read
  // through a null pointer.
  const aeolyx_engine_lib::CDataset* dataset = generator.GetMainDataset();
  const std::string note = dataset == nullptr ? std::string()
                                              : aeolyx_engine_lib::DescribeCountingGrid(
                                                    generator.GetWorkbook(), generator.GetFilter(), {dataset->m_sDatasetID});
  // An empty note is returned as it is, so that no blank paragraph appears above the table. The
  // text is escaped before it is wrapped, since names in it could hold angle brackets that would
  // break the page.
  return note.empty() ? note : "<p class=MsoNormal>" + utilities::EscapeAngleBrackets(note) + "</p>" + kReportLineEnd;
}

}  // namespace

// Gives the bare maker, or null for a kind with no row. Whoever calls the result directly goes
// without what MakeReportTable() adds: the main frame and needs checks, the default font size, the
// general reason and the counting grid note.
FMakeReportTable FindReportTableMaker(std::int32_t kind) {
  const auto found = TableKinds().find(kind);
  return found != TableKinds().end() ? found->second.pMake : nullptr;
}

// The kinds come in ascending order, as the map keeps its keys. A new row in TableKinds() appears
// here without further work, and the tests that sweep all kinds then cover it.
std::vector<std::int32_t> GetReportTableKinds() {
  std::vector<std::int32_t> kinds;
  for (const auto& entry : TableKinds()) {
    kinds.push_back(entry.first);
  }
  return kinds;
}

std::uint32_t GetReportTableKindNeeds(std::int32_t kind) {
  const auto found = TableKinds().find(kind);
  // An unknown kind gives 0, the same value as kReportNeedsNothing, so the result cannot tell
  // whether a kind exists; FindReportTableMaker() can.
  return found != TableKinds().end() ? found->second.needs : 0;
}

int GetReportTableKindWindow(std::int32_t kind) {
  const auto found = TableKinds().find(kind);
  return found != TableKinds().end() ? found->second.nWindow : 0;
}

SReportFigure MakeReportTable(CReportGenerator& generator, std::int32_t kind, int fontSize) {
  const auto found = TableKinds().find(kind);
  // With no main frame or no row for the kind, both strings come back empty. In every other case
  // exactly one of them is filled, the table or the reason, and callers tell the outcomes apart by
  // that.
  if (generator.GetMainFrame() == nullptr || found == TableKinds().end()) {
    return {};
  }
  SReportFigure figure;
  figure.strNoOutputReason = WhyReportMakesNoFigure(generator, found->second.needs, nullptr, 0);
  // When a need is unmet the maker is not run at all, so nothing is computed for a table that
  // would be refused, and the first unmet need stays the reason.
  if (figure.strNoOutputReason.empty()) {
    // A definition without a font size gets the tables' usual one, not an
    // unreadable 0 points.
    constexpr int kDefaultFontSize = 8;
    // Lives for the length of the maker's call only; a maker may write through the pointer but
    // must not keep it.
    std::string reason;
    // A size of 0 or below becomes 8, while 10 stays 10.
    figure.strOutput = found->second.pMake({generator, fontSize > 0 ? fontSize : kDefaultFontSize, &reason});
    if (figure.strOutput.empty()) {
      // The maker's own reason wins when it set one; otherwise the empty string is explained by
      // the general sentence, so a table that was tried never vanishes from the report without a
      // word.
      figure.strNoOutputReason = reason.empty() ? std::string(kReportNothingToShow) : reason;
    } else {
      // The note goes only on a made table. Put before an empty output it would make the string
      // non-empty, and a missing table would pass for one that was made.
      figure.strOutput = MakeCountingGridNote(generator) + figure.strOutput;
    }
  }
  return figure;
}

std::string MakeReportTableName(std::int32_t definitionID, std::uint64_t tableID) {
  // The name comes from the kind, not from the table's own number, so two tables of one kind in a
  // definition get the same name.
  return "Table_" + GetReportTableKindName(GetReportTableKind(definitionID, tableID));
}

bool CReportGenerator::GenerateNewReportTable(Def::CNewReportTable& element) {
  // Newer definitions name the kind by text, and the output name is built from that same text.
  return StoreTable(*this, element, GetReportTableKindFromName(element.m_strID), element.m_iFontSize,
                    "Table_" + element.m_strID);
}

bool CReportGenerator::GenerateReportTable(Def::CReportTable& element) {
  // Numbered definitions find the kind from the definition's ID and the table's ID together, so
  // m_pReportDefinition has to be set before this is called. The same pair goes to
  // MakeReportTableName(), which keeps the name and the table on one kind.
  return StoreTable(*this, element, GetReportTableKind(m_pReportDefinition->m_iID, element.m_nID),
                    element.m_iFontPoint, MakeReportTableName(m_pReportDefinition->m_iID, element.m_nID));
}

}  // namespace ui
