/*
 * Holds the display names of the file types, the neutral answers a format gives when it does not
 * override a question, the generic text format and the registry of formats. The registry makes one
 * format per identifier, passes it the callback receiver and later finds it by the identifier the
 * format itself reports. The defaults decline or return something empty, so a concrete format
 * overrides just the steps it has knowledge of. The generic text format adds delimiter detection
 * and header patterns, which are listed by position and must keep the member order of
 * SHeaderMetadataPatterns.
 */
#include "engine/import/file_import_format.h"

#include <array>

#include "engine/import/memory_mapped_import_file.h"
#include "engine/timeseries/text_file_read_settings.h"
#include "engine/workbookfiles/timed_scan_results.h"

namespace aeolyx_engine_lib {
namespace {

// Indexed by the type identifier, so the position is the meaning: entry 10 is "BKR VMM" and entry
// 56 "Layoutra MM". Inserting a name in the middle shifts every later one. A list that is too long
// does not compile, but one that is too short does and leaves empty names at the end.
constexpr std::array<std::string_view, kFileTypeCount> kDisplayNames = {
    "<unknown>",
    "Single Column of Numbers",
    "AESO",
    "Ammonit Meteo-40",
    "Ammonit Meteo-32 processed",
    "Ammonit Meteo-32",
    "AQ500",
    "Atmospheric Research & Technology",
    "ASC Converted Wind Table",
    "ASC Tower",
    "BKR VMM",
    "Breeze Export",
    "Woods Hole post-processed Campbell Scientific",
    "DEWI",
    "EDF",
    "enXco Legacy",
    "EPW",
    "Fulcrom 3D flight deck",
    "GSOD",
    "LID2",
    "MGM D",
    "MGM R",
    "Nomad NDF",
    "Nomad fixed-width text",
    "Nomad2 delimited text",
    "NRG RWD binary file",
    "SDR text file",
    "RLD binary file",
    "Symphonie PRO text file",
    "NSD",
    "SpiDAR",
    "Typical Meteorological Year 2",
    "Typical Meteorological Year 3",
    "Triton",
    "VBar",
    "Vortex",
    "Legacy Aeolyte File",
    "Legacy Aeolyte MCP File",
    "WindCollector 2",
    "Windcube 1",
    "Windcube 2",
    "WindPortal",
    "WindSim TWS",
    "KinTech .wnd file from Zenith logger",
    "KinTech .wnd file from Orbit logger",
    "KinTech file converted from a .wnd and .txt files",
    "Excel 2003 & older",
    "Excel 2007 & newer",
    "ZephIR binary",
    "ZephIR text",
    "ZephIR Turbine Mounted text",
    "Campbell Scientific TOA5",
    "QML",
    "WindPro",
    "WindIris - nacelle mounted WindCube",
    "SCADA",
    "Layoutra MM",
};

}  // namespace

// The range is checked before the cast, because -1 as std::size_t would be a huge index. Outside
// the range the name is empty. The view points at a string literal and stays valid for the whole
// run.
std::string_view GetFileTypeDisplayName(std::int32_t typeID) {
  return typeID >= 0 && typeID < kFileTypeCount ? kDisplayNames[static_cast<std::size_t>(typeID)]
                                                 : std::string_view();
}

// ---- IFileImportFormat: the defaults of the binary formats ----------------------

IFileImportFormat::~IFileImportFormat() = default;

// Answers the same with and without testOnly. NOT_BINARY differs from NOT_CLAIMED: it says that
// the format has no binary reader, not that it looked at this file and refused it.
EBinaryImportResult IFileImportFormat::ImportBinaryFile(bool /*testOnly*/, const std::string& /*path*/,
                                                        CRawDataContainer& /*data*/) {
  return EBinaryImportResult::NOT_BINARY;
}

// Leaves the settings as they are, so they still point at the file they named before.
EConversionResult IFileImportFormat::ConvertFile(bool /*testOnly*/, CTextFileReadSettings& /*settings*/) {
  return EConversionResult::NOTHING_TO_CONVERT;
}

bool IFileImportFormat::DetectDelimiter(CMemoryMappedImportFile& /*file*/, CTimedScanResults& /*scan*/,
                                        CTextFileReadSettings& /*settings*/) {
  return false;
}

bool IFileImportFormat::IsFileTypeByHeader(CMemoryMappedImportFile& /*file*/, CTextFileReadSettings& /*settings*/) {
  return false;
}

// Returning false without touching the settings leaves the line positions to the file's own
// detection.
bool IFileImportFormat::LocateHeaderLines(CMemoryMappedImportFile& /*file*/, CTextFileReadSettings& /*settings*/,
                                          CTimedScanResults& /*scan*/) {
  return false;
}

bool IFileImportFormat::IsFileTypeByColumnLabels(CMemoryMappedImportFile& /*file*/,
                                                 CTextFileReadSettings& /*settings*/) {
  return false;
}

bool IFileImportFormat::ProcessHeader(SFileTimeSeriesSection& /*section*/, CTextFileReadSettings& /*settings*/) {
  return false;
}

CColumnLabelRules IFileImportFormat::GetColumnLabelRules() const { return {}; }

std::vector<std::size_t> IFileImportFormat::GetFamilyCandidates(const SectionColumnMap& /*columns*/,
                                                                const CFamilyIndex& /*index*/,
                                                                std::size_t /*column*/) const {
  return {};
}

// False means that no family was assigned; candidates and columns are unchanged.
bool IFileImportFormat::ChooseFamily(FamilyCandidates& /*candidates*/, SectionColumnMap& /*columns*/) {
  return false;
}

std::shared_ptr<IModSettings> IFileImportFormat::GetPostImportModification(CDataset& /*dataset*/) { return {}; }

// ---- SFileImportFormatText ---------------------------------------------------------

SFileImportFormatText::SFileImportFormatText()
    : m_headerPatterns{
          R"(^.*(latitude|lat[^a-z]|y\t\t:)[^0-9ns-]{0,2}(.*))",
          R"(^.*(longitude|lon[^a-z]|x\t\t:)[^0-9ew-]{0,2}(.*))",
          R"(^(?:.*elevation[^0-9]+([0-9][0-9\.,]+)([^0-9]*)|.*elev\b[^0-9]{0,4}([0-9][0-9\.,]+)([^0-9]*)).*)",
          std::string(kUtcOffsetPattern),
          R"(^.*time ?stamps? (?:indicates?|marks?|represents?|denotes?).*(end|middle|center|start|begin).*$)",
          R"(^.*(?:site description:|site desc|site:,,)[ \t,]{0,2}(.*)$)",
          R"(^.*(?:project desc|project:)[ \t,]{0,2}(.*)$)",
          R"(^.*(?:site #|tower:)[ \t,]{0,2}(.*)$)",
      } {}

SFileImportFormatText::~SFileImportFormatText() = default;

// The generic format has identifier 0, whose display name is "<unknown>". TFileTypeIdentity
// overrides both methods for the concrete formats.
std::string SFileImportFormatText::GetFileTypeName() const { return std::string(GetFileTypeDisplayName(0)); }

std::int32_t SFileImportFormatText::GetFileTypeID() const { return 0; }

// Scans the file with the candidate characters and takes the first one the scan leaves. The
// candidates come from a virtual call, so a derived format can change the set without replacing
// this method.
bool SFileImportFormatText::DetectDelimiter(CMemoryMappedImportFile& file, CTimedScanResults& scan,
                                            CTextFileReadSettings& settings) {
  if (!file.ScanForDelimiter(GetCandidateDelimiters(), scan, settings.m_iLineWhereDelimiterDetected)) {
    return false;
  }
  const std::string found = scan.GetCandidates();
  // Needed before front(), which is undefined on an empty string.
  if (found.empty()) {
    return false;
  }
  // Stored with the rank DETECTED, so a delimiter set by the user stays: with ',' chosen by the
  // user and ';' found, the value remains ','. The result is true in that case too, as it tells
  // that a delimiter was found and not that it was stored.
  settings.m_cDelimiter.Set(found.front(), EHowValueZidSet::DETECTED);
  return true;
}

std::string SFileImportFormatText::GetCandidateDelimiters() const { return "\t,;| "; }

SHeadingRowLayout SFileImportFormatText::GetPrescribedHeadingRows() const { return {}; }

SFileTypeBinary::~SFileTypeBinary() = default;

// ---- CImportFileFormatHandler ---------------------------------------------------

CImportFileFormatHandler::CImportFileFormatHandler() = default;

CImportFileFormatHandler::~CImportFileFormatHandler() = default;

void CImportFileFormatHandler::Initialize(const std::shared_ptr<callbacks::ICallbackReceiver>& receiver) {
  SetCallbackReceiver(receiver);
  // Destroys the formats of an earlier call, so pointers obtained from GetFileType before this are
  // no longer valid.
  m_apFormats.clear();
  m_apFormats.reserve(kFileTypeCount);
  for (std::int32_t id = 0; id < kFileTypeCount; ++id) {
    // The loop stays within the identifiers that have a class, so the pointer used on the next
    // line is not null. Pushing in rising order gives GetFormats its order.
    m_apFormats.push_back(CreateFileImportFormat(id));
    m_apFormats.back()->SetCallbackReceiver(receiver);
  }
}

// Compares the identifier each format reports instead of using typeID as an index, so it also
// works for a list with gaps and needs no range check: -1 simply matches nothing.
IFileImportFormat* CImportFileFormatHandler::GetFileType(std::int32_t typeID) const {
  for (const auto& format : m_apFormats) {
    if (format->GetFileTypeID() == typeID) {
      return format.get();
    }
  }
  return nullptr;
}

}  // namespace aeolyx_engine_lib
