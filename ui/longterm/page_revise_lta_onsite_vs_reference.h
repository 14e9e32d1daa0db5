#pragma once
// "Onsite vs. Reference", the first page of both sets of the long-term
// adjustments window: how the adjustment's onsite dataset compares with its
// reference and with the workbook's long-term reference datasets. It edits
// the adjustment's "Filter by date range" and its range, and keeps the
// display kind, the concurrent switch and the regression choice of the
// comparison table (remembered in the settings profile). It reports what
// it is updating as status texts; the window gives it the receiver.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/foundation/threads/callback_transmitter.h"
#include "ui/longterm/page_revise_lta_base.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace aeolyx_engine_lib {
class CLongTermAdjustment;
class CVizadivaSpeedRatioBySector;
}

namespace plotting {
class CDataCoverage;
}

namespace ui {

class CAeolyxDateCtrl;
class CComboBoxOfIntegers;
class CComboBoxOfSectors;
class CGridFormattedData;
class CGridFormatter;

class CPageReviseLTAOnsiteVsReference : public CPageReviseLTABase, public callbacks::CCallbackTransmitter {
 public:
  static constexpr int kTemplateID = 741;
  static constexpr int kDisplayComboID = 2834;
  static constexpr int kConcurrentID = 1878;
  static constexpr int kFilterID = 1948;
  static constexpr int kFilterStartID = 4244;
  static constexpr int kFilterEndID = 4220;
  static constexpr int kNoReferenceNoteID = 6967;
  static constexpr int kWarningID = 6998;
  static constexpr int kSignificanceID = 3262;
  static constexpr int kDebugID = 3836;
  static constexpr int kComparisonTableID = 4546;
  static constexpr int kExtraComparisonTableID = 4548;
  // The comparison tables are never lower than this.
  static constexpr int kComparisonTableMinimumHeight = 120;
  // Without reference datasets the empty table leaves room for its note.
  static constexpr int kEmptyComparisonTableHeight = 75;
  static constexpr const char* kProfileSection = "DlgLongTermAdjustment";
  static constexpr const char* kRegressionEntry = "ComparisonTableRegressionAlgorithm";

  CPageReviseLTAOnsiteVsReference(aeolyx_engine_lib::CWorkbook* pWorkbook, std::int64_t adjustmentID,
                                  QWidget* pParent = nullptr);
  ~CPageReviseLTAOnsiteVsReference() override;

  // The selected kind's number; -1 for none.
  int GetDisplayKind() const;
  bool OnSetActive() override;
  void UpdateFromAdjustment() override;
  void UpdateControls() override;

  bool m_bCompareConcurrentOnly = true;
  bool m_bUseTLS = false;

  // One view of the page: the display kinds it shows for, whether it needs
  // a reference (or the onsite dataset, or a valid reference), and how it
  // is filled. A view with a stale mark is filled again only when marked.
  enum class ENeeds { NOTHING, REFERENCE_OPTION, ONSITE_DATASET, VALID_REFERENCE };
  // Of the kinds with both forms, the view shows in the graph or the table
  // form only; of the others always.
  enum class EForm { ALWAYS, GRAPH, TABLE };
  struct SView {
    const char* m_szName;
    QWidget* m_pWindow;
    std::set<int> m_kinds;
    ENeeds m_eNeeds;
    bool m_bHasStaleMark;
    EForm m_eForm;
    std::function<void(aeolyx_engine_lib::CLongTermAdjustment&)> m_fill;
    bool m_bStale = true;
    // The form its last fill was of (see FormOfKind): a view that two
    // kinds share in different forms is filled anew for the other.
    int m_nFilledForm = -1;
    int m_nFills = 0;
    // What its fill reports while it runs; null for nothing.
    const char* m_szStatus = nullptr;
  };
  const std::vector<SView>& GetViews() const { return m_aViews; }
  // The view of the name; null for none.
  const SView* FindView(const char* szName) const;
  void SetDisplayKind(int nKind);
  void SetCompareConcurrentOnly(bool bConcurrent);
  // 0 graph, 1 table.
  void SetFormat(int nFormat);
  int m_nFormat = 0;
  // The level of the discontinuity conclusions, in percent: the hidden
  // "Significance" list's choice, 95 unless changed; -1 for none.
  float GetSignificance() const;
  void SetSignificance(int nPercent);
  // The comparison table's rows with their headings and a margin, in
  // pixels, as its last fill found them.
  int m_nComparisonTableHeight = 50;

 protected:
  bool OnInitDialog() override;

 private:
  void FillDisplayList();
  void FillSignificanceList();
  // The comparison tables' heights for the kind shown.
  void SizeComparisonTables(int nKind);
  void UpdateDisplayedViews();
  // Controls to the adjustment through the changer.
  void SaveFilter();
  void LoadFilter();
  void OnFilterChanged();
  void BuildViews();
  // The views in the order in which an update fills them, each with its
  // status text.
  void OrderViews();
  void MarkStale();
  bool IsFiltered() const;
  bool IsInShownForm(const SView& view, int nKind) const;
  std::size_t GetSectors() const;
  // The base, ", Concurrent Time Steps" when so, and the filter's range.
  std::string MakeTitle(const std::string& base) const;
  // The grid shows the formatter, which the page keeps until the next
  // fill of that grid.
  void ShowTable(CGridFormattedData& grid, std::unique_ptr<CGridFormatter> formatter);

  CComboBoxOfIntegers* m_pDisplay;
  QCheckBox* m_pConcurrent;
  QCheckBox* m_pFilter;
  CAeolyxDateCtrl* m_pFilterStart;
  QLabel* m_pFilterTo;
  CAeolyxDateCtrl* m_pFilterEnd;
  QLabel* m_pRegressionLabel;
  QRadioButton* m_pLLS;
  QRadioButton* m_pTLS;
  QLabel* m_pSectorsLabel;
  CComboBoxOfSectors* m_pSectors;
  QLabel* m_pFormatLabel;
  QRadioButton* m_pGraph;
  QRadioButton* m_pTable;
  QLabel* m_pWarning;
  QLabel* m_pNoReference;
  QLabel* m_pSignificanceLabel;
  CComboBoxOfIntegers* m_pSignificance;
  // Shown in master mode only.
  QLabel* m_pDebug;
  bool m_bMaster = false;
  plotting::CDataCoverage* m_pCoverage;
  QWidget* m_pViewArea;
  std::vector<SView> m_aViews;
  std::vector<std::pair<CGridFormattedData*, std::unique_ptr<CGridFormatter>>> m_aShownTables;
  // The per-sector comparison that the speed-by-direction table shows.
  std::unique_ptr<aeolyx_engine_lib::CVizadivaSpeedRatioBySector> m_pSectorComparison;
  bool m_bLoading = false;
};

}  // namespace ui
