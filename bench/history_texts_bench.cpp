// The dataset history's list: the one-line texts of 1,000 revisions of a
// ten-year ten-minute dataset, against restoring the same revisions'
// settings snapshots alone, the work every text starts with, and against
// that with the frame snapshots restored as well where a text needs them. Ten kinds;
// three of them (calibration, special adjustments, shear model) also
// restore the frame as it was, whose values the revision stack has dropped
// by then, as it does for all but its newest revisions. Two histories: the
// ten kinds in turn (300 frames restored), and one where those three come
// once in a hundred revisions each (30 frames), as in a history made
// mostly of flagging and data edits. The texts restore each distinct frame
// snapshot once and keep it: in those two histories every revision holds
// the same layout. The third history is their worst case: the ten kinds in
// turn, each revision's layout its own (the site description numbered), so
// every one of the 300 frames is restored on every pass.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/editing/modifications/combine/mod_settings_combine_direction_sensors.h"
#include "engine/editing/modifications/flags/mod_settings_add_remove_modify_flags.h"
#include "engine/editing/modifications/flags/mod_settings_execute_flag_rules.h"
#include "engine/editing/modifications/values/delete_data_settings.h"
#include "engine/editing/modifications/values/mod_settings_calibration.h"
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/editing/modifications/values/mod_settings_shear_model.h"
#include "engine/editing/modifications/values/mod_settings_time_shift.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/power_curve_validity_settings.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/modifications/special_adjustments_settings.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/history/revision_texts.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kTenYears = 525960;
constexpr std::size_t kRevisions = 1000;

CDataFrame& Frame() {
  static CDataFrame* frame = [] {
    auto* built = new CDataFrame();
    testing::SetGrid(*built, "2014-01-01T00:00Z", testing::kTenMinutes, kTenYears);
    for (int height : {40, 60, 80, 100}) {
      for (const char* boom : {"N", "S"}) {
        testing::AddColumn(*built, "Spd" + std::to_string(height) + boom, 3, 1, static_cast<float>(height));
      }
    }
    testing::AddColumn(*built, "SpdSD80N", 3, 2, 80.0f);
    testing::AddColumn(*built, "Dir78", 5, 1, 78.0f);
    testing::AddColumn(*built, "Dir58", 5, 1, 58.0f);
    testing::AddColumn(*built, "T2", 6, 1, 2.0f);
    return built;
  }();
  return *frame;
}

SDateTime At(const char* iso) { return date_time_functions::ParseISO8601DateTime(iso); }

constexpr std::size_t kFrameKinds = 3;
constexpr std::size_t kKinds = 10;

// Kinds 7 to 9 read the frame.
std::size_t KindOf(std::size_t i, bool sparseFrames) {
  if (!sparseFrames) {
    return i % kKinds;
  }
  const std::size_t inHundred = i % 100;
  return inHundred < kFrameKinds ? kKinds - kFrameKinds + inHundred : i % (kKinds - kFrameKinds);
}

// The settings of a revision of the kind.
std::unique_ptr<IModSettings> SettingsOf(std::size_t kind, std::size_t i) {
  switch (kind) {
    case 0: {
      auto settings = std::make_unique<CModSettingsTimeShift>();
      settings->m_iTimeStepsToShift = static_cast<std::int64_t>(i) - 500;
      return settings;
    }
    case 1: {
      auto settings = std::make_unique<CModSettingsApplyScaleAndOffset>();
      settings->m_iVariationMode = CModSettingsApplyScaleAndOffset::BY_MONTH;
      settings->m_asColumnIDs = {"Spd80N", "Spd80S"};
      return settings;
    }
    case 2: {
      auto settings = std::make_unique<CModSettingsDeleteData>();
      settings->m_eDeleteMechanism = EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE;
      settings->m_eDeleteMode = EDeleteMode::DELETE_FLAGGED_SEGMENTS;
      settings->m_asFlagIDs = {"Icing"};
      settings->m_dateRange = CDateRange(At("2016-01-01T00:00Z"), At("2016-02-01T00:00Z"));
      settings->m_asColumnIDs = {"Spd40N", "Spd40S", "Spd60N", "Spd60S", "T2"};
      return settings;
    }
    case 3: {
      auto settings = std::make_unique<CModSettingsExecuteFlagRules>();
      for (const char* name : {"Icing", "Calm"}) {
        settings->m_aRules.emplace_back().m_sName = name;
      }
      return settings;
    }
    case 4: {
      auto settings = std::make_unique<CModSettingsAddRemoveModifyFlags>();
      settings->m_modification.m_aRenames = {{"", "Icing"}, {"Tower", "Shade"}, {"Old", ""}};
      return settings;
    }
    case 5: {
      auto settings = std::make_unique<CModSettingsCombineDirectionSensors>();
      settings->m_asColumnIDs = {"Dir78", "Dir58"};
      settings->m_sNewColumnName = "Dir cmb";
      return settings;
    }
    case 6: {
      auto settings = std::make_unique<CModSettingsFlagPowerCurveValidity>();
      settings->SetDefaults();
      return settings;
    }
    case 7: {
      auto settings = std::make_unique<CModSettingsCalibration>();
      for (const char* id : {"Spd80N", "Spd80S", "Spd60N", "Spd60S"}) {
        CCalibrationEvent event;
        event.m_sSerialNumber = std::string("S").append(id);
        settings->m_mapOriginalHistories[id].AddEvent(event, At("2014-01-01T00:00Z"));
        event.m_fScale = 1.01f;
        settings->m_mapNewHistories[id].AddEvent(event, At("2014-01-01T00:00Z"));
      }
      return settings;
    }
    case 8: {
      auto settings = std::make_unique<CModSettingsSpecialAdjustments>();
      settings->m_iAdjustmentKind = CModSettingsSpecialAdjustments::ADJUSTMENT_RM_YOUNG_SD;
      settings->m_aSections.emplace_back().m_idColumn = "SpdSD80N";
      return settings;
    }
    default: {
      auto settings = std::make_unique<CModSettingsShearModel>();
      settings->m_shearModel.InitialiseForDataFrame(Frame());
      settings->m_shearModel.AddHeightLayer(50.0f);
      settings->m_shearModel.UpdateLayerNames();
      return settings;
    }
  }
}

enum class EHistory { KINDS_IN_TURN, SPARSE_FRAMES, LAYOUT_EACH_ITS_OWN };

std::vector<CRevision>* MakeHistory(EHistory history) {
  auto* revisions = new std::vector<CRevision>(kRevisions);
  std::string& siteDescription = Frame().GetMetadataForWriting(TestWriteKey()).m_sSiteDescription;
  for (std::size_t i = 0; i < kRevisions; ++i) {
    siteDescription = history == EHistory::LAYOUT_EACH_ITS_OWN ? "Survey " + std::to_string(i) : std::string();
    const std::unique_ptr<IModSettings> settings = SettingsOf(KindOf(i, history == EHistory::SPARSE_FRAMES), i);
    const std::unique_ptr<IModResults> results =
        CreateModResults(FindModificationKind(settings->GetKind())->m_iResultsType);
    CRevision& revision = (*revisions)[i];
    revision.Record(*settings, *results, Frame(), At("2024-01-01T00:00Z"), At("2024-01-01T00:00:01Z"));
    revision.DropValues();
  }
  siteDescription.clear();
  return revisions;
}

// Argument 0: the ten kinds in turn; 1: the frame kinds once in a hundred;
// 2: the ten kinds in turn, no two layouts the same.
const std::vector<CRevision>& History(const benchmark::State& state) {
  static const std::vector<CRevision>* everyTenth = MakeHistory(EHistory::KINDS_IN_TURN);
  static const std::vector<CRevision>* sparse = MakeHistory(EHistory::SPARSE_FRAMES);
  static const std::vector<CRevision>* ownLayouts = MakeHistory(EHistory::LAYOUT_EACH_ITS_OWN);
  switch (state.range(0)) {
    case 0:
      return *everyTenth;
    case 1:
      return *sparse;
    default:
      return *ownLayouts;
  }
}

void BM_HistoryListTexts(benchmark::State& state) {
  const std::vector<CRevision>& history = History(state);
  for (auto _ : state) {
    std::size_t characters = 0;
    for (const CRevision& revision : history) {
      characters += modification_texts::DescribeRevision(revision, false).size();
    }
    benchmark::DoNotOptimize(characters);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * history.size()));
}
BENCHMARK(BM_HistoryListTexts)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The revision's settings made by the registry and restored from their
// snapshot, and, when asked, its frame snapshot for the kinds whose text
// reads it; the number of parts restored.
std::size_t Restore(const CRevision& revision, bool withNeededFrame) {
  const std::unique_ptr<IModSettings> settings = CreateModSettings(revision.m_iSettingsKind);
  std::size_t restored = settings != nullptr && revision.LoadSnapshots(settings.get(), nullptr, nullptr) ? 1 : 0;
  const std::int32_t kind = revision.m_iSettingsKind;
  if (withNeededFrame &&
      (kind == MOD_KIND_CALIBRATION || kind == MOD_KIND_SPECIAL_ADJUSTMENTS || kind == MOD_KIND_SHEAR_MODEL)) {
    CDataFrame frame;
    restored += revision.LoadSnapshots(nullptr, nullptr, &frame) ? 1 : 0;
  }
  return restored;
}

// With the frames: the second anchor, all the restoring the texts do.
void RunRestores(benchmark::State& state, bool withNeededFrames) {
  const std::vector<CRevision>& history = History(state);
  for (auto _ : state) {
    std::size_t restored = 0;
    for (const CRevision& revision : history) {
      restored += Restore(revision, withNeededFrames);
    }
    benchmark::DoNotOptimize(restored);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * history.size()));
}

// The anchor: the settings alone.
void BM_RestoreSettingsAlone(benchmark::State& state) { RunRestores(state, false); }
BENCHMARK(BM_RestoreSettingsAlone)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_RestoreSettingsAndNeededFrames(benchmark::State& state) { RunRestores(state, true); }
BENCHMARK(BM_RestoreSettingsAndNeededFrames)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
