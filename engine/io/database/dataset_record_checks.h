#pragma once
// What a database may say of a dataset before any of it is imported: the
// same bounds the workbook reader puts on a frame. A record outside them
// is refused with a key that names the field, and nothing of it is taken.

#include "engine/io/database/dataset_parameters.h"

namespace aeolyx_engine_lib {

struct SDBColumnProperties;

// Throws callbacks::general_exception, detail the dataset's ID and the
// value: "ERROR_DB_DATASET_TIME_STEP_NOT_SUPPORTED" (a step the time model
// does not support), "ERROR_DB_DATASET_PERIOD_REVERSED" (an end before the
// start), "ERROR_DB_DATASET_PERIOD_TOO_LONG" (more time steps than a frame
// holds), "ERROR_DB_DATASET_TIME_ZONE_OUT_OF_RANGE" (an offset of a day or
// more), "ERROR_DB_DATASET_HEIGHT_NOT_A_NUMBER" (displacement height or
// elevation not finite or beyond single precision),
// "ERROR_DB_DATASET_COORDINATES_NOT_NUMBERS" (given coordinates not
// finite). Finite coordinates off the globe are the import's to drop.
void CheckDatasetRecord(const SDatasetParameters& record);

// "ERROR_DB_COLUMN_HEIGHT_NOT_A_NUMBER" (detail the column's ID and the
// value) for a height that is not finite or beyond single precision.
void CheckColumnRecord(const SDBColumnProperties& column);

}  // namespace aeolyx_engine_lib
