#pragma once
// How the triple plot turns a column into what it draws: the legend
// category of its measurement type and the marks of its flags.

#include <cstdint>

namespace aeolyx_engine_lib {
class CDataColumn;
}

namespace ui {
class CDataColumnMarkup;
}

namespace plotting {

// The legend category (the channel id that selects all of a type's series)
// of a measurement type code; 0 for a code without a category.
std::int32_t ColumnTypeToTripleTSChannel(std::int32_t typeCode);
// The legend category of a mean column's measurement type; -1 for other
// subtypes and for types without a category.
std::int32_t AssignTypeCategory(std::int32_t type, std::int32_t subtype);
// One entry per flag set on the column and known to its frame (IDs matched
// ignoring case), in ID order, coloured as the workbook defines the flag
// (greyed on a grey channel); flags hidden in graphs only when asked. A
// column outside any frame gets none.
void BuildFlagMarkup(const aeolyx_engine_lib::CDataColumn& column, ui::CDataColumnMarkup& markup, bool includeHidden,
                     bool grey);

}  // namespace plotting
