/*
 * Turns the results of a long-term adjustment into the text, colours, widths and merged ranges of
 * two grid tables. The first sets the original, processed and extended records side by side, one
 * property to a row; the second sets original, extended and scaled speeds and temperatures beside
 * their ratios, one month to a row, with two summary rows below. In both, GetCellText checks the
 * bounds, then picks a statistic by the row and column numbers, so the order of those numbers is
 * part of the logic. Statistics are read afresh on every call, while user preferences and heading
 * labels are taken once, in the constructors. A statistic with a count of zero shows as a blank
 * cell, not as 0.
 */
#include "grids/formatters/mcp_before_and_after_tables.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/analysis/statistics/longterm/data_frame_stats.h"
#include "engine/editing/mcp_algorithms/mcp_dataset_before_after.h"
#include "engine/editing/modifications/longterm/dataset_scale_settings.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/scale_predicted_results.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "widgets/application_services.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrameStats;
using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::CStatsDataColumn;
using aeolyx_engine_lib::EMeasurementType;

// Column numbers of the dataset table. They also index the column titles in GetColumnHeadingText,
// so the two must stay in the same order.
constexpr int kOriginal = 0;
constexpr int kProcessed = 1;
constexpr int kExtended = 2;
constexpr int kMeanDecimals = 3;
constexpr int kChangeDecimals = 2;
constexpr int kTemperatureFactorDecimals = 5;
constexpr int kRatioDecimals = 5;
// Kinds of mean, passed both to FormatStatistic and to GetLongTermAdjustmentFactor.
// FormatStatistic treats a kind that is neither of the two MoMM ones as the plain mean.
constexpr std::int32_t kMeanKind = 0;
constexpr std::int32_t kMoMMWithFactorsKind = 2;
constexpr std::int32_t kMoMMWithoutFactorsKind = 3;
// Rows 0 to 11 of the scale table are the months and index the monthly arrays directly, so a row
// below kMeanRow is a month and the two summary rows must be handled before any array access.
constexpr int kMeanRow = 12;
constexpr int kMoMMRow = 13;
// The ratio the current scale settings use.
constexpr platform::ColorRef kUsedRatioColor = 0xB3FFFF;

// Rows of the dataset table.
enum EDatasetRow : int {
  // The order matters: GetCellText sends rows up to TIME_STEP to the period text, rows up to
  // SPEED_FACTOR to the speed text and the rest to GetOtherText, and GetBackgroundColor splits the
  // rows the same way. GetMergedCells repeats these values as plain numbers, so a new or moved row
  // has to be carried over there too.
  START = 0,
  END = 1,
  DURATION = 2,
  TIME_STEP = 3,
  SPEED_STEPS = 4,
  SPEED_MEAN = 5,
  SPEED_MEAN_CHANGE = 6,
  SPEED_MOMM = 7,
  SPEED_MOMM_CHANGE = 8,
  SPEED_MIN = 9,
  SPEED_MAX = 10,
  WEIBULL_K = 11,
  WEIBULL_A = 12,
  WPD = 13,
  SPEED_FACTOR = 14,
  DIRECTION_STEPS = 15,
  DIRECTION_MEAN = 16,
  TEMPERATURE_STEPS = 17,
  TEMPERATURE_MEAN = 18,
  TEMPERATURE_MOMM = 19,
  TEMPERATURE_FACTOR = 20,
};

QString HeightSuffix(const std::string& height) {
  return height.empty() ? QString() : QStringLiteral(" @ ") + QString::fromStdString(height);
}

// Callers scale their own units to nanoseconds first: GetPeriodText multiplies the time step by
// 1000 and a date difference by 100.
QString Duration(std::int64_t nanoseconds) {
  return QString::fromStdString(aeolyx_engine_lib::GetUserPreferences().FormatDuration(nanoseconds, '\0', false));
}

// Kind of the MoMM that the preferences ask for, to be used wherever a factor is looked up by
// kind, so that it matches the MoMM values shown.
std::int32_t MoMMKind() {
  return aeolyx_engine_lib::GetUserPreferences().GetMoMMUseFractionalCompletenessFactors() ? kMoMMWithFactorsKind
                                                                                          : kMoMMWithoutFactorsKind;
}

}  // namespace

// Keeps a pointer to the adjustment, which must therefore outlive the formatter. The MoMM flag and
// the factor kind come from the same preference and are fixed here, so the MoMM rows and the
// factor rows agree with each other; a preference changed later shows only in a newly made
// formatter.
CGridFormatterMCPDatasetBeforeAfter::CGridFormatterMCPDatasetBeforeAfter(const CLongTermAdjustment& adjustment)
    : m_pAdjustment(&adjustment),
      m_sSpeedSuffix(HeightSuffix(adjustment.m_outputs.m_beforeAfter.m_sSpeedHeight)),
      m_sDirectionSuffix(HeightSuffix(adjustment.m_outputs.m_beforeAfter.m_sDirectionHeight)),
      m_sTemperatureSuffix(HeightSuffix(adjustment.m_outputs.m_beforeAfter.m_sTemperatureHeight)),
      m_iSpeedDecimals(aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS()),
      m_iDirectionDecimals(aeolyx_engine_lib::GetUserPreferences().GetDecimalsWindDirection()),
      m_iTemperatureDecimals(aeolyx_engine_lib::GetUserPreferences().GetDecimalsTemperature()),
      m_bMoMMWithFactors(aeolyx_engine_lib::GetUserPreferences().GetMoMMUseFractionalCompletenessFactors()),
      m_iLCAKind(MoMMKind()) {}

// The extended column exists only once there is an extended dataset. GetCellText and
// GetMergedCells take their limits from here.
int CGridFormatterMCPDatasetBeforeAfter::GetNumberOfColumns() const {
  return m_pAdjustment->m_outputs.m_pExtendedDataset != nullptr ? 3 : 2;
}

// Null means that the column has no record to show, and GetCellText then leaves the whole column
// blank, statistics included.
const aeolyx_engine_lib::CDataFrame* CGridFormatterMCPDatasetBeforeAfter::GetFrame(int col) const {
  switch (col) {
    case kOriginal:
      return m_pAdjustment->GetDataFrame(CLongTermAdjustment::TARGET, CLongTermAdjustment::OWN_FRAME);
    case kProcessed:
      return m_pAdjustment->GetDataFrame(CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME);
    case kExtended: {
      const auto& extended = m_pAdjustment->m_outputs.m_pExtendedDataset;
      return extended != nullptr ? extended->m_pDataFrame.get() : nullptr;
    }
    default:
      return nullptr;
  }
}

// Every column other than the first two yields the extended statistics, so the column has to be
// checked before the call.
const CDataFrameStats& CGridFormatterMCPDatasetBeforeAfter::GetStats(int col) const {
  const aeolyx_engine_lib::CVizadivaMCPDatasetBeforeAfter& unit = m_pAdjustment->m_outputs.m_beforeAfter;
  return col == kOriginal ? unit.m_statsOriginal : col == kProcessed ? unit.m_statsProcessed : unit.m_statsExtended;
}

float CGridFormatterMCPDatasetBeforeAfter::GetSpeedMoMM(const CStatsDataColumn& stats) const {
  return stats.GetMoMM(m_bMoMMWithFactors);
}

// Heading row 0 is grid row -2 and holds the title; heading row 1 is grid row -1 and names the
// records.
QString CGridFormatterMCPDatasetBeforeAfter::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow == 0) {
    if (col == -1) {
      return QStringLiteral("Property");
    }
    // The title is given for column 0 alone, since GetMergedCells stretches that cell over all
    // data columns.
    if (col != 0) {
      return {};
    }
    QString title = QStringLiteral("Onsite Dataset");
    // Without an original frame the title stays without a dataset name.
    if (const aeolyx_engine_lib::CDataFrame* frame = GetFrame(kOriginal)) {
      title += QStringLiteral(" '") +
               QString::fromStdString(aeolyx_engine_lib::CDataFrameQuery(frame).GetDatasetName()) + QLatin1Char('\'');
    }
    return title;
  }
  // Keeps the index into the three titles below in range. Column 2 is accepted here even when the
  // table has only two columns.
  if (headingRow != 1 || col < 0 || col > kExtended) {
    return {};
  }
  static constexpr std::array<const char*, 3> kColumns = {"Original", "Processed", "Extended"};
  return QString::fromLatin1(kColumns[static_cast<std::size_t>(col)]);
}

// Heading column 0 is grid column -2 and names a group of rows; heading column 1 is grid column -1
// and names the single property. A group's name is given only for its first row, which is the top
// of its merged block.
QString CGridFormatterMCPDatasetBeforeAfter::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol == 0) {
    switch (row) {
      case START:
        return QStringLiteral("Period of record");
      case TIME_STEP:
        return QStringLiteral("Time step");
      case SPEED_STEPS:
        return QStringLiteral("Speed") + m_sSpeedSuffix;
      case DIRECTION_STEPS:
        return QStringLiteral("Dir.") + m_sDirectionSuffix;
      case TEMPERATURE_STEPS:
        return QStringLiteral("Temp.") + m_sTemperatureSuffix;
      default:
        return {};
    }
  }
  if (headingCol != 1) {
    return {};
  }
  switch (row) {
    case START:
      return QStringLiteral("Start");
    case END:
      return QStringLiteral("End");
    case DURATION:
      return QStringLiteral("Duration");
    case SPEED_STEPS:
    case DIRECTION_STEPS:
    case TEMPERATURE_STEPS:
      return QStringLiteral("Time steps");
    case SPEED_MEAN:
    case DIRECTION_MEAN:
    case TEMPERATURE_MEAN:
      return QStringLiteral("Mean");
    case SPEED_MOMM:
    case TEMPERATURE_MOMM:
      return QStringLiteral("MoMM");
    case SPEED_MIN:
      return QStringLiteral("Min.");
    case SPEED_MAX:
      return QStringLiteral("Max.");
    case WEIBULL_K:
      return QStringLiteral("Weibull k");
    case WEIBULL_A:
      return QStringLiteral("Weibull A");
    case WPD:
      return QStringLiteral("WPD");
    case SPEED_FACTOR:
    case TEMPERATURE_FACTOR:
      return QStringLiteral("LCA factor");
    // Reached by the time step, whose name spans both heading columns, and by the two change rows,
    // which are merged with the mean or MoMM row above them.
    default:
      return {};
  }
}

int CGridFormatterMCPDatasetBeforeAfter::GetColumnWidth(int col) const {
  if (col == -2) {
    return 100;
  }
  if (col == -1) {
    return 70;
  }
  return col >= 0 && col <= kExtended ? 100 : CGridFormatterBasic::GetColumnWidth(col);
}

// Serves the rows START to TIME_STEP, which depend on the frame itself and not on its statistics.
QString CGridFormatterMCPDatasetBeforeAfter::GetPeriodText(const aeolyx_engine_lib::CDataFrame& frame, int row) const {
  if (row == TIME_STEP) {
    return Duration(frame.GetTimeStep() * 1000);
  }
  const aeolyx_engine_lib::CDateRange range = frame.GetDateRange();
  if (row == DURATION) {
    const aeolyx_engine_lib::SDateTime& start = range.GetStart();
    // A range without a valid start has no length to measure, so its duration is formatted as 0.
    return Duration(start.IsValid() ? date_time_functions::GetDifference(range.GetEnd(), start) * 100 : 0);
  }
  const aeolyx_engine_lib::SDateTime moment = row == START ? range.GetStart() : range.GetEnd();
  return QString::fromStdString(date_time_functions::FormatDateTime(moment, 2, 3, ' ', false, false));
}

QString CGridFormatterMCPDatasetBeforeAfter::WithSpeedUnits(float value, int decimals) const {
  return GetFixedNumberText(value, decimals) + QLatin1Char(' ') +
         GetUnitsTextOrLabel(m_pAdjustment->m_outputs.m_beforeAfter.m_iSpeedUnits, {});
}

// The change, factor and power density rows come before the test of this column's speed count,
// because each has its own condition for being blank. The rows after that test all need speeds in
// this column.
QString CGridFormatterMCPDatasetBeforeAfter::GetSpeedText(const CDataFrameStats& stats, int col, int row) const {
  const CStatsDataColumn& speed = stats.m_speedStats;
  if (row == SPEED_MEAN_CHANGE || row == SPEED_MOMM_CHANGE) {
    // The first column holds the label of the change, merged over columns 0 and 1. The processed
    // column therefore returns nothing, and the figure stands in the extended column.
    if (col == kOriginal) {
      return QStringLiteral("Change from original:  ");
    }
    const CStatsDataColumn& original = GetStats(kOriginal).m_speedStats;
    if (col != kExtended || original.m_nCount == 0 || speed.m_nCount == 0) {
      return {};
    }
    // Mean is compared with mean and MoMM with MoMM, always from the original to the extended
    // record.
    const std::optional<float> change =
        row == SPEED_MEAN_CHANGE ? utilities::GetPercentChange(original.m_fMean, speed.m_fMean)
                                 : utilities::GetPercentChange(GetSpeedMoMM(original), GetSpeedMoMM(speed));
    // The change is optional, and a missing one leaves the cell blank. A change of 4.5 reads as
    // 4.50% followed by two spaces.
    return change ? GetFixedNumberText(*change, kChangeDecimals) + QStringLiteral("%  ") : QString();
  }
  // The factor belongs to the pair of records and not to one column, so it is written once, in
  // column 0, and its cell is merged across the data columns.
  if (row == SPEED_FACTOR) {
    // No factor of an extended record without a speed.
    return col == kOriginal && GetStats(kExtended).m_speedStats.m_nCount > 0
               ? GetFixedNumberText(m_pAdjustment->m_outputs.m_beforeAfter.GetLongTermAdjustmentFactor(
                                                     ToCode(EMeasurementType::HWS), m_iLCAKind),
                                    m_iSpeedDecimals)
               : QString();
  }
  // Power density has a count of its own and can be blank where speeds are present.
  if (row == WPD) {
    const CStatsDataColumn& density = stats.m_windPowerDensityStats;
    return density.m_nCount == 0 ? QString() : GetFixedNumberText(density.m_fMean, 0) + QStringLiteral("  W/m2");
  }
  if (speed.m_nCount == 0) {
    return {};
  }
  switch (row) {
    case SPEED_STEPS:
      return GetCountText(speed.m_nCount);
    case SPEED_MEAN:
      return WithSpeedUnits(speed.m_fMean, kMeanDecimals);
    case SPEED_MOMM:
      return WithSpeedUnits(GetSpeedMoMM(speed), kMeanDecimals);
    case SPEED_MIN:
      return WithSpeedUnits(speed.m_fMin, m_iSpeedDecimals);
    case SPEED_MAX:
      return WithSpeedUnits(speed.m_fMax, m_iSpeedDecimals);
    case WEIBULL_K:
      return GetWeibullFigureText(speed.m_Weibull, speed.m_Weibull.m_fK, m_iSpeedDecimals);
    // Only WEIBULL_A is left here, as the other rows up to SPEED_FACTOR are handled above.
    default:
      return WithSpeedUnits(speed.m_Weibull.m_fA, m_iSpeedDecimals);
  }
}

// Gives the stored reason why direction or temperature was not extended, looked up by measurement
// type code. An empty string means that no reason is recorded or that the row belongs to neither
// quantity; callers test for it before showing anything.
std::string CGridFormatterMCPDatasetBeforeAfter::GetWhyNotExtended(int row) const {
  const bool direction = row == DIRECTION_STEPS || row == DIRECTION_MEAN;
  const bool temperature = row == TEMPERATURE_STEPS || row == TEMPERATURE_MEAN || row == TEMPERATURE_MOMM;
  if (!direction && !temperature) {
    return {};
  }
  const auto& keys = m_pAdjustment->m_outputs.m_mapNotExtendedKeys;
  const auto found = keys.find(ToCode(direction ? EMeasurementType::WD : EMeasurementType::TMP));
  return found != keys.end() ? found->second : std::string();
}

// The note on a quantity that was not extended comes first, so that it takes the place of the
// count in the extended column. It appears only in the time steps row, while GetCellTooltip gives
// the reason on the mean and MoMM rows as well.
QString CGridFormatterMCPDatasetBeforeAfter::GetOtherText(const CDataFrameStats& stats, int col, int row) const {
  if (col == kExtended && (row == DIRECTION_STEPS || row == TEMPERATURE_STEPS) && !GetWhyNotExtended(row).empty()) {
    return QString::fromLatin1(kNotExtendedText);
  }
  if (row == DIRECTION_STEPS) {
    return stats.m_nDirectionCount > 0 ? GetCountText(static_cast<std::uint64_t>(stats.m_nDirectionCount))
                                       : QString();
  }
  if (row == DIRECTION_MEAN) {
    // A direction mean may be unknown even where there is a count, and is then left blank.
    const std::optional<float> mean = stats.GetKnownDirectionMean();
    return mean ? GetFixedNumberText(*mean, m_iDirectionDecimals) + QString::fromUtf8("\u00b0") : QString();
  }
  if (row == TEMPERATURE_FACTOR) {
    // No factor of an extended record without a temperature.
    if (col != kOriginal || GetStats(kOriginal).m_temperatureStats.m_nCount == 0 ||
        GetStats(kExtended).m_temperatureStats.m_nCount == 0) {
      return {};
    }
    // Five decimals, because a temperature factor lies close to 1: one of 1.00353 would read as
    // 1.00 with two.
    return GetFixedNumberText(m_pAdjustment->m_outputs.m_beforeAfter.GetLongTermAdjustmentFactor(
                                  ToCode(EMeasurementType::TMP), m_iLCAKind),
                              kTemperatureFactorDecimals);
  }
  const CStatsDataColumn& temperature = stats.m_temperatureStats;
  if (temperature.m_nCount == 0) {
    return {};
  }
  if (row == TEMPERATURE_STEPS) {
    return GetCountText(temperature.m_nCount);
  }
  // Only the mean and MoMM rows remain at this point.
  const float value = row == TEMPERATURE_MEAN ? temperature.m_fMean : temperature.GetMoMM(m_bMoMMWithFactors);
  return GetFixedNumberText(value, m_iTemperatureDecimals) + QLatin1Char(' ') +
         GetUnitsTextOrLabel(m_pAdjustment->m_outputs.m_beforeAfter.m_iTemperatureUnits, {});
}

// The bounds check comes first because the methods called below take a valid row for granted and
// end in a default that would show some other figure.
QString CGridFormatterMCPDatasetBeforeAfter::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const aeolyx_engine_lib::CDataFrame* frame = GetFrame(col);
  if (frame == nullptr) {
    return {};
  }
  if (row <= TIME_STEP) {
    return GetPeriodText(*frame, row);
  }
  const CDataFrameStats& stats = GetStats(col);
  return row <= SPEED_FACTOR ? GetSpeedText(stats, col, row) : GetOtherText(stats, col, row);
}

// The recorded reason is a key, which is wrapped in an exception so that the usual message lookup
// turns it into a sentence. A reason in the extended column takes precedence over the explanation
// of the speed factor, though the two never meet, as speed rows have no reason.
QString CGridFormatterMCPDatasetBeforeAfter::GetCellTooltip(int col, int row) const {
  if (col == kExtended) {
    if (const std::string why = GetWhyNotExtended(row); !why.empty()) {
      return QString::fromStdString(GetExceptionSentence(callbacks::general_exception(why)));
    }
  }
  return row == SPEED_FACTOR ? QStringLiteral("Long-term climate adjustment factor") : QString();
}

int CGridFormatterMCPDatasetBeforeAfter::GetAlignment(int col, int row) const {
  // The factor rows use one alignment for every data column, since their text lies in a single
  // merged cell.
  if (row == SPEED_FACTOR || row == TEMPERATURE_FACTOR) {
    return col < 0 ? 33 : 4;
  }
  if (row < 0) {
    return 36;
  }
  if (col < 0) {
    return 33;
  }
  // The original column is aligned differently from the others, which also applies to the change
  // label it holds.
  return col == kOriginal ? 34 : 2;
}

void CGridFormatterMCPDatasetBeforeAfter::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // The title and the factors span the data columns there are: a range
  // past the last one would not be drawn, and the title would be cut.
  const int last = GetNumberOfColumns() - 1;
  // Each range is left column, top row, right column, bottom row. For example {-2, 4, -2, 14}
  // joins the speed group from SPEED_STEPS to SPEED_FACTOR, and {0, 6, 1, 6} gives the change
  // label two columns while leaving column 2 free for the percentage.
  ranges = {{0, -2, last, -2}, {-2, 0, -2, 2},    {-2, 3, -1, 3},   {-2, 4, -2, 14},
            {-1, 5, -1, 6},    {-1, 7, -1, 8},    {-2, 15, -2, 16}, {-2, 17, -2, 20},
            {0, 6, 1, 6},      {0, 8, 1, 8},      {0, 14, last, 14}, {0, 20, last, 20}};
}

// Row groups are tested from the bottom up, because each test is only a lower bound; in the
// reverse order every temperature row would take the speed colour. Period rows and the headings
// above the data columns stay white.
platform::ColorRef CGridFormatterMCPDatasetBeforeAfter::GetBackgroundColor(int col, int row) const {
  if (col < 0) {
    return m_crBackground;
  }
  platform::ColorRef color = 0xFFFFFF;
  if (row >= TEMPERATURE_STEPS) {
    color = aeolyx_engine_lib::GetMeasurementTypeColor(EMeasurementType::TMP);
  } else if (row >= DIRECTION_STEPS) {
    color = aeolyx_engine_lib::GetMeasurementTypeColor(EMeasurementType::WD);
  } else if (row >= SPEED_STEPS) {
    color = aeolyx_engine_lib::GetMeasurementTypeColor(EMeasurementType::HWS);
  }
  // Sets the processed column apart by a darker shade of the row's colour, but leaves its heading
  // as it is.
  return col == kProcessed && row >= 0 ? DarkenColor(color, 4) : color;
}

// The three arguments are kept as pointers and must outlive the formatter, while the headings are
// copied from the labels or fall back to plain words. At least two decimals are shown: a
// preference of 1 becomes 2, and one of 3 stays 3.
CGridFormatterMCPScaleBeforeAfter::CGridFormatterMCPScaleBeforeAfter(
    const aeolyx_engine_lib::CVizadivaMCPDatasetBeforeAfter& statistics,
    const aeolyx_engine_lib::CDataFrameScalePredictedResults& predicted,
    const aeolyx_engine_lib::CDatasetScaleSettings& settings)
    : m_pStatistics(&statistics),
      m_pPredicted(&predicted),
      m_pSettings(&settings),
      m_iSpeedDecimals(std::max(2, aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS())),
      m_iTemperatureDecimals(std::max(2, aeolyx_engine_lib::GetUserPreferences().GetDecimalsTemperature())),
      m_sSpeedHeading(statistics.m_sSpeedLabel.empty() ? QStringLiteral("Speed")
                                                       : QString::fromStdString(statistics.m_sSpeedLabel)),
      m_sTemperatureHeading(statistics.m_sTemperatureLabel.empty()
                                ? QStringLiteral("Temperature")
                                : QString::fromStdString(statistics.m_sTemperatureLabel)),
      m_iMoMMKind(MoMMKind()) {}

QString CGridFormatterMCPScaleBeforeAfter::FormatStatistic(const CStatsDataColumn& stats, std::int32_t kind,
                                                           int decimals) {
  if (stats.m_nCount == 0) {
    return {};
  }
  const float value = kind == kMoMMWithFactorsKind      ? stats.m_fMoMMWithCFs
                      : kind == kMoMMWithoutFactorsKind ? stats.m_fMoMMSansCFs
                                                        : stats.m_fMean;
  return GetFixedNumberText(value, decimals);
}

// Columns form two equal groups, speed first and then temperature. The quotient by the group size
// gives the quantity and the remainder the position, so column 5 is position 1 of temperature, its
// extended value.
QString CGridFormatterMCPScaleBeforeAfter::GetColumnHeadingText(int col, int headingRow) const {
  if (col == -1) {
    return headingRow == 0 ? QStringLiteral("Property") : QString();
  }
  if (col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  const bool temperature = col >= kColumnsPerQuantity;
  const int position = col % kColumnsPerQuantity;
  if (headingRow == 0) {
    return position == 0 ? (temperature ? m_sTemperatureHeading : m_sSpeedHeading) : QString();
  }
  if (headingRow != 1) {
    return {};
  }
  // A ratio has no units, so it returns before they are added. Its empty entry in the array below
  // only keeps the other words at their positions.
  if (position == 2) {
    return QStringLiteral("Ratio");
  }
  static constexpr std::array<const char*, 4> kWords = {"Original", "Extended", "", "Scaled"};
  const QString units = GetUnitsTextOrLabel(temperature ? m_pStatistics->m_iTemperatureUnits : m_pStatistics->m_iSpeedUnits, {});
  const QString word = QString::fromLatin1(kWords[static_cast<std::size_t>(position)]);
  return units.isEmpty() ? word : word + QStringLiteral(" (") + units + QLatin1Char(')');
}

QString CGridFormatterMCPScaleBeforeAfter::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  if (row == kMeanRow) {
    return QStringLiteral("Mean");
  }
  if (row == kMoMMRow) {
    return QStringLiteral("MoMM");
  }
  // Exactly three characters are read, so a month name must have at least that many.
  return QString::fromLatin1(date_time_functions::GetMonthShortName(row).data(), 3);
}

int CGridFormatterMCPScaleBeforeAfter::GetColumnWidth(int col) const {
  static constexpr std::array<int, 4> kWidths = {75, 80, 55, 75};
  if (col == -1) {
    return 50;
  }
  if (col < 0 || col >= GetNumberOfColumns()) {
    return CGridFormatterBasic::GetColumnWidth(col);
  }
  return kWidths[static_cast<std::size_t>(col % kColumnsPerQuantity)];
}

// The summary rows ask the statistics for their factor, while a month's ratio is worked out here
// from the two monthly means.
QString CGridFormatterMCPScaleBeforeAfter::GetRatioText(bool temperature, int row) const {
  const std::int32_t type = ToCode(temperature ? EMeasurementType::TMP : EMeasurementType::HWS);
  // Stays 1 where a month has no usable pair of means, so the cell reads 1.00000 instead of being
  // blank.
  float ratio = 1.0f;
  if (row == kMeanRow || row == kMoMMRow) {
    ratio = m_pStatistics->GetLongTermAdjustmentFactor(type, row == kMeanRow ? kMeanKind : m_iMoMMKind);
  } else {
    // Temperatures in kelvin, the scale the factors are applied on.
    const auto month = static_cast<std::size_t>(row);
    const CStatsDataColumn& original =
        (temperature ? m_pStatistics->m_statsOriginal.m_temperatureMonthlyKelvin : m_pStatistics->m_statsOriginal.m_speedMonthly)
            .m_aMonths[month];
    const CStatsDataColumn& extended =
        (temperature ? m_pStatistics->m_statsExtended.m_temperatureMonthlyKelvin : m_pStatistics->m_statsExtended.m_speedMonthly)
            .m_aMonths[month];
    // Both records need data in the month, and a positive original mean keeps the division
    // defined.
    if (original.m_nCount > 0 && extended.m_nCount > 0 && original.m_fMean > 0.0f) {
      // With means of 283.15 K and 284.15 K this gives 1.00353; the same degree of warming in
      // Celsius, from 10 to 11, would give 1.1.
      ratio = extended.m_fMean / original.m_fMean;
    }
  }
  return GetFixedNumberText(ratio, kRatioDecimals);
}

// Positions 0 and 1 read the original and extended statistics, position 3 the predicted results.
// Position 2 is the ratio and leaves early, as it is not a statistic of a single record.
QString CGridFormatterMCPScaleBeforeAfter::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const bool temperature = col >= kColumnsPerQuantity;
  const int position = col % kColumnsPerQuantity;
  if (position == 2) {
    return GetRatioText(temperature, row);
  }
  // At position 3 this choice has no effect, since both selections below then take the predicted
  // results.
  const CDataFrameStats& source = position == 0 ? m_pStatistics->m_statsOriginal : m_pStatistics->m_statsExtended;
  const CStatsDataColumn& overall =
      position == 3 ? (temperature ? m_pPredicted->m_temperatureStats : m_pPredicted->m_speedStats)
                    : (temperature ? source.m_temperatureStats : source.m_speedStats);
  const aeolyx_engine_lib::CVizadivaSingleMonthlyProfile& monthly =
      position == 3 ? (temperature ? m_pPredicted->m_temperatureMonthly : m_pPredicted->m_speedMonthly)
                    : (temperature ? source.m_temperatureMonthly : source.m_speedMonthly);
  const int decimals = temperature ? m_iTemperatureDecimals : m_iSpeedDecimals;
  if (row == kMeanRow) {
    return FormatStatistic(overall, kMeanKind, decimals);
  }
  if (row == kMoMMRow) {
    return FormatStatistic(overall, m_iMoMMKind, decimals);
  }
  // A month shows its plain mean whichever MoMM kind is preferred; the kind matters only in the
  // MoMM row. The row is between 0 and 11 here.
  return FormatStatistic(monthly.m_aMonths[static_cast<std::size_t>(row)], kMeanKind, decimals);
}

void CGridFormatterMCPScaleBeforeAfter::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // One heading over each group of four columns; the numbers have to follow the group size.
  ranges = {{0, -2, 3, -2}, {4, -2, 7, -2}};
}

// Tells whether the current settings scale by the ratio in this row. With an overall factor taken
// from MoMMs only row 13 qualifies; with monthly factors taken from means all twelve months do.
// Any other source, or scaling turned off for the quantity, marks no row.
bool CGridFormatterMCPScaleBeforeAfter::IsUsedRatio(bool temperature, int row) const {
  using aeolyx_engine_lib::EMonthlyScaleFactorsSource;
  using aeolyx_engine_lib::EOverallScaleFactorSource;
  const aeolyx_engine_lib::CColumnTypeScaleSettings& settings =
      temperature ? m_pSettings->m_temperature : m_pSettings->m_speed;
  if (!settings.m_bScale) {
    return false;
  }
  if (settings.m_eScaleMode == aeolyx_engine_lib::EScaleMode::OVERALL) {
    return (row == kMeanRow && settings.m_eOverallSource == EOverallScaleFactorSource::FROM_MEANS) ||
           (row == kMoMMRow && settings.m_eOverallSource == EOverallScaleFactorSource::FROM_MOMMS);
  }
  // Counts on a row of 0 or more, which GetBackgroundColor ensures by returning early for heading
  // rows.
  return row < kMeanRow && settings.m_eMonthlySource == EMonthlyScaleFactorsSource::FROM_MEANS;
}

// Colours are built up in layers: the quantity's colour, then a darker shade for the two summary
// rows, then a shift in lightness for the ratio columns.
platform::ColorRef CGridFormatterMCPScaleBeforeAfter::GetBackgroundColor(int col, int row) const {
  if (row < 0) {
    return m_crBackground;
  }
  platform::ColorRef color = m_crBackground;
  if (col >= 0 && col < GetNumberOfColumns()) {
    color = aeolyx_engine_lib::GetMeasurementTypeColor(col < kColumnsPerQuantity ? EMeasurementType::HWS
                                                                                 : EMeasurementType::TMP);
  }
  if (row == kMeanRow || row == kMoMMRow) {
    color = DarkenColor(color, 8);
  }
  // Columns 2 and 6 are the ratios of speed and temperature. A ratio in use gets its fixed colour
  // in place of all the shading, so it looks the same in a month row and in a summary row.
  if (col == 2 || col == 6) {
    if (IsUsedRatio(col == 6, row)) {
      return kUsedRatioColor;
    }
    color = utilities::ShiftLightness(color, 6);
  }
  return color;
}

}  // namespace ui
