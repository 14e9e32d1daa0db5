// The vertical extrapolation of a real logger file (speeds and deviations
// on two booms at 40, 60 and 80 m, vanes at 38, 58 and 78 m, one
// thermometer at 2 m) with its 60 m sensors withheld: each quantity is
// rebuilt there from the other heights and compared with what was
// measured. The reference figures come from
// testdata/crosscheck/vertical_extrapolation_withheld.py.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/io/workbookfiles/demo_mast_extrapolation_test_helpers.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using Worker = CWorkhorseVerticalExtrapolation;

// The mean of the first column over the steps where both have a value.
struct SPairedMeans {
  std::size_t m_nSteps = 0;
  double m_dFirst = 0.0;
  double m_dSecond = 0.0;
};

SPairedMeans PairedMeans(const CDataColumn& first, const CDataColumn& second) {
  SPairedMeans means;
  for (std::size_t i = 0; i < first.GetValues().size() && i < second.GetValues().size(); ++i) {
    const float a = first.GetValues()[i];
    const float b = second.GetValues()[i];
    if (a != MissingValue && b != MissingValue) {
      ++means.m_nSteps;
      means.m_dFirst += a;
      means.m_dSecond += b;
    }
  }
  if (means.m_nSteps > 0) {
    means.m_dFirst /= static_cast<double>(means.m_nSteps);
    means.m_dSecond /= static_cast<double>(means.m_nSteps);
  }
  return means;
}

class ImportedMastWithheldHeight : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFrame = testing::AddGenericDemoMast(m_workbook);
    ASSERT_NE(m_pFrame, nullptr);
    testing::SetDemoMastExtrapolationTo60m(m_settings, *m_pFrame);
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CModSettingsVerticalExtrapolation m_settings;
  CModResultsNewDataColumns m_results;
};

TEST_F(ImportedMastWithheldHeight, EveryQuantityIsRebuiltWhereItWasMeasured) {
  ASSERT_EQ(Worker().VerticalExtrapolationProcess(*m_pFrame, m_settings, m_results), Worker::DONE);
  const struct {
    const char* synthesised;
    const char* measured;
    std::size_t steps;
    double rebuilt;  // the reference's mean of the rebuilt values
    double measuredMean;
    double bias;  // the most the rebuilt mean may stray from the measured one
  } cases[] = {
      {"Speed 60m syn", "Spd60mN", 188, 9.158541, 8.971888, 0.25},
      {"Speed 60m syn SD", "Spd60mNStd", 188, 1.014422, 0.999293, 0.03},
      // Against the nearest vane, 2 m lower.
      {"Direction 60m syn", "Dir58mS", 188, 177.836766, 175.696117, 4.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.synthesised);
    const CDataColumn* synthesised = m_pFrame->FindColumnByID(c.synthesised);
    ASSERT_NE(synthesised, nullptr);
    const SPairedMeans means = PairedMeans(*synthesised, *m_pFrame->FindColumnByID(c.measured));
    EXPECT_EQ(means.m_nSteps, c.steps);
    EXPECT_NEAR(means.m_dFirst, c.rebuilt, 1e-3 * c.rebuilt);
    EXPECT_NEAR(means.m_dSecond, c.measuredMean, 1e-4);
    EXPECT_LT(std::fabs(means.m_dFirst - means.m_dSecond), c.bias);
  }
  const CDataColumn* temperature = m_pFrame->FindColumnByID("Temperature 60m syn");
  ASSERT_NE(temperature, nullptr);
  EXPECT_NEAR(PairedMeans(*temperature, *temperature).m_dFirst, 0.277484, 1e-4);
  // The SD column is its speed's.
  EXPECT_EQ(m_pFrame->FindColumnByID("Speed 60m syn")->FindLinkedColumnWithSubtype(2),
            m_pFrame->FindColumnByID("Speed 60m syn SD"));
}

// The tables the file's profiles fill (one month, so one exponent and one
// veer rate for every step) rebuild the withheld height as well.
TEST_F(ImportedMastWithheldHeight, LookupTablesOfTheFileRebuildItToo) {
  for (CVESettingsType* type : std::vector<CVESettingsType*>{&m_settings.speed_settings, &m_settings.speedSD_settings,
                                                             &m_settings.direction_settings}) {
    type->shear_evaluation_method = EShearEvaluationMethod::LOOKUP_TABLE;
    type->lookup_table_type = ELookupTableType::BY_MONTH;
    type->layers.front().m_bUserSpecified = false;
  }
  m_settings.synthesize_temperature_data = false;
  ASSERT_EQ(Worker().VerticalExtrapolationProcess(*m_pFrame, m_settings, m_results), Worker::DONE);
  const struct {
    const char* synthesised;
    const char* measured;
    double bias;
  } cases[] = {
      {"Speed 60m syn", "Spd60mN", 0.25},
      {"Speed 60m syn SD", "Spd60mNStd", 0.03},
      {"Direction 60m syn", "Dir58mS", 4.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.synthesised);
    const CDataColumn* synthesised = m_pFrame->FindColumnByID(c.synthesised);
    ASSERT_NE(synthesised, nullptr);
    const SPairedMeans means = PairedMeans(*synthesised, *m_pFrame->FindColumnByID(c.measured));
    EXPECT_EQ(means.m_nSteps, 188u);
    EXPECT_LT(std::fabs(means.m_dFirst - means.m_dSecond), c.bias);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
