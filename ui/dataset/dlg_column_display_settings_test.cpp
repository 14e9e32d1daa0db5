// The column display settings dialog and its four pages, driven as the user
// would through the scripted prompts.
#include "ui/dataset/dlg_column_display_settings.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <algorithm>
#include <fstream>
#include <functional>

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "grids/grid_data_column_tags.h"
#include "platform/window_messages.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/controls/color_controls.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "ui/dataset/column_display_test_helpers.h"
#include "ui/dataset/page_column_display_colors.h"
#include "ui/dataset/page_column_display_naming.h"
#include "ui/dataset/page_column_display_order.h"
#include "ui/dataset/page_column_display_visibility.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CColumnDisplaySettings;
using aeolyx_engine_lib::EColumnNameComponent;
using aeolyx_engine_lib::EDecimalDisplayOption;
using aeolyx_engine_lib::EHeightUnitsFormat;
using platform::EMessageBoxIcon;
using platform::EPromptAnswer;
using testing::Control;
using Naming = CPageColumnDisplayNaming;
using Order = CPageColumnDisplayOrder;
using Visibility = CPageColumnDisplayVisibility;

enum EPage { NAMING = 0, ORDER = 1, VISIBILITY = 2, COLORS = 3 };

CColumnDisplaySettings Named(const std::string& name) {
  CColumnDisplaySettings settings;
  settings.SetName(name);
  return settings;
}

class DlgColumnDisplaySettingsTest : public ::testing::Test {
 protected:
  // Runs the dialog modally through the prompts; `user` works it (on the
  // page given) and says whether to press OK.
  bool Run(CDlgColumnDisplaySettings& dialog, EPage page,
           const std::function<bool(CDlgColumnDisplaySettings&)>& user) {
    m_services.Prompts().AnswerDialog([&](QDialog&) {
      dialog.GetSheet().SetActivePage(page);
      Settle();
      const bool bOK = user(dialog);
      if (bOK) {
        Click(Control<QPushButton>(dialog, IDOK));
      }
      return dialog.result() == QDialog::Accepted;
    });
    return dialog.DoModal() == IDOK;
  }

  // The pages' notes to the dialog arrive as posted calls.
  static void Settle() { QCoreApplication::processEvents(); }

  static void Pick(QComboBox& list, const QString& text) {
    list.setCurrentIndex(list.findText(text));
    Settle();
  }
  static void Click(QAbstractButton& button) {
    button.click();
    Settle();
  }
  static bool Visible(CDlgColumnDisplaySettings& dialog) {
    return Control<QLabel>(dialog, CDlgColumnDisplaySettings::kStatusTextID).isVisibleTo(&dialog) &&
           Control<QLabel>(dialog, CDlgColumnDisplaySettings::kStatusIconID).isVisibleTo(&dialog);
  }

  testing::CTestApplicationServices m_services;
  file_functions::CTemporaryFolder m_folder{"aeolyte_column_display_"};
};

// Blank name first, then read-only; Export stays available read-only, and
// Cancel after edits leaves the caller's settings as they were.
TEST_F(DlgColumnDisplaySettingsTest, StatusFollowsNameAndReadOnly) {
  const CColumnDisplaySettings defaults;
  CDlgColumnDisplaySettings readOnly(defaults, true, nullptr);
  EXPECT_FALSE(Run(readOnly, NAMING, [&](CDlgColumnDisplaySettings& dialog) {
    EXPECT_EQ(dialog.GetStatusCode(), CDlgColumnDisplaySettings::kStatusReadOnly);
    EXPECT_EQ(Control<QLabel>(dialog, CDlgColumnDisplaySettings::kStatusTextID).text(),
              "You cannot edit the default column display settings.");
    EXPECT_TRUE(Visible(dialog));
    EXPECT_FALSE(Control<QLineEdit>(dialog, CDlgColumnDisplaySettings::kNameID).isEnabled());
    EXPECT_FALSE(Control<QPushButton>(dialog, CDlgColumnDisplaySettings::kImportID).isEnabled());
    EXPECT_FALSE(Control<QPushButton>(dialog, IDOK).isEnabled());
    EXPECT_TRUE(Control<QPushButton>(dialog, CDlgColumnDisplaySettings::kExportID).isEnabled());
    EXPECT_FALSE(Control<QCheckBox>(dialog, Naming::kAssembleID).isEnabled());
    dialog.GetSheet().SetActivePage(COLORS);
    EXPECT_FALSE(
        Control<QPushButton>(*dialog.GetPages()[COLORS], CPageColumnDisplayColors::GetRowIDs()[0].m_nLowestButtonID)
            .isEnabled());
    return true;
  }));

  const CColumnDisplaySettings mine = Named("Mine");
  CDlgColumnDisplaySettings editable(mine, false, nullptr);
  EXPECT_FALSE(Run(editable, NAMING, [&](CDlgColumnDisplaySettings& dialog) {
    EXPECT_FALSE(Visible(dialog));
    QLineEdit& name = Control<QLineEdit>(dialog, CDlgColumnDisplaySettings::kNameID);
    name.selectAll();
    QTest::keyClick(&name, Qt::Key_Delete);
    EXPECT_EQ(dialog.GetStatusText(), "You cannot leave the name blank.");
    EXPECT_TRUE(Visible(dialog));
    EXPECT_FALSE(Control<QPushButton>(dialog, IDOK).isEnabled());
    QTest::keyClicks(&name, "X");
    EXPECT_EQ(dialog.GetStatusCode(), CDlgColumnDisplaySettings::kStatusOK);
    EXPECT_FALSE(Visible(dialog));
    EXPECT_TRUE(Control<QPushButton>(dialog, IDOK).isEnabled());
    Click(Control<QCheckBox>(dialog, Naming::kAssembleID));
    EXPECT_FALSE(dialog.GetSettings().m_NamingSettings.m_bAssembleLabels);
    return false;  // Cancel
  }));
  EXPECT_TRUE(mine.m_NamingSettings.m_bAssembleLabels);
  EXPECT_EQ(mine.m_strName, "Mine");

  CColumnDisplaySettings blank = Named("");
  CDlgColumnDisplaySettings both(blank, true, nullptr);
  Run(both, NAMING, [](CDlgColumnDisplaySettings& dialog) {
    EXPECT_EQ(dialog.GetStatusCode(), CDlgColumnDisplaySettings::kStatusBlankName);
    return false;
  });
}

// Export proposes the library folder and the settings' file name; Import
// shows the file's values on every page, or warns and keeps the settings.
TEST_F(DlgColumnDisplaySettingsTest, ExportAndImportXml) {
  const testing::CLibraryPreferences preferences(m_folder.GetPath() + "lib");
  CColumnDisplaySettings source = Named("Exported");
  source.m_OrderSettings.m_eColumnOrderOption = aeolyx_engine_lib::EColumnOrderOption::NATIVE;
  source.m_NamingSettings.m_bAssembleLabels = false;
  const std::string path = m_folder.GetPath() + "exported.xml";
  CDlgColumnDisplaySettings exporter(source, false, nullptr);
  Run(exporter, NAMING, [&](CDlgColumnDisplaySettings& dialog) {
    m_services.Prompts().AnswerSaveFile(path);
    Click(Control<QPushButton>(dialog, CDlgColumnDisplaySettings::kExportID));
    return false;
  });
  const auto& questions = m_services.Prompts().GetQuestions();
  ASSERT_GE(questions.size(), 2u);
  EXPECT_EQ(questions[1].strInitialPath, m_folder.GetPath() + "lib/Exported.xml");
  ASSERT_TRUE(file_functions::FileExists(path));

  const std::string broken = m_folder.GetPath() + "broken.xml";
  std::ofstream(broken) << "<virarurar><column_display_settings>";
  CDlgColumnDisplaySettings importer(Named("Before"), false, nullptr);
  EXPECT_TRUE(Run(importer, ORDER, [&](CDlgColumnDisplaySettings& dialog) {
    m_services.Prompts().AnswerOpenFiles({broken});
    m_services.Prompts().AnswerMessageBoxSaying("Unable to import file.", EPromptAnswer::Ok);
    m_services.Prompts().AnswerOpenFiles({path});
    QPushButton& import = Control<QPushButton>(dialog, CDlgColumnDisplaySettings::kImportID);
    Click(import);
    EXPECT_EQ(dialog.GetSettings().m_strName, "Before");
    EXPECT_TRUE(Control<QRadioButton>(dialog, Order::kByPropertyID).isChecked());
    Click(import);
    EXPECT_EQ(Control<QLineEdit>(dialog, CDlgColumnDisplaySettings::kNameID).text(), "Exported");
    EXPECT_TRUE(Control<QRadioButton>(dialog, Order::kNativeID).isChecked());
    EXPECT_FALSE(Control<QListWidget>(dialog, Order::kLists[Order::TYPES].m_nListID).isEnabled());
    dialog.GetSheet().SetActivePage(NAMING);
    Settle();
    EXPECT_FALSE(Control<QCheckBox>(dialog, Naming::kAssembleID).isChecked());
    EXPECT_FALSE(Control<QListWidget>(dialog, Naming::kComponentsID).isEnabled());
    return true;
  }));
  EXPECT_EQ(importer.GetSettings().m_strName, "Exported");
  EXPECT_FALSE(importer.GetSettings().m_NamingSettings.m_bAssembleLabels);
}

TEST_F(DlgColumnDisplaySettingsTest, NamingPageEditsTheNamingSettings) {
  CColumnDisplaySettings start = Named("Naming");
  auto& decimals = start.m_NamingSettings.m_MeasurementHeightNameSettings.m_DecimalDisplaySettings;
  decimals = {EDecimalDisplayOption::FIXED_DECIMALS, 2, 4};
  start.m_bIsDefault = true;  // to see which changes clear the mark
  CDlgColumnDisplaySettings dialog(start, false, nullptr);
  Run(dialog, NAMING, [&](CDlgColumnDisplaySettings& d) {
    const auto& naming = d.GetSettings().m_NamingSettings;
    const auto& height = naming.m_MeasurementHeightNameSettings;
    QLineEdit& digits = Control<QLineEdit>(d, Naming::kDigitsID);
    EXPECT_EQ(digits.text(), "2");
    EXPECT_EQ(Control<QLabel>(d, Naming::kDigitsLabelID).text(), "Number of decimals");
    // The same entry again changes nothing.
    Pick(Control<QComboBox>(d, Naming::kHeightPrecedingID), "space");
    EXPECT_TRUE(d.GetSettings().m_bIsDefault);

    Pick(Control<QComboBox>(d, Naming::kNumberFormatID), "max. significant digits");
    EXPECT_EQ(digits.text(), "4");
    EXPECT_EQ(height.m_DecimalDisplaySettings.m_iDecimals, 2);
    EXPECT_EQ(height.m_DecimalDisplaySettings.m_eDecimalDisplayOption, EDecimalDisplayOption::MAX_SIGNIFICANT_DIGITS);
    EXPECT_EQ(Control<QLabel>(d, Naming::kDigitsLabelID).text(), "Significant digits");
    EXPECT_FALSE(d.GetSettings().m_bIsDefault);
    Pick(Control<QComboBox>(d, Naming::kNumberFormatID), "fixed decimals");
    digits.clear();
    Settle();
    EXPECT_EQ(height.m_DecimalDisplaySettings.m_iDecimals, 0);
    EXPECT_EQ(height.m_DecimalDisplaySettings.m_iSignificantDigits, 4);

    QCheckBox& showUnits = Control<QCheckBox>(d, Naming::kShowUnitsID);
    Click(showUnits);
    EXPECT_EQ(height.m_eHeightUnitsFormat, EHeightUnitsFormat::HIDE);
    EXPECT_FALSE(Control<QComboBox>(d, Naming::kUnitsID).isEnabled());
    Click(showUnits);
    Pick(Control<QComboBox>(d, Naming::kUnitsID), "show after underscore");
    EXPECT_EQ(height.m_eHeightUnitsFormat, EHeightUnitsFormat::SHOW_AFTER_UNDERSCORE);

    // Type, height, boom, subtype: the last moves up above the boom.
    QListWidget& components = Control<QListWidget>(d, Naming::kComponentsID);
    components.setCurrentRow(3);
    Settle();
    EXPECT_FALSE(Control<QPushButton>(d, Naming::kDownID).isEnabled());
    Click(Control<QPushButton>(d, Naming::kUpID));
    using C = EColumnNameComponent;
    EXPECT_EQ(naming.m_aeComponentsOfName,
              (std::vector<C>{C::TYPE, C::MEASUREMENT_HEIGHT, C::SUBTYPE, C::BOOM_ORIENTATION}));
    EXPECT_EQ(components.currentRow(), 2);
    EXPECT_EQ(components.currentItem()->text(), "Subtype");

    // A tag typed into the grid reaches the settings.
    auto& tags = Control<CGridDataColumnTypeTags>(d, Naming::kTypeTagsID);
    EXPECT_EQ(tags.GetNumberOfRows(), static_cast<int>(naming.m_TypeNameSettings.m_aTypeTags.size()));
    tags.SetText(0, 0, QStringLiteral("Wsp"));
    platform::SendWindowMessage(tags.parentWidget(), WMU_GRID_CELL_CHANGED, 0, 0);
    EXPECT_EQ(naming.m_TypeNameSettings.m_aTypeTags[0].m_strTag, "Wsp");

    // Without generated names the rest is disabled but kept.
    Click(Control<QCheckBox>(d, Naming::kAssembleID));
    for (int id : {Naming::kComponentsID, Naming::kTypePrecedingID, Naming::kNumberFormatID, Naming::kDigitsID,
                   Naming::kBoomFormatID, Naming::kTypeTagsID}) {
      EXPECT_FALSE(FindControl(d, id)->isEnabled()) << id;
    }
    EXPECT_EQ(height.m_eHeightUnitsFormat, EHeightUnitsFormat::SHOW_AFTER_UNDERSCORE);
    return true;
  });
  EXPECT_FALSE(dialog.GetSettings().m_NamingSettings.m_bAssembleLabels);
}

TEST_F(DlgColumnDisplaySettingsTest, OrderPageMovesEntriesAndFollowsTheOption) {
  CColumnDisplaySettings start = Named("Order");
  start.m_OrderSettings.m_aeTypeOrder.push_back(99);
  CDlgColumnDisplaySettings dialog(start, false, nullptr);
  Run(dialog, ORDER, [&](CDlgColumnDisplaySettings& d) {
    const auto& order = d.GetSettings().m_OrderSettings;
    QListWidget& types = Control<QListWidget>(d, Order::kLists[Order::TYPES].m_nListID);
    EXPECT_EQ(types.count(), 18);
    EXPECT_EQ(types.item(0)->text(), "Wind Speed");
    EXPECT_EQ(types.item(types.count() - 1)->text(), "<unknown>");
    QListWidget& subtypes = Control<QListWidget>(d, Order::kLists[Order::SUBTYPES].m_nListID);
    subtypes.setCurrentRow(3);
    Settle();
    EXPECT_EQ(subtypes.currentItem()->text(), "Max");
    Click(Control<QPushButton>(d, Order::kLists[Order::SUBTYPES].m_nUpID));
    EXPECT_EQ(order.m_aeSubtypeOrder, (std::vector<std::int32_t>{1, 2, 4, 3}));
    EXPECT_EQ(subtypes.currentItem()->text(), "Max");
    EXPECT_EQ(subtypes.currentRow(), 2);

    Click(Control<QRadioButton>(d, Order::kNativeID));
    for (const auto& ids : Order::kLists) {
      EXPECT_FALSE(FindControl(d, ids.m_nListID)->isEnabled());
      EXPECT_FALSE(FindControl(d, ids.m_nUpID)->isEnabled());
    }
    EXPECT_FALSE(Control<QRadioButton>(d, Order::kLowestFirstID).isEnabled());
    Click(Control<QRadioButton>(d, Order::kByPropertyID));
    EXPECT_EQ(order.m_aeSubtypeOrder, (std::vector<std::int32_t>{1, 2, 4, 3}));
    EXPECT_TRUE(subtypes.isEnabled());
    Click(Control<QRadioButton>(d, Order::kLowestFirstID));
    EXPECT_EQ(order.m_eColumnHeightOrder, aeolyx_engine_lib::EColumnHeightOrder::BOTTOM_TO_TOP);
    return true;
  });
}

TEST_F(DlgColumnDisplaySettingsTest, VisibilityPageShowsAndStoresHiddenSubtypes) {
  CDlgColumnDisplaySettings dialog(Named("Visible"), false, nullptr);
  Run(dialog, VISIBILITY, [&](CDlgColumnDisplaySettings& d) {
    const auto& rows = Visibility::GetRowIDs();
    const auto box = [&](int row, Visibility::EBox which) -> QCheckBox& {
      return Control<QCheckBox>(*d.GetPages()[VISIBILITY], rows[static_cast<std::size_t>(row)].m_anBoxIDs[which]);
    };
    const auto checks = [&](int row) {
      return std::vector<bool>{box(row, Visibility::MEAN).isChecked(), box(row, Visibility::SD).isChecked(),
                               box(row, Visibility::MAX).isChecked(), box(row, Visibility::MIN).isChecked()};
    };
    EXPECT_EQ(Control<QLabel>(*d.GetPages()[VISIBILITY], rows[0].m_nLabelID).text(), "Wind Speed");
    EXPECT_EQ(checks(0), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(checks(2), (std::vector<bool>{true, true, false, false}));  // direction
    EXPECT_EQ(checks(7), (std::vector<bool>{true, false, false, false}));  // temperature
    EXPECT_FALSE(Control<QLabel>(*d.GetPages()[VISIBILITY], rows[14].m_nLabelID).isVisibleTo(&d));

    const auto& hidden = d.GetSettings().m_VisibilitySettings.m_aHiddenTypes;
    const auto entryOf = [&](std::int32_t type) {
      return std::find_if(hidden.begin(), hidden.end(), [type](const auto& entry) { return entry.m_eType == type; });
    };
    EXPECT_NE(entryOf(19), hidden.end());  // displacement height has no row
    Click(box(0, Visibility::SD));
    EXPECT_TRUE(entryOf(3) != hidden.end() && entryOf(3)->m_aeSubtypes == std::vector<std::int32_t>({3, 2}));
    EXPECT_EQ(entryOf(19), hidden.end());
    Click(box(0, Visibility::SD));
    Click(box(0, Visibility::MIN));
    EXPECT_EQ(entryOf(3), hidden.end());
    return true;
  });
}

// 16 rows of the defaults; a new lowest colour of the first row changes only
// that colour, a cancelled choice nothing; entries past the 20th stay.
TEST_F(DlgColumnDisplaySettingsTest, ColorsPageChangesOnlyTheChosenColour) {
  CColumnDisplaySettings start;
  auto& colors = start.m_ColorSettings.m_aColors;
  for (std::int32_t extra = 0; extra < 6; ++extra) {
    colors.push_back({40 + extra, 1, {0x111111, 0x222222}});
  }
  CDlgColumnDisplaySettings dialog(start, false, nullptr);
  Run(dialog, COLORS, [&](CDlgColumnDisplaySettings& d) {
    m_services.Prompts().AnswerColor({std::nullopt, std::nullopt});
    m_services.Prompts().AnswerColor({0x00FF00u, std::nullopt});
    const auto& rows = CPageColumnDisplayColors::GetRowIDs();
    EXPECT_TRUE(Control<QLabel>(*d.GetPages()[COLORS], rows[19].m_nLabelID).isVisibleTo(&d));
    QPushButton& lowest = Control<QPushButton>(*d.GetPages()[COLORS], rows[0].m_nLowestButtonID);
    Click(lowest);
    EXPECT_TRUE(d.GetSettings().m_bIsDefault);
    Click(lowest);
    const auto& stored = d.GetSettings().m_ColorSettings.m_aColors;
    EXPECT_EQ(stored.size(), 22u);
    EXPECT_EQ(stored[0].m_Colors.m_crLower, 0x00FF00u);
    EXPECT_EQ(stored[0].m_Colors.m_crUpper, platform::MakeColorRef(8, 54, 117));
    EXPECT_EQ(Control<CColorStatic>(*d.GetPages()[COLORS], rows[0].m_nLowestSwatchID).GetBackgroundColor(), 0x00FF00u);
    EXPECT_EQ(stored.back().m_Colors.m_crLower, 0x222222u);
    EXPECT_FALSE(d.GetSettings().m_bIsDefault);
    return false;
  });

  CDlgColumnDisplaySettings defaults(CColumnDisplaySettings(), false, nullptr);
  Run(defaults, COLORS, [&](CDlgColumnDisplaySettings& d) {
    const auto& rows = CPageColumnDisplayColors::GetRowIDs();
    EXPECT_TRUE(Control<QLabel>(*d.GetPages()[COLORS], rows[15].m_nLabelID).isVisibleTo(&d));
    EXPECT_FALSE(Control<QLabel>(*d.GetPages()[COLORS], rows[16].m_nLabelID).isVisibleTo(&d));
    EXPECT_EQ(Control<QLabel>(*d.GetPages()[COLORS], rows[0].m_nLabelID).text().isEmpty(), false);
    return false;
  });
}

}  // namespace
}  // namespace ui
