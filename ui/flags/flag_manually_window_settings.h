#pragma once
// What the manual flagging window keeps from one opening to the next in a
// program run: the dataset, the columns and flag, the series shown and the
// span in view, and its options. Held in memory only, never stored; a
// workbook opened or made in place of another keeps only the options.

#include <string>
#include <vector>

#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/time/date_range.h"
#include "plotting/visibility_settings.h"

namespace ui {

class CFlagManuallyWindowSettings {
 public:
  CFlagManuallyWindowSettings() = default;
  CFlagManuallyWindowSettings(const CFlagManuallyWindowSettings&) = default;
  CFlagManuallyWindowSettings& operator=(const CFlagManuallyWindowSettings&) = default;
  virtual ~CFlagManuallyWindowSettings() = default;

  // Once a window stored its state; until then the members marked "when
  // valid" are not used.
  bool m_bValid = false;
  plotting::MPlotTripleTSVisibilitySettings m_visibility;  // when valid
  aeolyx_engine_lib::CDateRange m_drVisible;               // when valid and both ends set
  std::string m_strDatasetID;                              // when valid
  bool m_bUpdateListOnSelect = true;                       // when valid
  std::vector<aeolyx_engine_lib::TriKey> m_akCheckedColumns;  // when valid
  std::string m_strFlagID;                                 // when valid
  // 0 colours by data column, 1 by dataset.
  int m_nColorMode = 0;
  bool m_bFocusOnDataset = false;

  // What belongs to the workbook (the dataset, columns, flag, series and
  // span) goes; the two options stay.
  void ForgetWorkbook();
};

}  // namespace ui
