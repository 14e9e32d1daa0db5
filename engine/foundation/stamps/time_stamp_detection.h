#pragma once
// Choosing time-stamp parsers from sample texts: the values of the candidate
// time-stamp columns in the first lines of a file. Table order breaks every
// tie (four-digit years before two-digit years, day-month-year before
// month-day-year); the system's regional date order is never consulted.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/foundation/stamps/date_time_parser.h"
#include "engine/foundation/stamps/time_stamp_parsing.h"

namespace date_time_parsing {

using SampleTexts = std::vector<std::string>;

// Whether the parser reads every non-empty sample (at least one). The
// callers' samples are few, so all of them decide, whatever the time.
bool DoesParserFitSamples(const SampleTexts& samples, const SDateTimeParser& parser);
// The first stamp parser, among those the filter accepts (all by default),
// that fits the samples.
bool FindParserForAllSamples(const SampleTexts& samples, SDateTimeParser& parser, const ParserFilter& filter);
// The first dual parser that reads every sample: a DateTime or Time parser
// alone or a date parser with a time parser, else a date parser alone.
// False at once for samples that are words or decimal numbers. `dualParser`
// holds the last combination tried.
bool FindDualParserForAllSamples(const SampleTexts& samples, SDateTimeDualParser& dualParser);
// The DateTime parser, or date and time pair, that reads the most samples;
// `leadingParts` (empty, or at least three parts) imposes the first three
// parts of the date, such as day-month-year.
SDateTimeDualParser FindBestDualParser(const SampleTexts& samples, const PartList& leadingParts);
// Gives a dual parser read from its text form the type and expression of
// the table parsers with its parts that read the most samples; true when
// it is complete.
bool CompleteDualParser(const SampleTexts& samples, SDateTimeDualParser& dualParser);
// Chooses the date parser of the configuration's date column from the
// distinct date texts of a file and their counts; false when the
// configuration has no Date or DateTwoDigitYear column or no date parser
// reads any of the texts. A tie between several four-digit-year parsers,
// or between two-digit-year parsers only, leaves the configuration as it
// is.
bool ChooseDateParserByScore(const std::map<std::string, std::uint64_t>& weightedTexts,
                             CDateTimeConfiguration& configuration);

}  // namespace date_time_parsing
