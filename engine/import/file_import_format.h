#pragma once
// The interface of an import format and the registry that holds one format
// per type identifier for one import. Import code never switches on the
// format: it asks every format in ascending type-identifier order and takes
// the first that answers yes, or asks the one format whose identifier the
// text-import settings carry.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/foundation/callback_transmitter.h"
#include "engine/import/column_label_rules.h"
#include "engine/import/file_time_series_section.h"
#include "engine/import/file_types.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CDataset;
class CMemoryMappedImportFile;
class CRawDataContainer;
class CTextFileReadSettings;
class CTimedScanResults;
class IModSettings;

// Results of ImportBinaryFile.
enum class EBinaryImportResult : std::int32_t {
  NOT_BINARY = 0,  // text formats never claim a file
  CLAIMED = 1,     // test only: the format reads this file
  NOT_CLAIMED = 2,
  READ = 3,
  READ_WITHOUT_REFERENCED_FILES = 4,
  FAILED = 6,
};

// Results of ConvertFile; any other value means the conversion failed.
enum class EConversionResult : std::int32_t {
  CONVERTS = 1,  // test only: the format converts this file
  NOTHING_TO_CONVERT = 2,
  CONVERTED = 3,
  CONVERTED_IN_TWO_PARTS = 4,  // the converter wrote a second part file
  CONVERTER_NOT_FOUND = 5,
};

// Row indices within a column heading of several rows; -1 when no row holds
// the item. All five 0: the format prescribes nothing and the layout is
// found from the headings.
struct SHeadingRowLayout {
  std::int32_t m_iUnitsRow = 0;
  std::int32_t m_iTypeRow = 0;
  std::int32_t m_iStatisticRow = 0;
  std::int32_t m_iHeightRow = 0;
  std::int32_t m_iNameRow = 0;

  friend bool operator==(const SHeadingRowLayout&, const SHeadingRowLayout&) = default;
};

// The defaults here are those of the formats whose files are not read as
// delimited text; the text base replaces some of them.
class IFileImportFormat : public callbacks::CCallbackTransmitter {
 public:
  using FamilyCandidates = std::pair<std::size_t, std::vector<std::size_t>>;

  ~IFileImportFormat() override;

  virtual std::string GetFileTypeName() const = 0;
  // The persistent type identifier (EFileTypes).
  virtual std::int32_t GetFileTypeID() const = 0;
  // Reads a file that is not delimited text into the container (Part of
  // the binary formats); with `testOnly` only says whether it would.
  virtual EBinaryImportResult ImportBinaryFile(bool testOnly, const std::string& path, CRawDataContainer& data);
  // Turns a vendor file into text with the vendor's converter program and
  // points the settings at the text file.
  virtual EConversionResult ConvertFile(bool testOnly, CTextFileReadSettings& settings);
  // Finds the column delimiter among the candidates and stores it where
  // the settings' precedence allows; false when none fits.
  virtual bool DetectDelimiter(CMemoryMappedImportFile& file, CTimedScanResults& scan, CTextFileReadSettings& settings);
  // Whether marker texts near the top of the file show the format.
  virtual bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings);
  // For a file known to be of this format: places the header start, the
  // label line and the data start by the format's layout. False leaves
  // them to the file's own detection.
  virtual bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                                 CTimedScanResults& scan);
  // Whether the file's column labels show the format; it may fill the
  // settings.
  virtual bool IsFileTypeByColumnLabels(CMemoryMappedImportFile& file, CTextFileReadSettings& settings);
  // Once per section after its lines were read: header metadata into the
  // section and the settings, column types from the headings.
  virtual bool ProcessHeader(SFileTimeSeriesSection& section, CTextFileReadSettings& settings);
  // The rules that type columns and recognise label lines, in order.
  virtual CColumnLabelRules GetColumnLabelRules() const;
  // For a column without a family: the columns whose family it may join.
  virtual std::vector<std::size_t> GetFamilyCandidates(const SectionColumnMap& columns, std::size_t column) const;
  // For a column with several candidates: gives it one candidate's family.
  virtual bool ChooseFamily(FamilyCandidates& candidates, SectionColumnMap& columns);
  // A modification the import applies to the new dataset right after it
  // is made (flags for the format's sentinel values); none by default.
  virtual std::shared_ptr<IModSettings> GetPostImportModification(CDataset& dataset);
};

// A UTC offset named in a text ("UTC+2", "Time Zone: -7"), in group 1;
// matched whole.
inline constexpr std::string_view kUtcOffsetPattern =
    R"(^.*?(?:timezone|Time Zone|Time sync:|UTC Offset:|UTC)[^A-Za-z]*?([+-]?(?:0[0-9]|1[0-4]|[0-9]))"
    R"((?:[:](?:[03]0|15)|[.](?:0|00|25|5|50)|)).*)";

// Texts that read site metadata out of header lines, each matched whole
// against a line; an empty pattern switches its item off.
struct SHeaderMetadataPatterns {
  std::string m_sLatitude;
  std::string m_sLongitude;
  std::string m_sElevation;
  std::string m_sTimeZone;
  std::string m_sTimeStampMeaning;
  std::string m_sSiteDescription;
  std::string m_sProject;
  std::string m_sSite;
};

// Base of every text format and itself the generic text format.
class SFileImportFormatText : public IFileImportFormat {
 public:
  SFileImportFormatText();
  ~SFileImportFormatText() override;

  std::string GetFileTypeName() const override;
  std::int32_t GetFileTypeID() const override;
  bool DetectDelimiter(CMemoryMappedImportFile& file, CTimedScanResults& scan, CTextFileReadSettings& settings) override;

  // The characters DetectDelimiter chooses from: tab, comma, semicolon,
  // vertical bar and blank.
  virtual std::string GetCandidateDelimiters() const;
  // The heading-row layout the format prescribes; all 0 for none.
  virtual SHeadingRowLayout GetPrescribedHeadingRows() const;

  SHeaderMetadataPatterns m_headerPatterns;
};

// Base of the formats whose files are not read as delimited text.
class SFileTypeBinary : public IFileImportFormat {
 public:
  ~SFileTypeBinary() override;
};

// A concrete format: its identifier and display name on top of its base.
template <typename TBase, EFileTypes kType>
class TFileTypeIdentity : public TBase {
 public:
  std::string GetFileTypeName() const override { return std::string(GetFileTypeDisplayName(GetFileTypeID())); }
  std::int32_t GetFileTypeID() const override { return static_cast<std::int32_t>(kType); }
};

// A new format of the identifier's class; null outside 0..56.
std::unique_ptr<IFileImportFormat> CreateFileImportFormat(std::int32_t typeID);

class CImportFileFormatHandler : public callbacks::CCallbackTransmitter {
 public:
  CImportFileFormatHandler();
  CImportFileFormatHandler(const CImportFileFormatHandler&) = delete;
  CImportFileFormatHandler& operator=(const CImportFileFormatHandler&) = delete;
  ~CImportFileFormatHandler() override;

  // Replaces every format held by one new format per identifier, in
  // ascending order, each reporting to the receiver.
  void Initialize(const std::shared_ptr<callbacks::ICallbackReceiver>& receiver);
  // Null for an identifier that no format has; the handler keeps the
  // format.
  IFileImportFormat* GetFileType(std::int32_t typeID) const;
  // In ascending type-identifier order.
  const std::vector<std::unique_ptr<IFileImportFormat>>& GetFormats() const { return m_apFormats; }

 protected:
  std::vector<std::unique_ptr<IFileImportFormat>> m_apFormats;
};

}  // namespace aeolyx_engine_lib
