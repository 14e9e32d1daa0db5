#include "engine/io/import/formats/remote/remote_sensing_text_formats.h"

#include <optional>
#include <regex>
#include <vector>

#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/formats/text_format_helpers.h"
#include "engine/io/import/header_location.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

// ---- Triton ----------------------------------------------------------------------------

bool CFileTypeTextTRITON::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/) {
  return file.ContainsTextInFirstLines("Triton Wind Speed Data", 5);
}

SHeadingRowLayout CFileTypeTextTRITON::GetPrescribedHeadingRows() const { return {1, 0, -1, 0, 0}; }

namespace {

// The text of a Triton coordinate field ("latitude: 43.25"), as the line
// lays it out: its cells unquoted, the padding of the file's delimiter
// taken off ("latitude: 43.25;;;;"), and ended where the other
// coordinate's key begins on a line naming both ("latitude: 43.25,
// longitude: -89.5"); none when no header line names it.
std::optional<std::string> FindTritonField(const std::vector<std::string>& lines, bool latitude, char delimiter) {
  static const std::regex latitudeField(R"(^.*latitude\s*:(.*?)(longitude\s*:.*)?$)", std::regex::icase);
  static const std::regex longitudeField(R"(^.*longitude\s*:(.*?)(latitude\s*:.*)?$)", std::regex::icase);
  std::optional<std::string> field;
  std::smatch match;
  for (const std::string& rawLine : lines) {
    const std::string line = UnquotedHeaderLine(utilities::BoundForRegex(rawLine), delimiter);
    if (std::regex_match(line, match, latitude ? latitudeField : longitudeField)) {
      field = HeaderFieldText(match[1].str(), delimiter, match[2].matched);
    }
  }
  return field;
}

}  // namespace

bool CFileTypeTextTRITON::ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) {
  const bool result = SFileImportFormatText::ProcessHeaderMetadata(section, settings);
  const char delimiter = settings.m_cDelimiter.value;
  const std::optional<std::string> latitudeField = FindTritonField(section.m_asHeaderLines, true, delimiter);
  const std::optional<std::string> longitudeField = FindTritonField(section.m_asHeaderLines, false, delimiter);
  if (!latitudeField && !longitudeField) {
    return result;
  }
  // The format's own position replaces the header's; one that is no point
  // leaves the site not known, with a word.
  ReadHeaderPosition(section.m_location, latitudeField, longitudeField, *this);
  return result;
}

bool CFileTypeTextTRITON::GivesOwnCoordinates(const SFileTimeSeriesSection& section) const {
  // Whether a line names a coordinate does not hang on its delimiter.
  return FindTritonField(section.m_asHeaderLines, true, '\0') || FindTritonField(section.m_asHeaderLines, false, '\0');
}

// ---- SpiDAR ----------------------------------------------------------------------------

bool CFileTypeTextSpiDAR::IsFileTypeByColumnLabels(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) {
  const CColumnLabelRules rules = GetColumnLabelRules();
  return rules.CountMatchingLabelsInFile(file, settings, {ToCode(EMeasurementType::HWS), 1}) >= 3 &&
         rules.CountMatchingLabelsInFile(file, settings, {ToCode(EMeasurementType::QUALITY), 1}) >= 3;
}

CColumnLabelRules CFileTypeTextSpiDAR::GetColumnLabelRules() const {
  return CColumnLabelRules({
      {3, 1, R"(^spd_[0-9]{2,3}_horz_mean\[[^\]]+\]$)"},
      {3, 3, R"(^spd_[0-9]{2,3}_horz_min\[[^\]]+\]$)"},
      {3, 4, R"(^spd_[0-9]{2,3}_horz_max\[[^\]]+\]$)"},
      {3, 2, R"(^spd_[0-9]{2,3}_horz_std\[[^\]]+\]$)"},
      {4, 1, R"(^spd_[0-9]{2,3}_vert_mean\[[^\]]+\]$)"},
      {4, 3, R"(^spd_[0-9]{2,3}_vert_min\[[^\]]+\]$)"},
      {4, 4, R"(^spd_[0-9]{2,3}_vert_max\[[^\]]+\]$)"},
      {4, 2, R"(^spd_[0-9]{2,3}_vert_std\[[^\]]+\]$)"},
      {5, 1, R"(^dir_[0-9]{2,3}_mean\[[^\]]+\]$)"},
      {5, 3, R"(^dir_[0-9]{2,3}_min\[[^\]]+\]$)"},
      {5, 4, R"(^dir_[0-9]{2,3}_max\[[^\]]+\]$)"},
      {5, 2, R"(^dir_[0-9]{2,3}_std\[[^\]]+\]$)"},
      {1, 1, R"(^wind_measure_[0-9]{2,3}_quality\[[^\]]+\]$)"},
  });
}

// ---- ART -------------------------------------------------------------------------------

bool CFileTypeTextART::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/) {
  return file.ContainsTextInFirstLines("Atmospheric Research & Technology, LLC", 5);
}

std::shared_ptr<IModSettings> CFileTypeTextART::GetPostImportModification(CDataset& dataset) {
  return MakeSentinelFlagging(dataset, {-999.0f, -99.9f});
}

// ---- LID2 ------------------------------------------------------------------------------

bool CFileTypeTextLID2::IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/) {
  return file.ContainsTextInFirstLines("LID2", 3);
}

}  // namespace aeolyx_engine_lib
