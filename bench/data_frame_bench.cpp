/*
 * Measures whole-frame work on a synthetic mast of 500 linked columns: automatic naming with the
 * consistency check, searches by role expression, searches by ID pattern, and the making of a
 * unique ID. Each benchmark builds its own mast before its timed loop, so building is never
 * measured and no benchmark sees another's changes.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"

namespace {

using namespace aeolyx_engine_lib;

using testing::AddColumn;
using testing::kTenMinutes;

// 500 columns: at each of 50 heights two anemometers with booms (mean, SD
// and maximum each), a vane, a thermometer, a barometer and a quality
// column.
// Every column has the default unit of its type and every link its
// counterpart, so that the whole frame is consistent.
void BuildMast(CDataFrame& frame) {
  testing::SetGrid(frame, "2020-01-01T00:00Z", kTenMinutes, 1000);
  // Hands back a reference to the new column, which callers go on using after adding more columns;
  // mean, for one, is linked while its statistics are being added. Columns must therefore keep
  // their address as the frame grows.
  const auto add = [&frame](const std::string& id, std::int32_t type, std::int32_t subtype, float height) -> auto& {
    CDataColumn& column = AddColumn(frame, id, type, subtype, height);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = GetDefaultUnitOfColumnType(type);
    return column;
  };
  for (int level = 0; level < 50; ++level) {
    // Heights run from 10 at level 0 to 108 at level 49, two apart, so no two levels share one.
    const float height = 10.0f + 2.0f * static_cast<float>(level);
    const std::string at = std::to_string(level);
    for (const float boom : {90.0f, 270.0f}) {
      // Level 0 gives WS0E for the boom at 90 degrees and WS0W for the one at 270; the statistics
      // append their suffix, as in WS0E_SD. The benchmarks below rely on these IDs.
      const std::string id = "WS" + at + (boom < 180.0f ? "E" : "W");
      CDataColumn& mean = add(id, 3, 1, height);
      CCalibrationEvent event;
      event.m_fBoomOrientation = boom;
      mean.GetOwnCalibrationEventsForWriting(TestWriteKey()).GetEvents()[frame.GetReferenceDate().GetTicks()] = event;
      for (const auto& [suffix, subtype] : {std::pair{"_SD", 2}, std::pair{"_Max", 4}}) {
        CDataColumn& statistic = add(id + suffix, 3, subtype, height);
        // Links are stored on both columns, statistic to mean and mean to statistic; dropping
        // either line leaves a link without its counterpart.
        mean.GetLinksForWriting(TestWriteKey()).push_back({statistic.GetID(), LINK_TO_STATISTIC});
        statistic.GetLinksForWriting(TestWriteKey()).push_back({mean.GetID(), LINK_TO_MEAN});
      }
    }
    CDataColumn& direction = add("WD" + at, 5, 1, height);
    CColumnExpression speed;
    // The expression is anchored on the direction column itself, so each of the 50 levels starts
    // its search from a different column.
    speed.SetColumnAnchor(direction.GetTriKey(), 1.0f, 3);
    direction.GetColumnExpressionsForWriting(TestWriteKey()).emplace(ASSOCIATED_HWS_COLUMN, speed);
    add("T" + at, 6, 1, height);
    add("P" + at, 7, 1, height);
    CDataColumn& quality = add("Q" + at, 1, 1, height);
    quality.GetLinksForWriting(TestWriteKey()).push_back({"WS" + at + "E", LINK_TO_QUALIFIED});
    // The east mean was local to the boom loop, so it is looked up again by ID to receive the
    // return link.
    frame.FindColumnByID("WS" + at + "E")->GetLinksForWriting(TestWriteKey()).push_back({quality.GetID(), LINK_TO_QUALITY});
  }
}

void BM_NamingAndConsistencyOf500Columns(benchmark::State& state) {
  CDataFrame frame;
  BuildMast(frame);
  // Checked once before timing, since figures from an inconsistent mast would mean little; after
  // the error is set, the timed loop does not run.
  if (!frame.IsConsistent()) {
    state.SkipWithError("the mast is not consistent");
  }
  for (auto _ : state) {
    frame.UpdateAutomaticColumnNames();
    benchmark::DoNotOptimize(frame.IsConsistent());
  }
  state.counters["columns"] = static_cast<double>(frame.GetColumnSlots().size());
}
BENCHMARK(BM_NamingAndConsistencyOf500Columns)->Unit(benchmark::kMillisecond);

// The speed column next to every direction column of the mast, as the
// direction columns' role expressions ask for it.
void BM_AssociatedSpeedColumnsOf500Columns(benchmark::State& state) {
  CDataFrame frame;
  BuildMast(frame);
  const CColumnFinderDF finder(&frame);
  std::vector<const CColumnExpression*> expressions;
  for (const CDataColumn* column : frame.GetColumns()) {
    // The test guards at(), which throws for a missing key. Only the 50 direction columns pass, so
    // each round makes 50 searches. The pointers refer into the frame, which must stay unchanged
    // while they are in use.
    if (column->HasColumnExpression(ASSOCIATED_HWS_COLUMN)) {
      expressions.push_back(&column->GetColumnExpressions().at(ASSOCIATED_HWS_COLUMN));
    }
  }
  for (auto _ : state) {
    for (const CColumnExpression* expression : expressions) {
      benchmark::DoNotOptimize(finder.FindColumns(*expression));
    }
  }
  state.counters["searches"] = static_cast<double>(expressions.size());
}
BENCHMARK(BM_AssociatedSpeedColumnsOf500Columns)->Unit(benchmark::kMillisecond);

// Every column whose ID matches a pattern read from a stored expression.
void BM_ColumnIDPatternOver500Columns(benchmark::State& state) {
  CDataFrame frame;
  BuildMast(frame);
  CColumnExpression expression;
  // Matches the SD and maximum columns but not their means: WS0E_SD fits, WS0E does not. That
  // makes 50 levels times 2 booms times 2 statistics, 200 of the 500 columns.
  expression.m_strColumnIDPattern = "WS[0-9]+(E|W)_(SD|Max)";
  for (auto _ : state) {
    benchmark::DoNotOptimize(frame.FindColumns(expression));
  }
}
BENCHMARK(BM_ColumnIDPatternOver500Columns)->Unit(benchmark::kMicrosecond);

void BM_UniqueColumnIDIn500Columns(benchmark::State& state) {
  CDataFrame frame;
  BuildMast(frame);
  for (auto _ : state) {
    // WS0E is already taken, so the plain name cannot be the answer. The result is not added to
    // the frame, which keeps each round's question the same.
    benchmark::DoNotOptimize(frame.MakeUniqueColumnID("WS0E"));
  }
}
BENCHMARK(BM_UniqueColumnIDIn500Columns)->Unit(benchmark::kMicrosecond);

}  // namespace
