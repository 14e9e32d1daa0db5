#pragma once
// The "MM" time-series files of the Layoutra layout product: a version
// line, a line with the mast's longitude, latitude and number of heights, a
// line with the heights, then year, month, day, hour and minute and per
// height a fixed group of speed, direction, temperature, air density,
// turbulence intensity (in percent) and, from version 3, humidity.

#include <string>
#include <vector>

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextLayoutraMM final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::LAYOUTRA_MM> {
 public:
  // A first line "MM", the delimiter (',' while none is known) and a
  // version number; the delimiter is compared as a character.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  // -999 flagged as invalid, then the turbulence intensities scaled from
  // percent to fractions (the scale returned for the importer to apply).
  std::shared_ptr<IModSettings> GetPostImportModification(CDataset& dataset) override;
  // Location and heights from the second and third lines, and the five
  // date-time columns; false when no height is found.
  bool ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) override;
  // The columns of each height's group in turn, from column 5.
  void ProcessColumnMetadata(const SHeadingRowLayout& layout, SFileTimeSeriesSection& section) override;

 private:
  std::string m_sVersion;
  std::vector<float> m_afHeights;
};

}  // namespace aeolyx_engine_lib
