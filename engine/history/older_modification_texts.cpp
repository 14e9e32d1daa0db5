/*
 * Turns a modification record from an older workbook into its history text. The record's type
 * selects a describer, the packed block is read into settings, results and the older dataset, and
 * the describer words the settings with that dataset's names. When the type has no describer or
 * the block cannot be read, the text falls back to the record's own description or to the kind's
 * name. Scale, special-adjustment and tower-distortion records go through the same path to
 * describers defined elsewhere. The reconstruction and extrapolation describers can also be called
 * directly with settings already unpacked.
 */
#include "engine/history/older_modification_texts.h"

#include <sstream>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/workbookfiles/legacy/legacy_data_modification.h"
#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"
#include "engine/io/workbookfiles/legacy/legacy_mod_results.h"
#include "engine/io/workbookfiles/legacy/legacy_mod_settings_records.h"
#include "engine/io/workbookfiles/legacy/legacy_vertical_extrapolation_settings.h"
#include "engine/vocabulary/kinds/mcp_methods.h"
#include "engine/history/history_numbers.h"
#include "engine/history/modification_kind_names.h"
#include "engine/history/older_correction_texts.h"
#include "engine/history/older_record_phrases.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

namespace lfo = LegacyFileOpen;

// The algorithm number that marks a reconstruction inside a single dataset; any other value is
// treated as one across datasets.
constexpr std::int32_t kWithinOneDataset = -1;
constexpr std::int32_t kHeightsInFeet = 1;  // the older dataset's height unit
constexpr int kCutoffDigits = 3;
constexpr int kMinimumR2Decimals = 3;
constexpr int kHeightDigits = 4;

const char* TrueOrFalse(bool value) { return value ? "true" : "false"; }

// Any other number names no law.
std::string ReconstructionShearName(std::int32_t profile) {
  switch (profile) {
    case 1:
      return "power law";
    case 0:
      return "logarithmic law";
    default:
      return {};
  }
}

// Begins with a space so it can follow the sentence directly, and is empty when the number matches
// no method. Number 4 gives " using the 'SpeedSort' algorithm", while 12 adds nothing and the
// sentence still reads whole.
std::string AlgorithmWords(std::int32_t method) {
  const SMCPMethod* found = FindMCPMethod(static_cast<EMCPAlgorithm>(method));
  return found == nullptr ? std::string() : " using the '" + std::string(found->m_sDisplayName) + "' algorithm";
}

// Must hold before TargetColumns is called, because the index comes from the record and is used
// there unchecked. The negative test comes first, since a cast of -1 to size_t would become a huge
// number.
bool IsValidTarget(const lfo::SLegacyModSettingsReconstruction& settings) {
  return settings.m_nOnsiteDataset >= 0 &&
         static_cast<std::size_t>(settings.m_nOnsiteDataset) < settings.m_aDatasets.size();
}

std::string TargetColumns(const lfo::SLegacyWindDataSequence& content,
                          const lfo::SLegacyModSettingsReconstruction& settings) {
  return DescribeOlderColumns(content, settings.m_aDatasets[static_cast<std::size_t>(settings.m_nOnsiteDataset)].m_anColumns);
}

void WriteFlagLines(std::ostringstream& text, const std::string& first, const std::string& second,
                    const std::string& third, const char* const labels[3], bool withThird) {
  // One line is enough when the three flags share a name: three times 'Other' gives "Flag
  // synthesized segments with 'Other'". If one differs, the flags are listed by the way the data
  // was made, and the third line appears just when `withThird` is set.
  if (first == second && second == third) {
    text << "Flag synthesized segments with '" << first << "'\n";
    return;
  }
  text << "Flag segments synthesized:\n";
  text << "  " << labels[0] << " with '" << first << "'\n";
  text << "  " << labels[1] << " with '" << second << "'\n";
  if (withThird) {
    text << "  " << labels[2] << " with '" << third << "'\n";
  }
}

// Requires a valid target, which DescribeLegacyReconstruction checks before calling.
std::string DetailedWithinOneDataset(const lfo::SLegacyWindDataSequence& content,
                                     const lfo::SLegacyModSettingsReconstruction& settings) {
  std::ostringstream text;
  text << "Reconstructed " << TargetColumns(content, settings);
  if (settings.m_nUseMarkov == 1) {
    text << ", using Markov algorithm when necessary";
  }
  text << "\n\n";
  if (settings.m_bLimitToPeriod != 0) {
    // The phrase brings its own leading space, so this paragraph starts with one.
    text << OlderIntervalPhrase(true, settings.m_period) << "\n\n";
  }
  text << "Shear profile: " << ReconstructionShearName(settings.m_nShearProfile) << "\n";
  text << "Replace segments flagged to exclude: " << TrueOrFalse(settings.m_bReplaceExcluded != 0) << "\n";
  if (settings.m_bFlagSynthesized != 0) {
    static const char* const kLabels[3] = {"using sensors at the same height", "using sensors at different heights",
                                           "using the Markov algorithm"};
    // The Markov label is passed along in every case, but its line is written just when the record
    // used that algorithm.
    WriteFlagLines(text, settings.m_sFlagSameHeight, settings.m_sFlagOtherHeights, settings.m_sFlagMarkov, kLabels,
                   settings.m_nUseMarkov == 1);
  }
  return text.str();
}

std::string DetailedAcrossDatasets(const lfo::SLegacyModSettingsReconstruction& settings) {
  std::ostringstream text;
  text << "Reconstructed across " << settings.m_aDatasets.size() << " datasets" << AlgorithmWords(settings.m_nAlgorithm)
       << "\n";
  // A lone dataset has nothing to serve as reference, so the heading would stand over an empty
  // list.
  if (settings.m_aDatasets.size() > 1) {
    text << "Datasets used as possible reference data:\n";
    for (std::size_t n = 0; n < settings.m_aDatasets.size(); ++n) {
      // The target is the dataset being filled, so it is left out of its own references: with
      // target 1 of three datasets, the first and third are listed.
      if (n != static_cast<std::size_t>(settings.m_nOnsiteDataset)) {
        text << "  " << settings.m_aDatasets[n].m_sName << "\n";
      }
    }
    text << "\n";
  }
  // One sector or none means no subdivision, and the line is dropped.
  if (settings.m_nSectors > 1) {
    text << "Subdivide into " << settings.m_nSectors << " direction sectors\n";
  }
  if (settings.m_bApplyCutoff != 0) {
    text << "Apply cutoff wind speed of " << TrimmedNumber(settings.m_fCutoffSpeed, kCutoffDigits) << " m/s\n";
  }
  // Fixed decimals keep trailing zeros, so 0.8 reads 0.800.
  text << "Minimum R2 of "
       << utilities::FloatToString(settings.m_fMinimumR2, utilities::FLOAT_TEXT_FIXED_DECIMALS, kMinimumR2Decimals,
                                   true)
       << "\n\n";
  text << "Shear profile for reconstruction within each dataset: " << ReconstructionShearName(settings.m_nShearProfile)
       << "\n";
  text << "Extend periods of record: " << TrueOrFalse(settings.m_bSwitch != 0) << "\n";
  text << "Replace segments flagged to exclude: " << TrueOrFalse(settings.m_bReplaceExcluded != 0) << "\n";
  if (settings.m_bFlagSynthesized != 0) {
    static const char* const kLabels[3] = {"using other datasets as reference",
                                           "using sensors in the same dataset at the same height",
                                           "using sensors in the same dataset at different heights"};
    // The flags are passed in the order of the labels above, other datasets first; changing one
    // order without the other would attach names to the wrong lines. The third line needs no
    // condition here, unlike the Markov line within one dataset.
    WriteFlagLines(text, settings.m_sFlagOtherDatasets, settings.m_sFlagSameHeight, settings.m_sFlagOtherHeights,
                   kLabels, true);
  }
  return text.str();
}

// Gives a heading and two blank lines with no values beneath.
std::string QuantitySettings(const char* heading) { return std::string(heading) + " settings:\n\n\n"; }

// Reads the record's settings of kind `Settings` and describes them; false
// when the block cannot be read as that kind.
template <typename Settings, typename Results, typename Describe>
bool DescribeUnpacked(const lfo::CLegacyDataModification& record, Describe describe, std::string& text) {
  // The settings type supplies the kind code the block is read as, so a block holding another kind
  // is refused. The results are not described, but their type must still suit the kind, because
  // the older dataset follows them in the block and supplies the column names.
  Settings settings;
  Results results;
  lfo::SLegacyWindDataSequence content;
  if (!record.UnpackSettingsAndResults(settings.GetKindCode(), settings, results, content)) {
    return false;
  }
  // Assigned after a successful read, so on failure the caller's text is left as it was.
  text = describe(content, settings);
  return true;
}

bool DescribeOwnKind(const lfo::CLegacyDataModification& record, bool detailed, std::string& text) {
  // Fits a describer taking `detailed` to the two-argument call in DescribeUnpacked. The inner
  // lambda holds copies of the describer and the flag, so it does not depend on this scope.
  const auto with = [detailed](auto describer) {
    return [describer, detailed](const auto& content, const auto& settings) {
      return describer(content, settings, detailed);
    };
  };
  // Each case pairs a settings type with the results type stored for that kind; a new kind needs
  // both. Import and append ignore `detailed` and read the same in both forms.
  switch (record.m_nType) {
    case 1100:
      return DescribeUnpacked<lfo::SLegacyModSettingsImport, lfo::SLegacyModResultsImportOrAppend>(
          record,
          [](const auto&, const lfo::SLegacyModSettingsImport& settings) {
            return "Imported file: '" + settings.m_sFileName + "'";
          },
          text);
    case 1117:
      return DescribeUnpacked<lfo::SLegacyModSettingsAppend, lfo::SLegacyModResultsImportOrAppend>(
          record,
          [](const auto&, const lfo::SLegacyModSettingsAppend& settings) {
            // One file is named, any other number is counted, so an empty list reads "Appended 0
            // files". front() is evaluated just when there is exactly one entry.
            const auto& files = settings.m_asFileNames;
            return "Appended " + (files.size() == 1 ? "'" + files.front() + "'" : std::to_string(files.size()) + " files");
          },
          text);
    case 1102:
      return DescribeUnpacked<lfo::SLegacyModSettingsReconstruction, lfo::SLegacyModResultsReconstruction>(
          record, with(DescribeLegacyReconstruction), text);
    case lfo::kLegacyVerticalExtrapolationKind:
      return DescribeUnpacked<lfo::SLegacyModSettingsVerticalExtrapolation, lfo::SLegacyModResultsNewDataColumns>(
          record, with(DescribeLegacyVerticalExtrapolation), text);
    case 1105:
      return DescribeUnpacked<lfo::SLegacyModSettingsApplyScaleAndOffset, lfo::SLegacyModResultsBeforeAndAfterRecord>(
          record, with(DescribeLegacyScaleAndOffset), text);
    case 1124:
      return DescribeUnpacked<lfo::SLegacyModSettingsSpecialAdjustments, lfo::SLegacyModResultsBeforeAndAfterRecord>(
          record, with(DescribeLegacySpecialAdjustments), text);
    case 2000:
      return DescribeUnpacked<lfo::SLegacyModSettingsCorrectTowerDistortion,
                              lfo::SLegacyModResultsBeforeAndAfterRecord>(
          record, with(DescribeLegacyTowerDistortionCorrection), text);
    // Returning false sends the record to the fallback without reading its block.
    default:
      return false;
  }
}

}  // namespace

std::string DescribeLegacyModification(const LegacyFileOpen::CLegacyDataModification& record, bool detailed) {
  std::string text;
  if (DescribeOwnKind(record, detailed, text)) {
    return text;
  }
  // The detailed form falls back to the record's own sentence, the summary to the name of its
  // kind.
  return detailed ? record.GetDescription() : GetModificationKindName(record.m_nType);
}

std::string DescribeLegacyReconstruction(const LegacyFileOpen::SLegacyWindDataSequence& content,
                                         const LegacyFileOpen::SLegacyModSettingsReconstruction& settings,
                                         bool detailed) {
  const bool within = settings.m_nAlgorithm == kWithinOneDataset;
  // A target outside the list gives the short text even when the detailed one was asked for. The
  // check covers both variants, though only the one within a dataset indexes the list with it.
  if (detailed && IsValidTarget(settings)) {
    return within ? DetailedWithinOneDataset(content, settings) : DetailedAcrossDatasets(settings);
  }
  std::ostringstream text;
  if (within) {
    // With no valid target the column names are left empty and the sentence continues:
    // "Reconstructed  using Markov algorithm when necessary".
    text << "Reconstructed " << (IsValidTarget(settings) ? TargetColumns(content, settings) : std::string());
    if (settings.m_nUseMarkov == 1) {
      text << " using Markov algorithm when necessary";
    }
  } else {
    text << "Reconstructed across datasets" << AlgorithmWords(settings.m_nAlgorithm);
  }
  text << OlderIntervalPhrase(settings.m_bLimitToPeriod != 0, settings.m_period);
  return text.str();
}

std::string DescribeLegacyVerticalExtrapolation(const LegacyFileOpen::SLegacyWindDataSequence& content,
                                                const LegacyFileOpen::SLegacyModSettingsVerticalExtrapolation& settings,
                                                bool detailed) {
  // Filled in a fixed order, so the sentence reads speed, direction, temperature whichever are
  // set.
  utilities::StringList quantities;
  if (settings.m_bSpeed != 0) {
    quantities.emplace_back("speed");
  }
  if (settings.m_bDirection != 0) {
    quantities.emplace_back("direction");
  }
  if (settings.m_bTemperature != 0) {
    quantities.emplace_back("temperature");
  }
  utilities::StringList heights;
  for (const float height : settings.m_afHeights) {
    heights.push_back(TrimmedNumber(height, kHeightDigits));
  }
  std::ostringstream text;
  // The unit is written once, after the joined heights and without a space: 80 and 100 read "80
  // and 100ft". Any unit number other than 1 is taken as metres. The heights are not converted.
  text << "Extrapolated " << utilities::JoinAsList(quantities) << " to " << utilities::JoinAsList(heights)
       << (content.m_iA == kHeightsInFeet ? "ft" : "m");
  if (!detailed) {
    return text.str();
  }
  text << "\n\n";
  if (settings.m_bSpeed != 0) {
    text << "Speed settings:\n";
    // Any nonzero number means the power law here, unlike ReconstructionShearName, which knows
    // just 0 and 1.
    text << "  Shear profile: " << (settings.m_nShearProfile != 0 ? "power law" : "logarithmic law") << "\n";
    text << "  Use parameter "
         << (settings.m_speed.m_nParameterSource != 0
                 ? "from lookup table"
                 : "calculated in every time step when possible, with lookup table as backup")
         << "\n\n\n";
    // The deviation heading belongs to speed and has no switch of its own.
    text << QuantitySettings("Speed SD");
  }
  if (settings.m_bDirection != 0) {
    text << QuantitySettings("Direction");
  }
  if (settings.m_bTemperature != 0) {
    text << QuantitySettings("Temperature");
  }
  // A flag the older dataset no longer has is left unnamed rather than
  // guessed.
  const auto flag = content.m_flags.m_flags.find(static_cast<std::uint16_t>(settings.m_nFlagId));
  // The end() test must precede the use of the entry, since dereferencing a failed lookup is
  // undefined.
  if (settings.m_bFlagSynthetic != 0 && flag != content.m_flags.m_flags.end()) {
    text << "Flag synthetic data with '" << flag->second.m_sName << "'\n";
  }
  return text.str();
}

}  // namespace aeolyx_engine_lib::modification_texts
