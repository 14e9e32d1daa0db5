// The modification family as the editing layer registers it: the settings
// of every kind of the kind table and the results of every results type
// made by their classes, under the kind table's names, through their
// records and back; and the revision's session copy of a configuration
// change, which the model makes through the registry.
#include <gtest/gtest.h>

#include <set>

#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/modifications/revision.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

using testing::LoadBinary;
using testing::SaveBinary;

// The classes built so far (the file-import record is made by its recorder
// and the file-import results by the io layer).
const std::set<std::int32_t> kBuiltKinds = {
    MOD_KIND_EXECUTE_FLAG_RULES, MOD_KIND_ADD_REMOVE_MODIFY_FLAGS, MOD_KIND_DELETE_DATA,
    MOD_KIND_SPECIAL_ADJUSTMENTS, MOD_KIND_CALIBRATION, MOD_KIND_APPEND, MOD_KIND_APPEND_EXISTING_DATAFRAME,
    MOD_KIND_CONFIG_CHANGE, MOD_KIND_FLAG_SEGMENTS,
    MOD_KIND_ADD_REMOVE_MODIFY_FLAG_RULES, MOD_KIND_RECONSTRUCTION, MOD_KIND_FLAG_POWER_CURVE_VALIDITY,
    MOD_KIND_APPLY_SCALE_AND_OFFSET, MOD_KIND_TIME_SHIFT, MOD_KIND_SHEAR_MODEL, MOD_KIND_FLAG_ICING_EVENTS,
    MOD_KIND_FLAG_TOWER_SHADING, MOD_KIND_VERTICAL_EXTRAPOLATION, MOD_KIND_CORRECT_TOWER_DISTORTION,
    MOD_KIND_COMBINE_ANEMOMETERS, MOD_KIND_COMBINE_DIRECTION_SENSORS,
};
// Has to match what CreateModResults can make, in both directions: a type missing here fails the
// test when it is made, and a type listed here fails when it is not.
const std::set<std::int32_t> kBuiltResultsTypes = {
    MOD_RESULTS_APPEND_FILES,       MOD_RESULTS_BEFORE_AND_AFTER,        MOD_RESULTS_NEW_DATA_COLUMNS,
    MOD_RESULTS_EXECUTE_FLAG_RULES, MOD_RESULTS_ADD_REMOVE_MODIFY_FLAGS, MOD_RESULTS_CONFIG_CHANGE,
    MOD_RESULTS_ADD_REMOVE_MODIFY_FLAG_RULES, MOD_RESULTS_DULL, MOD_RESULTS_RECONSTRUCTION,
};

TEST(ModificationRegistry, EverySettingsKindRoundTripsThroughItsClass) {
  testing::CScopedPreferences preferences;
  std::size_t made = 0;
  // The range starts one below and ends one above the kinds searched in the results test, so that
  // numbers just outside are tried too.
  for (std::int32_t kind = 100000; kind <= 200003; ++kind) {
    const SModificationKind* row = FindModificationKind(kind);
    // A number without a row in the kind table must not produce settings, so an entry in the
    // factory alone is caught here.
    if (row == nullptr) {
      EXPECT_EQ(CreateModSettings(kind), nullptr) << kind;
      continue;
    }
    SCOPED_TRACE(kind);
    const bool built = kBuiltKinds.count(kind) != 0;
    const std::unique_ptr<IModSettings> settings = CreateModSettings(kind);
    // Asserted rather than expected, because the settings are dereferenced below and a null
    // pointer would end the whole run.
    ASSERT_EQ(settings != nullptr, built);
    // A kind that is in the table but has no class yet reports an empty registered name.
    EXPECT_EQ(GetModSettingsRegisteredName(kind), built ? row->m_sSettingsClass : std::string_view());
    if (!built) {
      continue;
    }
    ++made;
    EXPECT_EQ(settings->GetKind(), kind);
    settings->m_idDataset = "Mast";
    const std::string bytes = SaveBinary(*settings);
    const std::unique_ptr<IModSettings> read = CreateModSettings(kind);
    LoadBinary(*read, bytes);
    EXPECT_EQ(read->m_idDataset, "Mast");
    // Saving the loaded object again and comparing bytes finds any stored value that load dropped
    // or misread, without the test knowing each class's layout.
    EXPECT_EQ(SaveBinary(*read), bytes);
  }
  // Catches a kind listed in kBuiltKinds that has no row in the table: the loop would skip it
  // silently, and the count would come out too low.
  EXPECT_EQ(made, kBuiltKinds.size());
}

TEST(ModificationRegistry, EveryResultsTypeRoundTripsThroughItsClass) {
  for (std::int32_t type = 0; type <= 12; ++type) {
    SCOPED_TRACE(type);
    const bool built = kBuiltResultsTypes.count(type) != 0;
    const std::unique_ptr<IModResults> results = CreateModResults(type);
    ASSERT_EQ(results != nullptr, built);
    if (!built) {
      EXPECT_TRUE(GetModResultsRegisteredName(type).empty());
      continue;
    }
    // The kind table names the class of each results type.
    std::set<std::string_view> names;
    // Several kinds may share a results type. The set folds equal names into one, so the
    // comparison below holds only if all of them name the same class and at least one kind uses
    // the type.
    for (std::int32_t kind = 100001; kind <= 200002; ++kind) {
      const SModificationKind* row = FindModificationKind(kind);
      if (row != nullptr && row->m_iResultsType == type) {
        names.insert(row->m_sResultsClass);
      }
    }
    EXPECT_EQ(names, std::set<std::string_view>{GetModResultsRegisteredName(type)});
    EXPECT_EQ(results->GetResultsType(), type);
    // Set by hand so that the header has a value to carry; if load lost it, the second save would
    // give other bytes.
    results->m_iDurationNanoseconds = 42;
    const std::string bytes = SaveBinary(*results);
    const std::unique_ptr<IModResults> read = CreateModResults(type);
    LoadBinary(*read, bytes);
    EXPECT_EQ(SaveBinary(*read), bytes);
  }
}

TEST(ModificationRegistry, ASessionKeepsOfAConfigurationChangeWhatItsRecordStores) {
  testing::CScopedPreferences preferences;
  CModSettingsConfigChange step;
  step.m_idDataset = "Mast";
  step.m_idNewDatasetID = "Mast 2";
  // An item without a place in the binary record, so the kept copy is expected to lack it.
  step.m_pDescription = "not kept";
  step.m_iSessionStep = kSessionStepClose;
  step.m_sSessionTag = "c";
  CRevision revision;
  // The copy must exist before it is examined, so a refusal ends the test here.
  ASSERT_TRUE(revision.KeepSettingsCopy(step));
  const auto* kept = dynamic_cast<const CModSettingsConfigChange*>(revision.m_pKeptSettings.get());
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->m_idDataset, "Mast");
  EXPECT_EQ(kept->m_idNewDatasetID, "Mast 2");
  EXPECT_EQ(kept->GetNewDatasetID(), "Mast 2");
  EXPECT_FALSE(kept->m_pDescription.has_value());
  // The step and the tag are not in the record either, yet the copy has both, so KeepSettingsCopy
  // passes them on besides what the record stores.
  EXPECT_EQ(kept->m_iSessionStep, kSessionStepClose);
  EXPECT_EQ(kept->m_sSessionTag, "c");
}

}  // namespace
}  // namespace aeolyx_engine_lib
