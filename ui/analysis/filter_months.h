#pragma once
// What a filter leaves of the calendar months, for the windows whose
// monthly breakdowns mean nothing under a filter of one month.

namespace aeolyx_engine_lib {
class CFilterCriteria;
}

namespace ui {

// One year-month entry naming a month, or a month range of one month;
// false without criteria.
bool SelectsOneMonth(const aeolyx_engine_lib::CFilterCriteria* pCriteria);

}  // namespace ui
