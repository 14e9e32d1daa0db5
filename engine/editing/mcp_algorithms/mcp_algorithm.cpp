/*
 * Holds what the MCP methods share: texts, colour, changes of settings, the run and the bootstrap
 * sampling; fitting and predicting belong to the subclasses. Run is the centre: it stores the
 * package, empties the properties into the settings' grid and hands them to the virtual Fit. A
 * change of settings clears the finished mark but leaves the old fit, so a new Run has to follow
 * before the fit matches. The constructor sets only the settings; properties must be in place
 * before Run or a copy dereferences them.
 */
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"

#include <array>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/mcp_algorithms/mcp_data_package.h"
#include "engine/foundation/numbers/random_numbers.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Each part must lie in 0 to 255, or it spills into the next byte. Rgb(228, 26, 28) gives
// 0x1C1AE4: blue 1C, green 1A, red E4.
constexpr std::uint32_t Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return red | (green << 8) | (blue << 16);
}

// By type id.
constexpr std::array<std::uint32_t, 9> kColors{Rgb(228, 26, 28),  Rgb(55, 126, 184), Rgb(77, 175, 74),
                                               Rgb(255, 127, 0),  Rgb(247, 129, 191), Rgb(166, 86, 40),
                                               Rgb(128, 128, 128), Rgb(152, 78, 163), Rgb(216, 176, 255)};

}  // namespace

CMCPAlgorithm::CMCPAlgorithm(std::unique_ptr<CMCPAlgorithmSettings> settings) : m_pSettings(std::move(settings)) {}

// Settings and properties are cloned without a null check, so the source must have both; seed and
// package may be absent. The test results stay shared between the copies.
CMCPAlgorithm::CMCPAlgorithm(const CMCPAlgorithm& other)
    : callbacks::CCallbackTransmitter(other),
      m_pSettings(other.m_pSettings->Clone()),
      m_pProperties(other.m_pProperties->Clone()),
      m_bTestFinished(other.m_bTestFinished.load()),
      m_bTested(other.m_bTested.load()),
      m_pTestResults(other.m_pTestResults),
      m_pBootstrapSeed(other.m_pBootstrapSeed ? std::make_unique<std::int32_t>(*other.m_pBootstrapSeed) : nullptr),
      m_pDataPackage(other.m_pDataPackage ? std::make_unique<CMCPDataPackage>(*other.m_pDataPackage) : nullptr) {}

// Defined here because the header only forward-declares the owned classes, and unique_ptr needs
// the complete types to delete them.
CMCPAlgorithm::~CMCPAlgorithm() = default;

std::string CMCPAlgorithm::GetAbbreviation() const { return m_pSettings->m_sAbbreviation; }

std::string CMCPAlgorithm::GetNameAndAbbreviation() const { return GetName() + " (" + GetAbbreviation() + ")"; }

std::string CMCPAlgorithm::GetDescription() const {
  return "Algorithm name: " + GetName() + "\nSettings:\n" + m_pSettings->GetDescription();
}

std::string CMCPAlgorithm::GetSummary() const { return GetName() + " with " + m_pSettings->GetShortDescription(); }

std::string CMCPAlgorithm::GetPropertiesDescription() const {
  return m_pProperties ? m_pProperties->GetOverallEquationText() : std::string();
}

std::uint32_t CMCPAlgorithm::GetColor() const {
  const auto id = static_cast<std::size_t>(GetAlgorithmType());
  // Ids 0 to 8 have an entry; 9 and above give 0, and so does a negative id, which the cast turns
  // into a huge index.
  return id < kColors.size() ? kColors[id] : 0u;
}

bool CMCPAlgorithm::SetSettings(const CMCPAlgorithmSettings& settings, bool force) {
  if (m_pSettings && !force && settings.IsEqual(*m_pSettings)) {
    return false;
  }
  // The clone is made before the old settings are released, so passing this algorithm's own
  // settings with force works.
  m_pSettings = settings.Clone();
  m_bTestFinished = false;
  return true;
}

bool CMCPAlgorithm::SetDirectionSectors(std::uint64_t sectors) {
  if (!m_pSettings) {
    return false;
  }
  // Changed on a copy, so that a false return leaves the current settings untouched.
  std::unique_ptr<CMCPAlgorithmSettings> copy = m_pSettings->Clone();
  copy->m_nDirectionSectors = sectors;
  if (copy->IsEqual(*m_pSettings)) {
    return false;
  }
  m_pSettings = std::move(copy);
  m_bTestFinished = false;
  return true;
}

void CMCPAlgorithm::SetProperties(std::unique_ptr<CMCPAlgorithmProperties> properties) {
  m_pProperties = std::move(properties);
}

void CMCPAlgorithm::PrepareProperties(CMCPAlgorithmProperties& properties) const { properties.ResizeFor(*m_pSettings); }

bool CMCPAlgorithm::Run(const CWorkbook* workbook, std::unique_ptr<CMCPDataPackage> package) {
  // Reset before the checks, so a run that stops early leaves no cutoff division or range from an
  // earlier fit.
  m_pProperties->SetHasSeparateBelowCutoffDivision(false);
  m_pProperties->SetReferenceRange(0.0f, 1.0f);
  m_pDataPackage = std::move(package);
  if (!m_pDataPackage || IsEmptyKey(m_pDataPackage->m_kTarget) || IsEmptyKey(m_pDataPackage->m_kReference) ||
      workbook == nullptr) {
    m_pProperties->Resize(1, 1, 1);
    return false;
  }
  // Emptied in the grid of the settings rather than dropped: the lists
  // keep their room, so that runs that repeat the fit (bootstrap samples)
  // do not allocate half a million pairs again.
  PrepareProperties(*m_pProperties);
  // The period is read from the member, as the package parameter was emptied by the move.
  return Fit(*workbook, *m_pProperties, m_pDataPackage->m_ConcurrentPeriod);
}

void CMCPAlgorithm::SetBootstrapSeed(std::atomic<std::int32_t>& sharedState) {
  std::int32_t state = sharedState.load();
  const std::int32_t seed = utilities::GetRandomInteger(-1000000, 1000000, state);
  sharedState.store(state);
  m_pBootstrapSeed = std::make_unique<std::int32_t>(seed);
  // Without workbook and package, Run takes its early exit: the old package is destroyed and the
  // properties shrink to one division.
  Run(nullptr, nullptr);
}

std::vector<std::int64_t> CMCPAlgorithm::DrawSampleIndices(std::int64_t n) {
  std::vector<std::int64_t> indices;
  // A negative n would become a huge size in the cast; clamped to 0, it gives an empty list.
  indices.reserve(static_cast<std::size_t>(std::max<std::int64_t>(n, 0)));
  for (std::int64_t i = 0; i < n; ++i) {
    // The upper bound passed is the last index, n - 1, which must fit in 32 bits. For n = 4 the
    // unseeded list is 0, 1, 2, 3; a seeded one may repeat some indices and miss others.
    indices.push_back(m_pBootstrapSeed
                          ? utilities::GetRandomIndex(static_cast<std::int32_t>(n - 1), *m_pBootstrapSeed)
                          : i);
  }
  return indices;
}

std::string CMCPAlgorithm::GetAlgorithmDisplayName(EMCPAlgorithm algorithm) {
  return GetMCPAlgorithmDisplayName(algorithm);
}

std::vector<EMCPAlgorithm> CMCPAlgorithm::GetAlgorithmTypesForColumnType(std::int32_t measurementType) {
  using enum EMCPAlgorithm;
  // Directions wrap at 360 degrees, where a slope or ratio has no clear meaning; an offset still
  // does.
  if (measurementType == static_cast<std::int32_t>(EMeasurementType::WD)) {
    return {CONSTANT_OFFSET};
  }
  if (measurementType == static_cast<std::int32_t>(EMeasurementType::HWS)) {
    return {LINEAR_LEAST_SQUARES, TOTAL_LEAST_SQUARES, VARIANCE_RATIO,    WEIBULL_FIT,
            SPEEDSORT,            BULK_SPEED_RATIO,    MATRIX_TIME_SERIES};
  }
  // Codes not matched above, unknown ones included, end here without an error.
  return {LINEAR_LEAST_SQUARES, TOTAL_LEAST_SQUARES, VARIANCE_RATIO, MATRIX_TIME_SERIES};
}

}  // namespace aeolyx_engine_lib
