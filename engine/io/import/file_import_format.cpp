/*
 * Makes import formats from type identifiers and supplies the answers a format gives when it
 * overrides nothing, along with the delimiter search of the generic text format. Registration
 * fills one shared registry with maker functions. A handler's Initialize then calls each maker
 * once and keeps the objects, so formats have to be registered before it runs; one registered
 * later is missing until the next Initialize. Lookups by identifier go to the registry for makers
 * and names, but to the handler for the objects of the current import.
 */
#include "engine/io/import/file_import_format.h"

#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/system/kind_registry.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/import/timed_scan_results.h"

namespace aeolyx_engine_lib {
namespace {

// A static inside the function is built on the first call, so the registry exists however early
// the first registration comes.
TKindRegistry<FMakeFileImportFormat>& Formats() {
  static TKindRegistry<FMakeFileImportFormat> registry;
  return registry;
}

}  // namespace

void RegisterFileImportFormat(EFileTypes type, std::string_view name, FMakeFileImportFormat make) {
  Formats().Register(static_cast<std::int32_t>(type), name, make);
}

// Each call makes a new object owned by the caller. An identifier without a maker gives null,
// which callers with an identifier from outside the registry have to test.
std::unique_ptr<IFileImportFormat> CreateFileImportFormat(std::int32_t typeID) {
  const FMakeFileImportFormat make = Formats().FindMake(typeID);
  return make != nullptr ? make() : nullptr;
}

std::vector<std::int32_t> GetRegisteredFileImportFormats() { return Formats().GetKinds(); }

std::string_view GetFileImportFormatRegisteredName(std::int32_t typeID) { return Formats().FindName(typeID); }

void ThrowFileTypeNotAvailable(std::int32_t typeID) {
  const std::string_view name = GetFileTypeDisplayName(typeID);
  // An identifier without a display name is reported by its number, so the message never ends in
  // an empty name.
  throw callbacks::general_exception(
      kFileTypeNotAvailableKey,
      "No reader for the file type " + (name.empty() ? std::to_string(typeID) : std::string(name)) + ".", 3);
}

void ThrowUnlessFileTypeAvailable(std::int32_t typeID) {
  // Type 0 passes before the registry is asked, so generic text is accepted whether or not a
  // format is registered for it.
  if (typeID != 0 && Formats().FindMake(typeID) == nullptr) {
    ThrowFileTypeNotAvailable(typeID);
  }
}

// ---- IFileImportFormat: the defaults of the binary formats ----------------------

IFileImportFormat::~IFileImportFormat() = default;

// This and the following defaults decline: a format that overrides none of them claims no file and
// changes neither settings nor columns.
EBinaryImportResult IFileImportFormat::ImportBinaryFile(bool /*testOnly*/, const std::string& /*path*/,
                                                        CRawDataContainer& /*data*/) {
  return EBinaryImportResult::NOT_BINARY;
}

EConversionResult IFileImportFormat::ConvertFile(bool /*testOnly*/, CTextFileReadSettings& /*settings*/) {
  // Not a failure: the header counts values outside the enumeration as failed conversions, and
  // this one says the file can be used as it is.
  return EConversionResult::NOTHING_TO_CONVERT;
}

bool IFileImportFormat::DetectDelimiter(CMemoryMappedImportFile& /*file*/, CTimedScanResults& /*scan*/,
                                        CTextFileReadSettings& /*settings*/) {
  return false;
}

bool IFileImportFormat::IsFileTypeByHeader(CMemoryMappedImportFile& /*file*/, CTextFileReadSettings& /*settings*/) {
  return false;
}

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

bool IFileImportFormat::ChooseFamily(FamilyCandidates& /*candidates*/, SectionColumnMap& /*columns*/) {
  return false;
}

// An empty pointer, meaning that the new dataset is not modified.
std::shared_ptr<IModSettings> IFileImportFormat::GetPostImportModification(CDataset& /*dataset*/) { return {}; }

// ---- SFileImportFormatText ---------------------------------------------------------

SFileImportFormatText::SFileImportFormatText()
    : m_headerPatterns{
          R"(^.*(latitude|lat[^a-z]|y\t\t:)[^0-9ns-]{0,2}(.*))",
          R"(^.*(longitude|lon[^a-z]|x\t\t:)[^0-9ew-]{0,2}(.*))",
          // A bracketed note with a digit right after the keyword names a datum
          // ("Elevation (EGM96): 123"), not the elevation.
          R"(^(?:.*elevation(?:\s*[(\[][^)\]0-9]*[0-9][^)\]]*[)\]])?[^0-9]*?(-?[0-9][0-9\.,]*)([^0-9]*)|)"
          R"(.*elev\b(?:\s*[(\[][^)\]0-9]*[0-9][^)\]]*[)\]])?[^0-9]{0,4}?(-?[0-9][0-9\.,]*)([^0-9]*)).*)",
          std::string(kUtcOffsetPattern),
          R"(^.*time ?stamps? (?:indicates?|marks?|represents?|denotes?).*(end|middle|center|start|begin).*$)",
          R"(^.*(?:site description:|site desc|site:,,)[ \t,]{0,2}(.*)$)",
          R"(^.*(?:project desc|project:)[ \t,]{0,2}(.*)$)",
          R"(^.*(?:site #|tower:)[ \t,]{0,2}(.*)$)",
      } {}

SFileImportFormatText::~SFileImportFormatText() = default;

std::string SFileImportFormatText::GetFileTypeName() const { return std::string(GetFileTypeDisplayName(0)); }

std::int32_t SFileImportFormatText::GetFileTypeID() const { return 0; }

// The candidates come from a virtual method, so a derived format can narrow or widen the choice
// without replacing this search. On false the delimiter in the settings has not been touched here.
bool SFileImportFormatText::DetectDelimiter(CMemoryMappedImportFile& file, CTimedScanResults& scan,
                                            CTextFileReadSettings& settings) {
  if (!file.ScanForDelimiter(GetCandidateDelimiters(), scan, settings.m_iLineWhereDelimiterDetected)) {
    return false;
  }
  const std::string found = scan.GetCandidates();
  // front() is undefined for an empty string, so a scan that leaves no candidate has to end here.
  if (found.empty()) {
    return false;
  }
  // If several candidates are left, the first one in the string wins: ",;" gives the comma.
  settings.m_cDelimiter.Set(found.front(), EHowValueZidSet::DETECTED);
  return true;
}

std::string SFileImportFormatText::GetCandidateDelimiters() const { return "\t,;| "; }

// All rows 0, which stands for no prescription, so the layout is looked for in the headings.
SHeadingRowLayout SFileImportFormatText::GetPrescribedHeadingRows() const { return {}; }

SFileTypeBinary::~SFileTypeBinary() = default;

// ---- CImportFileFormatHandler ---------------------------------------------------

CImportFileFormatHandler::CImportFileFormatHandler() = default;

CImportFileFormatHandler::~CImportFileFormatHandler() = default;

void CImportFileFormatHandler::Initialize(const std::shared_ptr<callbacks::ICallbackReceiver>& receiver) {
  SetCallbackReceiver(receiver);
  // Destroys the formats held so far. Pointers obtained from GetFileType before this call must not
  // be used after it.
  m_apFormats.clear();
  for (const std::int32_t id : GetRegisteredFileImportFormats()) {
    // The identifiers come from the registry itself, which is why the new format is used on the
    // next line without a null test.
    m_apFormats.push_back(CreateFileImportFormat(id));
    m_apFormats.back()->SetCallbackReceiver(receiver);
  }
}

// Compares the identifier each format reports, not the one it was registered under, so the two
// must agree for a format to be found. The pointer is good until the next Initialize or the end of
// the handler.
IFileImportFormat* CImportFileFormatHandler::GetFileType(std::int32_t typeID) const {
  for (const auto& format : m_apFormats) {
    if (format->GetFileTypeID() == typeID) {
      return format.get();
    }
  }
  return nullptr;
}

}  // namespace aeolyx_engine_lib
