#pragma once
// How one measurement file is read: which file and file type, delimiter,
// number style and time-stamp parsers, the time-series options, prescribed
// column descriptions, converter programs. The importer fills it from what
// the user prescribed, from a settings file beside the data file (".ais"),
// from the file type and from detection; most items keep their provenance,
// so that a later source replaces an item only when it ranks at least as
// high. Stored with the import revision of a dataset (binary form) and
// written into dataset descriptions (export form). Settings files are only
// read, never written beside a data file.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/foundation/archives/xml_class.h"
#include "engine/foundation/stamps/date_time_parser.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/vocabulary/columns/column_metadata.h"
#include "engine/vocabulary/import/external_executable_parameters.h"
#include "engine/vocabulary/import/time_series_config_parameters.h"
#include "engine/vocabulary/settings/setting_value.h"
#include "engine/vocabulary/site/displacement_height_settings.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CTextFileReadSettings : public cereal::IAeolyxXMLclass {
 public:
  CTextFileReadSettings();
  CTextFileReadSettings(const CTextFileReadSettings&) = default;
  CTextFileReadSettings& operator=(const CTextFileReadSettings&) = default;
  ~CTextFileReadSettings() override;

  const char* GetElementName() const override { return "import_settings"; }
  // The settings-file form (version "3"): delimiter, height units, time-
  // series options, logger site file and column descriptions.
  void save(cereal::XMLOutputArchive& ar) const override;
  // Reads a settings file's "import_settings" element; everything read is
  // the user's (BY_USER). Throws for another element.
  void load(cereal::XMLInputArchive& ar) override;
  // The export form inside a dataset description; written only.
  void serialize(cereal::XMLOutputArchive& ar) const;
  // Binary form of the import revision (version 15).
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  // Height units set by a source other than the default, with a unit code.
  bool HasHeightUnits() const;
  // After a converter program turned the file into text: the original path
  // and file type are kept, and the converted file is read.
  void SetConvertedFile(std::string convertedPath, std::int32_t originalFileType);
  // The converter entry of a file type gets the program location (the
  // password); a missing entry is made. True when anything changed.
  bool SetConverterPath(std::int32_t fileType, std::string path);
  bool SetConverterPassword(std::int32_t fileType, std::string password);
  // Program locations and passwords that the other settings hold for the
  // NRG and ZephIR converters; true when anything changed.
  bool CopyConverterSettingsFrom(const CTextFileReadSettings& other);
  // An empty configuration from no source; the dates are ambiguous again.
  void ResetDateTimeConfiguration();
  // The user's time-stamp columns, from the date and time parts that the
  // column descriptions name (parts only: the patterns come from sample
  // lines).
  void BuildDateTimeConfigurationFromColumns();
  // Whether the configuration is set, reads down to the required part (a
  // day, DayOfMonth or DayOfYear, or an hour) and has patterns throughout.
  bool IsDateTimeConfigurationSufficient(date_time_parsing::EDateTimePart requiredPart) const;
  // Reads "<data file>.ais", else "Aeolyte.ais" in the data file's folder,
  // and merges it in; reports to the receiver whether it was used.
  void ReadSettingsFileBesideDataFile(const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
  // Takes over, where the precedence allows, what a settings file can
  // prescribe: time-series options, site file, height units, displacement
  // height, delimiter and columns (with the time-stamp columns they name).
  // Always true.
  bool MergeFrom(const CTextFileReadSettings& other);

  // The file read; after a conversion, the converted text file.
  std::string m_sFilePath;
  // The file as the user chose it, when a converter ran.
  std::string m_sOriginalFilePath;
  // Read as delimited text when no format claims the file.
  bool m_bTryTextImport = true;
  SSettingValue<std::int32_t> m_eFileType;
  std::int32_t m_eOriginalFileType = 0;
  // ' ', '\t', ',', ';' or '|'; 0 unknown.
  SSettingValue<char> m_cDelimiter;
  // Negative: none.
  std::int32_t m_iLineWhereDelimiterDetected = -1;
  SSettingValue<shared_constants::ENumberStyle> m_eNumberStyle;
  CTimeSeriesConfigParameters m_timeSeriesConfig;
  // By file type: 25 NRG RWD, 27 NRG RLD, 48 ZephIR binary.
  std::map<std::int32_t, SExternalExecutableParameters> m_mapExternalExecutables;
  // Last header line of the file.
  SSettingValue<std::int64_t> m_iHeaderEndLine;
  // The date format of the file is not known for certain.
  bool m_bAmbiguousDates = true;
  SSettingValue<date_time_parsing::CDateTimeConfiguration> m_dateTimeConfiguration;
  // The logger site file that goes with an RLD file.
  std::string m_sRLDSiteFile;
  SSettingValue<SUnitValue> m_heightUnits;
  // Prescribed descriptions, in file column order.
  SSettingValue<std::vector<SColumnMetaDataForXML>> m_vColumns;
  SSettingValue<CDisplacementHeightSettings> m_displacementHeightSettings;
  // The column of a SCADA file's turbine identifier; -1 none.
  SSettingValue<std::int64_t> m_iScadaUniqueIdColumn;
};

}  // namespace aeolyx_engine_lib
