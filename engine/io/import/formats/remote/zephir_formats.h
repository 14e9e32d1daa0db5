#pragma once
// ZephIR lidar files: binary files, which the vendor's converter turns
// into text; the text export of a ground-based lidar, whose GPS column
// gives the site; the text export of a nacelle-mounted lidar, whose first
// line gives the turbine's hub height.

#include <memory>
#include <string>

#include "engine/io/import/file_import_format.h"

namespace file_functions {
class CTemporaryFolder;
}

namespace aeolyx_engine_lib {

class CLocation;

class CFileTypeTextZephIRBinary final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::ZEPHIR_BINARY> {
 public:
  CFileTypeTextZephIRBinary();
  ~CFileTypeTextZephIRBinary() override;

  // A ".zph" file is converted into text (type 49) in the temporary folder
  // by the program the preferences name. CONVERTER_NOT_FOUND when no
  // program is named; CONVERTED_IN_TWO_PARTS when the converter split the
  // data; its failures are thrown as their "ERROR_ZPH_..." keys. The
  // converter's folder goes with a failure, and otherwise with the format
  // or its next conversion.
  EConversionResult ConvertFile(bool testOnly, CTextFileReadSettings& settings) override;

 private:
  std::unique_ptr<file_functions::CTemporaryFolder> m_pFolder;
};

class CFileTypeTextZephIRText : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::ZEPHIR_TEXT> {
 public:
  CFileTypeTextZephIRText();
  ~CFileTypeTextZephIRText() override;

  // The ordinary scan, or, for a file with "Checksum:" lines near the top
  // (or one the scan cannot settle), the counting scan from the data on.
  bool DetectDelimiter(CMemoryMappedImportFile& file, CTimedScanResults& scan,
                       CTextFileReadSettings& settings) override;
  // "ZephIR" near the top and a "Reference" label line; not a file that
  // names a hub height.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  // The "Reference" label line within the first 10 lines.
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                         CTimedScanResults& scan) override;
  // Reads the site from the first cell of the "GPS" column; false when
  // there is none or it is no position.
  bool IsFileTypeByColumnLabels(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  CColumnLabelRules GetColumnLabelRules() const override;
  // With one set of minimum, maximum and deviation columns, only columns
  // at the same height; otherwise the text default.
  std::vector<std::size_t> GetFamilyCandidates(const SectionColumnMap& columns, const CFamilyIndex& index,
                                               std::size_t column) const override;
  bool ChooseFamily(FamilyCandidates& candidates, SectionColumnMap& columns) override;
  // Flags the lidar's error codes in the new dataset as invalid data.
  std::shared_ptr<IModSettings> GetPostImportModification(CDataset& dataset) override;
  // The text default; the site read from the GPS column replaces the
  // header's, and a GPS position off the globe is named in a warning.
  bool ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) override;
  // A GPS cell gives the site: the header's lines name none, though they
  // speak of latitude and longitude.
  bool GivesOwnCoordinates(const SFileTimeSeriesSection& section) const override;

  // The site read from the GPS column; null when none was.
  const CLocation* GetLocation() const { return m_pLocation.get(); }

 private:
  std::unique_ptr<CLocation> m_pLocation;
  // The GPS cell that holds a digit and gives no point, named when the
  // header is read.
  std::string m_sUnreadGpsCell;
};

class CFileTypeTextZephIR_TM_Text final
    : public TFileTypeIdentity<CFileTypeTextZephIRText, EFileTypes::ZEPHIR_TM_TEXT> {
 public:
  // "ZephIR" (or a converter line) and "Reference" near the top; the hub
  // height from a first line "Turbine hub height: 87.5".
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  CColumnLabelRules GetColumnLabelRules() const override;
  std::vector<std::size_t> GetFamilyCandidates(const SectionColumnMap& columns, const CFamilyIndex& index,
                                               std::size_t column) const override;
  bool ChooseFamily(FamilyCandidates& candidates, SectionColumnMap& columns) override;
  // Hub-height and rotor-segment quantities from the column's label.
  using SFileImportFormatText::InterpretColumn;
  bool InterpretColumn(const SHeadingRowLayout& layout, SColumnDataAndMetaData& column, bool& changed,
                       bool& heightsAfterAbbreviations) const override;

  float GetHubHeight() const { return m_fHubHeight; }

 private:
  float m_fHubHeight = 0.0f;
};

}  // namespace aeolyx_engine_lib
