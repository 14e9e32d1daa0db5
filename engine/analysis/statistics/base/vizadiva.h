#pragma once
// The bases of the statistics units. A unit takes columns of the workbook,
// a filter and its settings, computes one analysis result and keeps it for
// the windows, tables, plots and reports that read it. It reports progress
// and cancellation through the receiver of its transmitter base.

#include <cstdint>
#include <string>

#include "engine/foundation/threads/callback_transmitter.h"

namespace aeolyx_engine_lib {

class CVizadivaSettings;
class CWorkbook;
class TriKey;

class CVizadiva : public callbacks::CCallbackTransmitter {
 public:
  CVizadiva() = default;
  CVizadiva(const CVizadiva&) = default;
  CVizadiva& operator=(const CVizadiva&) = default;
  ~CVizadiva() override;

  // Set by the owner when the workbook changed; a unit clears it once its
  // results are complete, so its stored results may be reused only while
  // it is clear.
  virtual void SetDirty(bool dirty) { m_bDirty = dirty; }
  bool IsDirty() const { return m_bDirty; }

  // Whether the tables window offers the filter's "Require concurrency"
  // option for this unit.
  virtual bool OffersConcurrencyRequirement() const { return false; }

 private:
  bool m_bDirty = true;
};

// A unit that fills one table of the tables window. The fixed answers tell
// the window which inputs and filter options the table takes.
class CVizadivaDiscerning : public CVizadiva {
 public:
  ~CVizadivaDiscerning() override;

  // The bins a binning unit used, for the window to preset its bin
  // settings; 0 for units without bins.
  virtual float GetBinWidth() const { return 0.0f; }
  virtual float GetFirstBinEdge() const { return 0.0f; }
  // Whether the concurrency option may ask for steps common within each
  // dataset.
  virtual bool AllowsConcurrencyWithinDataset() const { return false; }

  // Computes the table for the dataset and filter of the settings; false
  // when an input is missing. The base computes nothing.
  virtual bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings);

  virtual bool UsesDataColumn() const { return false; }        // the "Data column" list
  virtual bool UsesBinColumn() const { return false; }         // the "Bin column" list
  virtual bool UsesDirectionSectors() const { return false; }  // direction sensor and sectors
  virtual bool UsesBinSettings() const { return false; }
  virtual bool CanCombineYears() const { return false; }       // "Combine years together"
  virtual bool UsesFlagFilter() const { return true; }         // ticks the filter's flag option
  virtual bool AllowsMonthFilter() const { return true; }      // month part of the month/time option
  virtual bool AllowsTimeOfDayFilter() const { return true; }  // time part of the month/time option
  virtual bool AllowsYearFilter() const { return true; }
  virtual bool UsesMonth() const { return false; }             // the table covers one chosen month
  virtual bool AllowsDateRangeFilter() const { return true; }
  virtual bool AllowsDataFilter() const { return true; }
  virtual bool AllowsRequireValidData() const { return true; }  // "Require valid data in"
  // Whether the table can be made for this workbook; every table can.
  virtual bool IsAvailableForWorkbook(const CWorkbook& /*workbook*/) const { return true; }

  // Whether the column may be offered as the data column, and as the bin
  // column: by default whether the key names a column of the workbook.
  virtual bool AcceptsDataColumn(const CWorkbook& workbook, const TriKey& key) const;
  virtual bool AcceptsBinColumn(const CWorkbook& workbook, const TriKey& key) const;

 protected:
  static bool HasColumn(const CWorkbook& workbook, const TriKey& key);
};

// The units of a unit's values or of a record's: a second base of some
// units, the only base of some records.
class CVizadivaUnitBase {
 public:
  std::int32_t m_iUnits = 0;  // 0 when unset
  std::string m_sUnitsLabel;
};

}  // namespace aeolyx_engine_lib
