#pragma once
// Adds a library turbine to the turbine output window's shortlist, or edits
// a shortlisted one: the model (all turbines or one group's), a listed or
// custom hub height, and the colour of its results, with a warning when the
// dataset has no speed data at that height. OK stays disabled while a
// custom height is no positive number.

#include <array>
#include <string>
#include <vector>

#include "engine/analysis/statistics/turbine_output/turbine_output_entry.h"
#include "widgets/dialogs/html_help_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {

class CColorStatic;
class CComboBoxOfIntegers;
class CTurbineLibrary;

class CDlgTurbineShortlistAdd final : public CHTMLHelpDialog {
 public:
  static constexpr int kTemplateID = 658;
  static constexpr std::size_t kListedHeightRadios = 10;

  // Adding: the library's first turbine at its first listed height.
  CDlgTurbineShortlistAdd(const CTurbineLibrary& library, std::uint32_t colour, std::string datasetName,
                          std::vector<float> datasetHeights, QWidget* pParent);
  // Editing a copy of the entry.
  CDlgTurbineShortlistAdd(const CTurbineLibrary& library, const aeolyx_engine_lib::STurbineOutputEntry& entry,
                          std::string datasetName, std::vector<float> datasetHeights, QWidget* pParent);
  ~CDlgTurbineShortlistAdd() override;

  int GetHelpContextID() const override { return kTemplateID; }

  // The hub height the choices give (55.555 for an index past the list).
  float GetHubHeight() const;
  bool IsHubHeightWithoutSpeedData() const;

  std::uint32_t m_color = 0;
  aeolyx_engine_lib::CTurbineProperties m_turbine;
  std::int32_t m_iHubHeight = -1;
  float m_fCustomHubHeight = 80.0f;

  CComboBoxOfIntegers& GetGroupCombo() const { return *m_pcmbGroup; }
  CComboBoxOfIntegers& GetTurbineCombo() const { return *m_pcmbTurbine; }
  QRadioButton& GetCustomRadio() const { return *m_pradCustom; }
  QRadioButton& GetHeightRadio(std::size_t n) const { return *m_apradHeights[n]; }
  QLineEdit& GetCustomEdit() const { return *m_pedtCustom; }
  QLabel& GetWarning() const { return *m_pWarning; }
  QLabel& GetNote() const { return *m_pNote; }

 protected:
  bool OnInitDialog() override;
  void accept() override;

 private:
  void CreateControls();
  void FillTurbineList();
  void RelabelHeightRadios();
  void UpdateData(bool bSaveAndValidate);
  void UpdateControlStates();
  void OnTurbineChanged();
  void OnChooseColour();

  const CTurbineLibrary& m_library;
  bool m_bAdd;
  std::string m_strDatasetName;
  std::vector<float> m_afDatasetHeights;

  CComboBoxOfIntegers* m_pcmbGroup = nullptr;
  CComboBoxOfIntegers* m_pcmbTurbine = nullptr;
  QPushButton* m_pbtnView = nullptr;
  QRadioButton* m_pradCustom = nullptr;
  std::array<QRadioButton*, kListedHeightRadios> m_apradHeights{};
  QLineEdit* m_pedtCustom = nullptr;
  QLabel* m_plblMetres = nullptr;
  CColorStatic* m_pSwatch = nullptr;
  QLabel* m_pNoteCaption = nullptr;
  QLabel* m_pNote = nullptr;
  QLabel* m_pWarningIcon = nullptr;
  QLabel* m_pWarning = nullptr;
};

}  // namespace ui
