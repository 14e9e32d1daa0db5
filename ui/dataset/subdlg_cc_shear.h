#pragma once
// What the four panes of profiles over height share (wind shear, speed SD
// shear, veer, temperature gradient): all sensors of the quantity or the
// ones ticked in a list of the dataset's columns of it.

#include <string>
#include <vector>

#include "ui/dataset/subdlg_cc.h"

class QGridLayout;
class QLabel;
class QRadioButton;

namespace ui {

class CCheckboxListOfColumns;

class CSubdlgCCShear : public CSubdlgCC {
 public:
  static constexpr int kAllSensorsID = 5784;
  static constexpr int kSpecificSensorsID = 6264;

  // Enables the list exactly for specific sensors.
  void UpdateControlStates() override;
  void StoreControls() override;
  void LoadControls() override;

  CCheckboxListOfColumns& GetSensorList() const { return *m_pSensors; }

 protected:
  struct SSensorWords {
    const char* m_pUsing;
    const char* m_pAll;
    const char* m_pSpecific;
  };
  CSubdlgCCShear(aeolyx_engine_lib::CDataFrame* pDataFrame,
                 const aeolyx_engine_lib::CCalculatedColumnDefinition* pEditedDefinition, ICallbackSubdlgCC* pHost,
                 QWidget* pParent, int nListID, const SSensorWords& words);

  void OnInitDialog() override;
  // The type and subtype the list shows.
  virtual std::int32_t GetSensorType() const = 0;
  virtual std::int32_t GetSensorSubtype() const = 0;
  virtual bool& UsesAllSensors() = 0;
  // The layout's rows above the sensor radios are the subclass's.
  QGridLayout& GetLayout() const { return *m_pGrid; }

 private:
  QGridLayout* m_pGrid;
  QLabel* m_pUsing;
  QRadioButton* m_pAll;
  QRadioButton* m_pSpecific;
  CCheckboxListOfColumns* m_pSensors;
};

}  // namespace ui
