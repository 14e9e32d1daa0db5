#pragma once
// Rescaling the values of chosen columns of one dataset (modification kind
// 100009): value x scale + offset, with one pair for all time steps or one
// pair per calendar month, hour of day, direction sector, value bin of
// another column, or direction sector and bin; optionally only over flagged
// data, and optionally removing those flags where the change applied. The
// settings are kept in revisions and written to and read from XML and JSON
// settings files (modes 0 to 3 only).

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/foundation/archives/xml_class.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/vocabulary/columns/scale_offset.h"
#include "engine/vocabulary/time/date_range.h"

namespace callbacks {
class ICallbackReceiver;
}  // namespace callbacks

namespace aeolyx_engine_lib {

class CDataFrame;
class CModResultsBeforeAndAfter;
class CWorkbook;

class CModSettingsApplyScaleAndOffset final : public IModSettings, public cereal::IAeolyxTextArchiveClass {
 public:
  enum EVariation : std::int32_t {
    CONSTANT = 0,
    BY_MONTH = 1,
    BY_HOUR_OF_DAY = 2,
    BY_SECTOR = 3,
    BY_BIN = 4,
    BY_SECTOR_AND_BIN = 5,
  };

  // Mode CONSTANT with 1 / 0; 12 monthly and 24 hourly pairs of 1 / 0;
  // no sectors, bins or flags.
  CModSettingsApplyScaleAndOffset();
  CModSettingsApplyScaleAndOffset(const CModSettingsApplyScaleAndOffset&) = default;
  CModSettingsApplyScaleAndOffset& operator=(const CModSettingsApplyScaleAndOffset&) = default;
  ~CModSettingsApplyScaleAndOffset() override;

  // Schema 13: the common part, the mode, the date range, the column IDs,
  // the bin column and width (from 12), the bin edges, both flag switches
  // and the flag IDs (13), the table of the mode (a row count and rows for
  // mode 5), the direction column (from 11). Only the stored mode's table
  // is read; a table of sectors and bins is made rectangular, every row the
  // length of the first.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModSettings> Clone() const override;
  bool IsEqualTo(const IModSettings& other) const override;

  // "scale_and_offset_settings".
  const char* GetElementName() const override;
  // The text form: "dataset_id", "date_range", "column_IDs" when set, then
  // the table of modes 0 to 3 ("WD_column_ID" after the sectors); modes 4
  // and 5 write no table. Reading takes every key that is there; the first
  // table found sets its mode (sectors only with a direction column). A
  // list longer than 720 entries throws callbacks::general_exception
  // "ERROR_SETTINGS_TOO_MANY_ENTRIES" before anything changes.
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);
  void save(cereal::JSONOutputArchive& ar) const;
  void load(cereal::JSONInputArchive& ar);

  // Mode 3: the sector list gets n pairs; mode 5: every row does (false
  // without rows). False for other modes.
  bool SetNumberOfSectors(std::size_t sectors);
  // Recalculates the bin edges over the bin column's range: the width when
  // positive, automatic bins otherwise; false, changing nothing, for a
  // width within a relative 1e-4 of the present one or fewer than two
  // edges. The tables of modes 4 and 5 follow the bins.
  bool SetBinWidth(float width);
  // Empties the bins, takes the bin column's range from the workbook and
  // makes automatic bins (rows of `sectors` pairs in mode 5); false without
  // a workbook, without the column or without bins.
  bool InitialiseBinsFromColumn(const CWorkbook* workbook, std::size_t sectors);
  // In modes 4 and 5: another bin column, or an empty table of the mode.
  bool BinsNeedUpdate(const std::string& columnID) const;

  // Rewrites the listed columns of the frame on one complete changer,
  // recording the statistics of every column before; whether any value
  // changed (scale_and_offset_apply.cpp).
  bool ApplyToDataFrame(CDataFrame& frame, CModResultsBeforeAndAfter& results,
                        const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {}) const;

  std::int32_t m_iVariationMode = CONSTANT;
  COptionalDateRange m_dateRange;
  std::vector<std::string> m_asColumnIDs;
  SScaleOffset m_constant;
  std::vector<SScaleOffset> m_aByMonth;   // January first
  std::vector<SScaleOffset> m_aByHour;    // hour 0 first
  std::vector<SScaleOffset> m_aBySector;  // sector 0 centred on north
  std::vector<SScaleOffset> m_aByBin;
  std::vector<std::vector<SScaleOffset>> m_aaByBinAndSector;  // one row per bin, one pair per sector
  std::string m_idDirectionColumn;
  std::string m_idBinColumn;
  float m_fBinWidth = 0.0f;
  std::vector<float> m_afBinEdges;  // ascending; n + 1 for n bins
  bool m_bOnlyFlaggedData = false;
  bool m_bRemoveFlags = false;
  std::set<std::string> m_asFlagIDs;

 private:
  // The bin column's range the bins are made over: neither stored nor
  // copied.
  struct SBinColumnRange {
    SBinColumnRange() = default;
    SBinColumnRange(const SBinColumnRange&) {}
    SBinColumnRange& operator=(const SBinColumnRange&) { return *this; }
    float m_fMinimum = 0.0f;
    float m_fMaximum = 0.0f;
  };
  SBinColumnRange m_binColumnRange;
};

// A pair that changes nothing worth a pass: offset within 1e-4 of 0 and
// scale within a relative 1e-4 of 1 (a scale of exactly 0 never is).
bool IsIdentityScaleOffset(const SScaleOffset& pair);

}  // namespace aeolyx_engine_lib
