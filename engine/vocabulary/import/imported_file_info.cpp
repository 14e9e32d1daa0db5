/*
 * Stores the outcome of one file's import as XML, and writes a list of such outcomes under the
 * identifier of their dataset.
 */
#include "engine/vocabulary/import/imported_file_info.h"

#include <cereal/archives/xml.hpp>
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/xml_archives.h"

namespace aeolyx_engine_lib {

void CImportedFileInfo::save(cereal::XMLOutputArchive& ar) const {
  ar(cereal::make_nvp("file_name", m_sFileName), cereal::make_nvp("success", m_bSuccess),
     cereal::make_nvp("time_steps", m_iTimeSteps));
}

// Uses the same element names as save(); a name changed in only one of them would break reading
// back.
void CImportedFileInfo::load(cereal::XMLInputArchive& ar) {
  ar(cereal::make_nvp("file_name", m_sFileName), cereal::make_nvp("success", m_bSuccess),
     cereal::make_nvp("time_steps", m_iTimeSteps));
}

void CImportedFileInfoArray::save(cereal::XMLOutputArchive& ar) const {
  ar(cereal::make_nvp("dataset_id", m_sDatasetID));
  // Each entry goes through CImportedFileInfo::save, so a new field there also appears in this
  // list.
  utilities::SaveXmlListItems(ar, "files", "value", m_aFiles,
                              [](cereal::XMLOutputArchive& out, const CImportedFileInfo& file) { file.save(out); });
}

}  // namespace aeolyx_engine_lib
