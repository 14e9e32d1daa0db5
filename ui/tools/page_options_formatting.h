#pragma once
// The Formatting page of the options sheet: how many decimals the values
// of thirteen quantities are shown with. A number of decimals is a whole
// number of at least 0.

#include <array>
#include <cstdint>

#include "ui/tools/page_options.h"

class QLineEdit;

namespace aeolyx_engine_lib {
class IEngineLibUserPreferences;
}

namespace ui {

class CPageOptionsFormatting : public CPageOptions {
 public:
  static constexpr int kTemplateID = 732;
  static constexpr std::size_t kRows = 13;

  struct SRow {
    int m_nLabelID;
    const char* m_szLabel;
    int m_nEditID;
    const char* m_szKey;
    // What the engine answers for the key.
    std::int32_t (aeolyx_engine_lib::IEngineLibUserPreferences::*m_pfnRead)() const;
  };
  static const std::array<SRow, kRows>& GetRows();

  CPageOptionsFormatting();

  bool TakeValues(SOptionsRejection& rejection) override;
  void StoreValues() override;

 protected:
  void ShowValues() override;

 private:
  std::array<QLineEdit*, kRows> m_apEdits{};
  std::array<std::int32_t, kRows> m_anTaken{};
};

}  // namespace ui
