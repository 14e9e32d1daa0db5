/*
 * Puts shear models into words, either in full, layer by layer, or as a one-line summary, and
 * tells how a revision changed the model. DescribeShearModel sets the frame's model, as it was
 * before the change, against the one in the settings; GetShearModelText chooses between the full
 * text and the two summaries. These are assembled from small functions that take a model and a
 * layer index and look the columns up in the frame. A piece with nothing to say comes back empty,
 * and JoinParts drops it so that no stray separator is left. Neither the frame nor the given model
 * is changed.
 */
#include "engine/history/shear_model_texts.h"

#include <vector>

#include "engine/editing/modifications/values/mod_settings_shear_model.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_description.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/history/history_numbers.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

using CLayer = CShearModel::CHeightLayer;

constexpr int kShortDigits = 3;
// The numbers a layer stores in m_iExtrapolationMethod. They are compared with stored data, so
// changing one would make existing models read as another method; numbers outside the three fall
// to the default cases below.
constexpr std::int32_t kObserved = 0;
constexpr std::int32_t kAdjusted = 1;
constexpr std::int32_t kFixed = 2;
const char* const kDetailIndent = "        ";
const char* const kSourceIndent = "            ";

// The number of decimals comes from the user's preferences, so the same stored exponent can read
// differently after the preference changes.
std::string WithDecimals(float value) {
  return utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS,
                                  GetUserPreferences().GetDecimalsPowerLawExponent(), true);
}

// Only the plus has to be added, since a negative number brings its own sign: 5 gives "+5%", -2
// gives "-2%" and 0 gives "+0%".
std::string Percent(float adjustment) {
  return std::string(adjustment >= 0.0f ? "+" : "") + TrimmedNumber(adjustment, kShortDigits) + "%";
}

std::string Quoted(const CDataColumn& column) { return utilities::QuoteUnlessNumeric(column.GetLabel(false)); }

utilities::StringList QuotedLabels(const std::vector<CDataColumn*>& columns) {
  utilities::StringList labels;
  for (const CDataColumn* column : columns) {
    labels.push_back(Quoted(*column));
  }
  return labels;
}

// Runs from the last layer to the first, the same order as the full text. DescribeShearModel
// compares two of these lists, so both must be built in the same order.
utilities::StringList LayerNames(const CShearModel& model) {
  utilities::StringList names;
  const auto& layers = model.GetHeightLayers();
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    names.push_back(layer->m_sName);
  }
  return names;
}

// One layer is put in words and other counts in figures: 1 gives "a single layer", 3 gives "3
// layers" and 0 gives "0 layers".
std::string LayerCount(std::size_t layers) {
  return layers == 1 ? "a single layer" : utilities::UInt64ToString(layers) + " layers";
}

// The columns one calculation entry of the layer picks in the frame.
std::vector<CDataColumn*> EntryColumns(const CShearModel& model, std::size_t layer,
                                       const CShearModel::CCalculationColumn& entry, const CDataFrame& frame) {
  // GetLayerColumns answers for the whole layer, not for one entry. Leaving a single entry in a
  // copy of the model shows what that entry picks, and the caller's model keeps all of its
  // entries. The index is not checked here, so it must be a valid layer.
  CShearModel single(model);
  single.GetHeightLayers()[layer].m_aCalculationColumns = {entry};
  return single.GetLayerColumns(frame, layer);
}

std::string EntryText(const CShearModel& model, std::size_t layer, const CShearModel::CCalculationColumn& entry,
                      const CDataFrame& frame) {
  const std::vector<CDataColumn*> columns = EntryColumns(model, layer, entry, frame);
  if (columns.empty()) {
    return "<none in layer>";
  }
  std::string text = utilities::JoinAsList(QuotedLabels(columns));
  // The suffix names the rule that picked the column, because the label alone would not show that
  // another frame could give another column. An entry set to the nearest at 80 metres ends in "
  // (nearest 80m)"; kinds without a case show the labels alone.
  switch (entry.m_iKind) {
    case CShearModel::CCalculationColumn::HIGHEST_IN_LAYER:
      return text + " (highest in layer)";
    case CShearModel::CCalculationColumn::LOWEST_IN_LAYER:
      return text + " (lowest in layer)";
    case CShearModel::CCalculationColumn::NEAREST_TO_HEIGHT:
      return text + " (nearest " + TrimmedNumber(entry.m_fHeightInMetres, kShortDigits) + "m)";
    default:
      return text;
  }
}

// Empty parts are left out before joining: "", "A" and "+5%" with " | " give "A | +5%", and
// nothing but empty parts gives an empty text.
std::string JoinParts(const utilities::StringList& parts, std::string_view separator) {
  utilities::StringList kept;
  for (const std::string& part : parts) {
    if (!part.empty()) {
      kept.push_back(part);
    }
  }
  return utilities::JoinStrings(kept, separator);
}

// Null for an index past the last layer, which callers must test. The pointer leads into the model
// and is good only while the model lives and its layers stay as they are.
const CLayer* LayerAt(const CShearModel& model, std::size_t layer) {
  return layer < model.GetHeightLayers().size() ? &model.GetHeightLayers()[layer] : nullptr;
}

}  // namespace

// The frame must be the one from before the change, since its model is told as the older one. Null
// settings give the bare sentence.
std::string DescribeShearModel(const CDataFrame& frame, const CModSettingsShearModel* settings, bool detailed) {
  if (settings == nullptr) {
    return "Modified shear model";
  }
  // The frame makes its model on first use; a frame without one is read as
  // if it had made it.
  CShearModel initialised;
  const CShearModel* pOlder = frame.GetExistingShearModel();
  if (pOlder == nullptr) {
    initialised.InitialiseForDataFrame(frame);
    // Points at the local model, which is declared outside this block so that it lives as long as
    // the references taken below.
    pOlder = &initialised;
  }
  const CShearModel& older = *pOlder;
  const CShearModel& newer = settings->m_shearModel;
  if (detailed) {
    // The new model comes first and the old one after "from:". Both are read against the same
    // older frame, so their columns are looked up in the same place.
    return "Modified shear model to:\n\n" + GetShearModelText(newer, frame, false) + "\n\n\n\nfrom:\n\n" +
           GetShearModelText(older, frame, false);
  }
  const std::size_t before = older.GetHeightLayers().size();
  const std::size_t after = newer.GetHeightLayers().size();
  const utilities::StringList names = LayerNames(newer);
  if (before == after) {
    // Only the layer names are compared. A change of columns, method or exponent within the same
    // layers gives this bare sentence, and the detailed form shows what differs.
    if (LayerNames(older) == names) {
      return "Modified shear model";
    }
    return "Modified shear model to " + utilities::UInt64ToString(after) + " layers: " + utilities::JoinAsList(names);
  }
  // Going from one layer to three reads "Modified shear model from a single layer to 3 layers: "
  // followed by the new names. With one layer or none left, no names are added.
  std::string text = "Modified shear model from " + LayerCount(before) + " to " + LayerCount(after);
  if (after > 1) {
    text += ": " + utilities::JoinAsList(names);
  }
  return text;
}

// When the frame has no model yet, a temporary one is initialised from it and described. It is not
// stored, so asking for the summary leaves the frame without a model.
std::string GetShearModelSummary(const CDataFrame& frame) {
  if (const CShearModel* pModel = frame.GetExistingShearModel()) {
    return GetShearModelText(*pModel, frame, true);
  }
  CShearModel model;
  model.InitialiseForDataFrame(frame);
  return GetShearModelText(model, frame, true);
}

std::string GetShearModelText(const CShearModel& model, const CDataFrame& frame, bool summary) {
  const std::size_t layers = model.GetHeightLayers().size();
  if (summary) {
    // A model without layers takes the second branch, where GetMultiLayerSummary returns an empty
    // text.
    return layers == 1 ? GetSingleLayerSummary(model, 0, frame) : GetMultiLayerSummary(model, frame);
  }
  std::string text;
  // Counts down with an unsigned index: the test reads i before it is lowered, so three layers
  // give 2, 1, 0, and with none the body does not run.
  for (std::size_t i = layers; i-- > 0;) {
    text += "  " + model.GetHeightLayers()[i].m_sName + " : use " + GetLayerExponentMethodText(model, i) + "\n";
    text += std::string(kDetailIndent) + "calculate shear exponent from: " +
            GetLayerExponentSourceText(model, i, frame, false, kSourceIndent) + "\n";
    text += std::string(kDetailIndent) + "extrapolate from: " + GetLayerExtrapolationSourceText(model, i, frame) +
            "\n\n";
  }
  // The filter and the notes belong to the whole model, so they come once, after the layers. A
  // filter whose description is empty adds no line.
  if (const CFilterCriteria* pFilter = model.GetFilterCriteria()) {
    const std::string filter = DescribeFilterCriteria(*pFilter, frame, false);
    if (!filter.empty()) {
      text += std::string(kDetailIndent) + "filter criteria: " + filter + "\n";
    }
  }
  if (!model.m_sNotes.empty()) {
    text += std::string(kDetailIndent) + "notes: '" + model.m_sNotes + "'\n";
  }
  return text;
}

std::string GetSingleLayerSummary(const CShearModel& model, std::size_t layer, const CDataFrame& frame) {
  const CLayer* pLayer = LayerAt(model, layer);
  if (pLayer == nullptr) {
    return {};
  }
  // A fixed exponent is not calculated from columns, so these are left out for it. An observed
  // layer has no adjustment text, so its summary is the columns and, if the filter narrows it, the
  // date range.
  return JoinParts({pLayer->m_iExtrapolationMethod != kFixed ? GetLayerColumnsText(model, layer, frame) : "",
                    GetShearModelDateRangeText(model, frame), GetLayerAdjustmentText(model, layer)},
                   " | ");
}

std::string GetMultiLayerSummary(const CShearModel& model, const CDataFrame& frame) {
  const auto& layers = model.GetHeightLayers();
  if (layers.empty()) {
    return {};
  }
  utilities::StringList texts;
  // Here the layers run from first to last, the reverse of the full text. The date range is put
  // once before them all, because the filter is shared by the layers.
  for (std::size_t i = 0; i < layers.size(); ++i) {
    texts.push_back(JoinParts({layers[i].m_iExtrapolationMethod != kFixed ? GetLayerColumnsText(model, i, frame) : "",
                               GetLayerAdjustmentText(model, i)},
                              " | ") +
                    " for " + layers[i].m_sName);
  }
  return JoinParts({GetShearModelDateRangeText(model, frame), utilities::JoinStrings(texts, ", ")}, " ");
}

std::string GetShearModelDateRangeText(const CShearModel& model, const CDataFrame& frame) {
  const CFilterCriteria* pFilter = model.GetFilterCriteria();
  if (pFilter == nullptr) {
    return {};
  }
  const CDateRange range = pFilter->GetDateRange(frame);
  // A filter that spans the frame's whole date range adds nothing, so the range is told only when
  // it differs from the frame's own.
  return range == frame.GetDateRange() ? std::string() : date_time_functions::GetTimeSpanText(range, false, false, true);
}

// Does not check the index but hands it straight to the model. The summaries above call it only
// with an index of an existing layer.
std::string GetLayerColumnsText(const CShearModel& model, std::size_t layer, const CDataFrame& frame) {
  return utilities::JoinStrings(QuotedLabels(model.GetLayerColumns(frame, layer)), " / ");
}

// The observed method returns nothing, as there is no adjustment to tell, and so does an index
// past the last layer. The summaries count on the empty text to leave the part out.
std::string GetLayerAdjustmentText(const CShearModel& model, std::size_t layer) {
  const CLayer* pLayer = LayerAt(model, layer);
  if (pLayer == nullptr) {
    return {};
  }
  switch (pLayer->m_iExtrapolationMethod) {
    case kAdjusted:
      return Percent(pLayer->m_fAdjustmentPercent);
    case kFixed:
      return "fixed " + WithDecimals(pLayer->m_fFixedShearParameter);
    default:
      return {};
  }
}

std::string GetLayerExponentMethodText(const CShearModel& model, std::size_t layer) {
  const CLayer* pLayer = LayerAt(model, layer);
  if (pLayer == nullptr) {
    return {};
  }
  switch (pLayer->m_iExtrapolationMethod) {
    case kObserved:
      return "observed shear exponent";
    case kAdjusted:
      return "observed shear exponent " + Percent(pLayer->m_fAdjustmentPercent);
    case kFixed:
      return "fixed shear exponent of " + WithDecimals(pLayer->m_fFixedShearParameter);
    default:
      return {};
  }
}

// subIndent is used only when the columns are listed one to a line; the other forms stay on a
// single line and ignore it.
std::string GetLayerExponentSourceText(const CShearModel& model, std::size_t layer, const CDataFrame& frame,
                                       bool shortForm, const std::string& subIndent) {
  const CLayer* pLayer = LayerAt(model, layer);
  if (pLayer == nullptr) {
    return {};
  }
  if (pLayer->m_bAllColumns) {
    const std::vector<CDataColumn*> columns = model.GetLayerColumns(frame, layer);
    if (columns.empty()) {
      return "<none in layer>";
    }
    const utilities::StringList labels = QuotedLabels(columns);
    // A single column stays on one line even in the long form, since a heading with one entry
    // below it would tell no more.
    if (shortForm || columns.size() < 2) {
      return utilities::JoinAsList(labels) + " (all in layer)";
    }
    std::string text = " all visible speed columns in layer:";
    for (const std::string& label : labels) {
      text += "\n" + subIndent + label;
    }
    return text;
  }
  utilities::StringList entries;
  // Entries are resolved one by one so that each keeps its own suffix. Two entries that pick the
  // same column are both listed, each with its rule.
  for (const auto& entry : pLayer->m_aCalculationColumns) {
    entries.push_back(EntryText(model, layer, entry, frame));
  }
  return utilities::JoinAsList(entries);
}

std::string GetLayerExtrapolationSourceText(const CShearModel& model, std::size_t layer, const CDataFrame& frame) {
  const CLayer* pLayer = LayerAt(model, layer);
  const CDataColumn* pColumn = pLayer != nullptr ? model.GetLayerBasisColumn(frame, layer) : nullptr;
  // No basis column means that the layer extrapolates from the fitted line; an index past the last
  // layer ends here too. Beyond this point pLayer cannot be null, because pColumn is only looked
  // up when the layer exists.
  if (pColumn == nullptr) {
    return "<line of best fit>";
  }
  switch (pLayer->m_basis.m_iKind) {
    case CShearModel::CExtrapolationBasis::HIGHEST_CALCULATION_COLUMN:
      return Quoted(*pColumn) + " (highest of calculation columns)";
    case CShearModel::CExtrapolationBasis::LOWEST_CALCULATION_COLUMN:
      return Quoted(*pColumn) + " (lowest of calculation columns)";
    case CShearModel::CExtrapolationBasis::PRIMARY_SPEED_COLUMN:
      return Quoted(*pColumn) + " (primary spd column)";
    default:
      return Quoted(*pColumn);
  }
}

// The exponent is the caller's and is printed as given: the percentage of an adjusted layer is
// only mentioned, as in "(observed value +5%)", and not applied here. For a layer that does not
// exist the bare number is returned.
std::string GetLayerExponentValueText(float exponent, const CShearModel& model, std::size_t layer) {
  const CLayer* pLayer = LayerAt(model, layer);
  std::string text = WithDecimals(exponent);
  if (pLayer == nullptr) {
    return text;
  }
  switch (pLayer->m_iExtrapolationMethod) {
    case kObserved:
      return text + " (observed value)";
    case kAdjusted:
      return text + " (observed value " + Percent(pLayer->m_fAdjustmentPercent) + ")";
    case kFixed:
      return text + " (fixed)";
    default:
      return text;
  }
}

}  // namespace aeolyx_engine_lib::modification_texts
