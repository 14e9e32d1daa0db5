#pragma once
// A filter in words, for table headings, plot titles, reports and the
// dataset history: each part appends its text to one stream, after ", "
// when the stream already holds text.

#include <iosfwd>
#include <string>

namespace aeolyx_engine_lib {

class CConcurrencyRequirement;
class CDataFrame;
class CFilterCriteria;
class CFilterCriterionFlag;
class CFilterCriterionTime;
class CWorkbook;

// ", " when the stream already holds text.
void WriteDescriptionSeparator(std::ostream& os);

// The single year/month entry ("2020", "Jun 2020", "Jun"), the days of the
// year ("Day 100 to 200"), the month span ("Jun-Aug"), the time-of-day
// window ("06:00-07:00"), the period ("overlap period", the stored range, or
// "empty period" for a range of no time) and the weekday ("Mondays"). The
// hour limit is not described.
void WriteTimeSelectionDescription(std::ostream& os, const CFilterCriterionTime& time);
// "Included flags: [A]" ("(using 'Or')" after "flags" when any of several
// flags in any column will do) and ",Excluded flags: [B]", the IDs of a set
// separated by tabs. Nothing when the criterion is not applied, selects
// nothing or selects only the unflagged steps.
void WriteFlagCriterionDescription(std::ostream& os, const CFilterCriterionFlag& flags);
// "concurrency within datasets", "... across datasets" or "... within
// layers"; nothing for other modes.
void DescribeConcurrencySettings(const CConcurrencyRequirement& concurrency, std::ostream& os);

// The time part, the sectors, each data criterion (labelled through the
// frame's workbook when it has one, else through the frame) and the
// concurrency; the flags are not described. `withDatasetName` puts the
// dataset's name before the column labels.
std::string DescribeFilterCriteria(const CFilterCriteria& filter, const CDataFrame& frame, bool withDatasetName);
// CFilterCriteria::Describe without the flags.
std::string DescribeFilterCriteriaForWorkbook(const CFilterCriteria& filter, const CWorkbook& workbook,
                                              bool withDatasetName);

}  // namespace aeolyx_engine_lib
