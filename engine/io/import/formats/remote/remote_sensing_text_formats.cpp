#include "engine/io/import/formats/remote/remote_sensing_text_formats.h"

#include <algorithm>
#include <optional>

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

bool CFileTypeTextTRITON::ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) {
  const bool result = SFileImportFormatText::ProcessHeaderMetadata(section, settings);
  std::optional<double> latitude;
  std::optional<double> longitude;
  utilities::StringList groups;
  const auto read = [this, &groups](const std::string& line, const char* pattern, std::optional<double>& value) {
    if (utilities::RegexMatchGroups(line, pattern, true, groups) != 2) {
      return;
    }
    // A group such as a lone '-' is no coordinate; a lone comma is the
    // decimal mark ("43,25").
    std::string text = groups[1];
    if (std::count(text.begin(), text.end(), ',') == 1 && text.find('.') == std::string::npos) {
      text[text.find(',')] = '.';
    }
    if (const std::optional<double> number = ReadWholeDouble(text)) {
      value = number;
    } else {
      WriteToLog("Passed over the coordinate '" + groups[1] + "' of the header");
    }
  };
  for (const std::string& rawLine : section.m_asHeaderLines) {
    const std::string line = utilities::BoundForRegex(rawLine);
    read(line, R"(^.*latitude:[^0-9-]{0,2}([0-9\.\-]+(?:,[0-9]+)?).*)", latitude);
    read(line, R"(^.*longitude:[^0-9-]{0,2}([0-9\.\-]+(?:,[0-9]+)?).*)", longitude);
  }
  // The format's own position replaces the header's; one off the globe
  // leaves the site not known, with a word.
  if (latitude && longitude) {
    section.m_location = CLocation();
    SettleHeaderDegrees(section.m_location, *latitude, *longitude, *this);
  }
  return result;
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
