#pragma once
// The names and descriptions an export sends, checked before anything is
// sent: the driver takes a text to its first NUL character, so that a text
// holding one would reach the database cut without a word; and the
// database's narrow texts come back without their blanks at the ends.

namespace aeolyx_engine_lib {

class CDataset;
class CDatabaseConnection;

// False, after reporting "ERROR_DB_TEXT_HOLDS_NUL_CHARACTER" (detail: what
// the text names and the text up to the NUL), when the dataset's name or
// description, a column ID or label, or a flag's ID or description holds a
// NUL. Each dataset name, column ID or flag description with blanks at an
// end is sent as it is, with "WARNING_DB_TEXT_BLANKS_AT_ENDS" (detail: what
// it names and the text) for each.
bool CheckExportTexts(const CDataset& dataset, CDatabaseConnection& connection);

}  // namespace aeolyx_engine_lib
