/*
 * Runs the calibration settings through creation, binary and XML round trips, older and refused
 * records, filling from a data frame and the queries. Each test first makes a preferences object,
 * because the settings ask for the default action when they are constructed. Most tests then take
 * the sample settings, whose action differs from the default in force, so a value that was not
 * really read shows up. The helpers for saving and loading work on strings in memory, which lets
 * tests alter bytes or write XML by hand.
 */
#include "engine/editing/modifications/values/mod_settings_calibration.h"

#include <gtest/gtest.h>

#include <cereal/archives/xml.hpp>
#include <sstream>

#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/binary_archives.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

using testing::T;
using History = CEventSequence<CCalibrationEvent>;

// Answers a chosen default calibration action while it lives.
class CCalibrationPreferences final : public IEngineLibUserPreferences {
 public:
  // Registers itself for the whole program and the destructor clears the registration. It must
  // therefore be made before any settings, and two must not overlap: the end of one would
  // unregister the other.
  explicit CCalibrationPreferences(std::int32_t action) : m_iAction(action) { SetUserPreferences(this); }
  ~CCalibrationPreferences() override { SetUserPreferences(nullptr); }
  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "ana"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {}; }
  // This is the answer the tests vary. The settings turn the number into their action, 0 for
  // storing only and 1 for applying as well.
  std::int32_t GetDefaultCalibrationAction() const override { return m_iAction; }

  std::int32_t m_iAction;
};

CCalibrationEvent Event(float scale, float offset, const char* serial = "") {
  CCalibrationEvent event;
  event.m_fScale = scale;
  event.m_fOffset = offset;
  event.m_sSerialNumber = serial;
  return event;
}

// Events at the given times (ISO texts with a zone).
History MakeHistory(std::initializer_list<std::pair<const char*, CCalibrationEvent>> events) {
  // AddEvent takes the event first and the time second, the reverse of the pairs in the list.
  // Times with +01:00 give the history a zone of 60 minutes, which the round-trip test relies on.
  History history;
  for (const auto& [time, event] : events) {
    history.AddEvent(event, T(time));
  }
  return history;
}

// WS80 is in both maps, with one more event in the new one, so it counts as changed. WS60 is in
// the new map only and does not. The action is set explicitly, so it does not depend on the
// preference in force.
CModSettingsCalibration MakeCalibrationSettings() {
  CModSettingsCalibration settings;
  settings.m_idDataset = "DS1";
  settings.m_mapOriginalHistories["WS80"] = MakeHistory({{"2020-01-01T00:00+01:00", Event(0.75f, 0.35f, "A1")}});
  settings.m_mapNewHistories["WS80"] = MakeHistory({{"2020-01-01T00:00+01:00", Event(0.75f, 0.35f, "A1")},
                                                    {"2020-03-01T12:00+01:00", Event(0.76f, 0.35f, "A1")}});
  settings.m_mapNewHistories["WS60"] = MakeHistory({{"2020-01-01T00:00+01:00", Event(0.5f, 0.0f)}});
  settings.m_eAction = ECalibrationAction::STORE_AND_APPLY_TO_TIME_SERIES_DATA;
  return settings;
}

// The inner block ends the archive's life before the text is taken from the stream, so nothing can
// still be pending in it.
std::string SaveSettingsBinary(const IModSettings& settings) {
  std::stringstream stream;
  {
    utilities::CBinaryOutputArchive ar(stream, true);
    settings.save(ar);
  }
  return stream.str();
}

void LoadBinary(const std::string& bytes, IModSettings& settings) {
  std::stringstream stream(bytes);
  utilities::CBinaryInputArchive ar(stream);
  settings.load(ar);
}

std::string SaveXml(const CModSettingsCalibration& settings) {
  std::stringstream stream;
  {
    // The block matters here: cereal's XML archive writes its document to the stream when it is
    // destroyed, so reading the stream earlier would give an incomplete text.
    cereal::XMLOutputArchive ar(stream, cereal::XMLOutputArchive::Options().indent(false));
    // Saving writes only the contents of the element, so the caller has to open and close the
    // element itself. LoadXml mirrors this.
    ar.setNextName(settings.GetElementName());
    ar.startNode();
    settings.save(ar);
    ar.finishNode();
  }
  return stream.str();
}

void LoadXml(const std::string& body, CModSettingsCalibration& settings) {
  // Callers pass just the inside of the settings element. The archive enters the root on its own,
  // and the settings element is opened by hand below.
  std::istringstream stream("<?xml version=\"1.0\"?><virarurar><calibration_settings>" + body +
                            "</calibration_settings></virarurar>");
  cereal::XMLInputArchive ar(stream);
  ar.setNextName("calibration_settings");
  ar.startNode();
  settings.load(ar);
  ar.finishNode();
}

TEST(CalibrationSettings, MadeWithTheUsersDefaultActionByTheFactory) {
  // Both values are tried, so an action fixed in the constructor would fail for one of them.
  for (const std::int32_t action : {0, 1}) {
    CCalibrationPreferences preferences(action);
    std::unique_ptr<IModSettings> made = CreateModSettings(MOD_KIND_CALIBRATION);
    auto* settings = dynamic_cast<CModSettingsCalibration*>(made.get());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(static_cast<std::int32_t>(settings->m_eAction), action);
    EXPECT_TRUE(settings->m_mapNewHistories.empty());
    EXPECT_TRUE(settings->m_mapOriginalHistories.empty());
    EXPECT_TRUE(settings->StoresDataFrameValues());
    EXPECT_TRUE(settings->ChangesDataValues());
    EXPECT_STREQ(settings->GetElementName(), "calibration_settings");
  }
}

TEST(CalibrationSettings, BinaryRecordRoundTrips) {
  CCalibrationPreferences preferences(0);
  const CModSettingsCalibration settings = MakeCalibrationSettings();
  // Made while the default is 0, whereas the sample holds 1: the comparison succeeds only if the
  // action was really read from the bytes.
  std::unique_ptr<IModSettings> read = CreateModSettings(MOD_KIND_CALIBRATION);
  LoadBinary(SaveSettingsBinary(settings), *read);
  EXPECT_TRUE(read->IsEqualTo(settings));
  EXPECT_TRUE(settings.Clone()->IsEqualTo(settings));
  // The zone of a history travels with it.
  const auto& loaded = static_cast<const CModSettingsCalibration&>(*read);
  EXPECT_EQ(loaded.m_mapNewHistories.at("WS80").GetTimeZone(), std::optional<std::int32_t>(60));

  // A map is replaced whole.
  CModSettingsCalibration other = MakeCalibrationSettings();
  // An extra column that the saved record lacks. It would survive if reading merged the maps as
  // the XML reader does.
  other.m_mapNewHistories["Gone"] = History();
  LoadBinary(SaveSettingsBinary(settings), other);
  EXPECT_EQ(other.m_mapNewHistories.count("Gone"), 0u);
}

TEST(CalibrationSettings, OlderRecordsKeepWhatTheyLack) {
  struct SCase {
    std::uint16_t schema;
    bool hasOriginals;
    bool hasAction;
  };
  const CModSettingsCalibration settings = MakeCalibrationSettings();
  // Schema 10 has neither addition, 11 has the histories as found and 12 has the action too. The
  // bytes are put together by hand because save writes schema 12 only.
  for (const SCase& c : {SCase{10, false, false}, SCase{11, true, false}, SCase{12, true, true}}) {
    CCalibrationPreferences preferences(0);
    std::stringstream stream;
    {
      utilities::CBinaryOutputArchive ar(stream, true);
      ar(c.schema);
      settings.SaveCommon(ar);
      // Imitates a map with one entry: the count, the column ID and then the history itself.
      ar(std::uint64_t{1}, std::string("WS80"));
      settings.m_mapNewHistories.at("WS80").save(ar);
      if (c.hasOriginals) {
        ar(std::uint64_t{1}, std::string("WS80"));
        settings.m_mapOriginalHistories.at("WS80").save(ar);
      }
      if (c.hasAction) {
        ar(std::int32_t{1});
      }
    }
    // A fresh object in each round, so an empty map or the default action afterwards means that
    // the record did not supply them.
    CModSettingsCalibration read;
    LoadBinary(stream.str(), read);
    EXPECT_EQ(read.m_idDataset, "DS1") << c.schema;
    EXPECT_TRUE(read.m_mapNewHistories.at("WS80") == settings.m_mapNewHistories.at("WS80")) << c.schema;
    EXPECT_EQ(read.m_mapOriginalHistories.size(), c.hasOriginals ? 1u : 0u) << c.schema;
    EXPECT_EQ(read.m_eAction, c.hasAction ? ECalibrationAction::STORE_AND_APPLY_TO_TIME_SERIES_DATA
                                          : ECalibrationAction::STORE_WITHOUT_CHANGING_TIME_SERIES_DATA)
        << c.schema;
  }
}

TEST(CalibrationSettings, NewerOrDamagedRecordsAreRefused) {
  CCalibrationPreferences preferences(0);
  const CModSettingsCalibration settings = MakeCalibrationSettings();
  std::string newer = SaveSettingsBinary(settings);
  // The schema is the first thing in the record and its low byte comes first, so this turns 12
  // into 13 and leaves the rest intact.
  newer[0] = 13;
  CModSettingsCalibration read;
  try {
    LoadBinary(newer, read);
    FAIL() << "a newer record must be refused";
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
    // The detail names the class whose record was refused, which tells the reader of the message
    // where it happened.
    EXPECT_NE(e.GetDetail().find("CModSettingsCalibration"), std::string::npos);
  }

  // A count that the bytes left cannot hold.
  std::stringstream stream;
  {
    utilities::CBinaryOutputArchive ar(stream, true);
    ar(std::uint16_t{12});
    settings.SaveCommon(ar);
    // The stream ends right after this count. A thousand million entries of at least 23 bytes each
    // cannot follow, so the count is refused at once.
    ar(std::uint64_t{1'000'000'000});
  }
  EXPECT_THROW(LoadBinary(stream.str(), read), callbacks::general_exception);
}

TEST(CalibrationSettings, XmlWritesTheNewHistoriesInColumnOrder) {
  CCalibrationPreferences preferences(0);
  CModSettingsCalibration settings = MakeCalibrationSettings();
  const std::string xml = SaveXml(settings);
  // WS60 comes first although the sample adds WS80 before it, because the map sorts by column ID.
  EXPECT_NE(xml.find("<calibration_settings><dataset_id>DS1</dataset_id>"
                     "<action>STORE_AND_APPLY_TO_TIME_SERIES_DATA</action><calibration_sequences>"
                     "<column><column_ID>WS60</column_ID><event_sequence><event>"
                     "<time_stamp>2020-01-01T00:00</time_stamp><calibration><scale>0.5</scale>"),
            std::string::npos)
      << xml;
  EXPECT_LT(xml.find("WS60"), xml.find("WS80"));

  // The histories as found have no text form; zones are not written.
  CModSettingsCalibration read;
  // Cuts out what lies between the opening and closing settings tags, since LoadXml adds its own
  // pair around the text.
  LoadXml(xml.substr(xml.find("<dataset_id>"), xml.rfind("</calibration_settings>") - xml.find("<dataset_id>")),
          read);
  EXPECT_EQ(read.m_idDataset, "DS1");
  EXPECT_EQ(read.m_eAction, settings.m_eAction);
  EXPECT_TRUE(read.m_mapOriginalHistories.empty());
  ASSERT_EQ(read.m_mapNewHistories.size(), 2u);
  // The events are compared rather than the whole histories, because the zone is lost in the text
  // and full equality could not be expected.
  EXPECT_EQ(read.m_mapNewHistories.at("WS80").GetEvents(), settings.m_mapNewHistories.at("WS80").GetEvents());

  // A value without a name is written as the first name.
  settings.m_eAction = static_cast<ECalibrationAction>(5);
  EXPECT_NE(SaveXml(settings).find("<action>STORE_WITHOUT_CHANGING_TIME_SERIES_DATA</action>"), std::string::npos);
}

// The same content as in the in-memory XML test, this time through a real file. The histories as
// found are not checked, as the file does not carry them.
TEST(CalibrationSettings, SettingsFileRoundTrips) {
  CCalibrationPreferences preferences(0);
  const file_functions::CTemporaryFolder folder("calibration-settings");
  const std::string path = folder.GetPath() + "calibration.xml";
  const CModSettingsCalibration settings = MakeCalibrationSettings();
  ASSERT_TRUE(SaveToXMLFile(path, settings, {}));
  CModSettingsCalibration read;
  ASSERT_TRUE(LoadFromXMLFile(path, read, {}));
  EXPECT_EQ(read.m_idDataset, "DS1");
  EXPECT_EQ(read.m_eAction, ECalibrationAction::STORE_AND_APPLY_TO_TIME_SERIES_DATA);
  ASSERT_EQ(read.m_mapNewHistories.size(), 2u);
  EXPECT_EQ(read.m_mapNewHistories.at("WS80").GetEvents(), settings.m_mapNewHistories.at("WS80").GetEvents());
}

TEST(CalibrationSettings, XmlReadingTakesUsableColumnsOnly) {
  // The default is 1 here, so the action expected below cannot be confused with a zero left by
  // accident.
  CCalibrationPreferences preferences(1);
  const std::string event =
      "<event_sequence><event><time_stamp>2021-05-01T00:00</time_stamp>"
      "<calibration><scale>2</scale><offset>1</offset></calibration></event></event_sequence>";
  CModSettingsCalibration settings;
  settings.m_idDataset = "Before";
  settings.m_mapNewHistories["Kept"] = MakeHistory({{"2020-01-01T00:00", Event(1.0f, 0.0f)}});
  settings.m_mapNewHistories["Replaced"] = MakeHistory({{"2020-01-01T00:00", Event(1.0f, 0.0f)}});
  // Of the four children the first two are usable, the second despite its element name. The third
  // has an empty column ID and the fourth has no event sequence, so both are passed over.
  LoadXml("<dataset>Older</dataset><calibration_sequences>"
          "<column><column_ID>Replaced</column_ID>" + event + "</column>"
          "<anything><column_ID>Other name</column_ID>" + event + "</anything>"
          "<column><column_ID></column_ID>" + event + "</column>"
          "<column><column_ID>No history</column_ID></column>"
          "</calibration_sequences>",
          settings);
  EXPECT_EQ(settings.m_idDataset, "Older");
  // No action in the file: the one the object had stays.
  EXPECT_EQ(settings.m_eAction, ECalibrationAction::STORE_AND_APPLY_TO_TIME_SERIES_DATA);
  // Two columns from before plus "Other name" make three; "Replaced" uses its existing entry
  // again.
  ASSERT_EQ(settings.m_mapNewHistories.size(), 3u);
  EXPECT_EQ(settings.m_mapNewHistories.count("Kept"), 1u);
  EXPECT_EQ(settings.m_mapNewHistories.count("Other name"), 1u);
  const History& replaced = settings.m_mapNewHistories.at("Replaced");
  // One event, not two: the history from the text takes the place of the earlier one, and the two
  // are not joined.
  ASSERT_EQ(replaced.GetNumberOfEvents(), 1u);
  EXPECT_EQ(replaced.GetEvents().begin()->first, T("2021-05-01T00:00").GetTicks());
  EXPECT_FLOAT_EQ(replaced.GetEvents().begin()->second.m_fScale, 2.0f);

  // "dataset_id" wins over the older name.
  LoadXml("<dataset>Older</dataset><dataset_id>Newer</dataset_id>", settings);
  // The older element stands first in the text, so the choice depends on the name and not on the
  // position.
  EXPECT_EQ(settings.m_idDataset, "Newer");
}

TEST(CalibrationSettings, XmlActionNames) {
  CCalibrationPreferences preferences(0);
  CModSettingsCalibration settings;
  LoadXml("<action>STORE_AND_APPLY_TO_TIME_SERIES_DATA</action>", settings);
  EXPECT_EQ(settings.m_eAction, ECalibrationAction::STORE_AND_APPLY_TO_TIME_SERIES_DATA);
  // An action the program does not know is refused: storing instead of
  // applying (or the other way round) is not what the file asked for.
  for (const char* name : {"APPLY", "store_and_apply_to_time_series_data", ""}) {
    try {
      // The text also brings a dataset ID and a column, so the checks after the refusal can show
      // that none of it was taken over.
      LoadXml(std::string("<dataset_id>X</dataset_id><action>") + name +
                  "</action><calibration_sequences><column><column_ID>C</column_ID><event_sequence/></column>"
                  "</calibration_sequences>",
              settings);
      FAIL() << name;
    } catch (const callbacks::general_exception& e) {
      EXPECT_STREQ(e.what(), "ERROR_SETTINGS_UNKNOWN_NAME");
    }
    EXPECT_EQ(settings.m_idDataset, "");
    // The value from the accepted text above, not the default of 0: a refusal does not reset the
    // action either.
    EXPECT_EQ(settings.m_eAction, ECalibrationAction::STORE_AND_APPLY_TO_TIME_SERIES_DATA);
    EXPECT_TRUE(settings.m_mapNewHistories.empty());
  }
}

TEST(CalibrationSettings, FilledFromTheColumnsThatKeepTheirOwnHistory) {
  CCalibrationPreferences preferences(1);
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 3);
  CDataColumn& speed = testing::AddColumn(frame, "WS", 3, 1);
  // Gives the column a history of its own, so the copy can be compared with something that is not
  // empty.
  speed.GetOwnCalibrationEventsForWriting(TestWriteKey()) = MakeHistory({{"2020-01-01T00:00", Event(0.75f, 0.35f)}});
  CDataColumn& sd = testing::AddColumn(frame, "WS SD", 3, 2);
  // The link makes this column a statistic of the speed, so it takes its calibration from the mean
  // and must not appear in the maps.
  speed.AddLink(LINK_TO_STATISTIC, &sd, true);
  CDataColumn& hidden = testing::AddColumn(frame, "Hidden", 5, 1);
  hidden.GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::HIDDEN;
  CDataColumn& calculated = testing::AddColumn(frame, "Calc", 3, 1);
  // A calculated column is not a measured one, so it has to be left out as well.
  testing::MakeCalculated(calculated, 100);

  CModSettingsCalibration settings;
  // A leftover column and the other action are planted so that the checks show both being replaced
  // and not merely filled in.
  settings.m_mapNewHistories["Stale"] = History();
  settings.m_eAction = ECalibrationAction::STORE_WITHOUT_CHANGING_TIME_SERIES_DATA;
  settings.InitFromDataFrame(frame, false);
  EXPECT_EQ(settings.m_eAction, ECalibrationAction::STORE_AND_APPLY_TO_TIME_SERIES_DATA);
  // WS and Hidden remain of the four columns. A hidden column still counts as long as only visible
  // ones are not asked for.
  ASSERT_EQ(settings.m_mapNewHistories.size(), 2u);
  EXPECT_TRUE(settings.m_mapNewHistories.at("WS") == speed.GetOwnCalibrationEvents());
  EXPECT_EQ(settings.m_mapNewHistories.count("Hidden"), 1u);
  EXPECT_TRUE(settings.m_mapOriginalHistories == settings.m_mapNewHistories);
  EXPECT_FALSE(settings.HasColumnChanged("WS"));

  // Filling again from the same frame drops Hidden, which also shows that the result of the first
  // call is not kept.
  settings.InitFromDataFrame(frame, true);
  ASSERT_EQ(settings.m_mapNewHistories.size(), 1u);
  EXPECT_EQ(settings.m_mapNewHistories.begin()->first, "WS");
  EXPECT_EQ(settings.m_mapOriginalHistories.size(), 1u);
}

TEST(CalibrationSettings, QueriesOfTheNewHistories) {
  CCalibrationPreferences preferences(0);
  CModSettingsCalibration settings = MakeCalibrationSettings();

  CCalibrationEvent event;
  EXPECT_FALSE(settings.GetEventAt("Unknown", T("2020-02-01T00:00+01:00"), event));
  // February lies between the events of January and March, so the earlier one with 0.75 applies.
  // From March on it is 0.76, and the last event has no end.
  ASSERT_TRUE(settings.GetEventAt("WS80", T("2020-02-01T00:00+01:00"), event));
  EXPECT_FLOAT_EQ(event.m_fScale, 0.75f);
  ASSERT_TRUE(settings.GetEventAt("WS80", T("2020-04-01T00:00+01:00"), event));
  EXPECT_FLOAT_EQ(event.m_fScale, 0.76f);
  settings.m_mapNewHistories["Empty"] = History();
  // The column is in the map here, so the answer is an exception and not false, which is kept for
  // columns without a new history.
  EXPECT_THROW(settings.GetEventAt("Empty", T("2020-04-01T00:00+01:00"), event), callbacks::general_exception);

  // Changed only where both maps hold the column and they differ.
  EXPECT_TRUE(settings.HasColumnChanged("WS80"));
  // WS60 has no history as found, so it is not reported as changed even though it is new.
  EXPECT_FALSE(settings.HasColumnChanged("WS60"));
  settings.m_mapNewHistories["WS80"] = settings.m_mapOriginalHistories["WS80"];
  EXPECT_FALSE(settings.HasColumnChanged("WS80"));

  // A repeated event goes; the value in effect stays.
  settings.m_mapNewHistories["WS60"].GetEvents()[T("2020-06-01T00:00+01:00").GetTicks()] = Event(0.5f, 0.0f);
  settings.RemoveRedundantEvents();
  EXPECT_EQ(settings.m_mapNewHistories.at("WS60").GetNumberOfEvents(), 1u);
}

TEST(CalibrationSettings, TheFirstZeroScaleIsFound) {
  CCalibrationPreferences preferences(0);
  CModSettingsCalibration settings = MakeCalibrationSettings();
  // A recognisable starting text, to show that an unsuccessful search leaves the argument alone.
  std::string columnID = "none";
  SDateTime time;
  EXPECT_FALSE(settings.FindZeroScaleEvent(columnID, time));
  EXPECT_EQ(columnID, "none");

  settings.m_mapNewHistories["WS80"].GetEvents()[T("2020-05-01T00:00+01:00").GetTicks()] = Event(0.0f, 0.0f);
  // This zero is earlier in date, but its column sorts after WS80. The result below proves that
  // column order is decided first and dates only within a column.
  settings.m_mapNewHistories["WS90"] = MakeHistory({{"2019-01-01T00:00+01:00", Event(0.0f, 1.0f)}});
  ASSERT_TRUE(settings.FindZeroScaleEvent(columnID, time));
  EXPECT_EQ(columnID, "WS80");
  // The ticks of the found event have been turned back into a date-time in the zone of its
  // history, so it equals the time the event was planted at.
  EXPECT_EQ(time, T("2020-05-01T00:00+01:00"));
}

}  // namespace
}  // namespace aeolyx_engine_lib
