#pragma once
// The Shear page of the options sheet: the default shear law and
// aggregation method, and for the four kinds of data that vertical
// extrapolation handles whether the shear parameter is calculated in each
// time step or taken from a lookup table, and which kind of table.

#include <array>
#include <cstdint>

#include "ui/tools/page_options.h"

namespace aeolyx_engine_lib {
class IEngineLibUserPreferences;
}

namespace ui {

class CComboBoxOfIntegers;

class CPageOptionsShear : public CPageOptions {
 public:
  static constexpr int kTemplateID = 735;
  static constexpr int kShearLawID = 2800;
  static constexpr int kAggregationID = 2798;
  static constexpr std::size_t kRows = 4;

  // A kind of data of vertical extrapolation: its two lists and keys, and
  // which of the lookup tables it offers.
  struct SRow {
    int m_nLabelID;
    const char* m_szLabel;
    int m_nMethodID;
    const char* m_szMethodKey;
    std::int32_t (aeolyx_engine_lib::IEngineLibUserPreferences::*m_pfnMethod)() const;
    int m_nTableID;
    const char* m_szTableKey;
    std::int32_t (aeolyx_engine_lib::IEngineLibUserPreferences::*m_pfnTable)() const;
    // The tables by direction sector with month or with hour of day.
    bool m_bSectorTimeTables;
    // The tables with the vertical mean ratio.
    bool m_bRatioTables;
  };
  static const std::array<SRow, kRows>& GetRows();

  CPageOptionsShear();

  bool TakeValues(SOptionsRejection& rejection) override;
  void StoreValues() override;

 protected:
  bool OnInitDialog() override;
  void ShowValues() override;

 private:
  CComboBoxOfIntegers* m_pcmbShearLaw;
  CComboBoxOfIntegers* m_pcmbAggregation;
  std::array<CComboBoxOfIntegers*, kRows> m_apMethods{};
  std::array<CComboBoxOfIntegers*, kRows> m_apTables{};
  std::int32_t m_nTakenShearLaw = 1;
  std::int32_t m_nTakenAggregation = 0;
  std::array<std::int32_t, kRows> m_anTakenMethods{};
  std::array<std::int32_t, kRows> m_anTakenTables{};
};

}  // namespace ui
