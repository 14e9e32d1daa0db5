#include "engine/vocabulary/columns/column_lookup_tables.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace aeolyx_engine_lib {
namespace {

// Ascending by type: type 1 QUALITY ... 23 EWAD (13 is a type of older
// files, an irradiance).
constexpr std::pair<std::int32_t, std::int32_t> kDefaultUnits[] = {
    {1, 0},   {2, 0},   {3, 2},   {4, 2},   {5, 14},  {6, 9},   {7, 16},  {8, 36},
    {9, 31},  {10, 1},  {11, 39}, {12, 34}, {13, 34}, {14, 34}, {15, 34}, {16, 27},
    {17, 34}, {18, 25}, {19, 23}, {20, 1},  {21, 12}, {22, 10}, {23, 39},
};

constexpr std::pair<std::uint8_t, std::int32_t> kNDFStatisticSubtypes[] = {
    {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 4}, {7, 3}, {16, 4},
};

template <typename TKey, std::size_t N>
std::int32_t ValueOf(const std::pair<TKey, std::int32_t> (&table)[N], TKey key) {
  const auto* found =
      std::find_if(std::begin(table), std::end(table), [key](const auto& entry) { return entry.first == key; });
  return found != std::end(table) ? found->second : 0;
}

}  // namespace

const std::array<SQuantityTypes, 14> QuantityTypeTable = {{
    {0, {2, 1}},            // none: OTHER, QUALITY
    {1, {10, 20}},          // unitless: TI, SHEAR_SPD
    {2, {3, 4}},            // speed: HWS, VWS
    {3, {18, 19, 20}},      // length: RAINFALL, DISPLACEMENT_HEIGHT, SHEAR_SPD
    {4, {6}},               // temperature: TMP
    {5, {5}},               // direction: WD
    {6, {7}},               // pressure: PRES
    {7, {11, 23}},          // density: AIR_DENSITY, EWAD
    {8, {8}},               // percentage: RH
    {9, {14, 15, 12, 17}},  // irradiance: DHI, DNI, GHI, WPD
    {10, {16}},             // voltage: BATTV
    {11, {9}},              // power: WTO
    {15, {22}},             // temperature gradient: SHEAR_TMP
    {16, {21}},             // direction gradient: SHEAR_DIR
}};

std::int32_t GetQuantityOfColumnType(std::int32_t type) {
  for (const SQuantityTypes& entry : QuantityTypeTable) {
    if (std::find(entry.m_aTypes.begin(), entry.m_aTypes.end(), type) != entry.m_aTypes.end()) {
      return entry.m_iQuantity;
    }
  }
  return 0;
}

std::int32_t GetDefaultUnitOfColumnType(std::int32_t type) { return ValueOf(kDefaultUnits, type); }

std::int32_t GetSubtypeOfNDFStatisticCode(std::uint8_t code) { return ValueOf(kNDFStatisticSubtypes, code); }

}  // namespace aeolyx_engine_lib
