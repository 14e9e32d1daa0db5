#pragma once
// Which columns the manual flagging window's table shows and how it draws
// them: columns by measurement type and statistic subtype (or by name),
// colour coding by type, label truncation and column widths. Kept in the
// profile's section "FlagManually", but for the mode and the names, which
// every window starts without.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {
class CDataFrame;
}

namespace ui {

class CFlagManuallyTableSettings {
 public:
  enum EVisibleColumnsMode : std::int32_t { BY_TYPES = 0, BY_NAMES = 1 };

  CFlagManuallyTableSettings();
  CFlagManuallyTableSettings(const CFlagManuallyTableSettings&) = default;
  // The key lists are the same in every object and stay.
  CFlagManuallyTableSettings& operator=(const CFlagManuallyTableSettings& other);
  virtual ~CFlagManuallyTableSettings();

  // "HWS", "VWS", ... "Other" and "Mean", "SD", "Max", "Min": the rows and
  // columns of the visibility grid.
  const std::vector<std::string>& GetTypeKeys() const { return m_asTypeKeys; }
  const std::vector<std::string>& GetSubtypeKeys() const { return m_asSubtypeKeys; }

  void SetVisibility(const std::string& typeKey, const std::string& subtypeKey, bool visible);
  // False for a pair never set.
  bool GetVisibility(const std::string& typeKey, const std::string& subtypeKey) const;
  // In names mode the names' IDs; otherwise the frame's columns, in frame
  // order, whose type and subtype form a visible pair (of a Quality column
  // only the mean counts).
  std::vector<std::string> GetVisibleColumnIDs(const aeolyx_engine_lib::CDataFrame& frame) const;

  void LoadFromProfile();
  void SaveToProfile() const;

  static std::string MakeVisibilityKey(const std::string& typeKey, const std::string& subtypeKey);
  // The pieces before and after the first "-".
  static void SplitVisibilityKey(const std::string& key, std::string& typeKey, std::string& subtypeKey);
  // "GridVisibility-<type>-<subtype>": 1 visible; by default the means and
  // the wind speeds' SD.
  static bool ReadGridVisibility(const std::string& typeKey, const std::string& subtypeKey);
  static void WriteGridVisibility(const std::string& typeKey, const std::string& subtypeKey, bool visible);

  // The column-width slider (0 to 100) and the multiplier (0.8 to 1.8).
  static int GetSliderPosition(float multiplier);
  static float GetMultiplierOfSliderPosition(int position);

  std::int32_t m_eVisibleColumnsMode = BY_TYPES;
  std::map<std::string, bool> m_mapVisibility;
  std::vector<std::string> m_asVisibleColumnIDs;
  bool m_bShowColumnMoodColors = true;
  bool m_bTruncateLabels = false;
  std::int32_t m_nMaximumColumnLabelCharacters = 6;
  bool m_bAutosizeColumns = true;
  float m_fColumnWidthMultiplier = 1.0f;

 private:
  std::vector<std::string> m_asTypeKeys;
  std::vector<std::string> m_asSubtypeKeys;
};

}  // namespace ui
