/*
 * Turns a list of adjustment IDs into the texts, figures and colours shared by tables of several
 * scaling adjustments. The constructor filters the IDs once; after that a table index goes through
 * Find or FindReady to the adjustment as the workbook holds it now, and the helpers read their
 * figures from that adjustment or its frames. Statistics are asked of the adjustment on each call,
 * whereas a speed fit is kept by adjustment ID after its first read and not refreshed. The
 * completeness-factor preference is read at construction, so GetMoMM follows one setting for the
 * table's whole life.
 */
#include "grids/formatters/lta_adjustments_table_base.h"

#include <algorithm>
#include <optional>
#include <string>

#include <QStringList>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/statistics/longterm/lta_stats_package.h"
#include "engine/analysis/statistics/shear_model/wind_shear_profile_composite.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/editing/modifications/longterm/zk_pathway_inputs.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/history/shear_model_texts.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/site/site_not_known.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "widgets/application_services.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;

constexpr int kEvenGroupDarker = 5;
constexpr int kHubHeightDecimals = 1;
constexpr int kSpeedDecimals = 6;

}  // namespace

CGridFormatterLTAAdjustments::CGridFormatterLTAAdjustments(aeolyx_engine_lib::CWorkbook& workbook,
                                                           const std::vector<std::int64_t>& adjustmentIDs)
    : m_pWorkbook(&workbook),
      m_bMoMMWithFactors(aeolyx_engine_lib::GetUserPreferences().GetMoMMUseFractionalCompletenessFactors()) {
  const aeolyx_engine_lib::CWorkbookChangerLTA changer(workbook);
  for (const std::int64_t id : adjustmentIDs) {
    CLongTermAdjustment* adjustment = changer.FindAdjustment(id);
    // Unknown IDs and other methods are dropped without a gap, so a table index is not a position
    // in adjustmentIDs: of 7, 8 and 9 with 8 not a scaling one, index 1 is 9.
    if (adjustment == nullptr || adjustment->m_eMethod != CLongTermAdjustment::SCALING) {
      continue;
    }
    m_aIDs.push_back(id);
    // The largest count over the kept adjustments, 3 for packages of 2 and 3 heights. It is taken
    // once here and does not follow statistics that change later.
    m_nLargestHubHeights = std::max(
        m_nLargestHubHeights, static_cast<int>(adjustment->GetZKLTAStats().m_package.m_afHeights.size()));
  }
}

// The range check comes before the cast, since a negative index would turn into a huge unsigned
// one. Even a valid index can give null, as the ID may no longer be found in the workbook.
CLongTermAdjustment* CGridFormatterLTAAdjustments::Find(int index) const {
  if (index < 0 || index >= GetNumberOfAdjustments()) {
    return nullptr;
  }
  return aeolyx_engine_lib::CWorkbookChangerLTA(*m_pWorkbook).FindAdjustment(m_aIDs[static_cast<std::size_t>(index)]);
}

CLongTermAdjustment* CGridFormatterLTAAdjustments::FindReady(int index) const {
  CLongTermAdjustment* adjustment = Find(index);
  if (adjustment == nullptr || adjustment->GetDataFrame(CLongTermAdjustment::TARGET, CLongTermAdjustment::OWN_FRAME) == nullptr) {
    return nullptr;
  }
  const aeolyx_engine_lib::CDataset* reference = adjustment->GetReferenceDataset();
  if (reference == nullptr || reference->m_pDataFrame == nullptr) {
    return nullptr;
  }
  // The result is dropped on purpose: the call has the statistics made before the caller uses the
  // adjustment. It comes after the frame checks, so an adjustment lacking a frame never gets this
  // far.
  adjustment->GetZKLTAStats();
  return adjustment;
}

// Uses Find rather than FindReady, so an adjustment whose reference is missing can still be named.
QString CGridFormatterLTAAdjustments::GetOnsiteName(int index) const {
  const CLongTermAdjustment* adjustment = Find(index);
  if (adjustment == nullptr) {
    return {};
  }
  const aeolyx_engine_lib::CDataFrame* frame =
      adjustment->GetDataFrame(CLongTermAdjustment::TARGET, CLongTermAdjustment::OWN_FRAME);
  return frame == nullptr ? QStringLiteral("<none>")
                          : QString::fromStdString(aeolyx_engine_lib::CDataFrameQuery(frame).GetDatasetName());
}

QString CGridFormatterLTAAdjustments::GetNotAdjustedReason(CLongTermAdjustment& adjustment) {
  // The statistics hold only a key for the reason; it is turned into a readable sentence here. An
  // empty key means there is nothing to report and gives an empty text.
  const std::string& key = adjustment.GetZKLTAStats().m_sNotAdjustedKey;
  return key.empty() ? QString() : QString::fromStdString(GetExceptionSentence(callbacks::general_exception(key)));
}

// The reason is worked out in both modes, because its being empty is what tells an adjustment that
// was made from one that was not.
QString CGridFormatterLTAAdjustments::GetNotAdjustedText(CLongTermAdjustment& adjustment) const {
  QString reason = GetNotAdjustedReason(adjustment);
  return m_bReasonsApart && !reason.isEmpty() ? QString::fromLatin1(kNotMadeText) : reason;
}

QString CGridFormatterLTAAdjustments::GetReasonsText() const {
  QStringList lines;
  for (int i = 0; i < GetNumberOfAdjustments(); ++i) {
    // An adjustment that FindReady turns down, such as one without a reference frame, adds no line
    // even though it has no figures.
    if (CLongTermAdjustment* adjustment = FindReady(i)) {
      if (const QString reason = GetNotAdjustedReason(*adjustment); !reason.isEmpty()) {
        // The adjustment's own name (onsite and reference): several of one
        // onsite dataset would otherwise read alike.
        lines.push_back(QString::fromStdString(adjustment->GetDisplayName()) + QStringLiteral(": ") + reason);
      }
    }
  }
  return lines.join(QLatin1Char('\n'));
}

// Gives the kept answer if there is one, otherwise runs the speed algorithm and keeps what comes
// of it. A missing fit is kept as an empty optional, so it counts as an answer too and the
// algorithm is not run again at each read of the cell.
std::optional<aeolyx_engine_lib::CRegressionResultsBasic> CGridFormatterLTAAdjustments::GetRegression(
    CLongTermAdjustment& adjustment) const {
  const auto cached = m_mapRegressions.find(adjustment.GetID());
  if (cached != m_mapRegressions.end()) {
    return cached->second;
  }
  // A fit of fewer pairs than an adjustment is made from stands for none.
  if (!adjustment.GetWhyNotAdjustable().empty()) {
    m_mapRegressions[adjustment.GetID()] = std::nullopt;
    return std::nullopt;
  }
  // Must run before the properties are read below, since they are taken from the algorithm this
  // call runs.
  adjustment.RunZKHWSAlgorithm();
  std::optional<aeolyx_engine_lib::CRegressionResultsBasic> regression;
  // The pointer form of the cast gives null for properties of another kind, which then leaves the
  // regression empty instead of throwing.
  const auto* linear =
      dynamic_cast<const aeolyx_engine_lib::CMCPAlgorithmPropertiesLinear*>(&adjustment.m_zkSpeedAlgorithm.GetProperties());
  // The fit is copied only when the properties are linear, the algorithm has a data package and
  // the regression is marked valid; otherwise the empty optional is what gets stored.
  if (linear != nullptr && adjustment.m_zkSpeedAlgorithm.GetDataPackage() != nullptr &&
      linear->GetOverallFit().m_regression.m_bValid) {
    regression = linear->GetOverallFit().m_regression;
  }
  m_mapRegressions.emplace(adjustment.GetID(), regression);
  return regression;
}

bool CGridFormatterLTAAdjustments::IsForced(const CLongTermAdjustment& adjustment) {
  return adjustment.m_pPathwayInputs != nullptr && adjustment.m_pPathwayInputs->m_speedTargetOverride.m_bIsSet;
}

float CGridFormatterLTAAdjustments::GetMoMM(const aeolyx_engine_lib::CStatsDataColumn& stats) const {
  return stats.GetMoMM(m_bMoMMWithFactors);
}

// The target test is made on the same mean that is printed, so the preference for completeness
// factors affects both alike.
QString CGridFormatterLTAAdjustments::GetLongTermSpeedText(const aeolyx_engine_lib::CStatsDataColumn& stats) const {
  const float speed = GetMoMM(stats);
  return aeolyx_engine_lib::IsSpeedTarget(speed) ? GetFixedNumberText(speed, kSpeedDecimals) : QString();
}

QString CGridFormatterLTAAdjustments::GetPeriodText(const aeolyx_engine_lib::CDataFrame& frame) const {
  const aeolyx_engine_lib::CDateRange range = aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetEffectiveDateRange(frame);
  return QString::fromStdString(
      aeolyx_engine_lib::GetUserPreferences().FormatTimeSpan(range.GetStart(), range.GetEnd().m_tp, false, false, true));
}

QString CGridFormatterLTAAdjustments::GetElevationText(const aeolyx_engine_lib::CDataFrame& frame) {
  // The optional keeps an elevation of 0 metres, printed as a number, apart from one not given.
  const std::optional<float> metres = frame.GetMetadata().m_location.FindElevationInMetres();
  return metres ? GetFixedNumberText(*metres, 0) : QString::fromUtf8(aeolyx_engine_lib::kSiteNotKnownText);
}

float CGridFormatterLTAAdjustments::GetMastHeight(const aeolyx_engine_lib::CDataFrame& frame) {
  const aeolyx_engine_lib::CDataColumn* column =
      aeolyx_engine_lib::CDataFrameQuery(&frame).GetPrimaryColumn(ToCode(aeolyx_engine_lib::EMeasurementType::HWS));
  return column == nullptr ? 0.0f : column->GetHeightInMetres();
}

QString CGridFormatterLTAAdjustments::GetShearNotes(const aeolyx_engine_lib::CDataFrame& frame) {
  return QString::fromStdString(aeolyx_engine_lib::modification_texts::GetShearModelSummary(frame));
}

// The position picks the figure within a group: 0 the height, 1 the shear exponent, anything else
// the long-term speed. With heights 80 and 100, group 1 at position 0 gives 100 with one decimal,
// and group 2 is empty at each position.
QString CGridFormatterLTAAdjustments::GetHubHeightText(CLongTermAdjustment& adjustment, int group, int position,
                                                       int exponentDecimals) const {
  const aeolyx_engine_lib::SLTAStatsPackage& package = adjustment.GetZKLTAStats().m_package;
  if (group < 0 || group >= static_cast<int>(package.m_afHeights.size())) {
    return {};
  }
  const float height = package.m_afHeights[static_cast<std::size_t>(group)];
  if (position == 0) {
    return GetFixedNumberText(height, kHubHeightDecimals);
  }
  if (position == 1) {
    const aeolyx_engine_lib::CDataFrame* onsite =
        adjustment.GetDataFrame(CLongTermAdjustment::TARGET, CLongTermAdjustment::OWN_FRAME);
    const auto profile = onsite != nullptr ? onsite->GetSpy().GetShearProfileComposite() : nullptr;
    // Without an onsite frame or a shear profile the exponent prints as zero with the asked
    // decimals, not as an empty cell.
    return GetFixedNumberText(profile != nullptr ? profile->GetExponentAtHeight(height) : 0.0f, exponentDecimals);
  }
  const auto index = static_cast<std::size_t>(group);
  // Speeds are held in a list of their own, so its length is checked apart from that of the
  // heights.
  return index < package.m_aSpeedAtHeights.size() ? GetLongTermSpeedText(package.m_aSpeedAtHeights[index]) : QString();
}

platform::ColorRef CGridFormatterLTAAdjustments::GetGroupColor(int group) const {
  return group % 2 == 0 ? DarkenColor(m_crBackground, kEvenGroupDarker) : m_crBackground;
}

}  // namespace ui
