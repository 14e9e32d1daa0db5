#pragma once
// The interface of an import format, the registry of the format classes
// (each enters itself from the io layer's registration call) and the
// handler that holds one format per registered type identifier for one
// import. Import code never switches on the format: it asks every format in
// ascending type-identifier order and takes the first that answers yes, or
// asks the one format whose identifier the text-import settings carry. A
// type identifier without a registered format (its reader not built yet)
// is never detected, and a settings' type that names one fails.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/io/import/detection/column_label_rules.h"
#include "engine/io/import/sections/file_time_series_section.h"
#include "engine/vocabulary/kinds/file_types.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CDataset;
class CFamilyIndex;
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
// What a format returns for a file its converter could not convert.
inline constexpr auto kConversionFailed = static_cast<EConversionResult>(6);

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
  // For a column without a family: the columns whose family it may join,
  // found through the index of the columns that hold a family.
  virtual std::vector<std::size_t> GetFamilyCandidates(const SectionColumnMap& columns, const CFamilyIndex& index,
                                                       std::size_t column) const;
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
  // Header metadata, then the heading-row layout, then the columns from
  // their headings.
  bool ProcessHeader(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) override;
  // The rules of the generic format (GetDefaultColumnLabelRules).
  CColumnLabelRules GetColumnLabelRules() const override;
  // The other columns with a family whose type agrees with the column's
  // (either type 0 agrees with any), in column order; in a section of many
  // such columns, those the index finds worth comparing.
  std::vector<std::size_t> GetFamilyCandidates(const SectionColumnMap& columns, const CFamilyIndex& index,
                                               std::size_t column) const override;
  // The nearest earlier candidate of the column's type, then any candidate
  // whose name shares a longer text with the column's name.
  bool ChooseFamily(FamilyCandidates& candidates, SectionColumnMap& columns) override;

  // The characters DetectDelimiter chooses from: tab, comma, semicolon,
  // vertical bar and blank.
  virtual std::string GetCandidateDelimiters() const;
  // The heading-row layout the format prescribes; all 0 for none.
  virtual SHeadingRowLayout GetPrescribedHeadingRows() const;
  // Site, project, coordinates, elevation, time zone and time-stamp
  // meaning from the section's header lines, by the header patterns. A
  // line or value it does not understand is passed over and logged.
  virtual bool ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings);
  // Whether the format takes the site's coordinates from fields of its own
  // in these header lines: the header patterns' coordinates are then
  // neither read nor named in a warning; their elevation is still read.
  // False here.
  virtual bool GivesOwnCoordinates(const SFileTimeSeriesSection& section) const;
  // Every column with values interpreted from its headings, then given a
  // statistic from its name when it still has none. Cancellable.
  virtual void ProcessColumnMetadata(const SHeadingRowLayout& layout, SFileTimeSeriesSection& section);
  // Height, unit, name, statistic and type of one column from its heading
  // texts; true when the type was decided from them. The file's way of
  // naming heights, `heightsAfterAbbreviations`, turns true at a label that
  // names its height after a speed or direction abbreviation ("WS80"), and
  // then changes how the labels after it are read. Safe on several threads
  // at once, each column on one.
  virtual bool InterpretColumn(const SHeadingRowLayout& layout, SColumnDataAndMetaData& column, bool& changed,
                               bool& heightsAfterAbbreviations) const;
  // The same for the file's next column: the way of naming heights is kept
  // from column to column.
  bool InterpretColumn(const SHeadingRowLayout& layout, SColumnDataAndMetaData& column, bool& changed) {
    return InterpretColumn(layout, column, changed, m_bHeightsAfterAbbreviations);
  }

  // The prescribed layout, or, when none is prescribed, the rows of the
  // section's headings that hold units, heights, statistics, types and
  // names.
  SHeadingRowLayout FindHeadingRowLayout(const SFileTimeSeriesSection& section) const;
  // Whether the text is a statistic word and nothing else ("Avg", "Max").
  static bool IsStatisticText(const std::string& text);

  SHeaderMetadataPatterns m_headerPatterns;

 private:
  // The columns with values interpreted in file order (the way of naming
  // heights passed from each to the next), on the pool for a wide file.
  void InterpretColumnsInOrder(const SHeadingRowLayout& layout, const std::vector<SColumnDataAndMetaData*>& columns);

  // The columns of this file name heights after speed and direction
  // abbreviations ("WS80"); kept from column to column.
  bool m_bHeightsAfterAbbreviations = false;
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

// Throws the error key of a failed conversion for the settings' file type
// ("ERROR_SDR_NOT_FOUND" for a missing converter of an NRG RWD file, ...);
// nothing for codes 0 and 3.
void ThrowConversionError(std::int32_t code, const CTextFileReadSettings& settings);

using FMakeFileImportFormat = std::unique_ptr<IFileImportFormat> (*)();

// Enters a format under its type identifier and stored name ("CAMPBELL_TOA5",
// FileTypeNames). An identifier taken by another format is a program error
// (std::logic_error).
void RegisterFileImportFormat(EFileTypes type, std::string_view name, FMakeFileImportFormat make);
template <typename TFormat>
std::unique_ptr<IFileImportFormat> MakeFileImportFormat() {
  return std::make_unique<TFormat>();
}
// A new format of the identifier's class; null for an identifier without a
// registered format (unknown, or its format not built yet).
std::unique_ptr<IFileImportFormat> CreateFileImportFormat(std::int32_t typeID);
// The identifiers of the registered formats, ascending.
std::vector<std::int32_t> GetRegisteredFileImportFormats();
// The stored name a format is registered under; empty when none.
std::string_view GetFileImportFormatRegisteredName(std::int32_t typeID);

// The failure of a file type that names no registered format: a type the
// user or a settings file prescribed whose reader is not built yet.
inline constexpr char kFileTypeNotAvailableKey[] = "ERROR_IMPORT_FILE_TYPE_NOT_AVAILABLE";
// Throws kFileTypeNotAvailableKey, naming the type.
[[noreturn]] void ThrowFileTypeNotAvailable(std::int32_t typeID);
// The same unless the type is the generic text (0) or has a registered
// format.
void ThrowUnlessFileTypeAvailable(std::int32_t typeID);

class CImportFileFormatHandler : public callbacks::CCallbackTransmitter {
 public:
  CImportFileFormatHandler();
  CImportFileFormatHandler(const CImportFileFormatHandler&) = delete;
  CImportFileFormatHandler& operator=(const CImportFileFormatHandler&) = delete;
  ~CImportFileFormatHandler() override;

  // Replaces every format held by one new format per registered
  // identifier, in ascending order, each reporting to the receiver.
  void Initialize(const std::shared_ptr<callbacks::ICallbackReceiver>& receiver);
  // Null for an identifier that no format has; the handler keeps the
  // format.
  IFileImportFormat* GetFileType(std::int32_t typeID) const;
  // In ascending type-identifier order.
  const std::vector<std::unique_ptr<IFileImportFormat>>& GetFormats() const { return m_apFormats; }

  // ---- The stages of detecting a file's format, in the order they run ----
  // Every stage asks the formats in ascending type-identifier order and
  // the lowest that answers wins; a file type or delimiter the user set is
  // never changed.
  // 1. A format that reads the file itself (not as text) reads it into the
  // container; true when one did, and the settings then name its type.
  // Throws "ERROR_IMPORT_CANCELLED" when the user asked to stop.
  bool ImportBinaryFile(CTextFileReadSettings& settings, CRawDataContainer& data);
  // 2. A vendor file is turned into text by the format that converts it,
  // and the settings then name the text file. True when nothing needed
  // converting or the conversion succeeded; false when the converting
  // format gave up without an error. Throws the conversion error keys
  // (ThrowConversionError).
  bool ConvertFileIfNeeded(CTextFileReadSettings& settings,
                           const std::shared_ptr<callbacks::ICallbackReceiver>& receiver);
  // 4.-8. File type from header markers, delimiter, header lines, fixed
  // width and file type from column labels, then the number style. True
  // when the columns can be told apart (a delimiter, fixed widths or a
  // single column); a file no format claims stays generic text. Throws
  // "ERROR_IMPORT_PRESCRIBED_DELIMITER_DID_NOT_WORK" for a prescribed
  // delimiter that does not split the file (unless the wizard will show).
  bool DetectTextFileLayout(CMemoryMappedImportFile& file, CTimedScanResults& scan, CTextFileReadSettings& settings);
  // 9. A file of turbine records becomes a SCADA file; needs the time-stamp
  // configuration. True when it did.
  bool DetectScadaFileType(CMemoryMappedImportFile& file, CTextFileReadSettings& settings);

 protected:
  std::vector<std::unique_ptr<IFileImportFormat>> m_apFormats;
};

}  // namespace aeolyx_engine_lib
