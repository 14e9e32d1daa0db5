/*
 * Words a reconstruction either as one line or as a detailed listing. Two findings steer both
 * forms: whether references to other datasets are present, and whether the mechanism is
 * pattern-based. They are independent, so the listing can hold one part, or both under a single
 * header, while neither gives an empty text. Column ids are looked up in the frame first, and the
 * counts come from the labels found, not from the ids stored in the settings.
 */
#include "engine/history/reconstruction_texts.h"

#include "engine/foundation/display/number_format.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/vocabulary/kinds/mcp_methods.h"
#include "engine/history/history_numbers.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

constexpr int kThreeDecimals = 3;

// "<unknown>" for an unused algorithm; a code the table lacks has no name.
std::string MethodName(EMCPAlgorithm algorithm) {
  if (algorithm == EMCPAlgorithm::UNKNOWN) {
    return "<unknown>";
  }
  const SMCPMethod* pMethod = FindMCPMethod(algorithm);
  return pMethod != nullptr ? std::string(pMethod->m_sDisplayName) : std::string();
}

// An id without a column in the frame is skipped, so the result can be shorter than the list of
// ids. With "Spd 80" present and "Gone" absent, one label comes back and the callers use the
// singular.
utilities::StringList Labels(const CDataFrame& frame, const std::vector<std::string>& ids) {
  utilities::StringList labels;
  for (const std::string& id : ids) {
    if (const CDataColumn* pColumn = frame.FindColumnByID(id)) {
      labels.push_back(pColumn->GetLabel(false));
    }
  }
  return labels;
}

// Serves the one-line form only; the detailed listing puts each label on a line of its own without
// quotes.
utilities::StringList QuotedEach(const utilities::StringList& texts) {
  utilities::StringList quoted;
  for (const std::string& text : texts) {
    quoted.push_back(utilities::QuoteUnlessNumeric(text));
  }
  return quoted;
}

// Forms the plural by adding "s", so the noun passed must be a regular one; zero takes the plural
// as well.
std::string Counted(std::size_t count, const std::string& noun) {
  return CountText(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string ThreeDecimals(float value) {
  return utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, kThreeDecimals, true);
}

// The cutoff is a finished phrase with its own leading space, or empty. Zero or one sector means
// no subdivision and is not mentioned; 12 adds " subdivided by 12 sectors".
std::string AlgorithmLine(const char* quantity, EMCPAlgorithm algorithm, std::uint64_t sectors,
                          const std::string& cutoff) {
  std::string line = std::string("   for ") + quantity + ", '" + MethodName(algorithm) + "'";
  if (sectors > 1) {
    line += " subdivided by " + utilities::UInt64ToString(sectors) + " sectors";
  }
  return line + cutoff + "\n";
}

// The Markov variant is also pattern-based, so the Markov wording can only appear where the
// pattern wording does.
bool IsPatternBased(EReconstructionMechanism mechanism) {
  return mechanism == EReconstructionMechanism::PATTERN_BASED ||
         mechanism == EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED;
}

std::string FlagLines(const CModSettingsReconstruction& settings, bool bMCP, bool bMarkov) {
  const std::string& sameHeight = settings.m_idFlagWithinDataset;
  const std::string& otherHeights = settings.m_idFlagWithinDataset2;
  const auto same = [](const std::string& a, const std::string& b) { return utilities::AreEqualIgnoringCase(a, b); };
  // Only flags that apply are compared: the one across datasets needs MCP, the Markov one needs
  // that algorithm. Letter case is ignored, so "Synth", "SYNTH" and "synth" count as one flag,
  // shown in the spelling of the same-height flag.
  const bool bOneFlag =
      (!bMCP || (same(sameHeight, settings.m_idFlagAcrossDatasets) && same(otherHeights, settings.m_idFlagAcrossDatasets))) &&
      same(sameHeight, otherHeights) && (!bMarkov || same(settings.m_idFlagMarkov, sameHeight));
  if (bOneFlag) {
    return "Flag synthesized segments with '" + sameHeight + "'\n";
  }
  std::string text = "Flag segments synthesized:\n  using sensors at the same height with '" + sameHeight +
                     "'\n  using sensors at different heights with '" + otherHeights + "'\n";
  if (bMarkov) {
    text += "  using the Markov algorithm with '" + settings.m_idFlagMarkov + "'\n";
  }
  return text;
}

}  // namespace

std::string DescribeReconstruction(const CDataFrame& frame, const CModSettingsReconstruction& settings,
                                   bool detailed) {
  // Either list is enough, whatever the mechanism says, so a reconstruction with an UNKNOWN
  // mechanism is still described when it has references or metadata.
  const bool bMCP = !settings.m_akMCPReferenceColumns.empty() || !settings.m_aMetadata.empty();
  const EReconstructionMechanism mechanism = settings.m_eMechanism;
  const bool bPattern = IsPatternBased(mechanism);
  const bool bMarkov = mechanism == EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED;
  const utilities::StringList targets = Labels(frame, settings.m_asColumnsToReconstruct);
  // An empty string stands for "no interval" in the tests further down.
  const std::string interval =
      settings.m_dateRange.IsSet() ? date_time_functions::GetTimeSpanText(settings.m_dateRange, true, false, false)
                                   : std::string();
  if (!detailed) {
    const std::string filled =
        "Reconstructed " + utilities::GetLabelledListText(QuotedEach(targets), "data column", kMostColumnsNamed);
    // MCP comes first in the short form: when both parts apply, the line names the reference
    // datasets and leaves out the pattern mechanism and the interval.
    if (bMCP) {
      utilities::StringList datasets;
      for (const CDatasetMetadata& dataset : settings.GetMetadataOfOtherDatasets()) {
        datasets.push_back(dataset.m_sNickname);
      }
      return filled + " across datasets using " +
             utilities::GetLabelledListText(QuotedEach(datasets), "reference dataset", kMostColumnsNamed) + ".\n";
    }
    if (!bPattern) {
      return {};
    }
    return filled + " using pattern-based mechanism" + (bMarkov ? ", using Markov algorithm when necessary" : "") +
           (interval.empty() ? "" : ", in interval " + interval) + ".";
  }
  if (!bMCP && !bPattern) {
    return {};
  }
  // Kept apart from the text because the part that comes first must carry it: the MCP part if
  // there is one, otherwise the pattern part.
  std::string header = "Reconstructed " + CountText(targets.size()) +
                       (targets.size() == 1 ? " data column" : " data columns") + ":\n";
  for (const std::string& target : targets) {
    header += "  " + target + "\n";
  }
  header += "\n";
  std::string text;
  if (bMCP) {
    // This list can be empty although bMCP is true, since metadata alone sets that; no reference
    // lines follow then.
    const std::vector<TriKey> references = settings.GetMCPReferenceColumnsOfOtherDatasets();
    text += header + "with MCP-based reconstruction mechanism using " +
            Counted(references.size(), "reference data column") + ":\n";
    for (const TriKey& key : references) {
      text += "  " + key.ToString() + "\n";
    }
    text += "\n";
    // One algorithm in use is enough for the whole block, and then all three lines appear, unused
    // ones as '<unknown>'. With none in use, the cutoff and the minimum R2 are left out too.
    if (settings.m_eSpeedAlgorithm != EMCPAlgorithm::UNKNOWN ||
        settings.m_eDirectionAlgorithm != EMCPAlgorithm::UNKNOWN ||
        settings.m_eTemperatureAlgorithm != EMCPAlgorithm::UNKNOWN) {
      // Belongs to the speed line alone; direction and temperature pass an empty phrase.
      const std::string cutoff = settings.m_cutoffWindSpeed.m_bIsSet
                                     ? " and a speed cutoff of " + ThreeDecimals(settings.m_cutoffWindSpeed.m_fValue) +
                                           " m/s"
                                     : "";
      text += " using the following algorithms:\n" +
              AlgorithmLine("speed", settings.m_eSpeedAlgorithm, settings.m_nSpeedSectors, cutoff) +
              AlgorithmLine("direction", settings.m_eDirectionAlgorithm, settings.m_nDirectionSectors, "") +
              AlgorithmLine("temperature", settings.m_eTemperatureAlgorithm, settings.m_nTemperatureSectors, "") +
              "\n with minimum R2 of " + ThreeDecimals(settings.m_fMinimumRSquared) + "\n\n";
    }
  }
  if (bPattern) {
    const utilities::StringList patterns = Labels(frame, settings.m_asPatternReferenceColumns);
    // After an MCP part the sentence goes on below its blank line; otherwise the header is still
    // due and goes in front.
    text += bMCP ? "also used" : header + "with";
    text += " pattern-based reconstruction mechanism using " + CountText(patterns.size()) +
            (patterns.size() == 1 ? " data column" : " data columns") + " to characterize patterns:\n";
    for (const std::string& pattern : patterns) {
      text += "  " + pattern + "\n";
    }
    text += "\n";
    // The interval, Markov, exclusion and flag lines all hang on the pattern part, so a listing of
    // MCP alone ends before them.
    if (!interval.empty()) {
      text += "Reconstructed in the interval " + interval + "\n\n";
    }
    if (bMarkov) {
      text += "also used Markov algorithm when necessary.\n\n";
    }
    text += std::string("Replace segments flagged to exclude: ") + (settings.m_bReplaceFlaggedData ? "yes" : "no") +
            "\n";
    if (settings.m_bFlagReconstructedData) {
      text += FlagLines(settings, bMCP, bMarkov);
    }
  }
  return text;
}

}  // namespace aeolyx_engine_lib::modification_texts
