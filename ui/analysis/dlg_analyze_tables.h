#pragma once
// The tables window: one table of a fixed catalogue for the chosen dataset
// or for all selected datasets. The window shows only the inputs the
// table's unit asks for, runs the unit under the filter and shows its
// result through the table's formatter in a grid that exports as text.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/vocabulary/columns/tri_key.h"

#include "ui/analysis/dlg_analyze.h"
#include "ui/analysis/stacked_rows.h"
#include "widgets/subdialogs/subdlg_callbacks.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace aeolyx_engine_lib {
class CVizadivaDiscerning;
class CVizadivaSettings;
}  // namespace aeolyx_engine_lib

namespace ui {

class CComboBoxOfColumns;
class CComboBoxOfIntegers;
class CComboBoxOfSectors;
class CComboBoxOfYearMonths;
class CGridFormattedData;
class CSubdlgBinSettings;
struct SFormatterWithVizadivaBase;

inline constexpr int IDD_ANALYZE_TABLES = 529;

inline constexpr int IDC_TABLES_TABLE = 3294;
inline constexpr int IDC_TABLES_DATA_COLUMN = 2748;
inline constexpr int IDC_TABLES_BIN_COLUMN = 2576;
inline constexpr int IDC_TABLES_DIRECTION = 3422;
inline constexpr int IDC_TABLES_SECTORS = 3188;
inline constexpr int IDC_TABLES_MONTH = 3478;
inline constexpr int IDC_TABLES_COMBINE_YEARS = 1866;
inline constexpr int IDC_TABLES_VALID_DATA_COLUMN = 2754;
inline constexpr int IDC_TABLES_REQUIRE_VALID_DATA = 1780;
inline constexpr int IDC_TABLES_EXPORT = 1442;
inline constexpr int IDC_TABLES_GRID = 4592;
inline constexpr int IDC_TABLES_NOT_AVAILABLE = 4593;

class CDlgAnalyzeTables final : public CDlgAnalyze, public ICallbackSubdlgBinSettings {
 public:
  CDlgAnalyzeTables(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  // The window over another catalogue than the program's.
  CDlgAnalyzeTables(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent,
                    std::vector<std::shared_ptr<SFormatterWithVizadivaBase>> catalogue);
  ~CDlgAnalyzeTables() override;

  std::string GetPaneTitle() const override { return "Tables"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_TABLES; }
  void RefreshFromWorkbook() override;
  void OnDatasetSelectionChanged() override;
  void OnFilterSettingsChanged() override;
  // The bin panel changed: the table is made again with its bins.
  void OnSettingsChanged() override;
  void OnOptionsToggled() override;

  const std::vector<std::shared_ptr<SFormatterWithVizadivaBase>>& GetCatalogue() const { return m_aCatalogue; }
  // The selected entry; null when none is listed.
  const SFormatterWithVizadivaBase* GetSelectedTable() const;
  CGridFormattedData& GetGrid() const { return *m_pGrid; }
  // Null before the first full refresh.
  const aeolyx_engine_lib::CVizadivaSettings* GetSettings() const { return m_pSettings.get(); }

 protected:
  bool OnInitDialog() override;
  void resizeEvent(QResizeEvent* pEvent) override;
  void LayoutControls() override;

 private:
  void CreateControls();
  void ConnectControls();
  // The entries offered in the current mode, keeping the chosen one.
  void FillTableCombo();
  // The columns of the chosen dataset (of all datasets in mode 2), found
  // again after a refresh or a change of dataset: between those the lists
  // cannot change, and a switch of table lists from them.
  void FindDatasetColumns();
  void FillDataColumnCombos();
  // The found columns the selected table's unit accepts as its data column.
  const std::vector<aeolyx_engine_lib::TriKey>& GetAcceptedDataColumns();
  void FillColumnCombos();
  void FillMonthCombo();
  void UpdateControls();
  // The filter parts the unit can use.
  void ConfigureFilter(const aeolyx_engine_lib::CVizadivaDiscerning* pUnit);
  // The controls into the settings.
  void SaveSettings();
  void GenerateTable();
  aeolyx_engine_lib::CVizadivaDiscerning* GetSelectedTableUnit() const;
  bool IsAllDatasets() const { return m_nDatasetSelectionState == ALL_DATASETS; }
  // After an input changed: settings, controls, table.
  void OnInputChanged();
  // The panel shows the bins the unit used, where the user fixed none.
  void LoadBinSettings();
  // The units of the chosen bin column; empty when it names none.
  std::string GetBinColumnUnits() const;

  std::vector<std::shared_ptr<SFormatterWithVizadivaBase>> m_aCatalogue;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaSettings> m_pSettings;

  CComboBoxOfIntegers* m_pcmbTable = nullptr;
  QLabel* m_pDataColumnCaption = nullptr;
  CComboBoxOfColumns* m_pcmbDataColumn = nullptr;
  QLabel* m_pBinColumnCaption = nullptr;
  CComboBoxOfColumns* m_pcmbBinColumn = nullptr;
  QLabel* m_pDirectionCaption = nullptr;
  CComboBoxOfColumns* m_pcmbDirection = nullptr;
  QLabel* m_pSectorsCaption = nullptr;
  CComboBoxOfSectors* m_pcmbSectors = nullptr;
  QLabel* m_pMonthCaption = nullptr;
  CComboBoxOfYearMonths* m_pcmbMonth = nullptr;
  QCheckBox* m_pchkCombineYears = nullptr;
  QCheckBox* m_pchkRequireValidData = nullptr;
  CComboBoxOfColumns* m_pcmbValidDataColumn = nullptr;
  QPushButton* m_pbtnExport = nullptr;
  CSubdlgBinSettings* m_pBinSettings = nullptr;
  QWidget* m_pFilterPlaceholder = nullptr;
  CGridFormattedData* m_pGrid = nullptr;
  QLabel* m_pNotAvailable = nullptr;
  CStackedRows m_stackedRows;
  bool m_bRefreshing = false;

  std::vector<aeolyx_engine_lib::TriKey> m_akDatasetColumns;
  std::vector<aeolyx_engine_lib::TriKey> m_akDirectionColumns;
  // What the data-column combos list; none after the columns were found
  // again, so that the next fill refreshes their texts.
  std::optional<std::vector<aeolyx_engine_lib::TriKey>> m_akListedDataColumns;
  // Per catalogue entry, the found columns its unit accepts; asked again
  // after the next search.
  std::vector<std::optional<std::vector<aeolyx_engine_lib::TriKey>>> m_aakAcceptedDataColumns;
  // What the filter panel was last set to offer; none after a refresh or a
  // change of dataset, which may set the panel up anew.
  struct SFilterOffer {
    bool m_bMonths = false;
    bool m_bDateRange = false;
    bool m_bConcurrency = false;
    bool m_bWithinDataset = false;
    bool m_bAcrossDatasets = false;
    bool operator==(const SFilterOffer&) const = default;
  };
  std::optional<SFilterOffer> m_filterOffer;
};

}  // namespace ui
