#pragma once
// "Input": the type of a new speed algorithm and its abbreviation, which
// starts as the type's own made unique among those in use. The dialog only
// answers the choice; the host makes and adds the algorithm.

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "widgets/dialogs/smart_dialog.h"

class QLineEdit;
class QListWidget;

namespace aeolyx_engine_lib {
class CMCPAlgorithm;
}

namespace ui {

class CDlgPopupNewMCPAlgorithm : public CSmartDialog {
 public:
  static constexpr int kTemplateID = 607;
  static constexpr int kTypesID = 5298;
  static constexpr int kAbbreviationID = 4006;
  using TPrototypes = std::map<std::int32_t, std::unique_ptr<aeolyx_engine_lib::CMCPAlgorithm>>;

  // Both must outlive the dialog. A type that is not offered gives way to
  // the first offered one.
  CDlgPopupNewMCPAlgorithm(const TPrototypes& prototypes, std::int32_t initialType,
                           const std::vector<QString>& abbreviations);

  // The text without its trailing digits, followed by 2, 3, ... while it
  // equals an abbreviation in use (ignoring case), in one pass over them.
  QString MakeUniqueAbbreviation(const QString& text) const;

  std::int32_t m_nAlgorithmType;
  QString m_strAbbreviation;

 protected:
  bool OnInitDialog() override;
  void accept() override;

 private:
  QString ProposalFor(std::int32_t type) const;
  void OnAlgorithmTypeChanged();

  const TPrototypes& m_prototypes;
  const std::vector<QString>& m_abbreviations;
  QListWidget* m_pTypes;
  QLineEdit* m_pAbbreviation;
};

}  // namespace ui
