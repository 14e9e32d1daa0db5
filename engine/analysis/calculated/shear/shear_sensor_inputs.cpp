/*
 * Replaces a definition's inputs with one list entry per column ID; clearing comes first, so an
 * empty list leaves no chosen columns.
 */
#include "engine/analysis/calculated/shear/shear_sensor_inputs.h"

#include "engine/model/calculated/calculated_column_definition.h"

namespace aeolyx_engine_lib {

void SetSensorColumnIDs(CCalculatedColumnDefinition& definition, const std::vector<std::string>& columnIDs) {
  definition.ClearInputs();
  for (const std::string& id : columnIDs) {
    definition.AddInputColumn(INPUT_LIST_COLUMN, TriKey(std::string(), std::string(), id));
  }
}

}  // namespace aeolyx_engine_lib
