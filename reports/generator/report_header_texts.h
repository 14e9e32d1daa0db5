#pragma once
// The pieces of the report header paragraphs that do not need a report.

#include <string>

namespace aeolyx_engine_lib {
class CDateRange;
class CFilterCriteria;
class CWorkbook;
struct SDateTime;
}  // namespace aeolyx_engine_lib

namespace ui {

// What the settings block says of the data column when the report names
// none: each figure then reads the dataset's primary column of its type.
inline constexpr const char* kReportNoDataColumnText =
    "none chosen (each figure reads the dataset's primary column of its type)";

// "<strong>Report Created:</strong>  " with the local date and time
// (year-month-day hours:minutes), " using ", the program's name and version.
std::string MakeReportCreatedText(const aeolyx_engine_lib::SDateTime& now);
// "<strong>Filter Settings:</strong> " and the filter in words, escaped for
// mark-up, each tab written as ", ".
std::string MakeReportFilterText(const aeolyx_engine_lib::CFilterCriteria& filter,
                                 const aeolyx_engine_lib::CWorkbook& workbook);
// The period as the user's dates write it: the first and the last day
// covered, " to " between them; "<invalid time span>" for an unset range.
std::string MakeReportPeriodText(const aeolyx_engine_lib::CDateRange& range);

}  // namespace ui
