#pragma once
// The Graphs page of the options sheet: the default number of wind-rose
// sectors, the top of the shear profile graph, watermarks, the wind rose
// drawing style (not offered, kept all the same) and the column types the
// time series window first shows on the left and right axis of its three
// graphs. A graph without a type on its left axis shows nothing on its
// right one either.

#include <array>
#include <cstdint>

#include "ui/tools/page_options.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace aeolyx_engine_lib {
class IEngineLibUserPreferences;
}

namespace ui {

class CComboBoxOfIntegers;
class CComboBoxOfSectors;

class CPageOptionsGraphs : public CPageOptions {
 public:
  static constexpr int kTemplateID = 734;
  static constexpr int kSectorsID = 3710;
  static constexpr int kProfileHeightID = 6984;
  static constexpr int kHideWatermarksID = 2484;
  static constexpr std::size_t kAxes = 6;
  // The least top of the shear profile graph.
  static constexpr double kLeastProfileHeight = 10.0;

  // A time series list, top left to bottom right, left before right.
  struct SAxis {
    int m_nListID;
    const char* m_szKey;
    std::int32_t (aeolyx_engine_lib::IEngineLibUserPreferences::*m_pfnRead)() const;
  };
  static const std::array<SAxis, kAxes>& GetAxes();
  static const std::array<int, 3>& GetDrawingStyleIDs();

  CPageOptionsGraphs();

  bool TakeValues(SOptionsRejection& rejection) override;
  void StoreValues() override;

 protected:
  bool OnInitDialog() override;
  void ShowValues() override;

 private:
  void FillTimeSeriesLists();
  // A right-axis list is offered unless its left one shows "<none>".
  void UpdateRightAxisLists();

  CComboBoxOfSectors* m_pcmbSectors;
  QLineEdit* m_pProfileHeight;
  QCheckBox* m_pHideWatermarks;
  std::array<QRadioButton*, 3> m_apDrawingStyles{};
  std::array<CComboBoxOfIntegers*, kAxes> m_apAxes{};

  std::int32_t m_nTakenSectors = 16;
  double m_fTakenProfileHeight = 100.0;
  bool m_bTakenHideWatermarks = false;
  std::int32_t m_nTakenDrawingStyle = 0;
  std::array<std::int32_t, kAxes> m_anTakenAxes{};
};

}  // namespace ui
