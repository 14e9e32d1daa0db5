/*
 * Checks the JSON markers, then the XML ones; the first match returns.
 */
#include "app/dropped_files.h"

#include "engine/foundation/files/file_functions.h"

EDroppedFileKind ClassifyDroppedFile(const std::string& path) {
  if (file_functions::JsonFileContainsAll(path, {"author", "measurement_location", "measurement_station_type_id"})) {
    return EDroppedFileKind::Task43;
  }
  // The markers leave the tag open, so attributes such as version="2" may follow the name.
  if (file_functions::XmlFileContainsAll(path, {"<virarurar", "<flag_segments"})) {
    return EDroppedFileKind::FlagSegments;
  }
  return EDroppedFileKind::Data;
}
