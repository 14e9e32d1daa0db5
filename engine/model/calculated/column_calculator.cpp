/*
 * Connects a calculated column with its definition: it finds the source columns, clears the values
 * before a recalculation, restores the old array afterwards if nothing changed, and stores the
 * definition. ResetValues and TakeBackUnchangedValues form a pair around the calculation, linked
 * by m_pValuesBeforeReset. Their purpose is to keep value arrays shared with other holders where
 * the contents allow it.
 */
#include "engine/model/calculated/column_calculator.h"

#include <algorithm>
#include <cstring>

#include <cereal/archives/binary.hpp>
#include <cereal/types/memory.hpp>
#include <cereal/types/polymorphic.hpp>
#include "engine/foundation/archives/archive_text.h"

#include "engine/foundation/archives/archive_schema.h"
#include "engine/model/calculated/calculated_column_factory.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {

CColumnCalculator::~CColumnCalculator() = default;

std::vector<CDataColumn*> CColumnCalculator::GetSourceColumns() const {
  if (m_pDefinition == nullptr || m_pColumn == nullptr || m_pColumn->GetDataFrame() == nullptr) {
    return {};
  }
  std::vector<CDataColumn*> columns = m_pDefinition->GetInputColumns(*m_pColumn->GetDataFrame());
  // A definition's inputs can match the calculated column itself, for instance when searched by
  // type; it is dropped here so that a column is not its own source.
  std::erase_if(columns,
                [this](const CDataColumn* column) { return column->GetRunTimeNumber() == m_pColumn->GetRunTimeNumber(); });
  return columns;
}

void CColumnCalculator::ResetValues(std::shared_ptr<std::vector<float>>* missing) {
  if (m_pDefinition == nullptr || m_pColumn == nullptr) {
    return;
  }
  m_bUpToDate = false;
  const std::vector<float>& values = m_pColumn->GetValues();
  // A column in a frame gets one value per time step of the frame, whatever its present length;
  // one without a frame keeps its length.
  const std::size_t count = m_pColumn->GetDataFrame() != nullptr
                                ? static_cast<std::size_t>(m_pColumn->GetDataFrame()->GetNumberOfTimeSteps())
                                : values.size();
  CDataColumnChangerForSettingDataPoints changer(*m_pColumn);
  // Values that are all missing already are kept: the calculated columns
  // a changer adds share one such array, and so do the records of a
  // snapshot taken before the calculation, which a reset would otherwise
  // split into an array each.
  if (values.size() == count && std::all_of(values.begin(), values.end(), [](float v) { return v == MissingValue; })) {
    return;
  }
  m_pValuesBeforeReset = changer.ShareValuesHeldElsewhere();
  if (missing != nullptr) {
    // The caller can pass the same pointer for several columns: the first call makes the array,
    // and later ones reuse it while the count matches. With 100 steps after an array of 80, a new
    // one is made.
    if (*missing == nullptr || (*missing)->size() != count) {
      *missing = std::make_shared<std::vector<float>>(count, MissingValue);
    }
    changer.TakeSharedValues(*missing);
    return;
  }
  changer.GetValuesToReplace().assign(count, MissingValue);
}

void CColumnCalculator::TakeBackUnchangedValues() {
  // The saved array is given up on each call, even when the values turn out different, so it
  // cannot be applied to a later calculation.
  std::shared_ptr<std::vector<float>> before = std::move(m_pValuesBeforeReset);
  m_pValuesBeforeReset.reset();
  if (before == nullptr || m_pColumn == nullptr) {
    return;
  }
  const std::vector<float>& now = m_pColumn->GetValues();
  // The comparison is by bytes, so 0.0 and -0.0 count as a change and identical NaN patterns do
  // not. The empty test keeps memcmp from being given null pointers.
  if (before->size() == now.size() &&
      (now.empty() || std::memcmp(before->data(), now.data(), now.size() * sizeof(float)) == 0)) {
    CDataColumnChangerForSettingDataPoints changer(*m_pColumn);
    changer.TakeSharedValues(std::move(before));
  }
}

std::unique_ptr<CCalculatedColumnDefinition> CColumnCalculator::CloneDefinition() const {
  return CopyCalculatedColumnDefinition(m_pDefinition.get());
}

void CColumnCalculator::save(cereal::BinaryOutputArchive& ar) const { ar(std::uint16_t{0}, m_pDefinition); }

void CColumnCalculator::load(cereal::BinaryInputArchive& ar) {
  // The schema number is read before the pointer, in the order save writes them.
  utilities::LoadArchiveSchema(ar, 0, "column calculator");
  m_pDefinition = LoadCalculatedColumnDefinitionPointer(ar);
}

}  // namespace aeolyx_engine_lib
