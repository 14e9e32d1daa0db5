#pragma once
// For tests of the windows that embed the filter panel: the panel's
// criteria restricted to a year of no record, so that no step passes.

#include <gtest/gtest.h>

#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "widgets/panes/subdlg_filter_settings.h"

namespace ui::testing {

// The panel's criteria restricted to 1990, a year of no record in
// testdata, and shown. Its window recomputes when told.
inline void RestrictToAYearOfNoRecord(CSubdlgFilterSettings& panel) {
  ASSERT_NE(panel.GetFilterCriteria(), nullptr);
  aeolyx_engine_lib::CFilterCriteria restricted(*panel.GetFilterCriteria());
  restricted.GetTimeCriterionForChange().RestrictToDateRange(
      aeolyx_engine_lib::testing_support::R("1990-01-01T00:00:00Z", "1991-01-01T00:00:00Z"));
  panel.SetFilterCriteria(restricted);
  panel.UpdateData(false);
}

}  // namespace ui::testing
