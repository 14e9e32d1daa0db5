#pragma once
// Text files of other sources that differ from the generic text format in
// a marker or an extension that tells them, the place of their labels, a
// few label rules, and the values they write for missing, invalid or iced
// readings, which are flagged after the import. A format without a marker
// is used only when the settings name it.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextASCConvertedWindTable final
    : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::ASC_CONV_WT> {
 public:
  // Three or more labels each of speed means, speed deviations and
  // direction means.
  bool IsFileTypeByColumnLabels(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  CColumnLabelRules GetColumnLabelRules() const override;
  // Flags 9999 and 99.99 as invalid data.
  std::shared_ptr<IModSettings> GetPostImportModification(CDataset& dataset) override;
};

class CFileTypeTextASCTower final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::ASC_TOWER> {
 public:
  // As the converted wind table.
  std::shared_ptr<IModSettings> GetPostImportModification(CDataset& dataset) override;
};

class CFileTypeTextBreeze final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::BREEZE> {
 public:
  // "Breeze" and its maker's web address in the first 5 lines.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  // Flags 9999 as invalid data.
  std::shared_ptr<IModSettings> GetPostImportModification(CDataset& dataset) override;
};

class CFileTypeTextDEWI final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::DEWI> {
 public:
  // "#channel" and "#begindata" in the first 500 lines.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
};

class CFileTypeTextEDF final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::EDF> {
 public:
  // "TITRE", "FORMAT_LTD" or "FORMAT_DYNAMIQUE", "DELTAT", "HAUTEURV" and
  // "HAUTEURD" in the first 7 lines.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  // The header ends at the first line without letters or digits; the next
  // line with a letter holds the labels, the data follow it.
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                         CTimedScanResults& scan) override;
  CColumnLabelRules GetColumnLabelRules() const override;
  // Flags -777 and -999 as invalid data and -888 as icing.
  std::shared_ptr<IModSettings> GetPostImportModification(CDataset& dataset) override;
};

class CFileTypeTextEnXco final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::ENXCO> {
 public:
  // Flags -999 as invalid data.
  std::shared_ptr<IModSettings> GetPostImportModification(CDataset& dataset) override;
};

class CFileTypeTextGSOD final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::GSOD> {
 public:
  // Flags 9999.9, 999.9 and 99.99 as invalid data.
  std::shared_ptr<IModSettings> GetPostImportModification(CDataset& dataset) override;
};

class CFileTypeTextVBAR final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::VBAR> {
 public:
  // "Hourly Quality Controlled Data" in the first 5 lines.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  // A heading of three lines that ends with the line beginning "Year".
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                         CTimedScanResults& scan) override;
  // Flags -99 and -98 as invalid data.
  std::shared_ptr<IModSettings> GetPostImportModification(CDataset& dataset) override;
  SHeadingRowLayout GetPrescribedHeadingRows() const override;
};

class CFileTypeTextQML final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::QML> {
 public:
  // A file of the extension "rep" in any case; its contents are not read.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  CColumnLabelRules GetColumnLabelRules() const override;
};

}  // namespace aeolyx_engine_lib
