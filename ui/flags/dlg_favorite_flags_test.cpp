// The favourite flags: the import dialog that offers the favourites a flag
// list lacks.
#include "ui/flags/dlg_import_favorite_flags.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include "ui/common/application_services_test_helper.h"
#include "ui/common/control_ids.h"
#include "ui/common/control_test_helpers.h"
#include "ui/common/controls/check_list_boxes.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFlag;
using testing::Control;

TEST(DlgImportFavoriteFlagsTest, PresentFlagsAreDisabledAndSelectAllTicksTheOthers) {
  testing::CTestApplicationServices services;
  const std::vector<CFlag> favorites = {CFlag("Rime", 1, true, false, ""), CFlag("Icing", 2, true, false, ""),
                                        CFlag("Dust", 3, false, false, "")};
  CDlgImportFavoriteFlags dialog(favorites, {CFlag("Icing", 9, true, true, "")}, nullptr);
  services.Prompts().AnswerDialog([&](QDialog&) {
    auto& list = Control<CCheckboxListOfFlags>(dialog, IDC_IMPORT_FLAG_LIST);
    auto& selectAll = Control<QCheckBox>(dialog, IDC_IMPORT_SELECT_ALL);
    auto& ok = Control<QPushButton>(dialog, IDOK);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ((std::vector<bool>{list.IsItemEnabled(0), list.IsItemEnabled(1), list.IsItemEnabled(2)}),
              (std::vector<bool>{true, false, true}));
    EXPECT_EQ(list.GetCheckedIndices(), (std::vector<int>{0, 2}));
    struct SStep {
      const char* szStep;
      std::function<void()> act;
      Qt::CheckState selectAllState;
      std::vector<int> checked;
    };
    const std::vector<SStep> steps = {
        {"all enabled ticked: Select all unticks them", [&] { selectAll.click(); }, Qt::Unchecked, {}},
        {"none ticked: Select all ticks the enabled ones", [&] { selectAll.click(); }, Qt::Checked, {0, 2}},
        {"one unticked by hand", [&] { list.SetCheck(2, 0); }, Qt::PartiallyChecked, {0}},
        {"some ticked: Select all ticks the rest", [&] { selectAll.click(); }, Qt::Checked, {0, 2}},
        {"one unticked again", [&] { list.SetCheck(0, 0); }, Qt::PartiallyChecked, {2}},
    };
    for (const SStep& step : steps) {
      SCOPED_TRACE(step.szStep);
      step.act();
      EXPECT_EQ(selectAll.checkState(), step.selectAllState);
      EXPECT_EQ(list.GetCheckedIndices(), step.checked);
      EXPECT_EQ(ok.isEnabled(), !step.checked.empty());
    }
    return true;
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(dialog.GetSelectedFlags().size(), 1u);
  EXPECT_EQ(dialog.GetSelectedFlags().front(), favorites[2]);
}

}  // namespace
}  // namespace ui
