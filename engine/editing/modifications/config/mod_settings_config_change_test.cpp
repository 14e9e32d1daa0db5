/*
 * Checks the settings of a dataset configuration change from creation to their use in the
 * workbook's history. The tests set optional items and column edits directly, often through one
 * small helper, then ask the change queries what the object requests. What a query answers depends
 * on three things together: which items are set, what the column edits hold, and the edit mode
 * that makes those edits count. Other tests follow the object through reset, cloning, the binary
 * record, filling from a data frame, and the copy a revision keeps. The last one looks up datasets
 * by the IDs they had before recorded renames.
 */
#include "engine/editing/modifications/config/mod_results_config_change.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "engine/editing/modifications/config/config_change_test_helpers.h"
#include "engine/editing/modifications/values/mod_settings_calibration.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/calculated/calculated_column_definition.h"
#include "engine/model/calculated/calculated_column_factory.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/views/workbook_spy.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AppendBytes;
using testing::AppendText;
using testing::CScopedPreferences;

// Builds one column edit in the conventions of the settings: an empty old ID means a new column,
// an empty new ID a removal. Callers put the result in braced lists, whose elements are copied
// into the vector, so an edit with a definition also passes through the copy constructor that
// clones it.
SColumnEdit Edit(std::string oldID, std::string newID, bool makeStatic = false, bool definition = false) {
  SColumnEdit edit;
  edit.m_idOld = std::move(oldID);
  edit.m_idNew = std::move(newID);
  edit.m_bMakeStatic = makeStatic;
  if (definition) {
    // One kind of calculated column is enough here, as the tests need a definition to be present
    // and not a particular formula.
    edit.m_pDefinition = CreateCalculatedColumnDefinition(kCalculatedTypeSD);
  }
  return edit;
}

// Creation goes through the kind code and not the constructor, so this also ties the kind to its
// class. The constructor ends in a reset without a dataset, hence the empty IDs beside a filled
// session tag.
TEST(ModSettingsConfigChange, FactoryMakesAnEmptyChangeThatStartsASession) {
  CScopedPreferences preferences;
  const std::unique_ptr<IModSettings> made = CreateModSettings(MOD_KIND_CONFIG_CHANGE);
  const auto* settings = dynamic_cast<const CModSettingsConfigChange*>(made.get());
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->m_sUserName, "ana");
  EXPECT_TRUE(settings->m_idDataset.empty());
  EXPECT_TRUE(settings->m_idNewDatasetID.empty());
  // The tag is fresh at each reset, so its text cannot be predicted and only its length is
  // compared.
  EXPECT_EQ(settings->m_sSessionTag.size(), 36u);
  EXPECT_EQ(settings->m_iSessionStep, 0);
  EXPECT_FALSE(settings->HasChanges());
  EXPECT_TRUE(settings->m_bResetFlag);
  EXPECT_STREQ(settings->GetElementName(), "configuration");
  // The revision keeps the values; whether they change is the caller's
  // answer, off until set.
  EXPECT_TRUE(settings->StoresDataFrameValues());
  EXPECT_FALSE(settings->ChangesDataValues());
  // The answer is the negated reset flag, and the constructor turns that flag on.
  EXPECT_FALSE(settings->RestoresSavedStateOnCancel());
}

TEST(ModSettingsConfigChange, ResetStartsAFreshChangeOfTheDataset) {
  CScopedPreferences preferences;
  CDataset dataset;
  dataset.m_sDatasetID = "Mast";
  CModSettingsConfigChange settings;
  // The constructor has already run a reset, so there is a first tag that the second reset must
  // replace.
  const std::string firstTag = settings.m_sSessionTag;
  settings.m_pNickname = "North";
  settings.m_pColumns = std::vector<SColumnMetaDataForXML>(2);
  settings.m_bQueryAnswer = true;
  settings.m_iSessionStep = 4;

  // The object was filled with leftovers above so that each expectation below shows something
  // being cleared. Passing false for the flag is what makes a cancelled session restore the saved
  // state.
  settings.Reset(&dataset, false);
  EXPECT_EQ(settings.m_idDataset, "Mast");
  // The new ID starts equal to the dataset's own and not empty. Both forms mean no rename, which
  // the last check of this block confirms.
  EXPECT_EQ(settings.m_idNewDatasetID, "Mast");
  EXPECT_NE(settings.m_sSessionTag, firstTag);
  EXPECT_EQ(settings.m_iSessionStep, 0);
  EXPECT_FALSE(settings.m_bQueryAnswer);
  EXPECT_FALSE(settings.m_bResetFlag);
  EXPECT_TRUE(settings.RestoresSavedStateOnCancel());
  EXPECT_FALSE(settings.m_pNickname);
  EXPECT_FALSE(settings.m_pColumns);
  EXPECT_FALSE(settings.ChangesDatasetID());

  settings.m_bQueryAnswer = true;
  EXPECT_TRUE(settings.ChangesDataValues());
  // A null dataset is accepted, and "Mast" from the earlier reset must not survive it.
  settings.Reset(nullptr, true);
  EXPECT_TRUE(settings.m_idDataset.empty());
  EXPECT_TRUE(settings.m_idNewDatasetID.empty());
}

// Fixes the stored byte layout, so a change in the order or width of a field shows up here. The
// session tag and step are absent from the expected bytes, as are the optional items.
TEST(ModSettingsConfigChange, BinaryRecordHoldsTheCommonPartAndTheNewDatasetID) {
  CScopedPreferences preferences;
  CModSettingsConfigChange settings;
  settings.m_idDataset = "Mast";
  settings.m_idNewDatasetID = "Mast 2";
  settings.m_pNickname = "not stored";

  std::string expected;
  AppendBytes(expected, std::uint16_t{10});
  // The common part opens with a u16 of its own, then gives the kind, the user name and the
  // dataset ID. The new dataset ID follows as the only field specific to this class.
  AppendBytes(expected, std::uint16_t{1});
  AppendBytes(expected, std::int32_t{MOD_KIND_CONFIG_CHANGE});
  AppendText(expected, "ana");
  AppendText(expected, "Mast");
  AppendText(expected, "Mast 2");
  const std::string bytes = testing::SaveBinary(settings);
  EXPECT_EQ(bytes, expected);

  CModSettingsConfigChange loaded;
  testing::LoadBinary(loaded, bytes);
  EXPECT_EQ(loaded.m_idDataset, "Mast");
  EXPECT_EQ(loaded.m_idNewDatasetID, "Mast 2");
  EXPECT_FALSE(loaded.m_pNickname);
  EXPECT_TRUE(loaded.RenamesDataset());

  std::string newer = bytes;
  // Byte 0 belongs to the leading u16 schema number. With the low byte first, 10 becomes 11, one
  // above the newest schema the loader accepts.
  newer[0] = 11;
  try {
    testing::LoadBinary(loaded, newer);
    FAIL();
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
    // The exception text is only a general code, so the detail has to name the record whose schema
    // was too recent.
    EXPECT_NE(e.GetDetail().find("mod settings config change"), std::string::npos) << e.GetDetail();
  }
}

TEST(ModSettingsConfigChange, CloneCopiesEveryItemAndTheDefinitions) {
  CScopedPreferences preferences;
  CModSettingsConfigChange settings;
  settings.m_pLocation = CLocation();
  settings.m_pLocation->SetLatitude(45.5, 'N');
  settings.m_pUnits = SUnits{0, "ppm"};
  settings.m_pAssociatedColumnIDs = std::vector<std::string>{"A", "B"};
  settings.m_aColumnEdits = {Edit("", "SD new", false, true)};
  settings.m_eEditMode = CModSettingsConfigChange::SINGLE_COLUMN_EDIT;

  const std::unique_ptr<IModSettings> clone = settings.Clone();
  // Equality has to compare definitions by content, because the clone owns a different definition
  // object, as the pointer check below shows.
  EXPECT_TRUE(settings.IsEqualTo(*clone));
  const auto& copy = static_cast<const CModSettingsConfigChange&>(*clone);
  ASSERT_TRUE(copy.m_aColumnEdits.front().m_pDefinition);
  // Each edit owns its definition through a unique pointer, so a copy needs a definition of its
  // own. A shared one would be deleted twice.
  EXPECT_NE(copy.m_aColumnEdits.front().m_pDefinition.get(), settings.m_aColumnEdits.front().m_pDefinition.get());

  // Each of these differences is seen.
  const std::vector<std::function<void(CModSettingsConfigChange&)>> changes{
      [](CModSettingsConfigChange& s) { s.m_pUnits->m_sUnits = "ppb"; },
      [](CModSettingsConfigChange& s) { s.m_aColumnEdits.front().m_pDefinition.reset(); },
      [](CModSettingsConfigChange& s) { s.m_pLocation->SetLatitude(45.0, 'N'); },
      [](CModSettingsConfigChange& s) { s.m_pCalmThreshold = 0.5f; },
      [](CModSettingsConfigChange& s) { s.m_idNewDatasetID = "other"; },
  };
  // Each round starts from a new copy of the original, so exactly one difference is present when
  // equality is asked. The index is printed because the lambdas carry no names.
  for (std::size_t i = 0; i < changes.size(); ++i) {
    CModSettingsConfigChange changed(settings);
    changes[i](changed);
    EXPECT_FALSE(settings.IsEqualTo(changed)) << i;
  }
}

TEST(ModSettingsConfigChange, EveryItemAloneIsAChange) {
  CScopedPreferences preferences;
  using FSet = std::function<void(CModSettingsConfigChange&)>;
  // Being set is what counts, not the value: an empty description, colour 0, a false switch and an
  // empty roster are all requests. The time zone case assigns a typed empty optional, which sets
  // the outer item to "no zone", whereas std::nullopt would unset the item.
  const std::vector<std::pair<const char*, FSet>> cases{
      {"description", [](auto& s) { s.m_pDescription = ""; }},
      {"dataset type", [](auto& s) { s.m_pDatasetType = 3; }},
      {"nickname", [](auto& s) { s.m_pNickname = "N"; }},
      {"colour", [](auto& s) { s.m_pColor = 0u; }},
      {"time zone", [](auto& s) { s.m_pTimeZone = std::optional<std::int32_t>(); }},
      {"shear profile", [](auto& s) { s.m_pWindShearProfile = 1; }},
      {"aggregation", [](auto& s) { s.m_pShearAggregationMethod = 2; }},
      {"IEC edition", [](auto& s) { s.m_pIECStdEdition = 1; }},
      {"Weibull", [](auto& s) { s.m_pWeibullFitAlgorithm = 1; }},
      {"colocation", [](auto& s) { s.m_pColocationThreshold = 1.0f; }},
      {"calm", [](auto& s) { s.m_pCalmThreshold = 0.5f; }},
      {"speed ratios", [](auto& s) { s.m_pCreateSpeedRatioColumns = false; }},
      {"reference date", [](auto& s) { s.m_pReferenceDate = SDateTime(); }},
      {"location", [](auto& s) { s.m_pLocation = CLocation(); }},
      {"height units", [](auto& s) { s.m_pHeightUnits = 23; }},
      {"roster", [](auto& s) { s.m_pColumns = std::vector<SColumnMetaDataForXML>(); }},
      {"source file", [](auto& s) { s.m_pSourceFilePath = "a.xml"; }},
      {"primary columns", [](auto& s) { s.m_pPrimaryColumnSettings = CPrimaryColumnSettings(); }},
      {"displacement", [](auto& s) { s.m_pDisplacementHeightSettings = CDisplacementHeightSettings(); }},
      {"display", [](auto& s) { s.m_pColumnDisplaySettings = CColumnDisplaySettings(); }},
      {"duplicates", [](auto& s) { s.m_pDuplicateColumnIDs = std::vector<std::string>{"A"}; }},
      {"rename", [](auto& s) {
         s.m_aColumnEdits = {Edit("A", "B")};
         s.m_eEditMode = 1;
       }},
      {"new calculated column", [](auto& s) {
         s.m_aColumnEdits = {Edit("", "B", false, true)};
         s.m_eEditMode = 1;
       }},
      {"single-edit item", [](auto& s) {
         // The edit keeps its ID and so asks for nothing itself. The change comes from the parent
         // ID, where an empty text is a request to undo the tie.
         s.m_aColumnEdits = {Edit("A", "A")};
         s.m_eEditMode = 1;
         s.m_pMinParentID = "";
       }},
      {"removal", [](auto& s) {
         s.m_aColumnEdits = {Edit("A", ""), Edit("B", "B")};
         s.m_eEditMode = 2;
       }},
      {"made static", [](auto& s) { s.m_aColumnEdits = {Edit("A", "A", true)}; }},
      {"per-column item", [](auto& s) {
         // Both edits keep their IDs, so the height alone makes this a change, and it applies to
         // both columns.
         s.m_aColumnEdits = {Edit("A", "A"), Edit("B", "B")};
         s.m_eEditMode = 2;
         s.m_pColumnHeight = 80.0f;
       }},
  };
  for (const auto& [name, set] : cases) {
    CModSettingsConfigChange settings;
    set(settings);
    EXPECT_TRUE(settings.HasChanges()) << name;
    // Clearing unsets the optional items only. The column edits are a plain vector and must be
    // emptied separately, while the edit mode may stay because it asks for nothing without edits.
    settings.ClearSettings();
    settings.m_aColumnEdits.clear();
    EXPECT_FALSE(settings.HasChanges()) << name;
  }

  // Column items without the edit mode that uses them ask for nothing.
  CModSettingsConfigChange unused;
  // The mode is still "no column edit" here, so neither the per-column height nor the single-edit
  // parent ID counts, although an edit is present.
  unused.m_aColumnEdits = {Edit("A", "A")};
  unused.m_pColumnHeight = 80.0f;
  unused.m_pMinParentID = "M";
  EXPECT_FALSE(unused.HasChanges());
  unused.m_eEditMode = CModSettingsConfigChange::MULTIPLE_COLUMN_EDIT;
  // The height would count in the multiple mode, so it is removed first. That leaves the parent
  // ID, which only a single edit uses, and the answer stays false.
  unused.m_pColumnHeight.reset();
  EXPECT_FALSE(unused.HasChanges());
}

TEST(ModSettingsConfigChange, ColumnEditQueries) {
  CScopedPreferences preferences;
  struct SCase {
    const char* m_sName;
    std::vector<SColumnEdit> m_aEdits;
    std::int32_t m_iMode;
    std::vector<std::string> m_asDuplicates;
    bool m_bRename;
    bool m_bDeletion;
    bool m_bUnchanged;
    bool m_bNeedsNewerDatabase;
  };
  // Neighbouring rows differ in one input to show what decides an answer. A to B is a rename in
  // mode 1 but not in mode 2, and not when a definition comes with it. Making a column static
  // needs the newer database interface when the ID stays A, but not when it becomes B. A
  // definition needs it only when the old ID is empty, which means a new column.
  const std::vector<SCase> cases{
      {"rename", {Edit("A", "B")}, 1, {}, true, false, false, false},
      {"rename in another mode", {Edit("A", "B")}, 2, {}, false, false, false, false},
      {"same ID", {Edit("A", "A")}, 1, {}, false, false, false, false},
      {"edit of a calculated column", {Edit("A", "B", false, true)}, 1, {}, false, false, false, false},
      {"removal", {Edit("A", ""), Edit("B", "B")}, 2, {}, false, true, false, true},
      {"removal without mode", {Edit("A", "")}, 0, {}, false, false, false, false},
      {"made static", {Edit("A", "A", true)}, 1, {}, false, false, true, true},
      {"made static and renamed", {Edit("A", "B", true)}, 1, {}, true, false, false, false},
      {"new calculated column", {Edit("", "B", false, true)}, 1, {}, false, false, false, true},
      {"duplicates", {}, 0, {"A"}, false, false, false, true},
  };
  for (const SCase& c : cases) {
    CModSettingsConfigChange settings;
    settings.m_aColumnEdits = c.m_aEdits;
    settings.m_eEditMode = c.m_iMode;
    // The item is set only for rows that list duplicates, since a set but empty list is not the
    // same state as an unset item.
    if (!c.m_asDuplicates.empty()) {
      settings.m_pDuplicateColumnIDs = c.m_asDuplicates;
    }
    EXPECT_EQ(settings.IsColumnRename(), c.m_bRename) << c.m_sName;
    EXPECT_EQ(settings.HasColumnDeletion(), c.m_bDeletion) << c.m_sName;
    EXPECT_EQ(settings.HasUnchangedColumnEdit(), c.m_bUnchanged) << c.m_sName;
    EXPECT_EQ(settings.NeedsNewerDatabaseInterface(), c.m_bNeedsNewerDatabase) << c.m_sName;
  }
}

TEST(ModSettingsConfigChange, NewColumnIDIsTrimmedAndOnlyForASingleEdit) {
  CScopedPreferences preferences;
  CModSettingsConfigChange settings;
  settings.m_aColumnEdits = {Edit("A", "A")};
  // One edit is present but the mode is not single, so the call must leave the ID alone.
  settings.SetNewColumnID("  B ");
  EXPECT_EQ(settings.m_aColumnEdits.front().m_idNew, "A");
  settings.m_eEditMode = CModSettingsConfigChange::SINGLE_COLUMN_EDIT;
  // The trailing tab shows that trimming covers more than spaces. The result "B" differs from the
  // old ID "A", which turns the edit into a rename.
  settings.SetNewColumnID("  B \t");
  EXPECT_EQ(settings.m_aColumnEdits.front().m_idNew, "B");
  EXPECT_TRUE(settings.IsColumnRename());
}

TEST(ModSettingsConfigChange, DatasetRename) {
  CScopedPreferences preferences;
  struct SCase {
    const char* m_sOld;
    const char* m_sNew;
    bool m_bRenames;
  };
  // An empty new ID means keep the old one, so it is no rename. "mast" is one, because the
  // comparison is byte for byte and case matters.
  for (const SCase& c : {SCase{"Mast", "Mast", false}, SCase{"Mast", "", false}, SCase{"Mast", "mast", true},
                         SCase{"Mast", "Lidar", true}}) {
    CModSettingsConfigChange settings;
    settings.m_idDataset = c.m_sOld;
    settings.m_idNewDatasetID = c.m_sNew;
    EXPECT_EQ(settings.ChangesDatasetID(), c.m_bRenames) << c.m_sNew;
    EXPECT_EQ(settings.RenamesDataset(), c.m_bRenames) << c.m_sNew;
  }
}

TEST(ModSettingsConfigChange, FillFromDataFrameTakesPropertiesAndRoster) {
  CScopedPreferences preferences;
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00:00Z", testing::kTenMinutes, 3);
  frame.GetMetadataForWriting(TestWriteKey()).m_sSiteDescription = "Hill top";
  frame.GetMetadataForWriting(TestWriteKey()).m_eStationType = 3;
  frame.GetMetadataForWriting(TestWriteKey()).m_location.SetLatitude(12.5, 'S');
  testing::AddColumn(frame, "Speed 80", 3, 1, 80.0f);
  testing::AddColumn(frame, "Dir 78", 5, 1, 78.0f);

  CModSettingsConfigChange settings;
  // An edit and a mode are set beforehand to show that filling from a frame discards them.
  settings.m_aColumnEdits = {Edit("A", "B")};
  settings.m_eEditMode = CModSettingsConfigChange::SINGLE_COLUMN_EDIT;
  settings.FillFromDataFrame(frame, nullptr);
  EXPECT_EQ(settings.m_pDescription, std::optional<std::string>("Hill top"));
  EXPECT_EQ(settings.m_pDatasetType, std::optional<std::int32_t>(3));
  ASSERT_TRUE(settings.m_pLocation);
  EXPECT_EQ(*settings.m_pLocation, frame.GetMetadata().m_location);
  ASSERT_TRUE(settings.m_pColumns);
  ASSERT_EQ(settings.m_pColumns->size(), 2u);
  EXPECT_EQ(settings.m_pColumns->at(0).m_osColumnId, std::optional<std::string>("Speed 80"));
  EXPECT_EQ(settings.m_pColumns->at(1).m_osColumnId, std::optional<std::string>("Dir 78"));
  EXPECT_TRUE(settings.m_aColumnEdits.empty());
  EXPECT_EQ(settings.m_eEditMode, CModSettingsConfigChange::NO_COLUMN_EDIT);

  // With calibration settings every column's events join its new history,
  // at their stored times without a zone.
  CCalibrationEvent scaled;
  scaled.m_fScale = 1.02f;
  // Both events are stored with a UTC time, while the history they are copied to has no zone. The
  // expectations below therefore compare with the same clock time written without the "Z".
  frame.FindColumnByID("Speed 80")->GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(CCalibrationEvent(), testing::T("2020-01-01T00:00:00Z"));
  frame.FindColumnByID("Speed 80")->GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(scaled, testing::T("2020-02-01T00:00:00Z"));
  CModSettingsCalibration calibration;
  // This history belongs to a column the frame does not have, and filling must add to the map
  // without disturbing it.
  calibration.m_mapNewHistories["Other"].AddEvent(scaled, testing::T("2020-01-01T00:00:00"));
  settings.FillFromDataFrame(frame, &calibration);
  // The count is two: "Other" and "Speed 80". It has to be checked before the subscripts below,
  // because reading a map by subscript inserts a missing key.
  ASSERT_EQ(calibration.m_mapNewHistories.size(), 2u);
  const CEventSequence<CCalibrationEvent>& speed = calibration.m_mapNewHistories["Speed 80"];
  EXPECT_EQ(speed.GetNumberOfEvents(), 2u);
  EXPECT_FALSE(speed.GetTimeZone().has_value());
  EXPECT_EQ(speed.GetEvents().rbegin()->first, testing::T("2020-02-01T00:00:00").GetTicks());
  // "Dir 78" has no events and so gets no entry at all. A subscript here would create the entry
  // whose absence is being tested.
  EXPECT_EQ(calibration.m_mapNewHistories.count("Dir 78"), 0u);
  EXPECT_EQ(calibration.m_mapNewHistories["Other"].GetNumberOfEvents(), 1u);

  // An empty frame gives no roster and no description.
  CModSettingsConfigChange empty;
  empty.FillFromDataFrame(CDataFrame(), nullptr);
  EXPECT_FALSE(empty.m_pColumns);
  EXPECT_FALSE(empty.m_pDescription);
  // The dataset type is filled in even from an empty frame, unlike the roster and the description,
  // which stay unset.
  EXPECT_EQ(empty.m_pDatasetType, std::optional<std::int32_t>(7));
}

// The step passed in is of a test class that only shares the kind, so the revision must create the
// kept object from the kind and then copy the record parts into it.
TEST(ModSettingsConfigChange, ARevisionKeepsOnlyTheCommonPartInAnObjectOfItsClass) {
  CRevision configuration;
  testing::CTestModSettings configurationStep(MOD_KIND_CONFIG_CHANGE);
  configurationStep.m_idDataset = "Mast";
  configurationStep.m_iSessionStep = 4;
  EXPECT_TRUE(configuration.KeepSettingsCopy(configurationStep));
  const auto* kept = dynamic_cast<const CModSettingsConfigChange*>(configuration.m_pKeptSettings.get());
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->m_idDataset, "Mast");
  // The kept copy in memory retains the session step, although the binary record does not hold it.
  EXPECT_EQ(kept->m_iSessionStep, 4);
  EXPECT_TRUE(kept->m_idNewDatasetID.empty());
}

TEST(ModSettingsConfigChange, TheWorkbooksViewFindsDatasetsByFormerIDs) {
  aeolyx_engine_lib::testing::CScopedPreferences preferences;
  CWorkbook workbook;
  testing::AddDataset(workbook, "Mast", "2020-01-01T00:00:00", 144);
  testing::AddDataset(workbook, "C", "2020-01-01T00:00:00", 144);
  testing::RecordConfigChange(workbook, 0, "Mast", "Mast");  // no rename
  testing::RecordConfigChange(workbook, 1, "A", "B");
  // The second dataset was renamed twice, from A to B and then to C, its present ID. Both earlier
  // IDs must lead to it, not just the latest.
  testing::RecordConfigChange(workbook, 1, "B", "C");
  const CWorkbookSpy& spy = workbook.GetSpy();
  EXPECT_EQ(spy.FindDatasetByFormerID("A"), workbook.m_apDatasets[1].get());
  EXPECT_EQ(spy.FindDatasetByFormerID("B"), workbook.m_apDatasets[1].get());
  // A present ID is not a former one, so C finds nothing here. "Mast" finds nothing either,
  // because its recorded change kept the ID.
  EXPECT_EQ(spy.FindDatasetByFormerID("C"), nullptr);
  EXPECT_EQ(spy.FindDatasetByFormerID("Mast"), nullptr);
  // The lookup respects case: "A" is a former ID but "a" is not.
  EXPECT_EQ(spy.FindDatasetByFormerID("a"), nullptr);
}

}  // namespace
}  // namespace aeolyx_engine_lib
