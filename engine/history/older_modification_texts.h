#pragma once
// The history texts of modifications recorded by workbooks of version 4 or
// earlier: each record's settings in words, with the columns named as the
// older dataset named them and heights in its unit. Like every history
// text they never fail: a record whose settings cannot be read is told by
// its own description or its kind's name.

#include <string>

namespace LegacyFileOpen {
class CLegacyDataModification;
class SLegacyModSettingsReconstruction;
class SLegacyModSettingsVerticalExtrapolation;
struct SLegacyWindDataSequence;
}  // namespace LegacyFileOpen

namespace aeolyx_engine_lib::modification_texts {

// The summary line or the detailed text of the record.
std::string DescribeLegacyModification(const LegacyFileOpen::CLegacyDataModification& record, bool detailed);

std::string DescribeLegacyReconstruction(const LegacyFileOpen::SLegacyWindDataSequence& content,
                                         const LegacyFileOpen::SLegacyModSettingsReconstruction& settings,
                                         bool detailed);

std::string DescribeLegacyVerticalExtrapolation(const LegacyFileOpen::SLegacyWindDataSequence& content,
                                                const LegacyFileOpen::SLegacyModSettingsVerticalExtrapolation& settings,
                                                bool detailed);

}  // namespace aeolyx_engine_lib::modification_texts
