// The order in which the columns of a data frame are listed.

#include <algorithm>
#include <cmath>

#include "engine/support/column_display_settings.h"
#include "engine/timeseries/data_column.h"

namespace aeolyx_engine_lib {
namespace {

// The answers of a comparison: which of the two columns comes first, or kUndecided, which passes
// the decision to the next property.
constexpr std::int32_t kFirst = 0;
constexpr std::int32_t kUndecided = 1;
constexpr std::int32_t kSecond = 2;

// The position of the value in the list (its first occurrence); 1000 when
// it is not listed.
std::size_t PositionIn(const std::vector<std::int32_t>& order, std::int32_t value) {
  const auto found = std::find(order.begin(), order.end(), value);
  // Larger than any position in a list of up to 1000 entries, so unlisted values come after the
  // listed ones and tie with each other.
  return found != order.end() ? static_cast<std::size_t>(found - order.begin()) : 1000;
}

template <typename TKey>
std::int32_t CompareKeys(TKey a, TKey b) {
  if (a < b) {
    return kFirst;
  }
  return b < a ? kSecond : kUndecided;
}

// The most recent boom orientation when the frame has orientations,
// otherwise the position in the height group.
float BoomOrientationKey(const CDataColumn& column) {
  // Both columns of a comparison need the same flag value; otherwise a scale would be compared
  // with an index.
  return column.m_bFrameHasBoomOrientations ? column.m_fLatestCalibrationScale
                                            : static_cast<float>(column.m_iIndexAtHeight);
}

}  // namespace

std::int32_t CColumnDisplaySettings::CompareColumnsByProperty(const CDataColumn& a, const CDataColumn& b,
                                                              EColumnNameComponent property) const {
  switch (property) {
    case EColumnNameComponent::TYPE:
      return CompareKeys(PositionIn(m_OrderSettings.m_aeTypeOrder, a.m_iType),
                         PositionIn(m_OrderSettings.m_aeTypeOrder, b.m_iType));
    case EColumnNameComponent::SUBTYPE:
      return CompareKeys(PositionIn(m_OrderSettings.m_aeSubtypeOrder, a.m_iSubtype),
                         PositionIn(m_OrderSettings.m_aeSubtypeOrder, b.m_iSubtype));
    case EColumnNameComponent::MEASUREMENT_HEIGHT: {
      const float heightA = a.GetHeightInMetres();
      const float heightB = b.GetHeightInMetres();
      if (std::isnan(heightA) || std::isnan(heightB)) {
        return kUndecided;
      }
      // Swapping the arguments reverses the order. From top to bottom, a at 80 m and b at 40 m
      // compare as (40, 80), which puts a first.
      return m_OrderSettings.m_eColumnHeightOrder == EColumnHeightOrder::TOP_TO_BOTTOM ? CompareKeys(heightB, heightA)
                                                                                       : CompareKeys(heightA, heightB);
    }
    case EColumnNameComponent::BOOM_ORIENTATION:
      return CompareKeys(BoomOrientationKey(a), BoomOrientationKey(b));
  }
  // Reached for a property without a case above, which then has no influence on the order.
  return kUndecided;
}

void CColumnDisplaySettings::SortColumns(std::vector<CDataColumn*>& columns) const {
  if (m_OrderSettings.m_eColumnOrderOption == EColumnOrderOption::NATIVE) {
    return;
  }
  // The first property that tells two columns apart decides, and the later ones are not looked at.
  // Where all of them tie, the stable sort keeps the incoming order. Only the pointers move, not
  // the columns.
  std::stable_sort(columns.begin(), columns.end(), [this](const CDataColumn* a, const CDataColumn* b) {
    for (const EColumnNameComponent property : m_OrderSettings.m_aePropertyOrder) {
      const std::int32_t decision = CompareColumnsByProperty(*a, *b, property);
      if (decision != kUndecided) {
        return decision == kFirst;
      }
    }
    // Equal columns must answer false in both directions, as the sort requires a strict ordering.
    return false;
  });
}

}  // namespace aeolyx_engine_lib
