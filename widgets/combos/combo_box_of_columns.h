#pragma once
// The drop-down list of data columns: each entry is a column of the
// workbook (shown by its label, with its dataset's name when the list
// spans datasets) or a special choice that is no column (recognised by an
// ID of the caller's). A refill keeps the user's choice: the same entry,
// else the column of the same key, of the same label in the same revision,
// of the same label anywhere, or the special entry of the same ID.

#include <memory>
#include <string>
#include <vector>

#include "engine/vocabulary/columns/tri_key.h"
#include "widgets/combos/combo_box_of_integers.h"

namespace aeolyx_engine_lib {
class CColumnExpression;
class CDataColumn;
class CDataFrame;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class CComboBoxOfColumns : public CComboBoxOfIntegers {
 public:
  class CColumnOption {
   public:
    // The empty option: no selection.
    CColumnOption() = default;
    // A special option.
    CColumnOption(int nID, std::string text) : m_strText(std::move(text)), m_nID(nID) {}
    CColumnOption(const CColumnOption& other);
    CColumnOption& operator=(const CColumnOption& other);
    virtual ~CColumnOption();

    // Makes it a column option of the key: empty text, ID 0.
    void SetColumnKey(const aeolyx_engine_lib::TriKey& key);
    const aeolyx_engine_lib::TriKey* GetColumnKey() const { return m_pKey.get(); }
    bool IsSpecial() const { return m_pKey == nullptr; }

    // Same text (case counts), both keys absent or equal, same ID.
    friend bool operator==(const CColumnOption& a, const CColumnOption& b);

    std::string m_strText;
    int m_nID = 0;

   private:
    std::unique_ptr<aeolyx_engine_lib::TriKey> m_pKey;
  };

  explicit CComboBoxOfColumns(QWidget* pParent = nullptr) : CComboBoxOfIntegers(pParent) {}

  // The query's columns among the current frames of the active datasets.
  void FillFromWorkbook(const aeolyx_engine_lib::CWorkbook& workbook,
                        const aeolyx_engine_lib::CColumnExpression& query, bool bAlwaysShowDatasetNames);
  // The given options first, then the query's columns.
  void FillFromWorkbookWithSpecialOptions(const std::vector<CColumnOption>& specialOptions,
                                          const aeolyx_engine_lib::CWorkbook& workbook,
                                          const aeolyx_engine_lib::CColumnExpression& query);
  // The keys that name a column of the workbook, in key order.
  void FillFromColumnKeys(const aeolyx_engine_lib::CWorkbook& workbook,
                          const std::vector<aeolyx_engine_lib::TriKey>& keys, bool bAlwaysShowDatasetNames);
  void FillFromDataFrame(const aeolyx_engine_lib::CDataFrame& frame,
                         const aeolyx_engine_lib::CColumnExpression& query);
  // Labels without dataset names; nothing when the frame belongs to no
  // dataset of a workbook.
  void FillFromDataColumns(const aeolyx_engine_lib::CDataFrame& frame,
                           const std::vector<aeolyx_engine_lib::CDataColumn*>& columns);

  // Replaces the options and keeps the choice (see the top of the file);
  // the first entry when nothing matches.
  void SetOptions(const aeolyx_engine_lib::CWorkbook* pWorkbook, const std::vector<CColumnOption>& options);
  // Only the identical entry is chosen again; otherwise no selection.
  void SetOptionsWithoutWorkbook(const std::vector<CColumnOption>& options);

  // The empty option when nothing valid is selected.
  CColumnOption GetSelectedOption() const;
  // Three empty texts for a special option or no selection.
  aeolyx_engine_lib::TriKey GetSelectedColumnKey() const;
  const std::vector<CColumnOption>& GetOptions() const { return m_aOptions; }

  // Each selects the first entry (when there is one) and answers false
  // when nothing matches.
  bool SelectColumnKey(const aeolyx_engine_lib::CWorkbook* pWorkbook, const aeolyx_engine_lib::TriKey& key);
  bool SelectDataColumn(const aeolyx_engine_lib::CDataFrame& frame, const std::string& columnID);
  // A column option by its key, a special one by its ID.
  bool SelectOption(const CColumnOption& option);
  bool SelectSpecialOption(int nID);

 private:
  bool ReplaceOptions(const std::vector<CColumnOption>& options, CColumnOption& remembered);
  void SelectFirst();

  std::vector<CColumnOption> m_aOptions;
};

}  // namespace ui
