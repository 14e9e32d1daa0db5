// The notes at the head of text exports: who created the file, the site of
// the data, the flags used, what a time stamp means and the flag
// abbreviations.

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_zones.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_vocabulary.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// m/s: the least speed that is not calm, as the resource file states it.
constexpr float kResourceFileCalmSpeed = 3.0f;

// The set yields its IDs sorted and without duplicates, so the text does not depend on the order
// of selection. An empty set gives an empty text.
std::string JoinIDs(const std::set<std::string>& ids) {
  std::string text;
  for (const std::string& id : ids) {
    if (!text.empty()) {
      text += ", ";
    }
    text += id;
  }
  return text;
}

// Any value other than 1, 2 or 3 gets the neutral sentence instead of an error.
const char* GetTimeStampSentence(std::int32_t meaning) {
  switch (meaning) {
    case 1: return "Time stamps indicate the beginning of the time step.";
    case 2: return "Time stamps indicate the middle of the time step.";
    case 3: return "Time stamps indicate the end of the time step.";
    default: return "Time stamps meaning not specified.";
  }
}

}  // namespace

// Both texts use the location's own coordinate system, latitude first; WriteSiteLines unpacks the
// pair in that order.
std::pair<std::string, std::string> GetExportCoordinateTexts(const CLocation& location) {
  return {location.FormatLatitude(location.m_eCoordinateSystem), location.FormatLongitude(location.m_eCoordinateSystem)};
}

// Reports the error itself, so a caller that gets false needs no message of its own.
bool CheckExportLocationKnown(CWorkbookExporter& exporter, const CDataFrame& frame) {
  if (frame.GetMetadata().m_location.IsKnown()) {
    return true;
  }
  exporter.ReportError("ERROR_EXPORT_LOCATION_NOT_KNOWN", frame.GetDatasetID(), 3);
  return false;
}

std::string GetExportCreatedText(bool secondsAndOffset) {
  const SDateTime now = date_time_functions::ToLocalTime(SDateTime::Now());
  // Short date, HH:MM:SS and the offset as "Z" or "+01:00" right after it,
  // or HH:MM alone.
  std::string text = "Created " + date_time_functions::FormatDateTime(now, 2, secondsAndOffset ? 5 : 3, ' ',
                                                                      secondsAndOffset, false);
  const std::string product = GetUserPreferences().GetProductName();
  // The version is added only after a product name; without a name the text ends with the time.
  if (!product.empty()) {
    text += " by " + product;
    const std::string version = utilities::GetVersionText();
    if (!version.empty()) {
      text += ' ' + version;
    }
  }
  return text;
}

void CWorkbookExporter::WriteCreatedLine() {
  GetFile() << GetExportCreatedText(true);
  // A blank line follows the text when there is a product name; otherwise just the line break.
  if (!GetUserPreferences().GetProductName().empty()) {
    GetFile() << '\n';
  }
  GetFile() << '\n';
}

void CWorkbookExporter::WriteFlagLists() {
  // The leading line break leaves a blank line above the lists, provided the caller has ended its
  // own line.
  GetFile() << "\nIncluded flags: " << JoinIDs(m_flagFilter.m_setSelectedFlagIDs) << '\n';
  GetFile() << "Excluded flags: " << JoinIDs(m_flagFilter.m_setExcludedFlagIDs) << '\n';
}

void CWorkbookExporter::WriteTimeStampAndAbbreviationNotes(const CDataFrame& frame) {
  GetFile() << GetTimeStampSentence(m_settings.m_iTimeStampMeaning) << "\n\n";
  // The abbreviations depend on the flag column being exported; without it the notes end after the
  // sentence and its blank line.
  if (m_settings.m_bExportFlagColumn) {
    GetFile() << "Flag abbreviations:\n";
    for (const auto& [flagID, abbreviation] : GetFlagAbbreviations(frame)) {
      GetFile() << "  " << flagID << " = " << abbreviation << '\n';
    }
    GetFile() << '\n';
  }
}

// The ID is passed separately from the frame, since WriteResourceFileSiteNotes writes the one it
// was asked for.
void CWorkbookExporter::WriteSiteLines(const std::string& datasetID, const CDataFrame& frame) {
  const CLocation& location = frame.GetMetadata().m_location;
  GetFile() << "Site name: " << datasetID << '\n';
  GetFile() << "Site description: " << frame.GetMetadata().m_sSiteDescription << '\n';
  const auto [latitude, longitude] = GetExportCoordinateTexts(location);
  GetFile() << "Latitude: " << latitude << "\nLongitude: " << longitude << '\n';
  GetFile() << "Elevation: " << location.GetElevationText() << '\n';
}

void CWorkbookExporter::WriteSiteAndFlagNotes(const CDataFrame& frame) {
  WriteSiteLines(frame.GetDatasetID(), frame);
  GetFile() << "Time zone: " << date_time_functions::GetTimeZoneText(frame.GetReferenceDate().m_oiUTCOffsetMinutes, false) << '\n';
  // Both are required: the setting asks for the lists, and m_bApply tells whether the flag filter
  // is in use at all.
  if (m_settings.m_bMentionFlagsInHeader && m_flagFilter.m_bApply) {
    WriteFlagLists();
  }
  GetFile() << '\n';
  WriteTimeStampAndAbbreviationNotes(frame);
}

// The variant without site lines. It closes with the error text, which leaves a blank line when
// that text is empty.
void CWorkbookExporter::WriteFlagNotes(const CDataFrame& frame) {
  if (m_settings.m_bMentionFlagsInHeader && m_flagFilter.m_bApply) {
    WriteFlagLists();
  }
  WriteTimeStampAndAbbreviationNotes(frame);
  GetFile() << m_errorText << '\n';
}

void CWorkbookExporter::WriteResourceFileSiteNotes(const std::string& datasetID) {
  const CDataset* dataset = m_workbook.GetDataset(datasetID);
  // Leaves without writing or reporting anything, so the caller cannot tell from here that the
  // notes are absent.
  if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
    return;
  }
  const CDataFrame& frame = *dataset->m_pDataFrame;
  WriteSiteLines(datasetID, frame);
  const std::optional<std::int32_t> offset = frame.GetReferenceDate().m_oiUTCOffsetMinutes;
  // An unknown offset drops the line altogether, whereas WriteSiteAndFlagNotes writes its time
  // zone line in either case. An offset of 0 reads "UTC".
  if (offset.has_value()) {
    GetFile() << "Time zone: " << (*offset == 0 ? "UTC" : date_time_functions::GetISO8601OffsetText(offset)) << '\n';
  }
  // The threshold is the fixed constant above and not a setting; the blank line after it ends the
  // notes.
  GetFile() << "Calm threshold: " << FormatValueWithUnits(kResourceFileCalmSpeed, ToCode(EUnit::METRES_PER_SECOND))
            << "\n\n";
}

}  // namespace aeolyx_engine_lib
