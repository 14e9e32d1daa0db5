/*
 * Checks the settings of a configuration change: what a new, reset or cloned object holds, which
 * items count as a change, what the binary record and the XML form carry, and how a revision and
 * the workbook's view use them. The XML helpers nest, each wrapping its fragment one element
 * deeper until LoadXmlDocument hands the text to load. Each test opens a CScopedPreferences first
 * and keeps it to its end, since new settings are expected to carry the user name ana while it is
 * in force. Edit modes appear both by name and as numbers, 1 for a single column and 2 for
 * several.
 */
#include "engine/editing/modifications/mod_results_config_change.h"
#include "engine/editing/modifications/mod_settings_config_change.h"

#include <gtest/gtest.h>

#include <cereal/archives/xml.hpp>
#include <functional>
#include <sstream>

#include "engine/model/calculated_column_definition.h"
#include "engine/model/calculated_column_factory.h"
#include "engine/vocabulary/calculated_column_kinds.h"
#include "engine/foundation/archive_test_helpers.h"
#include "engine/foundation/general_exception.h"
#include "engine/model/data_frame_test_helpers.h"
#include "engine/editing/modifications/mod_settings_calibration.h"
#include "engine/model/mod_settings_test_helpers.h"
#include "engine/model/revision.h"
#include "engine/model/workbook.h"
#include "engine/model/workbook_test_helpers.h"
#include "engine/views/workbook_spy.h"
#include "engine/vocabulary/modification_kinds.h"
#include "engine/model/dataset.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AppendBytes;
using testing::AppendText;
using testing::CScopedPreferences;

// Reads the first element under the root, whatever its name.
void LoadXmlDocument(CModSettingsConfigChange& settings, const std::string& document) {
  std::istringstream in(document);
  cereal::XMLInputArchive ar(in);
  // No name is set on the archive beforehand, so startNode enters the first child as it stands.
  // Judging the element's name is left to load, which the test with another element relies on.
  ar.startNode();
  settings.load(ar);
  ar.finishNode();
}

void LoadXml(CModSettingsConfigChange& settings, const std::string& element) {
  // The archive enters the root element when it is constructed, so the fragment needs a root
  // around it to become the first child that LoadXmlDocument opens.
  LoadXmlDocument(settings, "<?xml version=\"1.0\"?><virarurar>" + element + "</virarurar>");
}

CModSettingsConfigChange LoadConfiguration(const std::string& children) {
  CModSettingsConfigChange settings;
  LoadXml(settings, "<configuration>" + children + "</configuration>");
  return settings;
}

CModSettingsConfigChange LoadBasicProperties(const std::string& children) {
  // A fragment such as <color>blue</color> ends up as configuration, basic_properties, color, the
  // nesting load expects for these items.
  return LoadConfiguration("<basic_properties>" + children + "</basic_properties>");
}

// The two IDs tell the kind of edit: an empty old ID is a new column, an empty new ID a removal,
// equal IDs an edit in place, and two different IDs a rename.
SColumnEdit Edit(std::string oldID, std::string newID, bool makeStatic = false, bool definition = false) {
  SColumnEdit edit;
  edit.m_idOld = std::move(oldID);
  edit.m_idNew = std::move(newID);
  edit.m_bMakeStatic = makeStatic;
  if (definition) {
    // The tests look only at whether a definition is present and whether it was copied, so one
    // kind of calculated column serves for all of them.
    edit.m_pDefinition = CreateCalculatedColumnDefinition(kCalculatedTypeSD);
  }
  return edit;
}

TEST(ModSettingsConfigChange, FactoryMakesAnEmptyChangeThatStartsASession) {
  CScopedPreferences preferences;
  const std::unique_ptr<IModSettings> made = CreateModSettings(MOD_KIND_CONFIG_CHANGE);
  const auto* settings = dynamic_cast<const CModSettingsConfigChange*>(made.get());
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->m_sUserName, "ana");
  EXPECT_TRUE(settings->m_idDataset.empty());
  EXPECT_TRUE(settings->m_idNewDatasetID.empty());
  EXPECT_EQ(settings->m_sSessionTag.size(), 36u);
  EXPECT_EQ(settings->m_iSessionStep, 0);
  EXPECT_FALSE(settings->HasChanges());
  // Together with the last expectation of this test: a new object has the reset flag on and does
  // not restore the saved state on cancel. The Reset test shows the opposite pair.
  EXPECT_TRUE(settings->m_bResetFlag);
  EXPECT_STREQ(settings->GetElementName(), "configuration");
  // The revision keeps the values; whether they change is the caller's
  // answer, off until set.
  EXPECT_TRUE(settings->StoresDataFrameValues());
  EXPECT_FALSE(settings->ChangesDataValues());
  EXPECT_FALSE(settings->RestoresSavedStateOnCancel());
}

TEST(ModSettingsConfigChange, ResetStartsAFreshChangeOfTheDataset) {
  CScopedPreferences preferences;
  CDataset dataset;
  dataset.m_sDatasetID = "Mast";
  CModSettingsConfigChange settings;
  // Copied before the reset, because Reset puts a new tag in the same member and the old one could
  // not be compared afterwards.
  const std::string firstTag = settings.m_sSessionTag;
  settings.m_pNickname = "North";
  settings.m_pColumns = std::vector<SColumnMetaDataForXML>(2);
  settings.m_bQueryAnswer = true;
  settings.m_iSessionStep = 4;

  // The second argument ends up in m_bResetFlag, which was true from construction; with false
  // there, cancelling is expected to restore the saved state.
  settings.Reset(&dataset, false);
  EXPECT_EQ(settings.m_idDataset, "Mast");
  // The new ID starts equal to the current one, so a reset change asks for no rename until
  // somebody edits it.
  EXPECT_EQ(settings.m_idNewDatasetID, "Mast");
  EXPECT_NE(settings.m_sSessionTag, firstTag);
  EXPECT_EQ(settings.m_iSessionStep, 0);
  EXPECT_FALSE(settings.m_bQueryAnswer);
  EXPECT_FALSE(settings.m_bResetFlag);
  EXPECT_TRUE(settings.RestoresSavedStateOnCancel());
  EXPECT_FALSE(settings.m_pNickname);
  EXPECT_FALSE(settings.m_pColumns);
  EXPECT_FALSE(settings.ChangesDatasetID());

  // Reset cleared the answer, so it is set again to show that ChangesDataValues follows this
  // switch and nothing that was left from before.
  settings.m_bQueryAnswer = true;
  EXPECT_TRUE(settings.ChangesDataValues());
  // A null dataset is accepted and leaves both IDs empty, rather than keeping the Mast of the
  // previous reset.
  settings.Reset(nullptr, true);
  EXPECT_TRUE(settings.m_idDataset.empty());
  EXPECT_TRUE(settings.m_idNewDatasetID.empty());
}

TEST(ModSettingsConfigChange, BinaryRecordHoldsTheCommonPartAndTheNewDatasetID) {
  CScopedPreferences preferences;
  CModSettingsConfigChange settings;
  settings.m_idDataset = "Mast";
  settings.m_idNewDatasetID = "Mast 2";
  // Set only to prove that it is missing from the bytes and from the loaded object; the record has
  // no place for the optional items.
  settings.m_pNickname = "not stored";

  std::string expected;
  // This is the schema of the class itself, the number a reader compares first. The common part
  // follows it, and the new dataset ID comes last, so the order of these appends is the record's
  // layout.
  AppendBytes(expected, std::uint16_t{10});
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
  // Follows from the two stored IDs alone: Mast and Mast 2 differ, and neither is empty.
  EXPECT_TRUE(loaded.RenamesDataset());

  std::string newer = bytes;
  // On a little-endian machine the schema 10 is stored as the bytes 10 and 0, so changing the
  // first byte makes it 11, one above the newest schema the class reads.
  newer[0] = 11;
  try {
    testing::LoadBinary(loaded, newer);
    FAIL();
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
    // The detail has to name the record that was refused, since the error text is the same
    // whichever class meets a newer schema.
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
  // A new calculated column, so that the clone has a definition behind a pointer to copy and not
  // just plain values.
  settings.m_aColumnEdits = {Edit("", "SD new", false, true)};
  settings.m_eEditMode = CModSettingsConfigChange::SINGLE_COLUMN_EDIT;

  const std::unique_ptr<IModSettings> clone = settings.Clone();
  EXPECT_TRUE(settings.IsEqualTo(*clone));
  const auto& copy = static_cast<const CModSettingsConfigChange&>(*clone);
  ASSERT_TRUE(copy.m_aColumnEdits.front().m_pDefinition);
  // The pointers must differ although the settings compare equal: the clone owns its own
  // definition, and equality looks at the content. With a shared definition an edit of the clone
  // would reach the original.
  EXPECT_NE(copy.m_aColumnEdits.front().m_pDefinition.get(), settings.m_aColumnEdits.front().m_pDefinition.get());

  // Each of these differences is seen.
  const std::vector<std::function<void(CModSettingsConfigChange&)>> changes{
      [](CModSettingsConfigChange& s) { s.m_pUnits->m_sUnits = "ppb"; },
      [](CModSettingsConfigChange& s) { s.m_aColumnEdits.front().m_pDefinition.reset(); },
      [](CModSettingsConfigChange& s) { s.m_pLocation->SetLatitude(45.0, 'N'); },
      [](CModSettingsConfigChange& s) { s.m_pCalmThreshold = 0.5f; },
      [](CModSettingsConfigChange& s) { s.m_idNewDatasetID = "other"; },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    // Each change starts from a new copy, so the differences do not add up and the original stays
    // intact. The changes dereference the units, the location and the first edit, which is why the
    // original must have all of them set.
    CModSettingsConfigChange changed(settings);
    changes[i](changed);
    EXPECT_FALSE(settings.IsEqualTo(changed)) << i;
  }
}

TEST(ModSettingsConfigChange, EveryItemAloneIsAChange) {
  CScopedPreferences preferences;
  using FSet = std::function<void(CModSettingsConfigChange&)>;
  // An item counts by being present, not by its value: an empty description, colour 0, a false
  // switch and a roster without columns are all changes. The time zone is an optional within an
  // optional, so a present item that holds no zone still asks for something.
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
         // The ID change needs the single mode to count as a rename; in mode 2 the same edit is
         // not one, as the table of column edit queries shows.
         s.m_eEditMode = 1;
       }},
      {"new calculated column", [](auto& s) {
         s.m_aColumnEdits = {Edit("", "B", false, true)};
         s.m_eEditMode = 1;
       }},
      {"single-edit item", [](auto& s) {
         // The edit itself changes nothing, so the parent ID, though empty, is what makes this a
         // change.
         s.m_aColumnEdits = {Edit("A", "A")};
         s.m_eEditMode = 1;
         s.m_pMinParentID = "";
       }},
      {"removal", [](auto& s) {
         // The second edit keeps its ID and is there as a bystander; the empty new ID of the first
         // carries the case.
         s.m_aColumnEdits = {Edit("A", ""), Edit("B", "B")};
         s.m_eEditMode = 2;
       }},
      {"made static", [](auto& s) { s.m_aColumnEdits = {Edit("A", "A", true)}; }},
      {"per-column item", [](auto& s) {
         // Both edits leave their columns as they are, so only the height set for them can be the
         // change. It is the mode that puts the height to use.
         s.m_aColumnEdits = {Edit("A", "A"), Edit("B", "B")};
         s.m_eEditMode = 2;
         s.m_pColumnHeight = 80.0f;
       }},
  };
  for (const auto& [name, set] : cases) {
    // A new object for each case, so that an item set by one case cannot make the next one pass.
    CModSettingsConfigChange settings;
    set(settings);
    EXPECT_TRUE(settings.HasChanges()) << name;
    settings.ClearSettings();
    // The list is emptied in addition to ClearSettings, as edits can be changes by themselves: A
    // made static counts even without a mode. After both steps nothing may be left that asks for a
    // change.
    settings.m_aColumnEdits.clear();
    EXPECT_FALSE(settings.HasChanges()) << name;
  }

  // Column items without the edit mode that uses them ask for nothing.
  CModSettingsConfigChange unused;
  unused.m_aColumnEdits = {Edit("A", "A")};
  unused.m_pColumnHeight = 80.0f;
  unused.m_pMinParentID = "M";
  EXPECT_FALSE(unused.HasChanges());
  // The mode for several columns is now on, but the height is taken away again. What remains is
  // the edit from A to A and a parent ID, which counts only in a single edit, so there is still no
  // change.
  unused.m_eEditMode = CModSettingsConfigChange::MULTIPLE_COLUMN_EDIT;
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
    // True for an edit that keeps its ID yet does something, such as making the column static. A
    // plain edit from A to A is not reported.
    bool m_bUnchanged;
    // Expected for removals, new calculated columns, duplicates and a column made static under its
    // own ID, but not for a plain rename.
    bool m_bNeedsNewerDatabase;
  };
  // The rows differ by one property at a time. A to B in mode 1 is a rename; with a definition
  // attached it no longer is, and with the static flag it still is. A removal is seen in mode 2
  // but not in mode 0.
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
    // The item is left unset when a row names no duplicates, because a present item is itself a
    // request, as the test of single items shows.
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
  // No edit mode is on yet, so the call is ignored and the new ID stays A.
  settings.SetNewColumnID("  B ");
  EXPECT_EQ(settings.m_aColumnEdits.front().m_idNew, "A");
  settings.m_eEditMode = CModSettingsConfigChange::SINGLE_COLUMN_EDIT;
  // In single mode the ID is stored without the spaces and the tab around it, so the text B
  // replaces A and the edit becomes a rename.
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
  // An empty new ID means that no rename is wanted. The comparison is case-sensitive, so Mast to
  // mast is a rename like any other.
  for (const SCase& c : {SCase{"Mast", "Mast", false}, SCase{"Mast", "", false}, SCase{"Mast", "mast", true},
                         SCase{"Mast", "Lidar", true}}) {
    CModSettingsConfigChange settings;
    settings.m_idDataset = c.m_sOld;
    settings.m_idNewDatasetID = c.m_sNew;
    EXPECT_EQ(settings.ChangesDatasetID(), c.m_bRenames) << c.m_sNew;
    // The two queries must agree on every row, since callers may ask either one.
    EXPECT_EQ(settings.RenamesDataset(), c.m_bRenames) << c.m_sNew;
  }
}

TEST(ModSettingsConfigChange, FillFromDataFrameTakesPropertiesAndRoster) {
  CScopedPreferences preferences;
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00:00Z", testing::kTenMinutes, 3);
  frame.m_metadata.m_sSiteDescription = "Hill top";
  frame.m_metadata.m_eStationType = 3;
  frame.m_metadata.m_location.SetLatitude(12.5, 'S');
  testing::AddColumn(frame, "Speed 80", 3, 1, 80.0f);
  testing::AddColumn(frame, "Dir 78", 5, 1, 78.0f);

  CModSettingsConfigChange settings;
  // A rename left over from earlier use, so that the checks below can show that the fill drops the
  // edits and goes back to no edit mode.
  settings.m_aColumnEdits = {Edit("A", "B")};
  settings.m_eEditMode = CModSettingsConfigChange::SINGLE_COLUMN_EDIT;
  // Null calibration settings are allowed: the properties and the roster are filled and the
  // calibration events are passed over.
  settings.FillFromDataFrame(frame, nullptr);
  EXPECT_EQ(settings.m_pDescription, std::optional<std::string>("Hill top"));
  EXPECT_EQ(settings.m_pDatasetType, std::optional<std::int32_t>(3));
  ASSERT_TRUE(settings.m_pLocation);
  EXPECT_EQ(*settings.m_pLocation, frame.m_metadata.m_location);
  ASSERT_TRUE(settings.m_pColumns);
  ASSERT_EQ(settings.m_pColumns->size(), 2u);
  // The roster follows the order of the frame's columns, the order in which they were added.
  EXPECT_EQ(settings.m_pColumns->at(0).m_osColumnId, std::optional<std::string>("Speed 80"));
  EXPECT_EQ(settings.m_pColumns->at(1).m_osColumnId, std::optional<std::string>("Dir 78"));
  EXPECT_TRUE(settings.m_aColumnEdits.empty());
  EXPECT_EQ(settings.m_eEditMode, CModSettingsConfigChange::NO_COLUMN_EDIT);

  // With calibration settings every column's events join its new history,
  // at their stored times without a zone.
  CCalibrationEvent scaled;
  scaled.m_fScale = 1.02f;
  // The events are stored with a UTC time here, and only this column gets events, so the other one
  // shows what happens to a column without a history.
  frame.FindColumnByID("Speed 80")->m_calibrationEvents.AddEvent(CCalibrationEvent(), testing::T("2020-01-01T00:00:00Z"));
  frame.FindColumnByID("Speed 80")->m_calibrationEvents.AddEvent(scaled, testing::T("2020-02-01T00:00:00Z"));
  CModSettingsCalibration calibration;
  // A history that is already in the settings under another name; the fill must add to the map and
  // not replace it.
  calibration.m_mapNewHistories["Other"].AddEvent(scaled, testing::T("2020-01-01T00:00:00"));
  settings.FillFromDataFrame(frame, &calibration);
  // Two entries are Other and Speed 80. The size is asserted before the lookups below, because
  // operator[] would insert a missing key and hide its absence.
  ASSERT_EQ(calibration.m_mapNewHistories.size(), 2u);
  const CEventSequence<CCalibrationEvent>& speed = calibration.m_mapNewHistories["Speed 80"];
  EXPECT_EQ(speed.GetNumberOfEvents(), 2u);
  EXPECT_FALSE(speed.GetTimeZone().has_value());
  // The clock reading is kept and only the zone is dropped: midnight UTC on 1 February becomes
  // midnight on 1 February without a zone, the same ticks as the time parsed here.
  EXPECT_EQ(speed.GetEvents().rbegin()->first, testing::T("2020-02-01T00:00:00").GetTicks());
  // A column without events gets no entry at all. count is used for the check because it does not
  // insert one.
  EXPECT_EQ(calibration.m_mapNewHistories.count("Dir 78"), 0u);
  EXPECT_EQ(calibration.m_mapNewHistories["Other"].GetNumberOfEvents(), 1u);

  // An empty frame gives no roster and no description.
  CModSettingsConfigChange empty;
  empty.FillFromDataFrame(CDataFrame(), nullptr);
  EXPECT_FALSE(empty.m_pColumns);
  EXPECT_FALSE(empty.m_pDescription);
  // The type is still filled from an empty frame, unlike the roster and the description; 7 is what
  // a frame holds when nobody has set its type.
  EXPECT_EQ(empty.m_pDatasetType, std::optional<std::int32_t>(7));
}

TEST(ModSettingsConfigChange, XmlReadsEveryItem) {
  CScopedPreferences preferences;
  const CModSettingsConfigChange settings = LoadConfiguration(
      "<dataset_id>Mast</dataset_id><new_dataset_id>Mast B</new_dataset_id>"
      "<time_series_configuration><time_zone>UTC+02:00</time_zone><time_step_microsec>600000000"
      "</time_step_microsec></time_series_configuration>"
      "<basic_properties><nickname>North</nickname><description>Hill</description><color>#FF0000</color>"
      "<dataset_type>LIDAR</dataset_type><location><elevation>120</elevation><latitude>-33.5</latitude>"
      "<longitude>18.25</longitude></location><wind_shear_profile>LOG_LAW</wind_shear_profile>"
      "<IEC_std_edition>3rd</IEC_std_edition><shear_aggregation_method>AGGREGATE_PROFILE_MOMM"
      "</shear_aggregation_method><weibull_fit_algorithm>LEAST_SQUARES</weibull_fit_algorithm>"
      "<colocation_threshold>2.5</colocation_threshold><calm_threshold>0.5</calm_threshold>"
      "<create_speed_ratio_columns>Yes</create_speed_ratio_columns></basic_properties>"
      "<columns size=\"dynamic\"><column><column_id>WS80</column_id></column></columns>"
      "<primary_column_settings><target_height>80</target_height><primary_columns size=\"dynamic\">"
      "<value0><type>WD</type><option>HIGHEST_VISIBLE_COLUMN</option><column_id>Dir 78</column_id></value0>"
      "<value1><type>DP</type><option>LOWEST_VISIBLE_COLUMN</option></value1>"
      "</primary_columns></primary_column_settings>"
      "<displacement_height_settings><variation>CONSTANT</variation><displacement_height>4"
      "</displacement_height></displacement_height_settings>"
      "<column_display_settings><name>Mast A</name></column_display_settings>");
  EXPECT_EQ(settings.m_idDataset, "Mast");
  EXPECT_EQ(settings.m_idNewDatasetID, "Mast B");
  ASSERT_TRUE(settings.m_pColumnDisplaySettings);
  EXPECT_EQ(settings.m_pColumnDisplaySettings->m_strName, "Mast A");
  // Two hours ahead of UTC are stored in minutes, 2 * 60 = 120. The outer optional says that the
  // document gave a zone.
  EXPECT_EQ(settings.m_pTimeZone, std::optional<std::optional<std::int32_t>>(120));
  EXPECT_EQ(settings.m_pNickname, std::optional<std::string>("North"));
  EXPECT_EQ(settings.m_pDescription, std::optional<std::string>("Hill"));
  // The text reads red, green, blue, while the number keeps red in its lowest byte, so #FF0000
  // becomes 0x0000FF. Copying the digits straight over would turn red into blue.
  EXPECT_EQ(settings.m_pColor, std::optional<std::uint32_t>(0x0000FFu));
  EXPECT_EQ(settings.m_pDatasetType, std::optional<std::int32_t>(3));
  ASSERT_TRUE(settings.m_pLocation);
  EXPECT_FLOAT_EQ(settings.m_pLocation->m_fElevation, 120.0f);
  // The sign goes into the hemisphere and the magnitude stays positive: -33.5 is stored as 33.5
  // with S.
  EXPECT_DOUBLE_EQ(settings.m_pLocation->m_DD.m_dLatitude, 33.5);
  EXPECT_EQ(settings.m_pLocation->m_DD.m_cLatitudeHemisphere, 'S');
  EXPECT_DOUBLE_EQ(settings.m_pLocation->m_DD.m_dLongitude, 18.25);
  // An unknown profile name would give -1, and an unknown name in the three tables checked next
  // would give 0. The values expected here therefore prove that the names were really found.
  EXPECT_EQ(settings.m_pWindShearProfile, std::optional<std::int32_t>(0));
  EXPECT_EQ(settings.m_pIECStdEdition, std::optional<std::int32_t>(1));
  EXPECT_EQ(settings.m_pShearAggregationMethod, std::optional<std::int32_t>(3));
  EXPECT_EQ(settings.m_pWeibullFitAlgorithm, std::optional<std::int32_t>(2));
  EXPECT_EQ(settings.m_pColocationThreshold, std::optional<float>(2.5f));
  EXPECT_EQ(settings.m_pCalmThreshold, std::optional<float>(0.5f));
  EXPECT_EQ(settings.m_pCreateSpeedRatioColumns, std::optional<bool>(true));
  ASSERT_TRUE(settings.m_pColumns);
  ASSERT_EQ(settings.m_pColumns->size(), 1u);
  EXPECT_EQ(settings.m_pColumns->front().m_osColumnId, std::optional<std::string>("WS80"));
  ASSERT_TRUE(settings.m_pPrimaryColumnSettings);
  EXPECT_FLOAT_EQ(settings.m_pPrimaryColumnSettings->m_fTargetHeight, 80.0f);
  // The direction setting (second in the default list) takes the named
  // column; a type the list lacks is ignored.
  CPrimaryColumnSettings expected;
  expected.m_fTargetHeight = 80.0f;
  // The document gives HIGHEST_VISIBLE_COLUMN together with a column ID, and the ID wins: the
  // option becomes SPECIFIC_COLUMN.
  expected.m_aSettings[1].m_eOption = EPrimaryColumnOption::SPECIFIC_COLUMN;
  expected.m_aSettings[1].m_idColumn = "Dir 78";
  // Compared as a whole with otherwise default settings, so that the ignored DP entry must not
  // have disturbed any other setting.
  EXPECT_EQ(*settings.m_pPrimaryColumnSettings, expected);
  ASSERT_TRUE(settings.m_pDisplacementHeightSettings);
  EXPECT_FLOAT_EQ(settings.m_pDisplacementHeightSettings->m_fHeight, 4.0f);
  // Items the document does not mention stay unset, so they ask for no change.
  EXPECT_FALSE(settings.m_pReferenceDate);
  EXPECT_FALSE(settings.m_pHeightUnits);
}

TEST(ModSettingsConfigChange, XmlWithOnlyAColumnRoster) {
  CScopedPreferences preferences;
  const CModSettingsConfigChange settings = LoadConfiguration(
      "<columns size=\"dynamic\"><column><column_id>A</column_id></column>"
      "<column><column_id>B</column_id><height>10</height></column></columns>");
  ASSERT_TRUE(settings.m_pColumns);
  EXPECT_EQ(settings.m_pColumns->size(), 2u);
  EXPECT_TRUE(settings.HasChanges());
  CModSettingsConfigChange onlyRoster;
  onlyRoster.m_pColumns = settings.m_pColumns;
  // Each object has a session tag of its own, so the tag is taken over to leave the roster as the
  // only content. Equality then shows that reading set nothing else.
  onlyRoster.m_sSessionTag = settings.m_sSessionTag;
  EXPECT_TRUE(settings.IsEqualTo(onlyRoster));
}

TEST(ModSettingsConfigChange, XmlNamesOfTables) {
  CScopedPreferences preferences;
  struct SCase {
    const char* m_sXml;
    std::function<bool(const CModSettingsConfigChange&)> m_check;
  };
  // Dataset types match by exact case: LIDAR is read elsewhere as 3, but lidar leaves the item
  // unset, as OTHER does. The switch accepts no, TRUE and 1. A colour is read as a plain number
  // when it has no # sign. An unset optional equals no value, so the comparisons also prove that
  // the item is present.
  const std::vector<SCase> cases{
      {"<dataset_type>OTHER</dataset_type>", [](const auto& s) { return !s.m_pDatasetType; }},
      {"<dataset_type>mast</dataset_type>", [](const auto& s) { return !s.m_pDatasetType; }},
      {"<dataset_type>lidar</dataset_type>", [](const auto& s) { return !s.m_pDatasetType; }},
      {"<dataset_type>SCADA</dataset_type>", [](const auto& s) { return s.m_pDatasetType == 5; }},
      {"<create_speed_ratio_columns>no</create_speed_ratio_columns>",
       [](const auto& s) { return s.m_pCreateSpeedRatioColumns == false; }},
      {"<create_speed_ratio_columns>TRUE</create_speed_ratio_columns>",
       [](const auto& s) { return s.m_pCreateSpeedRatioColumns == true; }},
      {"<create_speed_ratio_columns>1</create_speed_ratio_columns>",
       [](const auto& s) { return s.m_pCreateSpeedRatioColumns == true; }},
      // Unknown names give each table's first entry.
      {"<wind_shear_profile>cubic</wind_shear_profile>", [](const auto& s) { return s.m_pWindShearProfile == -1; }},
      {"<IEC_std_edition>4th</IEC_std_edition>", [](const auto& s) { return s.m_pIECStdEdition == 0; }},
      {"<shear_aggregation_method>x</shear_aggregation_method>",
       [](const auto& s) { return s.m_pShearAggregationMethod == 0; }},
      {"<weibull_fit_algorithm>x</weibull_fit_algorithm>", [](const auto& s) { return s.m_pWeibullFitAlgorithm == 0; }},
      {"<color>1234</color>", [](const auto& s) { return s.m_pColor == 1234u; }},
      {"<color>blue</color>", [](const auto& s) { return !s.m_pColor; }},
  };
  for (const SCase& c : cases) {
    // The XML text of the row is its label when a check fails, as the rows have no names.
    EXPECT_TRUE(c.m_check(LoadBasicProperties(c.m_sXml))) << c.m_sXml;
  }
}

TEST(ModSettingsConfigChange, XmlOfAnotherElementIsRefused) {
  CScopedPreferences preferences;
  CModSettingsConfigChange settings;
  try {
    // LoadXmlDocument enters any element, so the refusal has to come from load when it looks at
    // the name.
    LoadXml(settings, "<import_settings><nickname>N</nickname></import_settings>");
    FAIL();
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_XML_FILE_FAILED_TO_PARSE_FILE");
    EXPECT_EQ(e.GetDetail(), "Details: did not find the `configuration` tag in the configuration settings file.");
    EXPECT_EQ(e.GetCode(), 3);
  }
}

TEST(ModSettingsConfigChange, XmlWritesOnlyAColumnRosterWithEntries) {
  CScopedPreferences preferences;
  const auto write = [](const CModSettingsConfigChange& settings) {
    std::ostringstream out;
    {
      // The archive writes the closing part of the document in its destructor, so this inner scope
      // must end before the string is taken; otherwise the text would be incomplete.
      cereal::XMLOutputArchive ar(out);
      // save writes only the contents, so the caller opens the element under the name that load
      // asks for.
      ar.setNextName("configuration");
      ar.startNode();
      settings.save(ar);
      ar.finishNode();
    }
    return out.str();
  };
  CModSettingsConfigChange settings;
  settings.m_pNickname = "North";
  settings.m_pColumns = std::vector<SColumnMetaDataForXML>();
  // The roster is present but empty, and no element is written for it.
  EXPECT_EQ(write(settings).find("<columns"), std::string::npos);

  SColumnMetaDataForXML column;
  column.m_osColumnId = "WS80";
  column.m_ofHeight = 80.0f;
  settings.m_pColumns->push_back(column);
  const std::string xml = write(settings);
  // The nickname is set and yet not written: the XML output carries the roster alone, while the
  // XML input reads many more items.
  EXPECT_EQ(xml.find("North"), std::string::npos) << xml;

  CModSettingsConfigChange loaded;
  // The written text already has a root element, so it goes to LoadXmlDocument; LoadXml would wrap
  // it in a second one.
  LoadXmlDocument(loaded, xml);
  ASSERT_TRUE(loaded.m_pColumns);
  EXPECT_EQ(*loaded.m_pColumns, *settings.m_pColumns);
  EXPECT_FALSE(loaded.m_pNickname);
}

TEST(ModSettingsConfigChange, ARevisionKeepsOnlyTheCommonPartInAnObjectOfItsClass) {
  CRevision configuration;
  // A test class that shares only the kind with the real settings. The copy must nevertheless be a
  // CModSettingsConfigChange, so its class is chosen by the kind and not by copying the source
  // object.
  testing::CTestModSettings configurationStep(MOD_KIND_CONFIG_CHANGE);
  configurationStep.m_idDataset = "Mast";
  configurationStep.m_iSessionStep = 4;
  EXPECT_TRUE(configuration.KeepSettingsCopy(configurationStep));
  const auto* kept = dynamic_cast<const CModSettingsConfigChange*>(configuration.m_pKeptSettings.get());
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->m_idDataset, "Mast");
  // The binary record holds no session step, so the revision has to carry it over separately.
  EXPECT_EQ(kept->m_iSessionStep, 4);
  EXPECT_TRUE(kept->m_idNewDatasetID.empty());
}

// Records a configuration change of the dataset from one ID to another.
void RecordConfigChange(CWorkbook& workbook, std::size_t index, const std::string& from, const std::string& to) {
  // The index must be that of an existing dataset. Its current ID need not be one of the two
  // given, as only the recorded settings tell the former IDs.
  CDataset& dataset = *workbook.m_apDatasets[index];
  CModSettingsConfigChange settings;
  settings.m_idDataset = from;
  settings.m_idNewDatasetID = to;
  CModResultsConfigChange results;
  results.m_bChanged = true;
  CRevision revision;
  const SDateTime now = SDateTime::Now();
  revision.Record(settings, results, *dataset.m_pDataFrame, now, now);
  // Pushing appends to the history, so calls have to come in the order in which the renames
  // happened.
  dataset.m_revisionStack.Push(revision);
}

TEST(ModSettingsConfigChange, TheWorkbooksViewFindsDatasetsByFormerIDs) {
  aeolyx_engine_lib::testing::CScopedPreferences preferences;
  CWorkbook workbook;
  testing::AddDataset(workbook, "Mast", "2020-01-01T00:00:00", 144);
  testing::AddDataset(workbook, "C", "2020-01-01T00:00:00", 144);
  RecordConfigChange(workbook, 0, "Mast", "Mast");  // no rename
  RecordConfigChange(workbook, 1, "A", "B");
  RecordConfigChange(workbook, 1, "B", "C");
  const CWorkbookSpy& spy = workbook.GetSpy();
  // The history of this dataset runs from A over B to C, so both earlier IDs lead to it, not just
  // the latest.
  EXPECT_EQ(spy.FindDatasetByFormerID("A"), workbook.m_apDatasets[1].get());
  EXPECT_EQ(spy.FindDatasetByFormerID("B"), workbook.m_apDatasets[1].get());
  // C is the ID the dataset has now, not a former one, so this search does not find it.
  EXPECT_EQ(spy.FindDatasetByFormerID("C"), nullptr);
  // The recorded change kept the same ID, and such a step must not make Mast a former ID.
  EXPECT_EQ(spy.FindDatasetByFormerID("Mast"), nullptr);
  EXPECT_EQ(spy.FindDatasetByFormerID("a"), nullptr);
}

}  // namespace
}  // namespace aeolyx_engine_lib
