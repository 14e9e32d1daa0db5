#pragma once
// Text files of remote-sensing devices and their software: Triton sodar
// files, whose header gives the device's position; SpiDAR lidar files,
// typed by their labels; Atmospheric Research & Technology files, whose
// two sentinel values are flagged after the import; and LID2 files.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextTRITON final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::TRITON> {
 public:
  // "Triton Wind Speed Data" in the first 5 lines.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  // Units on the row below the labels, no statistic row.
  SHeadingRowLayout GetPrescribedHeadingRows() const override;
  // The text default; then the position of the "latitude:" and
  // "longitude:" fields, read by the one coordinate parser; one that is no
  // coordinate leaves the site not known, named in a warning.
  bool ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) override;
  // A "latitude:" or "longitude:" field gives the site.
  bool GivesOwnCoordinates(const SFileTimeSeriesSection& section) const override;
};

class CFileTypeTextSpiDAR final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::SPIDAR> {
 public:
  // At least three horizontal speed means and three quality labels.
  bool IsFileTypeByColumnLabels(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  CColumnLabelRules GetColumnLabelRules() const override;
};

class CFileTypeTextART final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::ART> {
 public:
  // "Atmospheric Research & Technology, LLC" in the first 5 lines.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  // Flags -999.0 and -99.9 as invalid data.
  std::shared_ptr<IModSettings> GetPostImportModification(CDataset& dataset) override;
};

class CFileTypeTextLID2 final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::LID2> {
 public:
  // "LID2" in the first 3 lines.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
};

}  // namespace aeolyx_engine_lib
