// The dataset history's list for a workbook of version 4 or earlier: the
// one-line texts of 1,000 older records, the seven described kinds in turn,
// against reading the same records' packed settings alone (settings,
// results and the dataset stored after them), the work every text starts
// with. The revisions' texts add taking each record back out of its
// revision; their anchor reads the record and its settings the same way.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/workbookfiles/history_record_conversion.h"
#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"
#include "engine/io/workbookfiles/legacy/legacy_mod_results.h"
#include "engine/io/workbookfiles/legacy/legacy_mod_settings_records.h"
#include "engine/io/workbookfiles/legacy/legacy_vertical_extrapolation_settings.h"
#include "engine/model/modifications/revision.h"
#include "engine/history/older_modification_texts.h"
#include "engine/history/older_record_test_writer.h"
#include "engine/history/revision_texts.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::modification_texts::older_records;

// Builds a fixed list of packed older records and a parallel list of revisions made from them,
// then times two pairs of benchmarks over these lists. In each pair one benchmark composes the
// summary lines and the other just unpacks the settings, so the difference between the two is
// roughly the cost of the wording. Both lists are made on first use and kept for the whole run,
// and the revisions draw on the records, so both pairs see the same kinds in the same order.
constexpr std::size_t kRecords = 1000;

const std::vector<lfo::CLegacyDataModification>& Records() {
  static const auto* records = [] {
    SReconstruction across;
    across.method = 4;
    across.datasets = {{5}, {0}, {4}};
    const std::vector<lfo::CLegacyDataModification> kinds = {
        Record(1100, CLegacyWriter().Put(std::uint16_t{0}).Text("mast.csv").Bytes()),
        Record(1117, Files({"b.csv", "c.csv"})),
        Record(1102, Reconstruction(across)),
        Record(1103, Extrapolation({80.0F, 100.0F}), OlderDataset(1)),
        Record(1105, ScaleAndOffset(1, {0, 4}, true)),
        Record(1124, SpecialAdjustments(1, {4, 0, 4})),
        Record(2000, TowerDistortion({{true, 0, 5}, {true, 4, 5}}, true)),
    };
    auto* built = new std::vector<lfo::CLegacyDataModification>();
    // The kinds take turns: 1,000 = 142 × 7 + 6, so the first six occur 143 times and the last,
    // 2000, 142 times. A change to the list of kinds shifts this mix and with it the timings.
    for (std::size_t n = 0; n < kRecords; ++n) {
      built->push_back(kinds[n % kinds.size()]);
    }
    return built;
  }();
  return *records;
}

// Converted from Records() one to one, so a revision's summary and its record's summary describe
// the same modification.
const std::vector<CRevision>& Revisions() {
  static const auto* revisions = [] {
    auto* built = new std::vector<CRevision>();
    for (const auto& record : Records()) {
      built->push_back(RevisionFromLegacyModification(record, {}));
    }
    return built;
  }();
  return *revisions;
}

// Settings and Results must be the pair that belongs to the record's kind; the kind code handed to
// the unpacking comes from the settings type, not from the record. The three targets are fresh for
// each call and dropped afterwards, since just the reading is to be timed.
template <typename Settings, typename Results>
bool Unpack(const lfo::CLegacyDataModification& record) {
  Settings settings;
  Results results;
  lfo::SLegacyWindDataSequence content;
  return record.UnpackSettingsAndResults(settings.GetKindCode(), settings, results, content);
}

// Picks the types by the record's kind number. Several kinds share a results type: 1100 and 1117
// the import one, 1105, 1124 and 2000 the before-and-after one.
bool ReadSettings(const lfo::CLegacyDataModification& record) {
  switch (record.m_nType) {
    case 1100:
      return Unpack<lfo::SLegacyModSettingsImport, lfo::SLegacyModResultsImportOrAppend>(record);
    case 1117:
      return Unpack<lfo::SLegacyModSettingsAppend, lfo::SLegacyModResultsImportOrAppend>(record);
    case 1102:
      return Unpack<lfo::SLegacyModSettingsReconstruction, lfo::SLegacyModResultsReconstruction>(record);
    case 1103:
      return Unpack<lfo::SLegacyModSettingsVerticalExtrapolation, lfo::SLegacyModResultsNewDataColumns>(record);
    case 1105:
      return Unpack<lfo::SLegacyModSettingsApplyScaleAndOffset, lfo::SLegacyModResultsBeforeAndAfterRecord>(record);
    case 1124:
      return Unpack<lfo::SLegacyModSettingsSpecialAdjustments, lfo::SLegacyModResultsBeforeAndAfterRecord>(record);
    // Stands for 2000, the one kind in Records() without a case of its own. A kind added there
    // needs a case here too, or it would be unpacked as a tower distortion correction.
    default:
      return Unpack<lfo::SLegacyModSettingsCorrectTowerDistortion, lfo::SLegacyModResultsBeforeAndAfterRecord>(record);
  }
}

void BM_OlderRecordsSummaryLines(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& record : Records()) {
      benchmark::DoNotOptimize(modification_texts::DescribeLegacyModification(record, false));
    }
  }
}
BENCHMARK(BM_OlderRecordsSummaryLines)->Unit(benchmark::kMillisecond);

void BM_OlderRecordsSettingsReadAlone(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& record : Records()) {
      // The result is handed to DoNotOptimize so that the compiler can't drop the unpacking, whose
      // output nothing else uses.
      benchmark::DoNotOptimize(ReadSettings(record));
    }
  }
}
BENCHMARK(BM_OlderRecordsSettingsReadAlone)->Unit(benchmark::kMillisecond);

void BM_OlderRevisionsSummaryLines(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& revision : Revisions()) {
      benchmark::DoNotOptimize(modification_texts::DescribeRevision(revision, false));
    }
  }
}
BENCHMARK(BM_OlderRevisionsSummaryLines)->Unit(benchmark::kMillisecond);

void BM_OlderRevisionsRecordAndSettingsReadAlone(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& revision : Revisions()) {
      // The record is rebuilt from its revision inside the timed loop on purpose: the revision
      // texts have to do this as well, so leaving it out would charge the conversion to the
      // wording.
      benchmark::DoNotOptimize(ReadSettings(LegacyModificationFromRevision(revision, {})));
    }
  }
}
BENCHMARK(BM_OlderRevisionsRecordAndSettingsReadAlone)->Unit(benchmark::kMillisecond);

}  // namespace
