/*
 * Exercises the import settings of a measurement file through their three stored forms (settings
 * file, binary import revision, export), through merging, and through lookup of an ".ais" file in
 * a real temporary folder. Small helpers wrap the archives: XML or bytes go in and a settings
 * object comes out, or the reverse, so a test states just the part it is about. Expected XML is
 * compared as literal text including tabs, so element order and nesting are pinned as well as
 * values. The binary tests build older and newer records by cutting and patching the bytes of a
 * current one. Converter programs depend on process-wide user preferences, which the binary round
 * trip installs and removes again itself.
 */
#include "engine/vocabulary/import/text_file_read_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include <unistd.h>

#include "engine/foundation/stamps/time_stamp_parsing.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_receiver.h"

namespace aeolyx_engine_lib {
namespace {

namespace fs = std::filesystem;
using H = EHowValueZidSet;
using date_time_parsing::EDateTimePart;

// Stands in for the user interface: status texts are dropped, while reported exceptions stay in
// the base class, from where tests read them back.
class CWarningReceiver : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string&, bool) override {}
  std::thread::id GetOwnerThreadId() const override { return {}; }
  // Reduces the reported exceptions to their keys, in the order GetExceptions returns them. Codes
  // and details are left out; tests that need them go to GetExceptions directly.
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const callbacks::general_exception& e : GetExceptions()) {
      keys.emplace_back(e.what());
    }
    return keys;
  }
};

// Supplies known converter locations, so that a test can tell a path taken from the preferences
// from one held in the settings. It is installed as a raw pointer, so it must outlive its
// installation and be replaced with nullptr before it goes out of scope.
class CConverterPreferences final : public IEngineLibUserPreferences {
 public:
  CConverterPreferences() {
    m_sSDRLocation = "/opt/nrg/sdr.exe";
    m_sSymPROLocation = "/opt/nrg/sympro.exe";
  }
  std::string GetProductName() const override { return "Aeolyte"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "user"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {}; }
};

// Both arguments are pasted in unescaped: the attributes must bring their own leading space, as in
// " version=\"3\"", and the children must be well-formed XML. The version of the outer element
// stays 2 in every document; the tests vary the one of "import_settings".
std::string ImportSettings(const std::string& attributes, const std::string& children) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<virarurar version=\"2\"><import_settings" + attributes + ">" +
         children + "</import_settings></virarurar>";
}

// load works on a node that is already open, so the caller enters the element first and leaves it
// afterwards. The root element needs no such step, since the archive starts inside it.
CTextFileReadSettings LoadXml(const std::string& document) {
  std::istringstream in(document);
  cereal::XMLInputArchive ar(in);
  ar.setNextName("import_settings");
  ar.startNode();
  CTextFileReadSettings settings;
  settings.load(ar);
  ar.finishNode();
  return settings;
}

CTextFileReadSettings LoadVersion3(const std::string& children) {
  return LoadXml(ImportSettings(" version=\"3\"", children));
}

// Takes the writing call as a parameter because the settings have two XML forms, save for the
// settings file and serialize for the export, which share the same enclosing element.
template <typename Write>
std::string Xml(Write write) {
  std::ostringstream out;
  {
    // The inner block ends the archive's life before the stream is read: cereal's XML archive
    // prints its document in the destructor, so an earlier out.str() would lack the elements.
    cereal::XMLOutputArchive ar(out);
    ar.setNextName("import_settings");
    ar.startNode();
    write(ar);
    ar.finishNode();
  }
  return out.str();
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Calls save directly instead of passing the object through the archive operator, so the record
// starts with the version written by save. The tests that patch byte 0 rely on this.
std::string Binary(const CTextFileReadSettings& settings) {
  std::ostringstream out;
  {
    cereal::BinaryOutputArchive ar(out);
    settings.save(ar);
  }
  return out.str();
}

CTextFileReadSettings FromBinary(const std::string& bytes) {
  std::istringstream in(bytes);
  cereal::BinaryInputArchive ar(in);
  CTextFileReadSettings settings;
  settings.load(ar);
  return settings;
}

// Makes a column description as a settings file would give it, with up to two lists of part names
// for the two parsers of a column. Names alone carry no patterns, which matters for whether the
// resulting configuration is sufficient.
SColumnMetaDataForXML StampColumn(const char* first, const char* second) {
  SColumnMetaDataForXML column;
  column.m_oDateTimePart = SDateTimePartDescription{first, second};
  column.m_bDiscard = true;
  return column;
}

TEST(TextFileReadSettings, DelimitersAndHeightUnitsOfASettingsFile) {
  struct SCase {
    const char* text;
    char delimiter;
  };
  // The words for tab and space match in any of the letter cases shown but only as a whole, so
  // "tabs" gives nothing. A delimiter character is recognised from the start of the text, so "|x"
  // gives '|'. Unknown text leaves the setting without a source, so it cannot displace a delimiter
  // in a later merge.
  for (const SCase& c :
       {SCase{"Tab", '\t'}, SCase{"space", ' '}, SCase{";", ';'}, SCase{"|x", '|'}, SCase{"x", 0}, SCase{"tabs", 0}}) {
    const CTextFileReadSettings settings = LoadVersion3(std::string("<delimiter>") + c.text + "</delimiter>");
    EXPECT_EQ(settings.m_cDelimiter.value, c.delimiter) << c.text;
    EXPECT_EQ(settings.m_cDelimiter.IsSet(), c.delimiter != 0) << c.text;
  }
  const CTextFileReadSettings feet = LoadVersion3("<height_units>ft</height_units>");
  EXPECT_EQ(feet.m_heightUnits.value, (SUnitValue{26, ""}));
  EXPECT_EQ(feet.m_heightUnits.how_value_zid_set, H::BY_USER);
  EXPECT_TRUE(feet.HasHeightUnits());
  // A text that is no height unit is ignored without an error, whether it names another quantity
  // or nothing known.
  EXPECT_FALSE(LoadVersion3("<height_units>m/s</height_units>").m_heightUnits.IsSet());
  EXPECT_FALSE(LoadVersion3("<height_units>furlongs</height_units>").HasHeightUnits());

  CTextFileReadSettings tab;
  tab.m_cDelimiter.Set('\t', H::BY_USER);
  tab.m_heightUnits.Set(SUnitValue{26, ""}, H::BY_USER);
  const std::string xml = Xml([&](cereal::XMLOutputArchive& ar) { tab.save(ar); });
  // The closing tag follows the height units directly, which proves that items nobody set are not
  // written. The tab character is written as the word TAB, which the reader accepts again.
  EXPECT_TRUE(Contains(xml,
                       "<import_settings version=\"3\">\n\t\t<delimiter>TAB</delimiter>\n\t\t"
                       "<height_units>ft</height_units>\n\t</import_settings>"))
      << xml;
}

TEST(TextFileReadSettings, SettingsFileFormRoundTrips) {
  CTextFileReadSettings settings;
  settings.m_cDelimiter.Set(';', H::BY_USER);
  // The step is in microseconds: 600,000,000 is 600 seconds, or ten minutes.
  settings.m_timeSeriesConfig.m_timeStep.Set(600'000'000, H::BY_USER);
  settings.m_sRLDSiteFile = "site.xml";
  SColumnMetaDataForXML speed;
  speed.m_osColumnId = "WS80";
  speed.m_oiType = 3;
  // The empty first description has to survive the round trip, because descriptions apply by
  // position. If it were dropped, WS80 would move from column 1 to column 0. The source is BY_USER
  // because load gives that source to everything it reads.
  settings.m_vColumns.Set({SColumnMetaDataForXML(), speed}, H::BY_USER);
  const std::string xml = Xml([&](cereal::XMLOutputArchive& ar) { settings.save(ar); });
  std::istringstream in(xml);
  cereal::XMLInputArchive ar(in);
  ar.setNextName("import_settings");
  ar.startNode();
  CTextFileReadSettings back;
  back.load(ar);
  EXPECT_EQ(back.m_cDelimiter, settings.m_cDelimiter);
  EXPECT_EQ(back.m_timeSeriesConfig.m_timeStep, settings.m_timeSeriesConfig.m_timeStep);
  EXPECT_EQ(back.m_sRLDSiteFile, "site.xml");
  EXPECT_EQ(back.m_vColumns, settings.m_vColumns);
}

TEST(TextFileReadSettings, OlderSettingsFilesAndWrongElements) {
  // In a version 2 file the elements are read in a fixed order, time series before site file. Here
  // the site file comes first, so it is read, but the time-series block behind it no longer is and
  // the step stays unset.
  const CTextFileReadSettings version2 =
      LoadXml(ImportSettings(" version=\"2\"",
                             "<RLD_site_file>site.xml</RLD_site_file><time_series_configuration><time_step_microsec>60"
                             "</time_step_microsec></time_series_configuration>"));
  EXPECT_EQ(version2.m_sRLDSiteFile, "site.xml");
  EXPECT_FALSE(version2.m_timeSeriesConfig.m_timeStep.IsSet());

  const CTextFileReadSettings inOrder =
      LoadXml(ImportSettings(" version=\"2\"",
                             "<time_series_configuration><time_step_microsec>60</time_step_microsec>"
                             "</time_series_configuration><RLD_site_file>site.xml</RLD_site_file>"));
  EXPECT_EQ(inOrder.m_timeSeriesConfig.m_timeStep.value, 60);
  EXPECT_EQ(inOrder.m_sRLDSiteFile, "site.xml");

  // Without a version attribute only the time-series block is taken. The site file and delimiter
  // are ignored although the order is the right one, so here the version decides and not the
  // position.
  const CTextFileReadSettings noVersion = LoadXml(ImportSettings(
      "",
      "<time_series_configuration><time_step_microsec>60</time_step_microsec></time_series_configuration>"
      "<RLD_site_file>site.xml</RLD_site_file><delimiter>tab</delimiter>"));
  EXPECT_EQ(noVersion.m_timeSeriesConfig.m_timeStep.value, 60);
  EXPECT_EQ(noVersion.m_sRLDSiteFile, "");
  EXPECT_FALSE(noVersion.m_cDelimiter.IsSet());

  std::istringstream in("<?xml version=\"1.0\"?><virarurar><other version=\"3\"/></virarurar>");
  cereal::XMLInputArchive ar(in);
  // The archive enters the element under its real name, so the mismatch is left for load itself to
  // detect. The version "3" does not help: the element name has to match as well.
  ar.setNextName("other");
  ar.startNode();
  CTextFileReadSettings settings;
  // FAIL ends the test if load returns normally; otherwise the whole message is compared, not just
  // the exception type.
  try {
    settings.load(ar);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Wrong xml tag in CTextFileReadSettings::load");
  }
}

TEST(TextFileReadSettings, ColumnsAndDisplacementHeightFromASettingsFile) {
  // The note element between the columns must be skipped without counting as a column. WS80 is
  // therefore expected at index 1 of two descriptions, not at index 2 of three.
  const CTextFileReadSettings settings = LoadVersion3(
      "<columns size=\"dynamic\"><column><date_time_part>Year, Month, DayOfMonth</date_time_part>"
      "<date_time_part>Hour, Minute</date_time_part></column><note/><column><column_id>WS80</column_id></column>"
      "</columns><displacement_height_settings><variation>CONSTANT</variation>"
      "<displacement_height>4.5</displacement_height></displacement_height_settings>");
  ASSERT_EQ(settings.m_vColumns.value.size(), 2u);
  EXPECT_EQ(settings.m_vColumns.how_value_zid_set, H::BY_USER);
  EXPECT_EQ(settings.m_vColumns.value[1].m_osColumnId, "WS80");
  EXPECT_EQ(settings.m_displacementHeightSettings.value.m_fHeight, 4.5f);
  EXPECT_EQ(settings.m_displacementHeightSettings.how_value_zid_set, H::BY_USER);
  // An empty list counts as not prescribed. Were it set BY_USER, merging it could wipe out columns
  // from another source.
  EXPECT_FALSE(LoadVersion3("<columns/>").m_vColumns.IsSet());
}

TEST(TextFileReadSettings, ColumnsNamingTimeStampPartsMakeTheUsersConfiguration) {
  CTextFileReadSettings fromFile;
  fromFile.m_vColumns.Set(
      {StampColumn("Year, Month, DayOfMonth", "Hour, Minute"), SColumnMetaDataForXML(), StampColumn("Hour", "")},
      H::BY_USER);
  CTextFileReadSettings settings;
  // A detected parser on column 5, which the prescribed columns do not mention, shows whether the
  // merge replaces the configuration or adds to it.
  settings.m_dateTimeConfiguration.value[5].m_parser1 = date_time_parsing::GetStampParsers()[1];
  settings.m_dateTimeConfiguration.how_value_zid_set = H::DETECTED;
  settings.MergeFrom(fromFile);
  EXPECT_EQ(settings.m_dateTimeConfiguration.how_value_zid_set, H::BY_USER);
  EXPECT_FALSE(settings.m_bAmbiguousDates);
  const auto& parsers = settings.m_dateTimeConfiguration.value.GetParsers();
  // Two entries mean that the parser of column 5 is gone: the user's configuration replaces the
  // detected one as a whole. The keys are file column positions, so they are 0 and 2, and column
  // 1, which names no part, has no entry.
  ASSERT_EQ(parsers.size(), 2u);
  EXPECT_EQ(parsers.at(0).m_parser1.m_aeParts, date_time_parsing::GetStampParsers()[7].m_aeParts);
  EXPECT_EQ(parsers.at(0).m_parser2.m_aeParts,
            (date_time_parsing::PartList{EDateTimePart::Hour, EDateTimePart::Minute}));
  // A single part such as Hour gives a component parser, unlike the combined date of column 0.
  EXPECT_EQ(parsers.at(2).m_parser1.m_eType, date_time_parsing::EDateTimeParserType::TimeComponent);
  // Parts without patterns are not enough to read a file.
  EXPECT_FALSE(settings.IsDateTimeConfigurationSufficient(EDateTimePart::DayOfMonth));

  // Columns that name no time-stamp part are taken over, but must leave the detected configuration
  // and the ambiguity flag as they were. Otherwise describing a speed column would cost the file
  // its detected time stamps.
  CTextFileReadSettings plainColumns;
  SColumnMetaDataForXML speed;
  speed.m_osColumnId = "WS80";
  plainColumns.m_vColumns.Set({speed}, H::BY_USER);
  CTextFileReadSettings untouched;
  untouched.m_dateTimeConfiguration.how_value_zid_set = H::DETECTED;
  untouched.MergeFrom(plainColumns);
  EXPECT_EQ(untouched.m_dateTimeConfiguration.how_value_zid_set, H::DETECTED);
  EXPECT_TRUE(untouched.m_bAmbiguousDates);
  EXPECT_EQ(untouched.m_vColumns.value.size(), 1u);
}

TEST(TextFileReadSettings, MergeTakesOnlyWhatASettingsFilePrescribes) {
  CTextFileReadSettings settings;
  settings.m_cDelimiter.Set(',', H::BY_USER);
  settings.m_eFileType.Set(12, H::DETECTED);
  CTextFileReadSettings other;
  // FILETYPE ranks below BY_USER, so this ';' must not replace the ',' already there.
  other.m_cDelimiter.Set(';', H::FILETYPE);
  // The file type and the number style are BY_USER and would win on rank. They are still not
  // taken, because MergeFrom handles only what a settings file can prescribe; a set file type and
  // an unset number style both stay as they are.
  other.m_eFileType.Set(13, H::BY_USER);
  other.m_eNumberStyle.Set(shared_constants::ENumberStyle::EUROPEAN, H::BY_USER);
  other.m_sRLDSiteFile = "site.xml";
  other.m_heightUnits.Set(SUnitValue{0, "?"}, H::BY_USER);
  other.m_timeSeriesConfig.m_timeZone.Set(60, H::BY_USER);
  EXPECT_TRUE(settings.MergeFrom(other));
  EXPECT_EQ(settings.m_cDelimiter.value, ',');
  EXPECT_EQ(settings.m_eFileType.value, 12);
  EXPECT_FALSE(settings.m_eNumberStyle.IsSet());
  EXPECT_EQ(settings.m_sRLDSiteFile, "site.xml");
  EXPECT_FALSE(settings.m_heightUnits.IsSet());  // no unit code
  EXPECT_EQ(settings.m_timeSeriesConfig.m_timeZone.value, 60);

  // Set returns whether the value was accepted. FILETYPE replaces DETECTED, but a later DETECTED
  // value cannot replace FILETYPE, so ';' stays in place.
  CTextFileReadSettings detected;
  detected.m_cDelimiter.Set('\t', H::DETECTED);
  EXPECT_TRUE(detected.m_cDelimiter.Set(';', H::FILETYPE));
  EXPECT_FALSE(detected.m_cDelimiter.Set(',', H::DETECTED));
}

TEST(TextFileReadSettings, SufficientConfigurations) {
  using date_time_parsing::SDateTimeDualParser;
  const auto& stamps = date_time_parsing::GetStampParsers();
  const auto& components = date_time_parsing::GetComponentParsers();
  CTextFileReadSettings settings;
  settings.m_dateTimeConfiguration.value[0] = SDateTimeDualParser{stamps[8], stamps[26]};
  // The parsers are already complete here. The answer is no only because the configuration has no
  // source yet, and it changes as soon as one is set in the next line.
  EXPECT_FALSE(settings.IsDateTimeConfigurationSufficient(EDateTimePart::Hour));  // default source
  settings.m_dateTimeConfiguration.how_value_zid_set = H::DETECTED;
  EXPECT_TRUE(settings.IsDateTimeConfigurationSufficient(EDateTimePart::Hour));
  EXPECT_TRUE(settings.IsDateTimeConfigurationSufficient(EDateTimePart::DayOfMonth));
  EXPECT_FALSE(settings.IsDateTimeConfigurationSufficient(EDateTimePart::Minute));

  // Replaces the combined parsers of column 0 by components spread over columns, so sufficiency
  // has to be judged over all columns together. Columns 0 and 1 reach the day of the year, and
  // column 2 then adds the hour.
  settings.m_dateTimeConfiguration.value[0] = SDateTimeDualParser{components[0], {}};
  settings.m_dateTimeConfiguration.value[1] = SDateTimeDualParser{components[5], {}};
  EXPECT_TRUE(settings.IsDateTimeConfigurationSufficient(EDateTimePart::DayOfYear));
  EXPECT_FALSE(settings.IsDateTimeConfigurationSufficient(EDateTimePart::Hour));  // day of year only
  settings.m_dateTimeConfiguration.value[2] = SDateTimeDualParser{components[6], {}};
  EXPECT_TRUE(settings.IsDateTimeConfigurationSufficient(EDateTimePart::Hour));
  // The hour can still be read from this column's first parser. The second now names a part
  // without a pattern, and one such parser makes the whole configuration insufficient.
  settings.m_dateTimeConfiguration.value[2].m_parser2.m_aeParts = {EDateTimePart::Minute};
  EXPECT_FALSE(settings.IsDateTimeConfigurationSufficient(EDateTimePart::Hour));

  // A day is required but the two components do not reach one, so a configuration with a proper
  // source and patterns still fails.
  CTextFileReadSettings monthOnly;
  monthOnly.m_dateTimeConfiguration.value[0] = SDateTimeDualParser{components[0], {}};
  monthOnly.m_dateTimeConfiguration.value[1] = SDateTimeDualParser{components[2], {}};
  monthOnly.m_dateTimeConfiguration.how_value_zid_set = H::FILETYPE;
  EXPECT_FALSE(monthOnly.IsDateTimeConfigurationSufficient(EDateTimePart::DayOfMonth));
  monthOnly.ResetDateTimeConfiguration();
  EXPECT_TRUE(monthOnly.m_dateTimeConfiguration.value.IsEmpty());
  EXPECT_FALSE(monthOnly.m_dateTimeConfiguration.IsSet());
}

TEST(TextFileReadSettings, ConvertersAndConvertedFiles) {
  CTextFileReadSettings settings;
  settings.m_sFilePath = "/data/mast.rwd";
  settings.SetConvertedFile("/tmp/out/mast.txt", 25);
  EXPECT_EQ(settings.m_sFilePath, "/tmp/out/mast.txt");
  EXPECT_EQ(settings.m_sOriginalFilePath, "/data/mast.rwd");
  EXPECT_EQ(settings.m_eOriginalFileType, 25);

  EXPECT_TRUE(settings.SetConverterPath(25, "/opt/sdr"));
  // The return value reports a change, not success: setting the same path again gives false.
  EXPECT_FALSE(settings.SetConverterPath(25, "/opt/sdr"));
  EXPECT_TRUE(settings.SetConverterPassword(25, "pw"));
  // The entry was created by SetConverterPath, so the timeout of 10 seconds is the default of a
  // new entry. The password went into that same entry.
  EXPECT_EQ(settings.m_mapExternalExecutables.at(25).m_iTimeoutSeconds, 10);

  CTextFileReadSettings other;
  other.SetConverterPath(27, "/opt/sympro");
  other.SetConverterPassword(48, "key");
  // Type 12 is not one of the converter types that are copied, so its entry must not appear in the
  // target.
  other.SetConverterPath(12, "/opt/unrelated");
  EXPECT_TRUE(settings.CopyConverterSettingsFrom(other));
  // A second copy finds equal paths and passwords and reports no change.
  EXPECT_FALSE(settings.CopyConverterSettingsFrom(other));
  EXPECT_EQ(settings.m_mapExternalExecutables.at(27).m_sExecutablePath, "/opt/sympro");
  EXPECT_EQ(settings.m_mapExternalExecutables.at(48).m_sPassword, "key");
  EXPECT_EQ(settings.m_mapExternalExecutables.count(12), 0u);
}

TEST(TextFileReadSettings, BinaryFormRoundTripsWithoutSecrets) {
  CConverterPreferences preferences;
  // The preferences have to be in place before the record is read, because loading takes the
  // program locations from them.
  SetUserPreferences(&preferences);
  CTextFileReadSettings settings;
  settings.m_sFilePath = "/data/site.txt";
  settings.m_eFileType.Set(25, H::FILETYPE);
  settings.m_cDelimiter.Set('\t', H::DETECTED);
  settings.m_eNumberStyle.Set(shared_constants::ENumberStyle::WESTERN, H::DETECTED);
  settings.m_iLineWhereDelimiterDetected = 3;
  settings.m_timeSeriesConfig.m_timeZone.Set(60, H::BY_USER);
  // This path differs from the preferences on purpose: after loading, the entry of type 25 must
  // show the preferences' location. Type 12 has no program there, so its entry comes back without
  // a path.
  settings.SetConverterPath(25, "/home/somebody/evil");
  settings.SetConverterPassword(25, "secret");
  settings.SetConverterPath(12, "/home/somebody/evil");
  settings.m_iHeaderEndLine.Set(4, H::DETECTED);
  settings.m_bAmbiguousDates = false;
  settings.m_dateTimeConfiguration.value[0].m_parser1 = date_time_parsing::GetStampParsers()[1];
  settings.m_dateTimeConfiguration.how_value_zid_set = H::DETECTED;
  settings.m_sRLDSiteFile = "/data/site.xml";
  settings.m_heightUnits.Set(SUnitValue{26, ""}, H::BY_USER);
  settings.m_vColumns.Set({StampColumn("Hour", "")}, H::BY_USER);
  settings.m_displacementHeightSettings.value.m_fHeight = 2.0f;
  settings.m_displacementHeightSettings.how_value_zid_set = H::BY_USER;
  settings.m_iScadaUniqueIdColumn.Set(2, H::BY_USER);

  const std::string bytes = Binary(settings);
  // The version comes first, low byte first: 15 is stored as 0x0f, 0x00. The explicit length 2 is
  // needed because a string made from the literal alone would end at the zero byte.
  EXPECT_EQ(bytes.substr(0, 2), std::string("\x0f\0", 2));
  EXPECT_EQ(bytes.find("secret"), std::string::npos);
  const CTextFileReadSettings back = FromBinary(bytes);
  // Removes the pointer to the local preferences object while that object is still alive.
  SetUserPreferences(nullptr);

  EXPECT_EQ(back.m_sFilePath, settings.m_sFilePath);
  EXPECT_EQ(back.m_eFileType, settings.m_eFileType);
  EXPECT_EQ(back.m_cDelimiter, settings.m_cDelimiter);
  EXPECT_EQ(back.m_eNumberStyle, settings.m_eNumberStyle);
  EXPECT_EQ(back.m_iLineWhereDelimiterDetected, 3);
  EXPECT_EQ(back.m_timeSeriesConfig, settings.m_timeSeriesConfig);
  EXPECT_EQ(back.m_iHeaderEndLine, settings.m_iHeaderEndLine);
  EXPECT_FALSE(back.m_bAmbiguousDates);
  EXPECT_EQ(back.m_dateTimeConfiguration, settings.m_dateTimeConfiguration);
  EXPECT_EQ(back.m_sRLDSiteFile, settings.m_sRLDSiteFile);
  EXPECT_EQ(back.m_heightUnits, settings.m_heightUnits);
  EXPECT_EQ(back.m_vColumns, settings.m_vColumns);
  EXPECT_EQ(back.m_displacementHeightSettings, settings.m_displacementHeightSettings);
  EXPECT_EQ(back.m_iScadaUniqueIdColumn, settings.m_iScadaUniqueIdColumn);
  // Programs come from the preferences only; passwords stay in memory.
  EXPECT_EQ(back.m_mapExternalExecutables.at(25).m_sExecutablePath, "/opt/nrg/sdr.exe");
  EXPECT_EQ(back.m_mapExternalExecutables.at(12).m_sExecutablePath, "");
  EXPECT_EQ(back.m_mapExternalExecutables.at(25).m_sPassword, "");

  std::string newer = bytes;
  // Patching the low byte turns version 15 into 16. A record from a newer version must be refused
  // with a message that names the record, rather than read with a guessed layout.
  newer[0] = 16;
  try {
    FromBinary(newer);
    FAIL();
  } catch (const callbacks::general_exception& e) {
    EXPECT_NE(e.GetDetail().find("'text file read settings'"), std::string::npos);
  }
}

TEST(TextFileReadSettings, OlderBinaryVersionsKeepDefaults) {
  // Only the path and delimiter are set, and both lie before the parts that are cut off. The later
  // items keep their defaults, so their sizes are fixed and an older record can be made by cutting
  // bytes from the end.
  CTextFileReadSettings settings;
  settings.m_sFilePath = "/data/site.txt";
  settings.m_cDelimiter.Set(';', H::BY_USER);
  const std::string bytes = Binary(settings);
  // Default tails: header end line 12 bytes, SCADA column 12, displacement
  // height 134, height units 16 and columns 12.
  struct SCase {
    char version;
    std::size_t cut;
  };
  // The cuts add up backwards from version 15: 12 for the header end line, 12 + 12 = 24 with the
  // SCADA column, 24 + 134 = 158 with the displacement height, and 158 + 16 + 12 = 186 with height
  // units and columns. Version 10 is another 8 bytes shorter. A new item at the end of the record
  // changes all of these numbers.
  for (const SCase& c : {SCase{14, 12}, SCase{13, 24}, SCase{12, 158}, SCase{11, 186}, SCase{10, 194}}) {
    std::string older = bytes.substr(0, bytes.size() - c.cut);
    older[0] = c.version;
    const CTextFileReadSettings back = FromBinary(older);
    EXPECT_EQ(back.m_cDelimiter, settings.m_cDelimiter) << int(c.version);
    EXPECT_EQ(back.m_sFilePath, settings.m_sFilePath);
    EXPECT_EQ(back.m_iScadaUniqueIdColumn.value, -1);
    EXPECT_FALSE(back.m_iHeaderEndLine.IsSet());
  }
  // A version 13 record ends before the SCADA column: nothing more is read.
  std::string truncated = bytes.substr(0, bytes.size() - 24);
  // Labelled as version 14, the record promises the 12 bytes of the SCADA column, but the stream
  // has ended. That must throw; defaults are only for items the version does not contain.
  truncated[0] = 14;
  EXPECT_THROW(FromBinary(truncated), cereal::Exception);
}

TEST(TextFileReadSettings, ExportFormWritesSourcesAndNames) {
  CTextFileReadSettings settings;
  // The ambiguity flag is written even for untouched settings, while the items without a source
  // are left out.
  EXPECT_TRUE(Contains(Xml([&](cereal::XMLOutputArchive& ar) { settings.serialize(ar); }),
                       "<import_settings>\n\t\t<ambiguous_dates>TRUE</ambiguous_dates>\n\t</import_settings>"));
  settings.m_eFileType.Set(47, H::BY_USER);
  settings.m_eOriginalFileType = 25;
  settings.m_cDelimiter.Set(' ', H::DETECTED);
  settings.m_iLineWhereDelimiterDetected = 0;
  settings.m_eNumberStyle.Set(shared_constants::ENumberStyle::EUROPEAN, H::DETECTED);
  settings.m_dateTimeConfiguration.value[0].m_parser1 = date_time_parsing::GetStampParsers()[1];
  settings.m_dateTimeConfiguration.how_value_zid_set = H::DETECTED;
  settings.m_iHeaderEndLine.Set(2, H::DETECTED);
  settings.m_heightUnits.Set(SUnitValue{26, ""}, H::FILETYPE);
  const std::string xml = Xml([&](cereal::XMLOutputArchive& ar) { settings.serialize(ar); });
  // Items with provenance are written as a value with its source, while the original file type is
  // a plain number in the settings and appears as a bare name. File types are written by name: 47
  // as XLSX and 25 as NRG_RWD.
  EXPECT_TRUE(Contains(xml,
                       "<file_type>\n\t\t\t<value>XLSX</value>\n\t\t\t<how_value_zid_set>BY_USER"
                       "</how_value_zid_set>\n\t\t</file_type>\n\t\t<original_file_type>NRG_RWD"
                       "</original_file_type>\n\t\t<delimiter>\n\t\t\t<value>SPACE</value>"))
      << xml;
  EXPECT_TRUE(Contains(xml, "<line_where_delimiter_detected>0</line_where_delimiter_detected>")) << xml;
  EXPECT_TRUE(Contains(xml, "<number_style>\n\t\t\t<value>EUROPEAN</value>")) << xml;
  EXPECT_TRUE(Contains(xml,
                       "<ambiguous_dates>TRUE</ambiguous_dates>\n\t\t<date_time_configuration>\n\t\t\t"
                       "<dtc_column>"))
      << xml;
  EXPECT_TRUE(Contains(xml, "<header_end_line>\n\t\t\t<value>2</value>")) << xml;
  // The export form spells the units out as code and string under its own element name, whereas
  // the settings file form writes just "ft".
  EXPECT_TRUE(Contains(xml, "<meas_ht_units>\n\t\t\t<value>\n\t\t\t\t<Code>26</Code>\n\t\t\t\t<String></String>"))
      << xml;
  EXPECT_FALSE(Contains(xml, "time_series_configuration")) << xml;
}

// Gives each test a data file path in a temporary folder. The data file itself is never created,
// as only its path is used to find the settings file.
class SettingsFileBesideDataFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    m_folder = fs::temp_directory_path() / ("aeolyte_ais_" + std::to_string(::getpid()));
    fs::create_directories(m_folder / "sub");
    // The reader receives a weak pointer, so the fixture has to hold the receiver alive for the
    // reports to arrive.
    m_pReceiver = std::make_shared<CWarningReceiver>();
    m_settings.m_sFilePath = (m_folder / "site.txt").string();
  }
  void TearDown() override { fs::remove_all(m_folder); }

  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // next call reads it. An existing file of that name is overwritten.
  void Write(const std::string& name, const std::string& text) { std::ofstream(m_folder / name) << text; }

  fs::path m_folder;
  std::shared_ptr<CWarningReceiver> m_pReceiver;
  CTextFileReadSettings m_settings;
};

TEST_F(SettingsFileBesideDataFile, TheDataFilesOwnSettingsComeFirst) {
  // With no settings file present the call does nothing and reports nothing.
  m_settings.ReadSettingsFileBesideDataFile(m_pReceiver);
  EXPECT_FALSE(m_pReceiver->HasExceptions());

  Write("Aeolyte.ais", ImportSettings(" version=\"3\"", "<delimiter>;</delimiter>"));
  m_settings.ReadSettingsFileBesideDataFile(m_pReceiver);
  EXPECT_EQ(m_settings.m_cDelimiter.value, ';');
  ASSERT_EQ(m_pReceiver->Keys(), std::vector<std::string>{"WARNING_IMPORT_FOUND_AIS_FILE_AND_USED_IT"});
  EXPECT_EQ(m_pReceiver->GetExceptions()[0].GetCode(), 1);

  // Both files exist now and the one named after the data file is read. Its tab replaces the ';'
  // from the previous call because both are BY_USER, and an equal rank is enough to replace.
  Write("site.txt.ais", ImportSettings(" version=\"3\"", "<delimiter>tab</delimiter>"));
  m_settings.ReadSettingsFileBesideDataFile(m_pReceiver);
  EXPECT_EQ(m_settings.m_cDelimiter.value, '\t');
}

TEST_F(SettingsFileBesideDataFile, AFileThatDoesNotParseIsAWarning) {
  // The delimiter is valid and comes before the bad number, yet it must not be taken over: a file
  // that fails to parse contributes nothing, not even the parts read before the error.
  Write("site.txt.ais", ImportSettings(" version=\"3\"",
                                       "<delimiter>;</delimiter><time_series_configuration>"
                                       "<time_step_microsec>x</time_step_microsec>"
                                       "</time_series_configuration>"));
  m_settings.ReadSettingsFileBesideDataFile(m_pReceiver);
  EXPECT_FALSE(m_settings.m_cDelimiter.IsSet());
  const auto exceptions = m_pReceiver->GetExceptions();
  // Two reports are expected in this order, the parser's own error and then the import warning
  // that names the file. The count is asserted because the following lines index into the list.
  ASSERT_EQ(exceptions.size(), 2u);
  EXPECT_STREQ(exceptions[0].what(), "ERROR_XML_FILE_FAILED_TO_PARSE_FILE");
  EXPECT_STREQ(exceptions[1].what(), "WARNING_IMPORT_FOUND_AIS_FILE_BUT_FAILED_TO_PARSE");
  EXPECT_EQ(exceptions[1].GetDetail(), "Could not parse file: `" + m_settings.m_sFilePath + ".ais`");
  EXPECT_EQ(exceptions[1].GetCode(), 1);
}

TEST_F(SettingsFileBesideDataFile, ASiteFileMustBeOneOfTheDataFiles) {
  struct SCase {
    std::string named;
    std::string taken;  // empty: refused
  };
  const std::string folder = m_folder.string();
  // The named path is resolved against the data folder and must stay inside it. A backslash counts
  // as a separator and "./" disappears from the result. "sub/../../site.xml" goes one level down
  // and two up, so it ends outside and is refused, as are foreign absolute paths and "." for the
  // folder itself. No site file is created, so acceptance depends on the location, not on
  // existence.
  for (const SCase& c :
       {SCase{"site.xml", folder + "/site.xml"}, SCase{"sub\\site.xml", folder + "/sub/site.xml"},
        SCase{folder + "/sub/./site.xml", folder + "/sub/site.xml"}, SCase{"../site.xml", ""},
        SCase{"sub/../../site.xml", ""}, SCase{"/etc/passwd", ""}, SCase{"C:\\data\\site.xml", ""}, SCase{".", ""}}) {
    // Receiver and settings are new for each case, so neither an earlier warning nor an accepted
    // site file can affect the next result.
    m_pReceiver = std::make_shared<CWarningReceiver>();
    CTextFileReadSettings settings;
    settings.m_sFilePath = m_settings.m_sFilePath;
    Write("site.txt.ais", ImportSettings(" version=\"3\"", "<RLD_site_file>" + c.named + "</RLD_site_file>"));
    settings.ReadSettingsFileBesideDataFile(m_pReceiver);
    EXPECT_EQ(settings.m_sRLDSiteFile, c.taken) << c.named;
    const std::vector<std::string> keys = m_pReceiver->Keys();
    // The warning is counted rather than the whole list compared, because the list can also hold
    // the notice that the settings file was used.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "WARNING_IMPORT_AIS_SITE_FILE_OUTSIDE_DATA_FOLDER"),
              c.taken.empty() ? 1 : 0)
        << c.named;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
