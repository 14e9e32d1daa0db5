/*
 * Lays out two break tests of one trend result as a list of names and values: the Solow test in
 * rows 0 to 4, the Easterling-Peterson test in rows 5 to 12. GetCellText sends column 0 to
 * GetVariableText and column 1 to GetValueText, whose switches must agree on what a row number
 * means. Figures are read from the result at each query, while the threshold's text and the block
 * colours are made once in the constructor.
 */
#include "grids/formatters/homogeneity_tests_table.h"

#include <array>
#include <string>

#include "engine/analysis/statistics/longterm/regression_break_tests.h"
#include "engine/analysis/statistics/longterm/vizadiva_trend_tests.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// These rows also decide alignment and colour. The rows between them are plain numbers in both
// switches, so adding a row means renumbering there as well.
constexpr int kSolowConclusionRow = 4;
constexpr int kEasterlingPetersonTitleRow = 5;
constexpr int kEasterlingPetersonConclusionRow = 12;

// A colour's hue and saturation at the given lightness.
platform::ColorRef WithLightness(platform::ColorRef color, std::uint32_t lightness) {
  // The low 16 bits hold hue and saturation and are kept; the lightness goes in above them, 220 as
  // 0xDC0000. It must stay within 0 to 255, or it spills into the bits beyond its byte.
  return utilities::HSLToRGB((utilities::RGBToHSL(color) & 0xFFFF) | (lightness << 16));
}

// At most three significant digits with trailing zeros dropped, so a threshold of 5.0 reads "5"
// and a slope of 0.12345 reads "0.123".
QString GetSlopeText(float value) {
  return utilities::ToCString(utilities::FloatToString(value, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 3, true));
}

// The value is a percentage already: the sign is appended and nothing is multiplied by 100.
QString GetSignificanceText(float value) {
  return utilities::ToCString(utilities::FloatToString(value, utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, 3, true)) +
         QLatin1Char('%');
}

// A figure of the chosen candidate when the test ran; 0 without one.
template <class TResult, class TRead>
QString GetCandidateText(const TResult& test, TRead read) {
  if (!test.m_bValid) {
    return {};
  }
  // Both ends are checked, so an index of -1 or one past the list gives the text of 0 and `read`
  // is not called.
  const bool chosen = test.m_iBestCandidate >= 0 && test.m_iBestCandidate < static_cast<int>(test.m_aCandidates.size());
  return GetSlopeText(chosen ? read(test.m_aCandidates[static_cast<std::size_t>(test.m_iBestCandidate)]) : 0.0f);
}

}  // namespace

// Keeps the address of the result, which must outlive the formatter. The initialisers use the
// parameters and constants, not other members, so the declaration order of the members does not
// matter. Both block colours get lightness 220 and differ in hue and saturation.
CGridFormatterHomogeneityTests::CGridFormatterHomogeneityTests(const aeolyx_engine_lib::CVizadivaTrendTests& result,
                                                               float significance)
    : m_pResult(&result),
      m_fSignificance(significance),
      m_sSignificance(GetSlopeText(significance) + QLatin1Char('%')),
      m_crSolow(WithLightness(platform::MakeColorRef(153, 131, 169), 220)),
      m_crEasterlingPeterson(WithLightness(platform::MakeColorRef(101, 170, 119), 220)) {}

QString CGridFormatterHomogeneityTests::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow != 0) {
    return {};
  }
  if (col == 0) {
    return QStringLiteral("Variable");
  }
  return col == 1 ? QStringLiteral("Value") : QString();
}

int CGridFormatterHomogeneityTests::GetColumnWidth(int col) const {
  // Width 0 hides the row-heading column; the names in data column 0 take its place.
  if (col < 0) {
    return 0;
  }
  return col == 0 ? 160 : 135;
}

QString CGridFormatterHomogeneityTests::GetVariableText(int row) const {
  const QString units = utilities::ToCString(
      utilities::EncloseInBrackets(aeolyx_engine_lib::GetDomainPreferences().GetUnitsText(m_pResult->m_iUnits), '('));
  const QString conclusion = QStringLiteral("Conclusion (") + m_sSignificance + QStringLiteral(" sig.)");
  switch (row) {
    case 0:
      return QStringLiteral("Solow Test");
    // The first three figures have the same names in both blocks, five rows apart. The conclusions
    // are eight apart (4 and 12), because rows 9 to 11 exist for the second test alone.
    case 1:
    case 6:
      return QStringLiteral("Slope before ") + units;
    case 2:
    case 7:
      return QStringLiteral("Slope after ") + units;
    case 3:
    case 8:
      return QStringLiteral("Sig. of slope change");
    case kSolowConclusionRow:
    // With a threshold of 5 this reads "Conclusion (5% sig.)".
    case kEasterlingPetersonConclusionRow:
      return conclusion;
    case kEasterlingPetersonTitleRow:
      return QStringLiteral("Easterling-Peterson Test");
    case 9:
      return QStringLiteral("Mean before ") + units;
    case 10:
      return QStringLiteral("Mean after ") + units;
    case 11:
      return QStringLiteral("Sig. of discontinuity");
    default:
      return {};
  }
}

QString CGridFormatterHomogeneityTests::GetValueText(int row) const {
  const aeolyx_engine_lib::CRegressionResultsSolow& solow = m_pResult->m_SolowTest;
  const aeolyx_engine_lib::CRegressionResultsEasterlingPeterson& steps = m_pResult->m_EasterlingPetersonTest;
  switch (row) {
    case 1:
      // The generic lambda lets one helper read the candidates of either test, whatever their
      // types.
      return GetCandidateText(solow, [](const auto& candidate) { return candidate.m_fSlopeBefore; });
    case 2:
      return GetCandidateText(solow, [](const auto& candidate) { return candidate.m_fSlopeAfter; });
    case 3:
      return GetSignificanceText(solow.GetSignificance());
    case kSolowConclusionRow: {
      // Validity comes first, so a failed test is reported as such and its significance is not
      // weighed.
      if (!solow.m_bValid) {
        return QStringLiteral("Test failed");
      }
      // The comparison is strict: with a threshold of 95, a significance of 90 means no
      // discontinuity, while exactly 95 counts as one.
      if (m_fSignificance > solow.GetSignificance()) {
        return QStringLiteral("No discontinuity");
      }
      const bool chosen =
          solow.m_iBestCandidate >= 0 && solow.m_iBestCandidate < static_cast<int>(solow.m_aCandidates.size());
      // The index is checked as in GetCandidateText; without a chosen candidate the position
      // passed on is -1.
      const float position = chosen ? solow.m_aCandidates[static_cast<std::size_t>(solow.m_iBestCandidate)].m_fBreakX
                                    : -1.0f;
      return QStringLiteral("Discontinuity at ") +
             utilities::ToCString(aeolyx_engine_lib::GetBreakPointText(position, solow.m_ePeriodKind));
    }
    case 6:
      return GetCandidateText(steps, [](const auto& candidate) { return candidate.m_fSlopeBefore; });
    case 7:
      return GetCandidateText(steps, [](const auto& candidate) { return candidate.m_fSlopeAfter; });
    case 8:
      return GetSignificanceText(steps.GetSlopeChangeSignificance());
    case 9:
      return GetCandidateText(steps, [](const auto& candidate) { return candidate.m_fMeanBefore; });
    case 10:
      // This mean comes from the test itself and not from a candidate, so the helper's validity
      // check is repeated here.
      return steps.m_bValid ? GetSlopeText(steps.GetMeanAfter()) : QString();
    case 11:
      return GetSignificanceText(steps.GetDiscontinuitySignificance());
    case kEasterlingPetersonConclusionRow:
      // The result words this conclusion itself from the same threshold, whereas the Solow text is
      // put together above.
      return utilities::ToCString(steps.GetConclusion(m_fSignificance));
    default:
      return {};
  }
}

QString CGridFormatterHomogeneityTests::GetCellText(int col, int row) const {
  if (col == 0) {
    return GetVariableText(row);
  }
  return col == 1 ? GetValueText(row) : QString();
}

int CGridFormatterHomogeneityTests::GetAlignment(int col, int row) const {
  // Headings and both title rows are decided before the column is looked at, so their two columns
  // are aligned alike.
  if (row < 0 || row == 0 || row == kEasterlingPetersonTitleRow) {
    return 4;
  }
  if (col == 1) {
    // Conclusions are sentences and get the titles' alignment; the other values are figures and
    // get the right bit, 2.
    return row == kSolowConclusionRow || row == kEasterlingPetersonConclusionRow ? 4 : 2;
  }
  return 1;
}

platform::ColorRef CGridFormatterHomogeneityTests::GetBackgroundColor(int col, int row) const {
  if (row < 0) {
    return m_crBackground;
  }
  // The second title row already belongs to the second block: row 4 takes the Solow colour, row 5
  // the other.
  const bool solow = row < kEasterlingPetersonTitleRow;
  const platform::ColorRef block = solow ? m_crSolow : m_crEasterlingPeterson;
  const bool conclusion = col == 1 && (row == kSolowConclusionRow || row == kEasterlingPetersonConclusionRow);
  // Lowers the block's lightness from about 220 to about 200, so the conclusion stands out within
  // its own hue.
  return conclusion ? DarkenColor(block, 20) : block;
}

}  // namespace ui
