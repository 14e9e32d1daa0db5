#pragma once
// What an older record kept of its outcome, read from its packed block for
// the revision properties: the files an import or append read, each with
// its result, and the statistics before and after a correction.

#include "engine/io/workbookfiles/legacy_mod_results_before_and_after.h"

namespace LegacyFileOpen {
class CLegacyDataModification;
}

namespace ui {

class CAppendStatusSummary;

// One entry per file of an older import (1100) or append (1117): false,
// with the summary left empty, for other kinds and blocks that do not read.
bool ReadOlderFileResults(const LegacyFileOpen::CLegacyDataModification& record, CAppendStatusSummary& summary);

// The columns' statistics of an older scale and offset (1105), special
// adjustment (1124) or tower-distortion correction (2000); false for other
// kinds and blocks that do not read.
bool ReadOlderBeforeAndAfter(const LegacyFileOpen::CLegacyDataModification& record,
                             LegacyFileOpen::SLegacyModResultsBeforeAndAfter& results);

}  // namespace ui
