#pragma once
// The turbulence units of several speed columns at once, one per column:
// the columns of one dataset, or the primary speed columns of every active
// dataset with turbulence data. With the filter's concurrency option every
// unit sees only the steps common to all the columns. Units are computed one
// after the other on the caller's thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/turbulence/vizadiva_turbulence.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {

class CVizadivaSettingsTurbulence;
class CWorkbook;

template <class TUnit>
struct STurbulenceCaboodleEntry {
  TriKey m_key;  // the speed column
  std::string m_sLabel;  // empty when the column is not found
  std::int32_t m_iColor = 0;
  TUnit m_turbulence;
};

struct STurbulenceBySectorCaboodleEntry {
  TriKey m_kDirection;  // the direction column the unit was computed with
  TriKey m_kSecond;     // not filled by the generator
  std::string m_sLabel;  // of the speed column
  std::int32_t m_iColor = 0;
  CVizadivaTurbulenceBySector m_turbulence;
};

// What the four generators share: the columns, the common steps, and each
// column's label and colour. Copies share the stored settings, which no
// one changes once stored.
class CVizadivaTurbulenceCaboodle : public callbacks::CCallbackTransmitter {
 public:
  ~CVizadivaTurbulenceCaboodle() override;

  // The settings of the last run, the filter possibly narrowed to the
  // common steps; null before the first run.
  std::shared_ptr<const CVizadivaSettingsTurbulence> m_pSettings;

 protected:
  struct SColumns {
    std::vector<TriKey> m_akSpeeds;
    // The datasets the columns were chosen from when no dataset is named.
    std::vector<std::string> m_aDatasetIDs;
    bool m_bNamedDataset = false;
    bool m_bConcurrent = false;
  };

  // The speed columns: the settings' own when they name a dataset of the
  // workbook (common steps on option "within datasets"), else the primary
  // speed columns of the active datasets with turbulence data (common steps
  // on option "across datasets").
  static SColumns ChooseColumns(const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings);
  // Stores a copy of the settings. When the columns ask for common steps
  // and there are speed keys, its filter becomes the steps at which the
  // speed and the further keys all pass it (with the minimum speed on the
  // speed keys when asked).
  void StoreSettings(const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings, const SColumns& columns,
                     const std::vector<TriKey>& furtherKeys, bool withMinimumSpeed);
  // The stored settings for one speed column; with `keyDataset` the
  // dataset becomes the key's.
  CVizadivaSettingsTurbulence SettingsForKey(const TriKey& key, bool keyDataset) const;
  // For a named dataset the column's own label and colour (255 without a
  // column); otherwise the label with the dataset's name and the dataset's
  // colour (0 without the dataset's frame).
  static void LabelAndColor(const CWorkbook& workbook, const TriKey& key, bool namedDataset, std::string& label,
                            std::int32_t& color);
};

// The by-speed, by-month and by-hour generators.
template <class TUnit>
class CVizadivaTurbulenceColumnCaboodle : public CVizadivaTurbulenceCaboodle {
 public:
  ~CVizadivaTurbulenceColumnCaboodle() override = default;

  // The filter description of the first entry's unit; empty without
  // entries.
  std::string GetDescription() const {
    return m_aEntries.empty() ? std::string() : m_aEntries.front().m_turbulence.m_sFilterDescription;
  }

  std::vector<STurbulenceCaboodleEntry<TUnit>> m_aEntries;  // in column order

 protected:
  // `perDataset`: the common steps also need the minimum speed, and each
  // unit's dataset is its key's.
  void GenerateEntries(const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings,
                       const std::string& description, bool perDataset);
};

class CVizadivaTurbulenceBySpeedCaboodle final : public CVizadivaTurbulenceColumnCaboodle<CVizadivaTurbulenceBySpeed> {
 public:
  ~CVizadivaTurbulenceBySpeedCaboodle() override;
  void GenerateVizadivas(const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings,
                         const std::string& description);
};

class CVizadivaTurbulenceByMonthCaboodle final : public CVizadivaTurbulenceColumnCaboodle<CVizadivaTurbulenceByMonth> {
 public:
  ~CVizadivaTurbulenceByMonthCaboodle() override;
  void GenerateVizadivas(const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings,
                         const std::string& description);
};

class CVizadivaTurbulenceByHourCaboodle final : public CVizadivaTurbulenceColumnCaboodle<CVizadivaTurbulenceByHour> {
 public:
  ~CVizadivaTurbulenceByHourCaboodle() override;
  void GenerateVizadivas(const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings,
                         const std::string& description);
};

class CVizadivaTurbulenceBySectorCaboodle final : public CVizadivaTurbulenceCaboodle {
 public:
  ~CVizadivaTurbulenceBySectorCaboodle() override;
  // Each unit reads the settings' direction column for a named dataset,
  // else its own dataset's primary direction column (an empty key when
  // there is none).
  void GenerateVizadivas(const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings,
                         const std::string& description);
  std::string GetDescription() const;

  std::vector<STurbulenceBySectorCaboodleEntry> m_aEntries;  // in column order
};

}  // namespace aeolyx_engine_lib
