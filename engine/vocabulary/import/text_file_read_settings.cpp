/*
 * Holds how a text data file is to be read and moves those settings between a settings file beside
 * the data, an XML description and a versioned binary archive. A settings file is first loaded
 * into an object of its own, has its site file path confined to the data folder and is then merged
 * in. Most values carry a mark of how they were set, which goes along when they are merged or
 * stored. Date and time parsers are derived from the column list, so they are rebuilt when a merge
 * takes new columns.
 */
#include "engine/vocabulary/import/text_file_read_settings.h"

#include <array>
#include <filesystem>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/stamps/time_stamp_parsing.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/vocabulary/kinds/file_types.h"
#include "engine/vocabulary/kinds/kind_names.h"
#include "engine/vocabulary/settings/setting_value_archive.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// 15 keeps the header end line (14 and older lose it).
constexpr std::uint16_t kVersion = 15;
// Values read from a settings file, and parsers built from the columns, carry this mark, so they
// count as the user's own choice.
constexpr EHowValueZidSet kUser = EHowValueZidSet::BY_USER;
constexpr std::int32_t kDuringOperation = 1;
// CopyConverterSettingsFrom walks this list and ConverterLocationFromPreferences has a case for
// each entry; a new converter needs both, or its settings are not copied or its program path loads
// as empty.
constexpr std::array<EFileTypes, 3> kConverterFileTypes = {EFileTypes::NRG_RWD, EFileTypes::NRG_RLD,
                                                           EFileTypes::ZEPHIR_BINARY};

// The converters run only the programs the user configured.
std::string ConverterLocationFromPreferences(std::int32_t fileType) {
  const IEngineLibUserPreferences& preferences = GetUserPreferences();
  switch (static_cast<EFileTypes>(fileType)) {
    case EFileTypes::NRG_RWD:
      return preferences.GetSDRLocation();
    case EFileTypes::NRG_RLD:
      return preferences.GetSymPROLocation();
    case EFileTypes::ZEPHIR_BINARY:
      return preferences.GetZPH2CSVLocation();
    default:
      return {};
  }
}

void AddWarning(const std::weak_ptr<callbacks::ICallbackReceiver>& receiver, const std::string& key,
                std::string detail) {
  // The receiver is held weakly and may be gone by now; the warning is then dropped and the import
  // goes on.
  if (const std::shared_ptr<callbacks::ICallbackReceiver> target = receiver.lock()) {
    target->AddException(callbacks::general_exception(key, std::move(detail), kDuringOperation));
  }
}

// The path resolved against the folder, when it stays inside the folder
// (or below it); empty otherwise. Either separator may be written; a path
// on a drive ("C:\\...") lies outside any folder here.
std::string ConfineToFolder(const std::string& path, const std::string& folder) {
  namespace fs = std::filesystem;
  // Tested by hand, since std::filesystem outside Windows takes "C:/x" for a relative name, which
  // would then be joined to the folder and accepted.
  const bool onDrive =
      path.size() >= 2 && path[1] == ':' && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  if (onDrive) {
    return {};
  }
  // Backslashes are turned first: where they are ordinary characters, "..\\x" would be a single
  // name and its step upwards would go unseen. The work is done on the text alone, so the file
  // need not exist.
  const auto normalised = [](const std::string& text) {
    return fs::path(utilities::ReplaceAll(text, "\\", "/")).lexically_normal();
  };
  // A data file named without a folder gives an empty folder text, which stands for the current
  // directory.
  const fs::path base = normalised(folder.empty() ? std::string(".") : folder);
  fs::path candidate = normalised(path);
  if (candidate.is_relative()) {
    candidate = (base / candidate).lexically_normal();
  }
  // With the folder "/data/site/", "sub/a.rld" becomes "/data/site/sub/a.rld" and is kept, while
  // "../other/a.rld" becomes "/data/other/a.rld", which starts with ".." when seen from the folder
  // and is refused. An empty result means the two paths have no common root; "." is the folder
  // itself.
  const fs::path inside = candidate.lexically_relative(base);
  if (inside.empty() || *inside.begin() == ".." || inside == ".") {
    return {};
  }
  return candidate.string();
}

// The element must be there, since cereal throws when a named element is missing; both callers
// look for it first.
void LoadTimeSeriesConfiguration(cereal::XMLInputArchive& ar, CTimeSeriesConfigParameters& configuration) {
  ar.setNextName("time_series_configuration");
  ar.startNode();
  configuration.LoadSettingsFile(ar);
  ar.finishNode();
}

// ' ' for "space", '\t' for "tab" (any case), else the first character when
// it is ';', ',' or '|'; 0 for anything else.
char DelimiterFromText(const std::string& text) {
  if (utilities::AreEqualIgnoringCase(text, "space")) {
    return ' ';
  }
  if (utilities::AreEqualIgnoringCase(text, "tab")) {
    return '\t';
  }
  if (!text.empty() && (text[0] == ';' || text[0] == ',' || text[0] == '|')) {
    return text[0];
  }
  return 0;
}

std::vector<SColumnMetaDataForXML> LoadColumns(cereal::XMLInputArchive& ar) {
  std::vector<SColumnMetaDataForXML> columns;
  ar.setNextName("columns");
  ar.startNode();
  while (const std::optional<std::string> child = utilities::GetNextXmlChildName(ar)) {
    ar.startNode();
    // Each child is entered and left, whatever its name, because finishNode is what moves the
    // reader to the next one; without it the loop would meet the same child again. Children with
    // other names are passed over.
    if (*child == "column") {
      columns.emplace_back().load(ar);
    }
    ar.finishNode();
  }
  ar.finishNode();
  return columns;
}

void WriteName(cereal::XMLOutputArchive& ar, std::string_view name) { WriteXmlText(ar, std::string(name)); }

}  // namespace

CTextFileReadSettings::CTextFileReadSettings() : m_iScadaUniqueIdColumn(-1) {}

CTextFileReadSettings::~CTextFileReadSettings() = default;

// A unit code of 0 counts as no unit even when it is marked as set, so save does not write it and
// MergeFrom does not let it replace a real unit.
bool CTextFileReadSettings::HasHeightUnits() const { return m_heightUnits.IsSet() && m_heightUnits.value.m_iCode != 0; }

// The original path has to be taken before m_sFilePath is overwritten. A second call would record
// the first converted file as the original. The current file type is left as it is.
void CTextFileReadSettings::SetConvertedFile(std::string convertedPath, std::int32_t originalFileType) {
  m_sOriginalFilePath = m_sFilePath;
  m_eOriginalFileType = originalFileType;
  m_sFilePath = std::move(convertedPath);
}

// Tells whether anything changed. A file type without an entry gets one, and that counts as a
// change even if the path is empty.
bool CTextFileReadSettings::SetConverterPath(std::int32_t fileType, std::string path) {
  const auto [entry, inserted] = m_mapExternalExecutables.try_emplace(fileType);
  if (!inserted && entry->second.m_sExecutablePath == path) {
    return false;
  }
  entry->second.m_sExecutablePath = std::move(path);
  return true;
}

// Works on the same entry as SetConverterPath, so the two can be called in either order and each
// leaves the other's value alone.
bool CTextFileReadSettings::SetConverterPassword(std::int32_t fileType, std::string password) {
  const auto [entry, inserted] = m_mapExternalExecutables.try_emplace(fileType);
  if (!inserted && entry->second.m_sPassword == password) {
    return false;
  }
  entry->second.m_sPassword = std::move(password);
  return true;
}

// Takes over paths and passwords that are filled in; an empty one in the other settings does not
// erase the one held here.
bool CTextFileReadSettings::CopyConverterSettingsFrom(const CTextFileReadSettings& other) {
  bool changed = false;
  for (const EFileTypes type : kConverterFileTypes) {
    const auto fileType = static_cast<std::int32_t>(type);
    const auto entry = other.m_mapExternalExecutables.find(fileType);
    if (entry == other.m_mapExternalExecutables.end()) {
      continue;
    }
    if (!entry->second.m_sExecutablePath.empty()) {
      // The call stands to the left of || on purpose: with `changed` first, short-circuiting would
      // skip every later assignment once one value had changed.
      changed = SetConverterPath(fileType, entry->second.m_sExecutablePath) || changed;
    }
    if (!entry->second.m_sPassword.empty()) {
      changed = SetConverterPassword(fileType, entry->second.m_sPassword) || changed;
    }
  }
  return changed;
}

// Assigning a fresh setting clears the mark together with the parsers, so IsSet no longer reports
// an earlier choice.
void CTextFileReadSettings::ResetDateTimeConfiguration() {
  m_dateTimeConfiguration = SSettingValue<date_time_parsing::CDateTimeConfiguration>();
  m_bAmbiguousDates = true;
}

// Makes one entry for each column that names a readable date or time part, keyed by the column's
// zero-based index: parts in the first and third columns give the keys 0 and 2.
void CTextFileReadSettings::BuildDateTimeConfigurationFromColumns() {
  date_time_parsing::CDateTimeConfiguration::ParserMap parsers;
  for (std::size_t i = 0; i < m_vColumns.value.size(); ++i) {
    const std::optional<SDateTimePartDescription>& part = m_vColumns.value[i].m_oDateTimePart;
    if (!part || part->m_sFirst.empty()) {
      continue;
    }
    std::optional<date_time_parsing::SDateTimeParser> first = date_time_parsing::ParserFromPartNames(part->m_sFirst);
    if (!first) {
      continue;
    }
    // The entry is created only after the first part was understood, so an unreadable column adds
    // no empty parser. If the second part cannot be read, the first stays alone.
    date_time_parsing::SDateTimeDualParser& dual = parsers[i];
    dual.m_parser1 = std::move(*first);
    if (!part->m_sSecond.empty()) {
      if (std::optional<date_time_parsing::SDateTimeParser> second =
              date_time_parsing::ParserFromPartNames(part->m_sSecond)) {
        dual.m_parser2 = std::move(*second);
      }
    }
  }
  // Columns without any usable part leave the present configuration and its ambiguity flag as they
  // were.
  if (parsers.empty()) {
    return;
  }
  date_time_parsing::CDateTimeConfiguration configuration;
  configuration.SetParsers(std::move(parsers));
  // The columns say which part each one holds, so the dates no longer count as ambiguous.
  m_dateTimeConfiguration.value = std::move(configuration);
  m_dateTimeConfiguration.how_value_zid_set = kUser;
  m_bAmbiguousDates = false;
}

// Asks for a configuration that is set, reaches down to the required part and has a complete
// parser in each of its columns. It answers for days and hours; any other required part gives
// false.
bool CTextFileReadSettings::IsDateTimeConfigurationSufficient(date_time_parsing::EDateTimePart requiredPart) const {
  using date_time_parsing::EDateTimePart;
  if (!m_dateTimeConfiguration.IsSet()) {
    return false;
  }
  const EDateTimePart finest = m_dateTimeConfiguration.value.GetFinestPart();
  // Parts are compared by their enum codes, so this relies on EDateTimePart listing coarser parts
  // before finer ones. Reordering it would change the answers.
  const auto code = [](EDateTimePart part) { return static_cast<std::int32_t>(part); };
  if (requiredPart == EDateTimePart::DayOfMonth || requiredPart == EDateTimePart::DayOfYear) {
    if (code(finest) < code(EDateTimePart::DayOfMonth)) {
      return false;
    }
  } else if (requiredPart == EDateTimePart::Hour) {
    // DayOfYear is excluded by name, so that it cannot pass for an hour whatever its code is.
    if (code(finest) < code(EDateTimePart::Hour) || finest == EDateTimePart::DayOfYear) {
      return false;
    }
  } else {
    return false;
  }
  for (const auto& [column, dual] : m_dateTimeConfiguration.value.GetParsers()) {
    if (!dual.IsComplete()) {
      return false;
    }
  }
  return true;
}

// Looks for the data file's own settings first ("a.txt.ais" for "a.txt"), then for the one shared
// by the folder. At most one is read: if the file's own cannot be parsed, the shared one is not
// tried. m_sFilePath must be set beforehand.
void CTextFileReadSettings::ReadSettingsFileBesideDataFile(
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  std::string path = m_sFilePath + ".ais";
  if (!file_functions::FileExists(path)) {
    path = file_functions::GetDirectoryFromPath(m_sFilePath) + "Aeolyte.ais";
    if (!file_functions::FileExists(path)) {
      return;
    }
  }
  // Loading into a separate object keeps these settings untouched when the file fails halfway
  // through.
  CTextFileReadSettings fromFile;
  if (!LoadFromXMLFile(path, fromFile, receiver)) {
    AddWarning(receiver, "WARNING_IMPORT_FOUND_AIS_FILE_BUT_FAILED_TO_PARSE", "Could not parse file: `" + path + "`");
    return;
  }
  // A settings file travels with the data; the site file it names must be
  // one of the data's own files.
  if (!fromFile.m_sRLDSiteFile.empty()) {
    const std::string confined =
        ConfineToFolder(fromFile.m_sRLDSiteFile, file_functions::GetDirectoryFromPath(m_sFilePath));
    if (confined.empty()) {
      AddWarning(receiver, "WARNING_IMPORT_AIS_SITE_FILE_OUTSIDE_DATA_FOLDER",
                 "Ignored the RLD site file `" + fromFile.m_sRLDSiteFile + "` named in `" + path +
                     "`: it is not in the data file's folder.");
    }
    // An accepted path is replaced by its resolved form, so it no longer depends on the working
    // directory. A refused one becomes empty, which MergeFrom skips: a site file already set here
    // stays, and the rest of the settings file still applies.
    fromFile.m_sRLDSiteFile = confined;
  }
  MergeFrom(fromFile);
  AddWarning(receiver, "WARNING_IMPORT_FOUND_AIS_FILE_AND_USED_IT", {});
}

// Takes over what a settings file can hold. File paths, file type, number style, header end line
// and converters stay as they are, and the result is true whether or not anything was replaced.
bool CTextFileReadSettings::MergeFrom(const CTextFileReadSettings& other) {
  m_timeSeriesConfig.MergeFrom(other.m_timeSeriesConfig);
  if (!other.m_sRLDSiteFile.empty()) {
    m_sRLDSiteFile = other.m_sRLDSiteFile;
  }
  if (other.HasHeightUnits()) {
    m_heightUnits.MergeFrom(other.m_heightUnits);
  }
  // The value is copied by hand here, so its mark has to be copied with it; otherwise later merges
  // would judge the new value by the old mark.
  if (CanReplaceSetting(m_displacementHeightSettings.how_value_zid_set,
                        other.m_displacementHeightSettings.how_value_zid_set)) {
    m_displacementHeightSettings.value.CopyFrom(other.m_displacementHeightSettings.value);
    m_displacementHeightSettings.how_value_zid_set = other.m_displacementHeightSettings.how_value_zid_set;
  }
  m_cDelimiter.MergeFrom(other.m_cDelimiter);
  // The parsers follow from the columns and are rebuilt only when the other columns were taken;
  // doing it regardless would overwrite a configuration that came from elsewhere.
  if (m_vColumns.MergeFrom(other.m_vColumns)) {
    BuildDateTimeConfigurationFromColumns();
  }
  return true;
}

void CTextFileReadSettings::save(cereal::XMLOutputArchive& ar) const {
  // load chooses its way of reading by this attribute. Without "3" it would take the path for
  // older files and ignore the delimiter, the height units and the columns.
  ar.appendAttribute("version", "3");
  if (m_cDelimiter.IsSet() && m_cDelimiter.value != 0) {
    ar(cereal::make_nvp("delimiter", std::string(GetEnumName(DelimiterNames, m_cDelimiter.value))));
  }
  if (HasHeightUnits()) {
    ar(cereal::make_nvp("height_units", GetDomainPreferences().GetUnitsText(m_heightUnits.value.m_iCode)));
  }
  if (m_timeSeriesConfig.IsAnySet()) {
    ar.setNextName("time_series_configuration");
    ar.startNode();
    m_timeSeriesConfig.SaveSettingsFile(ar);
    ar.finishNode();
  }
  if (!m_sRLDSiteFile.empty()) {
    ar(cereal::make_nvp("RLD_site_file", m_sRLDSiteFile));
  }
  if (!m_vColumns.value.empty()) {
    ar.setNextName("columns");
    ar.startNode();
    for (const SColumnMetaDataForXML& column : m_vColumns.value) {
      ar.setNextName(column.GetElementName());
      ar.startNode();
      column.save(ar);
      ar.finishNode();
    }
    ar.finishNode();
  }
}

// Expects the archive to stand in the "import_settings" element. Items are optional, and those
// absent leave their members unchanged. After an exception the items read so far remain, so
// callers should load into an object they can discard.
void CTextFileReadSettings::load(cereal::XMLInputArchive& ar) {
  using utilities::HasXmlChild;
  try {
    if (utilities::GetXmlElementName(ar) != "import_settings") {
      throw std::runtime_error("Wrong xml tag in CTextFileReadSettings::load");
    }
    const std::optional<std::string> version = utilities::GetXmlAttribute(ar, "version");
    // A missing version attribute also differs from "3", so such a file is read as an older one.
    if (version != "3") {
      // Older files hold their items in a fixed order.
      if (utilities::GetNextXmlChildName(ar) == "time_series_configuration") {
        LoadTimeSeriesConfiguration(ar, m_timeSeriesConfig);
      }
      // The order is fixed, so it is enough to look at the next child. The site file is read for
      // version "2" alone.
      if (version == "2" && utilities::GetNextXmlChildName(ar) == "RLD_site_file") {
        m_sRLDSiteFile = utilities::LoadXmlText(ar, "RLD_site_file");
      }
      return;
    }
    if (HasXmlChild(ar, "delimiter")) {
      const char delimiter = DelimiterFromText(utilities::LoadXmlText(ar, "delimiter"));
      // A text that names no known delimiter leaves the setting unset instead of failing the load.
      if (delimiter != 0) {
        m_cDelimiter.Set(delimiter, kUser);
      }
    }
    if (HasXmlChild(ar, "height_units")) {
      const std::int32_t unit = utilities::GetUnitFromText(utilities::LoadXmlText(ar, "height_units"));
      // A unit of another quantity, such as a speed, is noted in the debug output and left out;
      // the remaining items are still read.
      if (utilities::GetUnitCategory(unit) == ToCode(EUnitQuantity::LENGTH)) {
        m_heightUnits.Set(SUnitValue{unit, {}}, kUser);
      } else {
        utilities::OutputDebugText("WARNING_IMPORT_FOUND_AIS_FILE_THAT_FIT_POORLY");
      }
    }
    if (HasXmlChild(ar, "RLD_site_file")) {
      m_sRLDSiteFile = utilities::LoadXmlText(ar, "RLD_site_file");
    }
    if (HasXmlChild(ar, "time_series_configuration")) {
      LoadTimeSeriesConfiguration(ar, m_timeSeriesConfig);
    }
    if (HasXmlChild(ar, "displacement_height_settings")) {
      CDisplacementHeightSettings displacement;
      ar(cereal::make_nvp("displacement_height_settings", displacement));
      m_displacementHeightSettings.value.CopyFrom(displacement);
      m_displacementHeightSettings.how_value_zid_set = kUser;
    }
    if (HasXmlChild(ar, "columns")) {
      std::vector<SColumnMetaDataForXML> columns = LoadColumns(ar);
      // An empty list is not marked as set by the user, so it does not pass for a choice of
      // columns.
      if (!columns.empty()) {
        m_vColumns.Set(std::move(columns), kUser);
      }
    }
  } catch (const cereal::Exception& e) {
    utilities::OutputDebugText(std::string("Caught cereal::Exception in CTextFileReadSettings::load. e.what = '") +
                               e.what() + "'");
    throw;
  } catch (const std::exception& e) {
    utilities::OutputDebugText(std::string("Caught std::exception in CTextFileReadSettings::load. e.what = '") +
                               e.what() + "'");
    throw;
  } catch (...) {
    utilities::OutputDebugText("Caught unknown exception in CTextFileReadSettings::load.");
    throw;
  }
}

// Describes the settings more broadly than the settings file does: file types, number style, date
// parsers and header end line are included, while the version attribute and the columns are not.
void CTextFileReadSettings::serialize(cereal::XMLOutputArchive& ar) const {
  const auto fileTypeName = [](cereal::XMLOutputArchive& a, std::int32_t type) {
    WriteName(a, GetEnumName(FileTypeNames, type));
  };
  if (m_eFileType.IsSet()) {
    SaveSettingXml(ar, "file_type", m_eFileType, fileTypeName);
  }
  if (m_eOriginalFileType != 0) {
    ar(cereal::make_nvp("original_file_type", std::string(GetEnumName(FileTypeNames, m_eOriginalFileType))));
  }
  if (m_cDelimiter.IsSet() && m_cDelimiter.value != 0) {
    SaveSettingXml(ar, "delimiter", m_cDelimiter, [](cereal::XMLOutputArchive& a, char delimiter) {
      WriteName(a, GetEnumName(DelimiterNames, delimiter));
    });
  }
  if (m_iLineWhereDelimiterDetected >= 0) {
    ar(cereal::make_nvp("line_where_delimiter_detected", m_iLineWhereDelimiterDetected));
  }
  if (m_eNumberStyle.IsSet() && m_eNumberStyle.value != shared_constants::ENumberStyle::UNKNOWN) {
    SaveSettingXml(ar, "number_style", m_eNumberStyle,
                   [](cereal::XMLOutputArchive& a, shared_constants::ENumberStyle style) {
                     WriteName(a, GetEnumName(NumberStyleNames, style));
                   });
  }
  ar(cereal::make_nvp("ambiguous_dates", std::string(m_bAmbiguousDates ? "TRUE" : "FALSE")));
  if (m_dateTimeConfiguration.IsSet()) {
    ar.setNextName("date_time_configuration");
    ar.startNode();
    m_dateTimeConfiguration.value.save(ar);
    ar.finishNode();
  }
  if (m_timeSeriesConfig.IsAnySet()) {
    ar.setNextName("time_series_configuration");
    ar.startNode();
    m_timeSeriesConfig.serialize(ar);
    ar.finishNode();
  }
  if (m_iHeaderEndLine.IsSet()) {
    SaveSettingXml(ar, "header_end_line", m_iHeaderEndLine,
                   [](cereal::XMLOutputArchive& a, std::int64_t line) { a.saveValue(line); });
  }
  if (!m_sRLDSiteFile.empty()) {
    ar(cereal::make_nvp("RLD_site_file", m_sRLDSiteFile));
  }
  // Tests the mark alone, unlike HasHeightUnits, so a unit that is set with code 0 is written here
  // too.
  if (m_heightUnits.IsSet()) {
    SaveSettingXml(ar, "meas_ht_units", m_heightUnits, [](cereal::XMLOutputArchive& a, const SUnitValue& unit) {
      a(cereal::make_nvp("Code", unit.m_iCode), cereal::make_nvp("String", unit.m_sText));
    });
  }
}

// The order of these writes is the format, and the binary load must read the same sequence. A new
// member goes at the end, with kVersion raised and a matching version test in load.
void CTextFileReadSettings::save(cereal::BinaryOutputArchive& ar) const {
  ar(kVersion, m_sFilePath, m_sOriginalFilePath, m_bTryTextImport);
  SaveSetting(ar, m_eFileType);
  ar(m_eOriginalFileType);
  SaveSetting(ar, m_cDelimiter);
  ar(m_iLineWhereDelimiterDetected);
  SaveSetting(ar, m_eNumberStyle);
  m_timeSeriesConfig.save(ar);
  // Counts are written as 64 bits, so the layout does not depend on the width of size_t.
  ar(static_cast<std::uint64_t>(m_mapExternalExecutables.size()));
  for (const auto& [fileType, parameters] : m_mapExternalExecutables) {
    ar(fileType);
    parameters.save(ar);
  }
  ar(m_bAmbiguousDates);
  m_dateTimeConfiguration.value.save(ar);
  ar(static_cast<std::int32_t>(m_dateTimeConfiguration.how_value_zid_set));
  ar(m_sRLDSiteFile);
  SaveSetting(ar, m_heightUnits);
  ar(static_cast<std::uint64_t>(m_vColumns.value.size()));
  for (const SColumnMetaDataForXML& column : m_vColumns.value) {
    column.save(ar);
  }
  ar(static_cast<std::int32_t>(m_vColumns.how_value_zid_set));
  m_displacementHeightSettings.value.save(ar);
  ar(static_cast<std::int32_t>(m_displacementHeightSettings.how_value_zid_set));
  SaveSetting(ar, m_iScadaUniqueIdColumn);
  SaveSetting(ar, m_iHeaderEndLine);
}

void CTextFileReadSettings::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t version = utilities::LoadArchiveSchema(ar, kVersion, "text file read settings");
  // Members an older version lacks keep their defaults.
  *this = CTextFileReadSettings();
  ar(m_sFilePath, m_sOriginalFilePath);
  LoadSettingValue(ar, m_bTryTextImport);
  LoadSetting(ar, m_eFileType);
  ar(m_eOriginalFileType);
  LoadSetting(ar, m_cDelimiter);
  ar(m_iLineWhereDelimiterDetected);
  LoadSetting(ar, m_eNumberStyle);
  m_timeSeriesConfig.load(ar);
  std::uint64_t converters = 0;
  ar(converters);
  for (std::uint64_t i = 0; i < converters; ++i) {
    std::int32_t fileType = 0;
    ar(fileType);
    SExternalExecutableParameters parameters;
    parameters.load(ar);
    // The stored path is read to keep the stream in step and then replaced by the one in this
    // user's preferences, so an archive cannot choose which program is run. A type without a
    // configured converter gets an empty path.
    parameters.m_sExecutablePath = ConverterLocationFromPreferences(fileType);
    m_mapExternalExecutables.insert_or_assign(fileType, std::move(parameters));
  }
  LoadSettingValue(ar, m_bAmbiguousDates);
  m_dateTimeConfiguration.value.load(ar);
  LoadSettingValue(ar, m_dateTimeConfiguration.how_value_zid_set);
  // Each version adds members at the end, so the tests build on one another: an archive of version
  // 12 gives the site file, height units and columns, and leaves the displacement height, ID
  // column and header end line at their defaults.
  if (version >= 11) {
    ar(m_sRLDSiteFile);
  }
  if (version >= 12) {
    LoadSetting(ar, m_heightUnits);
    // The parsers were already read from the archive above, so the columns are loaded without
    // rebuilding them; a rebuild would replace the stored configuration and its mark.
    std::uint64_t count = 0;
    ar(count);
    for (std::uint64_t i = 0; i < count; ++i) {
      m_vColumns.value.emplace_back().load(ar);
    }
    LoadSettingValue(ar, m_vColumns.how_value_zid_set);
  }
  if (version >= 13) {
    m_displacementHeightSettings.value.load(ar);
    LoadSettingValue(ar, m_displacementHeightSettings.how_value_zid_set);
  }
  if (version >= 14) {
    LoadSetting(ar, m_iScadaUniqueIdColumn);
  }
  if (version >= 15) {
    LoadSetting(ar, m_iHeaderEndLine);
  }
}

}  // namespace aeolyx_engine_lib
