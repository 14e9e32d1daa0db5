// Every page of the export dialog, in each of the ways a user leaves an
// export nothing that its controls offer (a period of no record: between
// two records where the page exports several datasets, a flag
// selection that takes in no step, datasets that share no step for the
// pages that export several), with the page's figures and preview read: a
// figure of nothing in a label or a cell, or a number the preview shows
// more often than with the data, fails, unless the page refuses and says
// why. A page that refuses the data itself cannot be judged, and fails.
// A kind no page offers is one the dialog has no control for (a data
// condition: no page shows a filter panel); a kind that some page offers
// but no page is judged under fails.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/io/export/exported_fields_of_nothing_test_helpers.h"
#include "engine/model/frame/data_frame.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/panes/filter_of_no_step_test_helper.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/utilities/profile_functions.h"
#include "ui/export/dlg_file_export_test_helper.h"
#include "ui/export/export_period_controls.h"
#include "ui/export/page_export_json.h"
#include "ui/plots/figures_of_nothing_test_helpers.h"

namespace ui {
namespace {

using namespace export_test;
using ui::testing::ENothingKind;

// A label's figure of nothing: any number but a count's 0, with its unit
// or not ("-1.00000 m/s", "1.000", "0.00"); a label that names its figure
// ("Mean speed @ 80 m:") holds more than a number and is passed by.
bool IsLabelFigureOfNothing(const QString& text) {
  static const QRegularExpression figure(QStringLiteral("^[-+]?[0-9][0-9,]*(\\.[0-9]+)?( ?\\S+)?$"));
  const QString trimmed = text.trimmed();
  return figure.match(trimmed).hasMatch() && trimmed != QStringLiteral("0");
}

// The figures of nothing the page shows: its labels' and its grids' cells.
std::vector<std::string> ShownFiguresOfNothing(const QWidget& page) {
  std::vector<std::string> found;
  for (const QWidget* pChild : page.findChildren<QWidget*>()) {
    if (!pChild->isVisible()) {
      continue;
    }
    if (const auto* pGrid = dynamic_cast<const CGridFormattedData*>(pChild)) {
      for (int row = 0; row < pGrid->GetNumberOfRows(); ++row) {
        for (int col = 0; col < pGrid->GetNumberOfColumns(); ++col) {
          if (ui::testing::IsCellFigureOfNothing(*pGrid, col, row, ui::testing::ESweepRule::NOTHING_COUNTED)) {
            found.push_back("cell '" + pGrid->GetText(col, row).toStdString() + "' in row '" +
                            pGrid->GetText(-1, row).toStdString() + "'");
          }
        }
      }
    } else if (const auto* pLabel = dynamic_cast<const QLabel*>(pChild); pLabel != nullptr &&
                                                                          IsLabelFigureOfNothing(pLabel->text())) {
      found.push_back("label " + std::to_string(GetControlID(*pLabel)) + " '" + pLabel->text().toStdString() + "'");
    }
  }
  return found;
}

// Where no step passes, a number the preview shows more often than with
// the data is a default standing in for values; the format's own markers
// of a missing value, and the page's, are none.
std::vector<std::string> PreviewFiguresOfNothing(const CPageExportBase& page, const std::string& withData) {
  using namespace aeolyx_engine_lib::testing;
  std::set<std::string> markers =
      MissingMarkersOf(std::string(aeolyx_engine_lib::GetExportWriterRegisteredName(page.GetSettings().m_eFormat)));
  markers.insert(page.GetSettings().m_sMissingDataIndicator);
  const std::map<std::string, std::size_t> allowed = CountNumberFields(withData);
  std::vector<std::string> found;
  for (const auto& [field, count] : CountNumberFields(page.GetPreviewText())) {
    const std::size_t before = allowed.count(field) != 0 ? allowed.at(field) : 0;
    if (markers.count(field) == 0 && count > before) {
      found.push_back("preview field \"" + field + "\" " + std::to_string(count) + " times, " +
                      std::to_string(before) + " with the data");
    }
  }
  if (!found.empty()) {
    found.push_back(page.GetPreviewText().substr(0, 1500));
  }
  return found;
}

// The page's period choice of the text, where it shows one the user can
// take.
QRadioButton* ShownChoice(const QWidget& page, const char* text) {
  for (QRadioButton* pChoice : page.findChildren<QRadioButton*>()) {
    if (pChoice->text() == QString::fromUtf8(text) && pChoice->isVisible() && pChoice->isEnabled()) {
      return pChoice;
    }
  }
  return nullptr;
}

class ExportPagesOfNothing : public DlgFileExportTest, public ::testing::WithParamInterface<ENothingKind> {
 protected:
  void SetUp() override {
    aeolyx_engine_lib::CDataset& mast = Import("generic/mast_10min_demo.csv");
    Locate(mast, 47.25, 8.5);
    m_sMast = mast.m_sDatasetID;
    // The demo mast three years later, hourly: no step shared with it.
    std::ifstream source(aeolyx_engine_lib::testing::TestDataPath("generic/mast_10min_demo.csv"), std::ios::binary);
    const fs::path path = m_folder / "later_hourly_mast.csv";
    std::ofstream target(path, std::ios::binary);
    bool bHeader = true;
    for (std::string line; std::getline(source, line); bHeader = false) {
      if (!bHeader && (line.size() <= 14 || line.compare(12, 2, "00") != 0)) {
        continue;
      }
      if (!bHeader) {
        line.replace(6, 2, "19");
      }
      target << line << "\n";
    }
    target.close();
    aeolyx_engine_lib::CDataset& later = testing::ImportAsDataset(m_workbook, path.string());
    Locate(later, 47.25, 8.5);
    m_sLater = later.m_sDatasetID;
    ASSERT_NE(m_sMast, m_sLater);
    // The organisation the JSON document names, as a user enters it once.
    utilities::WriteProfileString(m_profile, CPageExportJSON::kProfileSection, "Organization", "Aeolyte tests");
  }

  // The kind made with the page's own controls; false where the page has
  // none for it.
  bool MakeNothing(CPageExportBase& page, ENothingKind kind) const {
    switch (kind) {
      case ENothingKind::YEAR_OF_NO_RECORD: {
        QRadioButton* pInterval = ShownChoice(page, "only the interval:");
        if (pInterval == nullptr) {
          return false;
        }
        // Of one dataset, a year before its record; of both, a month
        // between their records.
        const bool bBoth = page.ExportsSeveralDatasets();
        if (bBoth) {
          ExportBoth(page);
        }
        pInterval->click();
        auto& endDate = On<CAeolyxDateCtrl>(page, CExportPeriodControls::kEndDateID);
        auto& startDate = On<CAeolyxDateCtrl>(page, CExportPeriodControls::kStartDateID);
        // The end of a later period first: the start never lies after it.
        const auto set = [](CAeolyxDateCtrl& picker, const QDate& date) {
          picker.setDate(date);
          emit picker.editingFinished();
        };
        if (bBoth) {
          set(endDate, QDate(2017, 6, 30));
          set(startDate, QDate(2017, 6, 1));
        } else {
          set(startDate, QDate(1990, 1, 1));
          set(endDate, QDate(1990, 12, 31));
        }
        return true;
      }
      case ENothingKind::NO_FLAG_TAKEN_IN: {
        auto* pAll = FindControlAs<QCheckBox>(page, CPageExportBase::kSelectAllFlagsID);
        if (pAll == nullptr || !pAll->isVisible() || !pAll->isEnabled()) {
          return false;
        }
        // "Select all" ticks all off once all are on.
        for (int n = 0; n < 2 && !page.GetSettings().m_setIncludedFlagIDs.empty(); ++n) {
          pAll->click();
        }
        EXPECT_TRUE(page.GetSettings().m_setIncludedFlagIDs.empty()) << "every flag left out";
        return true;
      }
      case ENothingKind::A_DATASET_OF_NO_SHARED_STEP: {
        if (!page.ExportsSeveralDatasets()) {
          return false;
        }
        // Of the two, over the period they share: none.
        QRadioButton* pOverlap = ShownChoice(page, "overlap period of exported datasets");
        if (pOverlap == nullptr) {
          return false;
        }
        ExportBoth(page);
        pOverlap->click();
        return true;
      }
      default:
        // A data condition, or a period of another grid's record: the
        // dialog has no control for either.
        return false;
    }
  }

  // The 80 m speed of both masts.
  void ExportBoth(CPageExportBase& page) const {
    page.GetSettings().m_asDatasetIDs = {m_sMast, m_sLater};
    page.GetSettings().m_oakColumnsToExport =
        std::vector<aeolyx_engine_lib::TriKey>{{m_sMast, "", "Spd80mN"}, {m_sLater, "", "Spd80mN"}};
    page.LoadControls();
    page.OnSettingsChanged();
  }

  std::string m_sMast;
  std::string m_sLater;
};

TEST_P(ExportPagesOfNothing, ShowNoFigureOfNothingOrRefuseSayingWhy) {
  const ENothingKind kind = GetParam();
  Open(m_sMast);
  const std::size_t count = m_pDialog->GetPages().size();
  ASSERT_GT(count, 0u);
  int nJudged = 0;
  for (std::size_t n = 0; n < count; ++n) {
    // Each page fresh: what an earlier kind left on it is no nothing.
    Open(m_sMast);
    CPageExportBase& page = *m_pDialog->GetPages()[n];
    SCOPED_TRACE(page.windowTitle().toStdString());
    ASSERT_TRUE(m_pDialog->GetSheet().SetActivePage(static_cast<int>(n)));
    // The panels declare no meta-object of their own: found by their type.
    const QList<QWidget*> children = page.findChildren<QWidget*>();
    EXPECT_TRUE(std::none_of(children.begin(), children.end(), [](const QWidget* p) {
      return dynamic_cast<const CSubdlgFilterSettings*>(p) != nullptr && p->isVisible();
    })) << "a page's filter panel, which this sweep cannot judge";
    const auto& columns = page.GetSettings().m_oakColumnsToExport;
    if (page.HasCheckError() && columns.has_value() && columns->empty()) {
      // A page of a column list starts with none ticked: the mast's.
      page.GetSettings().m_oakColumnsToExport = std::vector<aeolyx_engine_lib::TriKey>{
          {m_sMast, "", "Spd80mN"}, {m_sMast, "", "Dir78mS"}};
      page.LoadControls();
      page.OnSettingsChanged();
    }
    // The page with the data is what its figures of nothing are judged
    // beside: a page that refuses it cannot be judged.
    ASSERT_FALSE(page.HasCheckError()) << page.GetCheckMessage();
    const std::string withData = page.GetPreviewText();
    if (!MakeNothing(page, kind)) {
      continue;
    }
    ++nJudged;
    if (page.HasCheckError()) {
      EXPECT_FALSE(page.GetCheckMessage().empty()) << "a refusal says why";
      EXPECT_FALSE(ExportEnabled());
      continue;
    }
    EXPECT_EQ(ShownFiguresOfNothing(page), std::vector<std::string>{});
    EXPECT_EQ(PreviewFiguresOfNothing(page, withData), std::vector<std::string>{});
  }
  // The other kinds are made in a filter panel only, which no page shows.
  const bool bMadeOnThePages = kind == ENothingKind::YEAR_OF_NO_RECORD || kind == ENothingKind::NO_FLAG_TAKEN_IN ||
                               kind == ENothingKind::A_DATASET_OF_NO_SHARED_STEP;
  EXPECT_EQ(nJudged > 0, bMadeOnThePages) << "pages judged under the kind: " << nJudged;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ExportPagesOfNothing,
                         ::testing::ValuesIn(ui::testing::EveryKindOfNothing()),
                         ui::testing::NameOfTheKindOfNothing);

}  // namespace
}  // namespace ui
