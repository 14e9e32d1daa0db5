// The EPE met-mast file in its three layouts, from a small mast and from the
// bundled demo mast, read back byte by byte: the ISO-8859-1 header with its
// channel lines, the channel order and codes, the interval error codes and
// the values with a decimal comma against the frame's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/foundation/texts/latin1_text.h"
#include "engine/io/export/epe_channels.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

namespace fs = std::filesystem;
using testing::SplitFields;
using testing::SplitLines;

// The expected text, written here in UTF-8, as the file holds it.
std::string L1(const std::string& utf8) { return utilities::Latin1FromUTF8(utf8); }

class EPEExport : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = fs::temp_directory_path() / ("aeolyte_epe_export_" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
    m_settings.m_eFormat = EExportKind::EPE;
    m_settings.m_sFileName = (m_folder / "mast.txt").string();
    m_settings.m_cDelimiter = ';';
  }
  void TearDown() override { fs::remove_all(m_folder); }

  // "Estação" M1 from 2021-03-01 00:00, three steps: anemometers at 80 m
  // (with a linked deviation), 60 m and 40 m, vanes at 78 m (with a
  // deviation) and 58 m, pressure in kPa, temperatures at 2 m (in kelvin)
  // and 10 m and humidity; all but the 10 m temperature are exported.
  void UseSmallMast(const std::string& id = "Estação") {
    CDataset& dataset = testing::AddExportDataset(m_workbook, id, "2021-03-01T00:00:00Z", 3);
    CDataFrame& frame = *dataset.m_pDataFrame;
    CDataColumn& speed80 = Add(frame, "Spd80", 3, 1, 80.0f, EUnit::METRES_PER_SECOND, {7.5f, 8.0f, 12.345f});
    CDataColumn& sd80 = Add(frame, "Spd80SD", 3, 2, 80.0f, EUnit::METRES_PER_SECOND, {0.8f, 0.9f, 1.0f});
    ASSERT_TRUE(speed80.AddLink(LINK_TO_STATISTIC, &sd80, true));
    Add(frame, "Spd60", 3, 1, 60.0f, EUnit::KILOMETRES_PER_HOUR, {36.0f, 18.0f, 0.0f});
    Add(frame, "Spd40", 3, 1, 40.0f, EUnit::METRES_PER_SECOND, {5.0f, 5.0f, 5.0f});
    CDataColumn& dir78 = Add(frame, "Dir78", 5, 1, 78.0f, EUnit::DEGREES, {270.0f, 5.0f, 359.6f});
    CDataColumn& dirSD = Add(frame, "Dir78SD", 5, 2, 78.0f, EUnit::DEGREES, {12.4f, 3.0f, 8.0f});
    ASSERT_TRUE(dir78.AddLink(LINK_TO_STATISTIC, &dirSD, true));
    Add(frame, "Dir58", 5, 1, 58.0f, EUnit::DEGREES, {90.0f, 90.0f, 90.0f});
    Add(frame, "Pres", 7, 1, 3.0f, EUnit::KILOPASCALS, {95.0f, 101.325f, 99.96f});
    Add(frame, "Tmp", 6, 1, 2.0f, EUnit::KELVIN, {278.45f, 273.15f, 263.15f});
    Add(frame, "Tmp10", 6, 1, 10.0f, EUnit::DEGREES_CELSIUS, {4.0f, 4.0f, 4.0f});
    Add(frame, "RH", 8, 1, 2.0f, EUnit::PERCENT, {80.0f, 100.0f, 5.25f});
    m_settings.m_asDatasetIDs = {id};
    m_settings.m_oakColumnsToExport = std::vector<TriKey>{};
    for (const char* column : {"Spd60", "Spd40", "Spd80", "Dir58", "Dir78", "Pres", "Tmp", "RH"}) {
      m_settings.m_oakColumnsToExport->push_back(TriKey(id, "", column));
    }
  }
  static CDataColumn& Add(CDataFrame& frame, const char* id, std::int32_t type, std::int32_t subtype, float height,
                          EUnit unit, std::vector<float> values) {
    CDataColumn& column = testing::AddColumn(frame, id, type, subtype, height);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(unit);
    column.GetValuesForWriting(TestWriteKey()) = std::move(values);
    return column;
  }

  std::int32_t Export(EEPEFormat format, bool preview = false) {
    m_settings.m_eEPEFormat = format;
    CWorkbookExporter exporter(m_workbook, m_settings);
    exporter.SetCallbackReceiver(m_pReceiver);
    return exporter.ExportToTextFile(preview, nullptr);
  }
  std::vector<std::string> Lines() const { return SplitLines(testing::ReadTextFile(m_settings.m_sFileName)); }

  fs::path m_folder;
  CWorkbook m_workbook;
  SFileExportSettings m_settings;
  std::shared_ptr<testing::CExportReceiver> m_pReceiver = std::make_shared<testing::CExportReceiver>();
};

TEST_F(EPEExport, OriginalAMALayoutOfASmallMast) {
  UseSmallMast();
  // At the second step the top anemometer (code 1) and the temperature
  // (code 6) fail the filter: error code 2 + 64.
  CDataFrame& frame = *m_workbook.GetDataset("Estação")->m_pDataFrame;
  testing::SetFlag(*frame.FindColumnByID("Spd80"), "Icing", 1, 1);
  testing::SetFlag(*frame.FindColumnByID("Tmp"), "Icing", 1, 1);
  ASSERT_EQ(Export(EEPEFormat::AMA_ORIGINAL_2017), kExportSucceeded);
  const std::vector<std::string> expected = {
      L1("Estação Estação"),
      L1("Início 20210301000000"),
      "Fim 20210301002000",
      L1("CH01 Dia do início do intervalo (de 10 minutos) de medição [AAAAMMDD]"),
      L1("CH02 Horário do início do intervalo (de 10 minutos) de medição [hhmmss]"),
      L1("CH03 Código de erro do intervalo, com \"0\" indicando medição sem erro"),
      L1("CH04 Pressão do ar [hPa]: média do intervalo"),
      L1("CH05 Temperatura do ar [°C]: média do intervalo"),
      L1("CH06 Umidade relativa do ar [% rel]: média do intervalo"),
      L1("CH07 Anemômetro superior, velocidade do vento [m/s]: média do intervalo"),
      L1("CH08 Anemômetro superior, velocidade do vento [m/s]: desvio padrão do intervalo"),
      L1("CH09 Wind Vane superior, direção de vento [°]: média do intervalo"),
      L1("CH10 Wind Vane superior, direção de vento [°]: desvio padrão do intervalo"),
      L1("CH11 Anemômetro 2, velocidade do vento [m/s]: média do intervalo"),
      L1("CH12 Wind Vane 2, direção de vento [°]: média do intervalo"),
      L1("CH13 Anemômetro 3, velocidade do vento [m/s]: média do intervalo"),
      "CH01|CH02|CH03|CH04|CH05|CH06|CH07|CH08|CH09|CH10|CH11|CH12|CH13|",
      "dados",
      // pressure, temperature, humidity, 80 m and its deviation, vane and
      // its deviation, 40 m, 58 m vane, 60 m (km/h to m/s)
      "20210301|000000|000|0950|5,3|80,0|7,50|0,80|270|012|5,00|90|10,00|",
      // the deviation passes: only its mean is flagged
      "20210301|001000|066|1013|-|100,0|-|0,90|5|003|5,00|90|5,00|",
      "20210301|002000|000|1000|-10,0|5,2|12,35|1,00|360|008|5,00|90|0,00|",
      "fimdados",
  };
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lines[i], expected[i]) << i;
  }
  // ISO-8859-1 in the file: "ç" and "ã" of "Estação" are one byte each.
  EXPECT_EQ(lines[0].substr(0, 7), "Esta\xE7\xE3o");
}

// The channel order and codes by the number of anemometers and vanes.
TEST_F(EPEExport, ChannelOrderAndCodes) {
  UseSmallMast("M1");
  struct SCase {
    std::vector<const char*> m_columns;
    std::vector<std::pair<std::string, std::int64_t>> m_expected;  // column ID, code
  };
  const SCase cases[] = {
      {{"Spd60", "Spd80"}, {{"Spd80", 1}, {"Spd80SD", 1}, {"Spd60", 5}}},
      {{"Spd40", "Spd60", "Spd80", "Dir78", "Dir58"},
       {{"Spd80", 1}, {"Spd80SD", 1}, {"Dir78", 2}, {"Dir78SD", 2}, {"Spd40", 3}, {"Dir58", 4}, {"Spd60", 5}}},
      {{"Tmp", "Tmp10", "Pres", "RH", "Dir58"}, {{"Pres", 0}, {"Tmp10", 6}, {"RH", 7}, {"Dir58", 2}}},
      {{"Spd80SD", "Dir78SD"}, {}},
  };
  for (const SCase& c : cases) {
    std::vector<TriKey> keys;
    for (const char* column : c.m_columns) {
      keys.emplace_back("M1", "", column);
    }
    std::vector<std::pair<std::string, std::int64_t>> channels;
    const CEPEChannelArray array = CollectEPEChannels(m_workbook, keys, EEPEFormat::AMA_ORIGINAL_2017);
    for (const SEPEChannel& channel : array.GetChannels()) {
      channels.emplace_back(channel.m_key.m_sColumnID, channel.m_iCode);
    }
    EXPECT_EQ(channels, c.m_expected) << c.m_columns.size();
  }
  // Only the 2021 certification layout adds the other temperatures.
  const std::vector<TriKey> temperatures{{"M1", "", "Tmp"}, {"M1", "", "Tmp10"}};
  EXPECT_EQ(CollectEPEChannels(m_workbook, temperatures, EEPEFormat::AMA_REVISED_2023).GetChannels().size(), 1u);
  ASSERT_EQ(CollectEPEChannels(m_workbook, temperatures, EEPEFormat::CERTIFICATION_2021).GetChannels().size(), 2u);
  EXPECT_EQ(CollectEPEChannels(m_workbook, temperatures, EEPEFormat::CERTIFICATION_2021).GetChannels()[1].m_iCode, 6);
}

TEST_F(EPEExport, RevisedAMAAndCertificationLayouts) {
  UseSmallMast("M1");
  m_settings.m_oakColumnsToExport = std::vector<TriKey>{{"M1", "", "Spd80"}, {"M1", "", "Pres"}};
  ASSERT_EQ(Export(EEPEFormat::AMA_REVISED_2023), kExportSucceeded);
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[6], L1("CH04 Pressão do ar [hPa]: média do intervalo"));  // no sensor name, no height
  EXPECT_EQ(lines[7], L1("CH05 Anemômetro superior (80,0m), velocidade do vento [m/s]: média do intervalo"));

  ASSERT_EQ(Export(EEPEFormat::CERTIFICATION_2021), kExportSucceeded);
  lines = Lines();
  const std::vector<std::string> expected = {
      "",
      "Torre:;M1",
      L1("Data de início:;2021-03-01 00:00"),
      "Data de fim:;2021-03-01 00:20",
      L1("C01:;Dia do início do intervalo (de 10 minutos) de medição [AAAAMMDD]"),
      L1("C02:;Horário do início do intervalo (de 10 minutos) de medição [hhmm]\tAltura (m)"),
      L1("C03:;Pressão do ar\t3,0"),
      L1("C04:;Anemômetro superior, velocidade do vento\t80,0"),
      L1("C05:;Anemômetro superior, velocidade do vento\t80,0"),
      "C01\tC02\tC03\tC04\tC05\t",
      "20210301\t0000\t0950\t7,50\t0,80\t",
      "20210301\t0010\t1013\t8,00\t0,90\t",
      "20210301\t0020\t1000\t12,35\t1,00\t",
  };
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lines[i], expected[i]) << i;
  }
  // The unnamed layout writes the certification family with "|" in data
  // lines, no colon and "NA" for a value that fails the filter.
  testing::SetFlag(*m_workbook.GetDataset("M1")->m_pDataFrame->FindColumnByID("Pres"), "Icing", 0, 0);
  ASSERT_EQ(Export(EEPEFormat::NA), kExportSucceeded);
  lines = Lines();
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "Torre:;M1");
  EXPECT_EQ(lines[5], L1("C03;Pressão do ar [hPa]: média do intervalo"));
  EXPECT_EQ(lines[8], "C01|C02|C03|C04|C05|");
  EXPECT_EQ(lines[9], "20210301|0000|NA|7,50|0,80|");
}

// An export period inside the frame: its steps only, with their values.
TEST_F(EPEExport, ExportPeriodInsideTheFrame) {
  UseSmallMast("M1");
  m_settings.m_oakColumnsToExport = std::vector<TriKey>{{"M1", "", "Spd80"}};
  m_settings.m_eDateRangeType = EDateRangeType::SPECIFIC_DATE_RANGE;
  m_settings.m_drSpecifiedDateRange =
      CDateRange(testing::T("2021-03-01T00:10:00Z"), testing::T("2021-03-01T00:30:00Z"));
  ASSERT_EQ(Export(EEPEFormat::AMA_ORIGINAL_2017), kExportSucceeded);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[1], L1("Início 20210301001000"));
  EXPECT_EQ(lines[2], "Fim 20210301002000");
  EXPECT_EQ(lines[10], "20210301|001000|000|8,00|0,90|");
  EXPECT_EQ(lines[11], "20210301|002000|000|12,35|1,00|");
}

TEST_F(EPEExport, RefusedSelections) {
  UseSmallMast("M1");
  CDataset& other = testing::AddExportDataset(m_workbook, "M2", "2021-03-01T00:00:00Z", 3);
  testing::AddValueColumn(*other.m_pDataFrame, "Spd", {1.0f, 2.0f, 3.0f});
  struct SCase {
    const char* m_sName;
    std::optional<std::vector<TriKey>> m_keys;
    const char* m_sKey;
  };
  const SCase cases[] = {
      {"no list", std::nullopt, "ERROR_EXPORT_NO_COLUMNS_TO_EXPORT"},
      {"empty list", std::vector<TriKey>{}, "ERROR_EXPORT_NO_COLUMNS_TO_EXPORT"},
      {"unknown dataset", std::vector<TriKey>{{"M9", "", "Spd80"}}, "ERROR_EXPORT_NO_DATASET_OF_FIRST_COLUMN"},
      {"two datasets", std::vector<TriKey>{{"M1", "", "Spd80"}, {"M2", "", "Spd"}},
       "ERROR_EXPORT_EPE_SEVERAL_DATASETS"},
      {"no channel", std::vector<TriKey>{{"M1", "", "Spd80SD"}}, "ERROR_EXPORT_NO_COLUMNS_TO_EXPORT"},
  };
  for (const SCase& c : cases) {
    m_pReceiver = std::make_shared<testing::CExportReceiver>();
    m_settings.m_oakColumnsToExport = c.m_keys;
    EXPECT_EQ(Export(EEPEFormat::AMA_ORIGINAL_2017), kExportFailed) << c.m_sName;
    EXPECT_TRUE(m_pReceiver->HasError(c.m_sKey)) << c.m_sName;
    EXPECT_FALSE(fs::exists(m_settings.m_sFileName)) << c.m_sName;
  }
}

TEST_F(EPEExport, NumbersWithADecimalComma) {
  struct SCase {
    double m_dValue;
    int m_iWidth;
    int m_iDecimals;
    const char* m_sText;
  };
  for (const SCase& c : {SCase{950.0, 4, 0, "0950"}, SCase{5.3, 3, 1, "5,3"}, SCase{7.5, 4, 2, "7,50"},
                         SCase{-5.3, 5, 1, "-05,3"}, SCase{1234.567, 4, 2, "1234,57"}, SCase{80.0, 0, 1, "80,0"}}) {
    EXPECT_EQ(FormatWithDecimalComma(c.m_dValue, c.m_iWidth, c.m_iDecimals), c.m_sText);
  }
}

// The demo mast read back: every data line's top anemometer and vane
// against the frame, the error code of each line against the steps where
// the two hold no value.
TEST_F(EPEExport, DemoMastReadBack) {
  CDataFrame* frame = testing::AddGenericDemoMast(m_workbook);
  ASSERT_NE(frame, nullptr);
  const std::string id = "mast_10min_demo";
  m_settings.m_asDatasetIDs = {id};
  m_settings.m_oakColumnsToExport = std::vector<TriKey>{{id, "", "Spd80mN"}, {id, "", "Dir78mS"}};
  ASSERT_EQ(Export(EEPEFormat::AMA_ORIGINAL_2017), kExportSucceeded);
  const std::vector<std::string> lines = Lines();
  const auto data = std::find(lines.begin(), lines.end(), "dados");
  ASSERT_NE(data, lines.end());
  const std::vector<float>& speeds = frame->FindColumnByID("Spd80mN")->GetValues();
  const std::vector<float>& directions = frame->FindColumnByID("Dir78mS")->GetValues();
  ASSERT_EQ(static_cast<std::size_t>(lines.end() - data), speeds.size() + 2);  // and "fimdados"
  EXPECT_EQ(lines.back(), "fimdados");
  // Channels: speed mean, its linked statistics, then the vane and its
  // deviation; the mean is the first value field, the vane the first after
  // the speed's statistics.
  const std::vector<std::string> numbers = SplitFields(*(data - 1), '|');
  const std::size_t vaneField = numbers.size() - 1 - 2;  // the line ends with "|"; vane, its deviation
  for (std::size_t i = 0; i < speeds.size(); ++i) {
    const std::vector<std::string> fields = SplitFields(*(data + 1 + static_cast<std::ptrdiff_t>(i)), '|');
    ASSERT_EQ(fields.size(), numbers.size()) << i;
    const bool speedMissing = speeds[i] == MissingValue;
    const bool directionMissing = directions[i] == MissingValue;
    EXPECT_EQ(std::stoi(fields[2]), (speedMissing ? 2 : 0) + (directionMissing ? 4 : 0)) << i;
    if (!speedMissing) {
      std::string text = fields[3];
      std::replace(text.begin(), text.end(), ',', '.');
      EXPECT_NEAR(std::stod(text), speeds[i], 0.0051) << i;
    }
    if (!directionMissing) {
      EXPECT_NEAR(std::stod(fields[vaneField]), directions[i], 0.51) << i;
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
