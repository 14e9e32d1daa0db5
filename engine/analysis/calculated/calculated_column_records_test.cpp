// The records of the combination, time-axis, dew-point, function, solar and
// calendar kinds: every member read back, and a newer record refused.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/analysis/calculated/atmosphere/calculated_column_definition_dew_point.h"
#include "engine/analysis/calculated/calculated_column_definition_function.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_combine.h"
#include "engine/analysis/calculated/time/calculated_column_definition_date_time.h"
#include "engine/analysis/calculated/time/calculated_column_definition_solar.h"
#include "engine/analysis/calculated/time/calculated_column_definition_time_series.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/model/calculated/calculated_column_factory.h"

namespace aeolyx_engine_lib {
namespace {

using testing::ExpectTooRecent;
using testing::LoadBinary;
using testing::SaveBinary;

// One row of the test, with the concrete class hidden behind three functions so that one loop can
// run every kind. m_sClass also goes into the expected error text, so it must be spelled as the
// archive reports it.
struct SRecordCase {
  const char* m_sClass;
  std::function<std::unique_ptr<CCalculatedColumnDefinition>()> m_make;
  std::function<std::string(const CCalculatedColumnDefinition&)> m_save;
  std::function<void(CCalculatedColumnDefinition&, const std::string&)> m_load;
};

// Builds the row for one class. TDefinition cannot be deduced from the arguments and has to be
// named by the caller. The configure function is copied into the maker, so the row stays usable
// after this call returns.
template <typename TDefinition>
SRecordCase Case(const char* className, std::function<void(TDefinition&)> configure) {
  return {className,
          [configure] {
            // Each call makes and configures a new definition, and nothing is shared between
            // calls.
            auto definition = std::make_unique<TDefinition>();
            configure(*definition);
            return std::unique_ptr<CCalculatedColumnDefinition>(std::move(definition));
          },
          [](const CCalculatedColumnDefinition& d) { return SaveBinary(static_cast<const TDefinition&>(d)); },
          [](CCalculatedColumnDefinition& d, const std::string& bytes) {
            // The downcasts here and in the saver are unchecked, so a row's functions may only be
            // given objects of its own class. The loop meets this because the object it reads into
            // is made from the type code of the one written.
            LoadBinary(static_cast<TDefinition&>(d), bytes);
          }};
}

// Each row goes through the same steps: configure, save, load into a default definition, save
// again, copy, and finally load a record marked as newer. Comparing bytes as well as using IsEqual
// catches a member that is stored but that IsEqual overlooks.
TEST(CalculatedColumnRecords, EveryMemberReadBackAndNewerRecordsRefused) {
  const SRecordCase cases[] = {
      Case<CCalculatedColumnDefinitionCombineColumns>("CCalculatedColumnDefinitionCombineColumns",
                                                      [](auto& d) {
                                                        // The type code has to be right before saving,
                                                        // because the loop uses it to choose the definition
                                                        // that the record is read into.
                                                        d.SetTypeCode(305);
                                                        d.SetCombinedColumns({"A", "B", "C"});
                                                        // Set after the list, so the record holds false
                                                        // whatever SetCombinedColumns does to this flag.
                                                        d.m_bSpecificColumns = false;
                                                      }),
      Case<CCalculatedColumnDefinitionMovingAverage>("CCalculatedColumnDefinitionMovingAverage",
                                                     [](auto& d) {
                                                       d.SetFirstSourceColumnID("A");
                                                       d.m_iWindowOption = 3;
                                                       d.m_eAlignment = 0;
                                                       d.m_iWindowSize = 1001;
                                                       d.m_fMinimumRecovery = 12.5f;
                                                     }),
      Case<CCalculatedColumnDefinitionAccumulation>("CCalculatedColumnDefinitionAccumulation",
                                                    [](auto& d) {
                                                      d.SetFirstSourceColumnID("A");
                                                      d.m_ePeriod = 2;
                                                      d.m_iWeekStart = 6;
                                                      d.m_fScaleFactor = 0.5f;
                                                    }),
      Case<CCalculatedColumnDefinitionFirstDifference>("CCalculatedColumnDefinitionFirstDifference",
                                                       [](auto& d) { d.SetFirstSourceColumnID("A"); }),
      Case<CCalculatedColumnDefinitionDewPoint>("CCalculatedColumnDefinitionDewPoint",
                                                [](auto& d) { d.SetTemperatureColumnID("T"); }),
      Case<CCalculatedColumnDefinitionPolynomialFunction>("CCalculatedColumnDefinitionPolynomialFunction",
                                                          [](auto& d) {
                                                            // The source belongs to the record too, so it is set
                                                            // along with the function's own coefficients.
                                                            d.SetFirstSourceColumnID("A");
                                                            d.m_afCoefficients = {1.5f, -2.0f, 0.25f};
                                                          }),
      Case<CCalculatedColumnDefinitionPiecewiseLinearFunction>(
          "CCalculatedColumnDefinitionPiecewiseLinearFunction",
          [](auto& d) {
            d.SetFirstSourceColumnID("A");
            // The x values are already ascending and both lists have three entries, so the points
            // are taken as given and come back in this order.
            d.SetPoints({0.0f, 4.0f, 25.0f}, {0.0f, 100.0f, 3000.0f});
          }),
      Case<CCalculatedColumnDefinitionSolarVariables>("CCalculatedColumnDefinitionSolarVariables",
                                                      [](auto& d) { d.SetTypeCode(3006); }),
      Case<CCalculatedColumnDefinitionDateTime>("CCalculatedColumnDefinitionDateTime",
                                                [](auto& d) {
                                                  // As with the combination above, the code names the
                                                  // kind, and the loop asks the factory for the same
                                                  // one.
                                                  d.SetTypeCode(503);
                                                  d.m_iWeekStart = 4;
                                                }),
  };
  for (const SRecordCase& c : cases) {
    // Adds the class name to any failure in this pass, since all rows share the same checks.
    SCOPED_TRACE(c.m_sClass);
    const std::unique_ptr<CCalculatedColumnDefinition> written = c.m_make();
    const std::string bytes = c.m_save(*written);
    // Read into the default definition of the kind, as a column's record is.
    std::unique_ptr<CCalculatedColumnDefinition> read = CreateCalculatedColumnDefinition(written->m_iTypeCode);
    // Stops the test here when the factory has nothing for the code, as the next lines dereference
    // the result.
    ASSERT_NE(read, nullptr);
    // Before loading, the default may or may not match the configured definition, depending on the
    // row. The check therefore only asks that IsEqual and the saved bytes agree: both say equal or
    // both say different.
    EXPECT_EQ(read->IsEqual(*written, true), c.m_save(*read) == bytes);
    // Loads over an existing object, so every member that was configured has to be overwritten by
    // the record.
    c.m_load(*read, bytes);
    EXPECT_TRUE(read->IsEqual(*written, true));
    // Saving what was read must give the same bytes, so nothing is lost or changed on the way
    // through.
    EXPECT_EQ(c.m_save(*read), bytes);
    // A copy is equal too.
    std::unique_ptr<CCalculatedColumnDefinition> copy = CreateCalculatedColumnDefinition(written->m_iTypeCode);
    // The copy also starts as a default of the same kind, so CopyFrom must carry over each member
    // that IsEqual compares.
    copy->CopyFrom(*written);
    EXPECT_TRUE(copy->IsEqual(*written, true));

    // Changed in a copy, so the good record stays as it was.
    std::string newer = bytes;
    const std::uint16_t schema = 1;
    // The record begins with its 16-bit schema number. Only these two bytes change, so the refusal
    // comes from the schema and not from damaged contents.
    std::memcpy(newer.data(), &schema, sizeof(schema));
    // The message must name the class itself, which shows that its own schema was checked. The
    // object loaded here is no longer needed afterwards, so its state after the refusal does not
    // matter.
    ExpectTooRecent([&] { c.m_load(*read, newer); }, std::string("The '") + c.m_sClass +
                                                          "' class had an archive schema too recent for this "
                                                          "version of Aeolyte");
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
