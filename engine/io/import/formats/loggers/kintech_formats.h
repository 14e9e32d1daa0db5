#pragma once
// Data files of Kintech loggers. A Zenith logger's ".wnd" file is plain
// text; an Orbit logger's carries one header line beginning "Kintech" with,
// between "#" separators, the time zone and two JSON arrays: the channels
// with their sensor configurations and the dataset's site. The WXT format
// reads a ".wnd" file joined to the ".txt" report beside it, whose
// fixed-width sensor table describes the sensors of files without channels.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/foundation/dates/date_time.h"
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/formats/conversion_output.h"

namespace aeolyx_engine_lib {

struct SKintechSensorConfiguration {
  std::string m_sName;
  std::string m_sUnits;
  float m_fHeight = 0.0f;
  float m_fBoomOrientation = 0.0f;
  // Kintech's numbering (KintechSensorType).
  std::int32_t m_iSensorType = 0;
  float m_fSlope = 1.0f;
  float m_fOffset = 0.0f;
  std::optional<SDateTime> m_oValidFrom;
  std::optional<SDateTime> m_oValidTo;
  std::string m_sSerialNumber;
};

struct SKintechChannel {
  std::string m_sName;
  std::int32_t m_iNumber = 0;
  // The first gives the sensor's properties; several are calibration
  // periods.
  std::vector<SKintechSensorConfiguration> m_aConfigurations;
};

struct SKintechDatasetInfo {
  std::string m_sName;
  std::array<std::string, 3> m_asTexts;
  std::int32_t m_iNumber = 0;
  // The texts of the position's latitude, longitude and elevation as the
  // record gives them, for the one parser of a place to read: a string as
  // it stands ("42.5", "33.925S"), a number in the shortest fixed form
  // that reads back as it ("-71.25"), "null" for null; empty for a member
  // the record does not give.
  std::array<std::string, 3> m_asPosition;
  std::optional<SDateTime> m_oStart;
  std::optional<SDateTime> m_oEnd;
};

struct SKintechHeaderInfo {
  std::optional<std::int32_t> m_oiUtcOffsetMinutes;
  // Fields 1 and 3 to 10 of the line, kept as read.
  std::vector<std::string> m_asFields;
  std::vector<SKintechChannel> m_aChannels;
  std::vector<SKintechDatasetInfo> m_aDatasets;
};

// The measurement type of a Kintech sensor type code (OTHER for an unknown
// one).
std::int32_t KintechSensorType(std::int32_t code);

// Reads a Kintech header line. Each JSON array is read member by member
// until one cannot be read: the list keeps the array's length with the
// entries not read left empty. A text nested deeper than a few levels is
// not read at all.
SKintechHeaderInfo ReadKintechHeaderLine(const std::string& line);

// Places the label line after the first non-blank line that begins with
// "Kintech" (in any case when asked; trimmed; at most a second's search) and
// the data start two lines below it; false without such a line.
bool PlaceLinesAfterKintechLine(CMemoryMappedImportFile& file, bool ignoreCase);
// The rules of the list that give a statistic and no type.
CColumnLabelRules KintechSubtypeRules(const CColumnLabelRules& rules);

// The Orbit and WXT formats: the Kintech header line of the section.
class CKintechHeaderFormat : public SFileImportFormatText {
 public:
  // The text default (its coordinates left to the dataset record when the
  // Kintech header line has one), then time zone, site and name from that
  // line; always true.
  bool ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) override;
  // A dataset record gives the site.
  bool GivesOwnCoordinates(const SFileTimeSeriesSection& section) const override;

  const SKintechHeaderInfo& GetKintechHeader() const { return m_sKintechHeader; }

 protected:
  // Height, type, units and calibration of the channel's first sensor
  // configuration (a calibration period per configuration when there are
  // several); `battery`: a "Battery" channel is a battery voltage.
  void ApplyChannel(const SKintechChannel& channel, SColumnDataAndMetaData& column, bool battery) const;

  SKintechHeaderInfo m_sKintechHeader;
};

class CFileTypeTextKintechWNDZenith final
    : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::WND_ZENITH> {
 public:
  // "KinTech ... EOL" in one of the first two non-blank lines.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  CColumnLabelRules GetColumnLabelRules() const override;
};

class CFileTypeTextKintechWNDOrbit final : public TFileTypeIdentity<CKintechHeaderFormat, EFileTypes::WND_ORBIT> {
 public:
  // The header lines first, then the delimiter scan from the data.
  bool DetectDelimiter(CMemoryMappedImportFile& file, CTimedScanResults& scan,
                       CTextFileReadSettings& settings) override;
  // "Kintech...#" in one of the first two non-blank lines.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  // Two label lines after the "Kintech" line, the data after them.
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                         CTimedScanResults& scan) override;
  CColumnLabelRules GetColumnLabelRules() const override;
  // Each column from the channel its first label names.
  void ProcessColumnMetadata(const SHeadingRowLayout& layout, SFileTimeSeriesSection& section) override;
};

// One row of a WXT report's sensor table.
struct SKintechSensorRow {
  std::int32_t m_nMeasurementType = 0;
  std::int32_t m_nStatisticSubtype = 0;
  std::string m_sId;
  std::string m_sName;
  std::string m_sHeight;
  std::string m_sKind;
  std::string m_sSlope;
  std::string m_sOffset;
  std::string m_sSerialNumber;
};

class CFileTypeTextKinTechWXT final : public TFileTypeIdentity<CKintechHeaderFormat, EFileTypes::WXT> {
 public:
  CFileTypeTextKinTechWXT();

  // A ".wnd" file with its ".txt" report beside it: the report, then the
  // data file, into one ".wxt" file. 6 when an input does not open or the
  // joined file cannot be written whole.
  EConversionResult ConvertFile(bool testOnly, CTextFileReadSettings& settings) override;
  // Label and data lines after the report, then the delimiter scan.
  bool DetectDelimiter(CMemoryMappedImportFile& file, CTimedScanResults& scan,
                       CTextFileReadSettings& settings) override;
  // A ".wxt" file whose report names its logger.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                         CTimedScanResults& scan) override;
  CColumnLabelRules GetColumnLabelRules() const override;
  // Each column from its channel, else from its row of the sensor table;
  // labels of kind and height, suffixed by their statistic.
  void ProcessColumnMetadata(const SHeadingRowLayout& layout, SFileTimeSeriesSection& section) override;

  // The rows of the sensor table among the header lines; a row too short
  // for its fields is passed over and counted in `skipped`.
  std::vector<SKintechSensorRow> ReadSensorTable(const std::vector<std::string>& lines,
                                                 std::uint64_t& skipped) const;

 private:
  // Report lines at the head of the joined file; 0 without a conversion.
  std::uint64_t m_nTextFileLineCount = 0;
  CConversionOutput m_output;
};

}  // namespace aeolyx_engine_lib
