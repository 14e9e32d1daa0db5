#pragma once
// The turbine properties editor: a private copy of one turbine model, its
// general texts, ratings and hub heights, and on four pages its
// power curves, derating curves, temperature shutdown limits and high-wind
// hysteresis conditions. It checks the name, the hysteresis conditions and
// every value by the turbine file reader's own rule as the user types (OK
// stays disabled with the reason shown), imports a turbine from a turbine
// file (taken only when the whole file read, else the reader's reason is
// shown) and exports the edited turbine to one. The opener takes the
// turbine after OK.

#include <optional>

#include <array>
#include <string>
#include <vector>

#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/turbines/turbine_properties.h"
#include "platform/gridkit/ug_ctrl.h"
#include "widgets/dialogs/html_help_dialog.h"
#include "ui/turbines/turbine_library.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ui {

class CArrayGrid;
class CTurbinePage;

class CDlgTurbinePropertiesEdit : public CHTMLHelpDialog, public platform::gridkit::CUGCtrl::ICallbackUltimateGrid {
 public:
  static constexpr int kTemplateID = 656;
  static constexpr int kNewTemplateID = 657;
  static constexpr const char* kPlacementSection = "WindowPlacement-TurbinePropertiesEdit";
  static constexpr int kDescriptionID = 3932;
  static constexpr int kManufacturerID = 5426;
  static constexpr int kWebsiteID = 7004;
  static constexpr int kAuthorID = 1110;
  static constexpr int kSourceID = 3266;
  static constexpr int kSourceTextID = 6594;
  static constexpr int kNotesID = 5598;
  static constexpr int kRotorDiameterID = 6444;
  static constexpr int kRatedPowerID = 6370;
  static constexpr int kPitchID = 6134;
  static constexpr int kStallID = 6282;
  static constexpr int kHubHeightsID = 4510;
  static constexpr int kTabsID = 6766;
  static constexpr int kWarningIconID = 6996;
  static constexpr int kWarningTextID = 6998;
  static constexpr int kImportID = 4882;
  static constexpr int kExportID = 4150;
  static constexpr int kHubHeightRows = 12;

  CDlgTurbinePropertiesEdit(const aeolyx_engine_lib::CTurbineProperties& turbine, const CTurbineLibrary& library,
                            QWidget* pParent);
  ~CDlgTurbinePropertiesEdit() override;

  // Set by the opener before the dialog shows.
  std::string m_strCaption = "Edit Wind Turbine";
  bool m_bEditMode = true;

  int GetHelpContextID() const override { return m_bEditMode ? kTemplateID : kNewTemplateID; }
  // The turbine as the controls last stored it.
  const aeolyx_engine_lib::CTurbineProperties& GetTurbine() const { return m_turbine; }
  // The reason OK is disabled; empty when the turbine is acceptable.
  std::string GetWarning() const;
  // The turbine file reader's reason to refuse the turbine as it stands.
  std::optional<callbacks::general_exception> GetRefusal() const;
  QTabWidget& GetTabs() const { return *m_pTabs; }
  CTurbinePage& GetPage(int nPage) const { return *m_apPages[static_cast<std::size_t>(nPage)]; }
  CArrayGrid& GetHubHeightsGrid() const { return *m_pHubHeights; }

  // Controls into the turbine, then the checks.
  void SaveAndValidate();
  // Reads a turbine file into a scratch model and takes it only when the
  // whole file read; otherwise the reason (DescribeRefusedTurbineFile),
  // nothing changed.
  std::optional<std::string> ImportFile(const std::string& path);
  // Writes a copy stamped with the time now; false when it cannot be written.
  bool ExportFile(const std::string& path);

  void OnGridCellChanged(int row, int col) override;
  void OnGridPasteStarting() override { m_bPasting = true; }
  void OnGridPasteFinished() override;

 protected:
  bool OnInitDialog() override;

 private:
  void Load();
  void Save();
  void Validate();
  void RefreshAll();
  void OnImport();
  void OnExport();

  aeolyx_engine_lib::CTurbineProperties m_turbine;
  CTurbineLibrary m_library;
  std::string m_strInitialDescription;
  std::vector<float> m_afHubHeights;
  bool m_bPasting = false;
  bool m_bUpdating = false;
  QLineEdit* m_pDescription;
  QLineEdit* m_pManufacturer;
  QLineEdit* m_pWebsite;
  QLineEdit* m_pAuthor;
  QComboBox* m_pSource;
  QLineEdit* m_pSourceText;
  QPlainTextEdit* m_pNotes;
  QLineEdit* m_pRotorDiameter;
  QLineEdit* m_pRatedPower;
  QRadioButton* m_pPitch;
  QRadioButton* m_pStall;
  CArrayGrid* m_pHubHeights;
  QTabWidget* m_pTabs;
  std::array<CTurbinePage*, 4> m_apPages{};
  QLabel* m_pWarningIcon;
  QLabel* m_pWarningText;
  QPushButton* m_pOK;
};

// The editor on the turbine, with the caption and mode; true, the turbine
// replaced by the edited one, on OK.
bool EditTurbineProperties(QWidget* pParent, aeolyx_engine_lib::CTurbineProperties& turbine,
                           const CTurbineLibrary& library, const std::string& caption, bool bEditMode);

// The file dialogs' filters of turbine files.
extern const char* const kTurbineImportFilter;
extern const char* const kTurbineExportFilter;
// Asks for a file and writes a copy of the turbine stamped with the time
// now, as the editor and the viewer export; the failure is shown.
void ExportTurbineWithPrompt(QWidget* pParent, const aeolyx_engine_lib::CTurbineProperties& turbine);
// The copy written beside the file and moved over it when whole.
bool WriteTurbineFile(const std::string& path, const aeolyx_engine_lib::CTurbineProperties& turbine);

}  // namespace ui
