/*
 * Supplies the fallback behaviour a table unit inherits: Generate reports failure without reading
 * its arguments, and both column checks share one workbook lookup.
 */
#include "engine/analysis/statistics/base/vizadiva.h"

#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {

CVizadiva::~CVizadiva() = default;

CVizadivaDiscerning::~CVizadivaDiscerning() = default;

bool CVizadivaDiscerning::Generate(const CWorkbook& /*workbook*/, const CVizadivaSettings& /*settings*/) {
  return false;
}

bool CVizadivaDiscerning::AcceptsDataColumn(const CWorkbook& workbook, const TriKey& key) const {
  return HasColumn(workbook, key);
}

bool CVizadivaDiscerning::AcceptsBinColumn(const CWorkbook& workbook, const TriKey& key) const {
  return HasColumn(workbook, key);
}

// Looks only at existence, so a unit that needs a certain kind of column must override the Accepts
// methods.
bool CVizadivaDiscerning::HasColumn(const CWorkbook& workbook, const TriKey& key) {
  return workbook.GetDataColumn(key) != nullptr;
}

}  // namespace aeolyx_engine_lib
