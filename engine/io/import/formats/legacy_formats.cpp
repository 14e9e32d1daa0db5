#include "engine/io/import/formats/legacy_formats.h"

#include <string_view>

#include "engine/foundation/texts/string_utilities.h"

namespace aeolyx_engine_lib {
namespace {

bool HasExtension(const std::string& path, std::string_view extension) {
  return path.size() > extension.size() &&
         utilities::AreEqualIgnoringCase(std::string_view(path).substr(path.size() - extension.size()), extension);
}

EBinaryImportResult ClaimWithoutReader(bool testOnly, const std::string& path, std::string_view extension,
                                       std::int32_t typeID) {
  if (!HasExtension(path, extension)) {
    return EBinaryImportResult::NOT_CLAIMED;
  }
  if (testOnly) {
    return EBinaryImportResult::CLAIMED;
  }
  ThrowFileTypeNotAvailable(typeID);
}

}  // namespace

EBinaryImportResult CFileTypeAeolyxLegacy::ImportBinaryFile(bool testOnly, const std::string& path,
                                                            CRawDataContainer& /*data*/) {
  return ClaimWithoutReader(testOnly, path, ".aeolyx", GetFileTypeID());
}

EBinaryImportResult CFileTypeAeolyxMCPLegacy::ImportBinaryFile(bool testOnly, const std::string& path,
                                                               CRawDataContainer& /*data*/) {
  return ClaimWithoutReader(testOnly, path, ".aeolyxMCP", GetFileTypeID());
}

}  // namespace aeolyx_engine_lib
