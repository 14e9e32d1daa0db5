// The wind-climate tables on the ten-year 10-minute mast file, imported
// here and typed as four mean speeds at 40 to 100 m with their TI columns,
// a direction and a vertical speed at 80 m: each table's display into a
// formatted-data grid (its HTML kept where it has fewer than 1000 rows)
// against computing its units from empty caches on the same frame in the
// same run. Target: the display within 0.1 x the units and under 20 ms,
// the effective-turbulence table of 36 sectors included. Qt's offscreen
// platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/mast_file.h"
#include "bench/mast_workbook.h"
#include "bench/offscreen_application.h"
#include "bench/table_display_bench.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin_caboodle.h"
#include "engine/analysis/statistics/sectors/frequency_by_sector.h"
#include "engine/analysis/statistics/time/single_monthly_profile.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/analysis/statistics/turbulence/turbulence_by_height_caboodle.h"
#include "engine/analysis/statistics/turbulence/turbulence_caboodles.h"
#include "engine/analysis/statistics/turbulence/vizadiva_inflow_angle.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_inflow_angle.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbine_spacing.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbine_spacing.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/formatters/diurnal_profile_tables.h"
#include "grids/formatters/effective_turbulence_table.h"
#include "grids/formatters/frequency_by_bin_tables.h"
#include "grids/formatters/frequency_by_sector_table.h"
#include "grids/formatters/inflow_angle_tables.h"
#include "grids/formatters/monthly_profile_tables.h"
#include "grids/formatters/turbine_spacing_table.h"
#include "grids/formatters/turbulence_tables.h"
#include "grids/grid_formatted_data.h"

namespace {

using namespace aeolyx_engine_lib;

// The file's columns carry no type: the first four become mean speeds,
// the next their TI (0.05 to 0.15), then a direction and a vertical speed.
void TypeColumns(CDataFrame& frame) {
  // The code below indexes columns 0 to 9 without checking, so the frame must hold at least ten
  // columns in the order speeds, TI, direction, vertical speed. The pointers refer to the frame's
  // own columns, so the writes that follow change the frame itself.
  const std::vector<CDataColumn*> columns = frame.GetColumns();
  // Columns typed here all get the MEAN subtype, the TI, direction and vertical speed included;
  // measurement, unit and height are what differs from call to call.
  auto type = [](CDataColumn& column, EMeasurementType measurement, EUnit unit, float height) {
    column.GetTypeForWriting(TestWriteKey()) = ToCode(measurement);
    column.GetSubtypeForWriting(TestWriteKey()) = ToCode(EMeasurementSubtype::MEAN);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(unit);
    column.SetNumericProperty(CDataColumn::HEIGHT, height);
  };
  // Maps each value v to v * scale + offset in place. Rows holding MissingValue keep it, because a
  // scaled marker would no longer compare equal to MissingValue and would pass for a measurement.
  auto rescale = [](CDataColumn& column, float scale, float offset) {
    for (float& v : column.GetValuesForWriting(TestWriteKey())) {
      v = v == MissingValue ? v : v * scale + offset;
    }
  };
  // The index gives the height: i = 0 to 3 yields 40, 60, 80 and 100 m, which makes columns[2] the
  // 80 m speed that the spacing and inflow-angle tables pick.
  for (std::size_t i = 0; i < 4; ++i) {
    const float height = 40.0f + 20.0f * static_cast<float>(i);
    type(*columns[i], EMeasurementType::HWS, EUnit::METRES_PER_SECOND, height);
    CDataColumn& ti = *columns[4 + i];
    type(ti, EMeasurementType::TI, EUnit::UNITLESS, height);
    // A raw value of 15 becomes 15 / 300 + 0.05 = 0.10; the raw range 0 to 30 lands on 0.05 to
    // 0.15.
    rescale(ti, 1.0f / 300.0f, 0.05f);
    // Speed i is joined to TI column 4 + i, so column 0 goes with column 4. The link has to pair
    // columns of equal height, which the shared height variable ensures.
    testing::Link(*columns[i], ti, LINK_TO_TI);
  }
  type(*columns[8], EMeasurementType::WD, EUnit::DEGREES, 98.0f);
  // The factor 12 spreads raw values of 0 to 30 over the full circle: 7.5 becomes 90 degrees and
  // 30 becomes 360, so the sector tables get entries all round the compass.
  rescale(*columns[8], 12.0f, 0.0f);
  type(*columns[9], EMeasurementType::VWS, EUnit::METRES_PER_SECOND, 80.0f);
  // Raw 0 becomes -1, 15 becomes 0 and 30 becomes +1, so the vertical speed takes both signs and
  // the inflow angles do too.
  rescale(*columns[9], 1.0f / 15.0f, -1.0f);
  // Types, units and values have just been rewritten in place, so anything the frame cached before
  // this point no longer matches them and is dropped.
  frame.ClearCache(1);
}

// The state shared by the tables of this file. The frame and column pointers lead into the
// workbook and are valid only while it lives. Members are destroyed in reverse order of
// declaration, so the grid goes before the workbook.
struct SEnvironment {
  SEnvironment() {
    // Qt requires the application object to exist before a widget is constructed, so this has to
    // stay ahead of the grid.
    EnsureOffscreenApplication();
    frame = bench::ImportMastFile(workbook)->m_pDataFrame.get();
    TypeColumns(*frame);
    columns = frame->GetColumns();
    grid = std::make_unique<ui::CGridFormattedData>();
    // The grid gets a fixed size and is shown once, so the tables are displayed in the same
    // visible widget under equal conditions.
    grid->resize(1200, 800);
    grid->show();
  }
  CWorkbook workbook;
  CDataFrame* frame = nullptr;
  // The register functions pick a column by its position here: 0 to 3 are the speeds from 40 to
  // 100 m, 4 to 7 their TI, 8 the direction and 9 the vertical speed. A change of order in
  // TypeColumns has to be carried through to them.
  std::vector<CDataColumn*> columns;
  std::unique_ptr<ui::CGridFormattedData> grid;
};

// Built on the first call and reused afterwards. The register functions call it only inside the
// lambdas they hand on, so the code here does not import the mast file while it is registering.
SEnvironment& Environment() {
  static SEnvironment environment;
  return environment;
}

// Returns a new filter by value, so a caller can narrow its own copy, as ComputeDiurnal does with
// the month, without affecting the other tables.
CFilterCriteria Filter() { return CFilterCriteria(*Environment().frame); }

// The units a table reads, computed by `compute` from empty caches; the
// table made from them by `make`.
template <class TUnits>
void RegisterTable(const char* name, std::function<bool(TUnits&)> compute,
                   std::function<std::unique_ptr<ui::CGridFormatter>(const TUnits&)> make) {
  // Clearing the frame's caches and fetching the grid are passed as callables, which puts off
  // building the environment until one of them runs. TUnits has to be named explicitly by callers,
  // since it cannot be deduced from a lambda.
  bench::RegisterTableBenchmarks<TUnits>(
      name, [] { Environment().frame->ClearCache(1); }, []() -> ui::CGridFormattedData& { return *Environment().grid; },
      std::move(compute), std::move(make));
}

// Serves the caboodles that share the GenerateVizadivas signature and the m_aEntries member; the
// formatter must be constructible from the caboodle alone.
template <class TCaboodle, class TFormatter>
void RegisterTurbulenceTable(const char* name) {
  RegisterTable<TCaboodle>(
      name,
      [](TCaboodle& caboodle) {
        SEnvironment& e = Environment();
        caboodle.GenerateVizadivas(e.workbook, CVizadivaSettingsTurbulence(*e.frame), {});
        // A caboodle without entries is reported as a failed computation, so an empty table is not
        // taken for a valid result.
        return !caboodle.m_aEntries.empty();
      },
      [](const TCaboodle& caboodle) { return std::make_unique<TFormatter>(caboodle); });
}

// Uses the 80 m speed and the direction, and leaves the other settings as the constructor derives
// them from the frame. The sector count is the one input that varies between calls.
bool ComputeTurbineSpacing(CVizadivaTurbineSpacing& unit, std::uint64_t sectors) {
  SEnvironment& e = Environment();
  CVizadivaSettingsTurbineSpacing settings(*e.frame);
  settings.m_kSpeedColumn = e.columns[2]->GetTriKey();
  settings.m_kDirectionColumn = e.columns[8]->GetTriKey();
  settings.m_nSectors = sectors;
  return unit.GenerateTurbineSpacing(*e.frame, settings);
}

void RegisterSpacingTables() {
  for (const std::uint64_t sectors : {12u, 36u}) {
    // The sector count is captured by value because the loop variable is gone by the time the
    // benchmark runs. The three tables below share this computation and differ in the formatter
    // alone.
    auto compute = [sectors](CVizadivaTurbineSpacing& unit) { return ComputeTurbineSpacing(unit, sectors); };
    const std::string suffix = "/" + std::to_string(sectors) + "Sectors";
    // The name points into a temporary string that lives until the end of this statement, so the
    // pointer must not be kept beyond the call.
    RegisterTable<CVizadivaTurbineSpacing>(("EffectiveTurbulenceDetailed" + suffix).c_str(), compute,
                                           [](const CVizadivaTurbineSpacing& unit) {
                                             return std::make_unique<ui::CGridFormatterEffectiveTurbulenceBySpeed>(
                                                 unit, true);
                                           });
    RegisterTable<CVizadivaTurbineSpacing>(("EffectiveTurbulenceCompact" + suffix).c_str(), compute,
                                           [](const CVizadivaTurbineSpacing& unit) {
                                             return std::make_unique<ui::CGridFormatterEffectiveTurbulenceBySpeed>(
                                                 unit, false);
                                           });
    RegisterTable<CVizadivaTurbineSpacing>(("TurbineSpacingBySector" + suffix).c_str(), compute,
                                           [](const CVizadivaTurbineSpacing& unit) {
                                             return std::make_unique<ui::CGridFormatterTurbineSpacingBySector>(unit);
                                           });
  }
}

// The four speeds' monthly profiles; the first speed's diurnal profile,
// over all months and by month.
struct SMonthlyProfiles {
  // Sized to four on construction, so that both the computation and the formatter can index a
  // profile for each speed without resizing.
  std::vector<CVizadivaSingleMonthlyProfile> m_aProfiles = std::vector<CVizadivaSingleMonthlyProfile>(4);
};
struct SDiurnalProfiles {
  std::vector<CVizadivaDiurnalProfile> m_aProfiles;
};

// Fills one profile over all months, or twelve where element m holds month m + 1, so element 0 is
// January and element 11 December. It stops at the first failure and leaves the later profiles as
// constructed.
bool ComputeDiurnal(SDiurnalProfiles& units, bool byMonth) {
  SEnvironment& e = Environment();
  units.m_aProfiles.resize(byMonth ? 12 : 1);
  for (std::size_t m = 0; m < units.m_aProfiles.size(); ++m) {
    // A new filter for each pass keeps one month's restriction from carrying over into the next.
    CFilterCriteria filter = Filter();
    if (byMonth) {
      filter.GetTimeCriterionForChange().SetMonth(static_cast<std::int64_t>(m) + 1);
    }
    if (!units.m_aProfiles[m].Calculate(*e.frame, e.columns[0]->GetID(), filter)) {
      return false;
    }
  }
  return true;
}

void RegisterProfileTables() {
  RegisterTable<SMonthlyProfiles>(
      "MonthlyProfiles",
      [](SMonthlyProfiles& units) {
        SEnvironment& e = Environment();
        bool all = true;
        for (std::size_t i = 0; i < 4; ++i) {
          // Calculate stands to the left of && so that it runs for all four speeds even after one
          // has failed; with the operands swapped, a failure would skip the remaining profiles.
          all = units.m_aProfiles[i].Calculate(*e.frame, e.columns[i]->GetID(), Filter()) && all;
        }
        return all;
      },
      [](const SMonthlyProfiles& units) {
        auto pFormatter = std::make_unique<ui::CGridFormatterMultipleMonthlyProfile>();
        for (std::size_t i = 0; i < 4; ++i) {
          pFormatter->AddProfile(units.m_aProfiles[i], Environment().columns[i]->GetLabel(false), 2,
                                 platform::MakeColorRef(255, 255, 255));
        }
        return pFormatter;
      });
  RegisterTable<SDiurnalProfiles>(
      "DiurnalProfile", [](SDiurnalProfiles& units) { return ComputeDiurnal(units, false); },
      [](const SDiurnalProfiles& units) {
        auto pFormatter = std::make_unique<ui::CGridFormatterDiurnalProfileAnnual>();
        // front() relies on ComputeDiurnal having sized the vector to one, so the computation must
        // come before the table is made.
        pFormatter->AddProfile(units.m_aProfiles.front(), "Speed", 2, platform::MakeColorRef(255, 255, 255));
        return pFormatter;
      });
  RegisterTable<SDiurnalProfiles>(
      "DiurnalProfileByMonth", [](SDiurnalProfiles& units) { return ComputeDiurnal(units, true); },
      [](const SDiurnalProfiles& units) {
        auto pFormatter = std::make_unique<ui::CGridFormatterDiurnalProfileMonthly>();
        pFormatter->AddProfiles(units.m_aProfiles, "Speed", 2, platform::MakeColorRef(255, 255, 255));
        return pFormatter;
      });
}

// Two results of the direction in 16 sectors, as the frequency rose's
// table compares them; the speeds on common bins; two of them copied into
// the multiple table.
struct SFrequenciesBySector {
  CVizadivaFrequencyBySector m_first;
  CVizadivaFrequencyBySector m_second;
};
struct STwoDistributions {
  CVizadivaFrequencyByBin m_first;
  CVizadivaFrequencyByBin m_second;
};

void RegisterFrequencyTables() {
  RegisterTable<SFrequenciesBySector>(
      "FrequencyBySector",
      [](SFrequenciesBySector& units) {
        SEnvironment& e = Environment();
        // Both results come from identical arguments, 16 sectors of 22.5 degrees each; the second
        // gives the comparing table another entry to show. If the first fails, the second is not
        // computed.
        return units.m_first.Calculate(*e.frame, e.columns[8]->GetID(), Filter(), 16) &&
               units.m_second.Calculate(*e.frame, e.columns[8]->GetID(), Filter(), 16);
      },
      [](const SFrequenciesBySector& units) {
        auto pFormatter = std::make_unique<ui::CGridFormatterOccurrencesAndFrequencyBySector>(true, 2);
        pFormatter->AddEntry(units.m_first, "First");
        pFormatter->AddEntry(units.m_second, "Second");
        return pFormatter;
      });
  RegisterTable<CVizadivaFrequencyByBinCaboodle>(
      "FrequencyByBinCaboodle",
      [](CVizadivaFrequencyByBinCaboodle& caboodle) {
        SEnvironment& e = Environment();
        std::vector<TriKey> keys;
        for (std::size_t i = 0; i < 4; ++i) {
          keys.push_back(e.columns[i]->GetTriKey());
        }
        caboodle.GenerateVizadivas(e.workbook, Filter(), keys, CBinSettings(), false);
        // The result counts as complete only if each of the four speeds produced its distribution.
        return caboodle.m_aVizadivas.size() == 4;
      },
      [](const CVizadivaFrequencyByBinCaboodle& caboodle) {
        auto pFormatter = std::make_unique<ui::CGridFormatterFrequencyByBinCaboodle>(caboodle);
        // The bins are prepared as part of making the table, not as part of computing the
        // caboodle.
        pFormatter->PrepareBins();
        return pFormatter;
      });
  RegisterTable<STwoDistributions>(
      "MultipleFrequencyByBin",
      [](STwoDistributions& units) {
        SEnvironment& e = Environment();
        // The order matters: the second distribution is calculated on the edges the first one has
        // just produced, so that the 40 m and 60 m speeds fall into the same bins. The &&
        // guarantees that the edges exist before they are read.
        return units.m_first.Calculate(*e.frame, e.columns[0]->GetID(), Filter(), CBinSettings()) &&
               units.m_second.CalculateWithEdges(*e.frame, e.columns[1]->GetID(), Filter(), 1.0f,
                                                 units.m_first.m_afEdges, false);
      },
      [](const STwoDistributions& units) {
        auto pFormatter = std::make_unique<ui::CGridFormatterMultipleTableFrequencyByBin>();
        pFormatter->AddTable(units.m_first, QStringLiteral("First"), platform::MakeColorRef(255, 255, 255));
        pFormatter->AddTable(units.m_second, QStringLiteral("Second"), platform::MakeColorRef(255, 255, 255));
        return pFormatter;
      });
}

// Serves the inflow-angle units that share the Generate signature and the formatters that share
// the five-argument constructor, so the hour, month, sector and speed tables run on the same
// settings.
template <class TUnit, class TFormatter>
void RegisterInflowAngleTable(const char* name) {
  RegisterTable<TUnit>(
      name,
      [](TUnit& unit) {
        SEnvironment& e = Environment();
        CVizadivaSettingsInflowAngle settings(*e.frame);
        settings.m_iSectors = 12;
        // The pair joins the vertical speed with columns[2], the horizontal speed at the same 80
        // m, so the angle is formed from two components at one height.
        settings.m_aSensorPairs.emplace_back().SetColumns(*e.frame, e.columns[9]->GetID(), e.columns[2]->GetID());
        return unit.Generate(*e.frame, settings, "");
      },
      [](const TUnit& unit) {
        return std::make_unique<TFormatter>(unit, 2, 2, 3, ui::CGridFormatterInflowAngle::INFLOW_ANGLE);
      });
}

// The initialiser is run for its side effect: it registers the tables during static
// initialisation, ahead of main. The bool merely gives the lambda something to initialise.
const bool kRegistered = [] {
  RegisterTurbulenceTable<CVizadivaTurbulenceByHourCaboodle, ui::CGridFormatterTurbulenceByHour>("TurbulenceByHour");
  RegisterTurbulenceTable<CVizadivaTurbulenceByMonthCaboodle, ui::CGridFormatterTurbulenceByMonth>(
      "TurbulenceByMonth");
  RegisterTurbulenceTable<CVizadivaTurbulenceBySectorCaboodle, ui::CGridFormatterTurbulenceBySector>(
      "TurbulenceBySector");
  RegisterTurbulenceTable<CVizadivaTurbulenceBySpeedCaboodle, ui::CGridFormatterTurbulenceBySpeed>(
      "TurbulenceBySpeed");
  // Registered by hand because this caboodle is filled through Generate, whereas
  // RegisterTurbulenceTable calls GenerateVizadivas and looks at m_aEntries.
  RegisterTable<CVizadivaTurbulenceByHeightCaboodle>(
      "TurbulenceByHeight",
      [](CVizadivaTurbulenceByHeightCaboodle& caboodle) {
        SEnvironment& e = Environment();
        caboodle.Generate(e.workbook, CVizadivaSettingsTurbulence(*e.frame), {});
        return true;
      },
      [](const CVizadivaTurbulenceByHeightCaboodle& caboodle) {
        return std::make_unique<ui::CGridFormatterTurbulenceByHeight>(caboodle);
      });
  RegisterSpacingTables();
  RegisterProfileTables();
  RegisterFrequencyTables();
  RegisterInflowAngleTable<CVizadivaInflowAngleByHour, ui::CGridFormatterInflowAngleByHour>("InflowAngleByHour");
  RegisterInflowAngleTable<CVizadivaInflowAngleByMonth, ui::CGridFormatterInflowAngleByMonth>("InflowAngleByMonth");
  RegisterInflowAngleTable<CVizadivaInflowAngleBySector, ui::CGridFormatterInflowAngleBySector>(
      "InflowAngleBySector");
  RegisterInflowAngleTable<CVizadivaInflowAngleBySpeed, ui::CGridFormatterInflowAngleBySpeed>("InflowAngleBySpeed");
  return true;
}();

}  // namespace
