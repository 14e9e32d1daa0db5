#pragma once
// How the columns of a data frame are presented: how each column's name is
// assembled from its type, subtype, height and boom orientation, in which
// order columns are listed, which statistic subtypes each type hides, and
// which colours the columns of a type and subtype get. Every data frame
// holds one; named ones are kept in a library of files.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/foundation/archives/xml_class.h"
#include "engine/vocabulary/settings/column_display_enums.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {

class CDataColumn;

class CColumnDisplaySettings : public cereal::IAeolyxXMLclass {
 public:
  struct STypeTag {
    std::int32_t m_eType = 0;
    std::string m_strTag;
    friend bool operator==(const STypeTag&, const STypeTag&) = default;
  };
  struct SSubtypeTag {
    std::int32_t m_eSubtype = 0;
    std::string m_strTag;
    friend bool operator==(const SSubtypeTag&, const SSubtypeTag&) = default;
  };

  // How a number of a name (a height, an orientation) is written.
  class CDecimalDisplaySettings {
   public:
    CDecimalDisplaySettings(EDecimalDisplayOption option, std::int32_t decimals, std::int32_t significantDigits)
        : m_eDecimalDisplayOption(option), m_iDecimals(decimals), m_iSignificantDigits(significantDigits) {}
    virtual ~CDecimalDisplaySettings();
    bool operator==(const CDecimalDisplaySettings&) const = default;

    // Fixed decimals (automatic for a negative count: max(0, 2 - order of
    // magnitude)), fixed significant digits, or at most that many
    // significant digits with trailing zeros dropped; "," groups the
    // thousands.
    std::string FormatNumber(float value) const;

    EDecimalDisplayOption m_eDecimalDisplayOption;
    std::int32_t m_iDecimals;
    std::int32_t m_iSignificantDigits;
  };

  // One part of an assembled name.
  class CComponentNameSettings {
   public:
    explicit CComponentNameSettings(EPrecedingCharacter preceding) : m_ePrecedingCharacter(preceding) {}
    virtual ~CComponentNameSettings();
    bool operator==(const CComponentNameSettings&) const = default;

    // The part's text for the column, with the preceding character in front
    // unless it is the first part to give text; empty when it does not apply.
    virtual std::string GetText(const CDataColumn& column, bool first) const = 0;
    virtual bool IsRelevant(const CDataColumn& column) const;

    EPrecedingCharacter m_ePrecedingCharacter;

   protected:
    std::string WithPrecedingCharacter(std::string text, bool first) const;
  };

  class CTypeNameSettings : public CComponentNameSettings {
   public:
    // A tag per type of the vocabulary but NA and OTHER: its abbreviation.
    CTypeNameSettings();
    bool operator==(const CTypeNameSettings&) const = default;
    std::string GetText(const CDataColumn& column, bool first) const override;
    // The first tag of the type (even an empty one), else the type's
    // abbreviation; empty for a type in neither.
    std::string GetTypeName(std::int32_t type) const;

    std::vector<STypeTag> m_aTypeTags;
  };

  class CSubtypeNameSettings : public CComponentNameSettings {
   public:
    // Mean "" (so a mean carries no subtype word), SD "SD", MIN "Min", MAX "Max".
    CSubtypeNameSettings();
    bool operator==(const CSubtypeNameSettings&) const = default;
    std::string GetText(const CDataColumn& column, bool first) const override;

    std::vector<SSubtypeTag> m_aSubtypeTags;
  };

  class CMeasurementHeightNameSettings : public CComponentNameSettings {
   public:
    CMeasurementHeightNameSettings();
    bool operator==(const CMeasurementHeightNameSettings&) const = default;
    std::string GetText(const CDataColumn& column, bool first) const override;
    bool IsRelevant(const CDataColumn& column) const override;

    EComponentDisplayOption m_eDisplayOption = EComponentDisplayOption::SHOW_IF_RELEVANT;
    CDecimalDisplaySettings m_DecimalDisplaySettings{EDecimalDisplayOption::MAX_SIGNIFICANT_DIGITS, 0, 4};
    EHeightUnitsFormat m_eHeightUnitsFormat = EHeightUnitsFormat::SHOW_WITHOUT_DELIMITER;
  };

  class CBoomOrientationNameSettings : public CComponentNameSettings {
   public:
    CBoomOrientationNameSettings();
    bool operator==(const CBoomOrientationNameSettings&) const = default;
    std::string GetText(const CDataColumn& column, bool first) const override;
    bool IsRelevant(const CDataColumn& column) const override;
    // The angle as a number (with a degree sign or word) or as the nearest
    // point of a 4, 8, 16 or 32-point compass.
    std::string FormatOrientation(float degrees) const;

    EComponentDisplayOption m_eDisplayOption = EComponentDisplayOption::SHOW_IF_RELEVANT;
    EBoomOrientationFormat m_eBoomOrientationFormat = EBoomOrientationFormat::NEAREST_OF_8_COMPASS_PTS;
    CDecimalDisplaySettings m_DecimalDisplaySettings{EDecimalDisplayOption::FIXED_DECIMALS, 0, 3};
  };

  class CColumnNamingSettings {
   public:
    virtual ~CColumnNamingSettings();
    bool operator==(const CColumnNamingSettings&) const = default;

    // The column's ID when labels are not assembled or the column is of type
    // OTHER; otherwise its parts joined in the order of the components, or
    // the ID when no part gives text.
    std::string GetColumnName(const CDataColumn& column) const;

    bool m_bAssembleLabels = true;
    std::vector<EColumnNameComponent> m_aeComponentsOfName{
        EColumnNameComponent::TYPE, EColumnNameComponent::MEASUREMENT_HEIGHT, EColumnNameComponent::BOOM_ORIENTATION,
        EColumnNameComponent::SUBTYPE};
    CTypeNameSettings m_TypeNameSettings;
    CSubtypeNameSettings m_SubtypeNameSettings;
    CMeasurementHeightNameSettings m_MeasurementHeightNameSettings;
    CBoomOrientationNameSettings m_BoomOrientationNameSettings;
  };

  class CColumnOrderSettings {
   public:
    virtual ~CColumnOrderSettings();
    bool operator==(const CColumnOrderSettings&) const = default;

    EColumnOrderOption m_eColumnOrderOption = EColumnOrderOption::BY_PROPERTY;
    std::vector<EColumnNameComponent> m_aePropertyOrder{
        EColumnNameComponent::TYPE, EColumnNameComponent::MEASUREMENT_HEIGHT, EColumnNameComponent::BOOM_ORIENTATION,
        EColumnNameComponent::SUBTYPE};
    std::vector<std::int32_t> m_aeTypeOrder{3, 4, 5, 12, 15, 14, 9, 6, 7, 8, 16, 1, 11, 23, 10, 17, 2};
    std::vector<std::int32_t> m_aeSubtypeOrder{1, 2, 3, 4};
    EColumnHeightOrder m_eColumnHeightOrder = EColumnHeightOrder::TOP_TO_BOTTOM;
  };

  class CColumnVisibilitySettings {
   public:
    struct STypeVizSettings {
      std::int32_t m_eType = 0;
      std::vector<std::int32_t> m_aeSubtypes;  // hidden for the type
      friend bool operator==(const STypeVizSettings&, const STypeVizSettings&) = default;
    };

    CColumnVisibilitySettings();
    virtual ~CColumnVisibilitySettings();
    bool operator==(const CColumnVisibilitySettings&) const = default;

    // The first entry of the type decides; a type without one hides nothing.
    bool IsSubtypeHidden(std::int32_t type, std::int32_t subtype) const;

    std::vector<STypeVizSettings> m_aHiddenTypes;
  };

  class CColumnColorSettings {
   public:
    // The first and the last colour of the gradient over the columns of a
    // type and subtype, red in the lowest byte.
    struct SColorEndpoints {
      std::uint32_t m_crUpper = 0;
      std::uint32_t m_crLower = 0;
      friend bool operator==(const SColorEndpoints&, const SColorEndpoints&) = default;
    };
    struct SColorSettings {
      std::int32_t m_eType = 0;
      std::int32_t m_eSubtype = 0;
      SColorEndpoints m_Colors;
      friend bool operator==(const SColorSettings&, const SColorSettings&) = default;
    };

    CColumnColorSettings();
    virtual ~CColumnColorSettings();
    bool operator==(const CColumnColorSettings&) const = default;

    // An entry for the type and subtype, or one for the type's mean.
    bool HasColorsFor(const STypeSubtypeKey& key) const;
    // The entry of the type and subtype; else the paler colours of the
    // type's mean (saturation 50 lower, lightness 25 higher); else black.
    SColorEndpoints GetColorEndpoints(const STypeSubtypeKey& key) const;

    std::vector<SColorSettings> m_aColors;
  };

  // The built-in defaults, named "<default>".
  CColumnDisplaySettings() = default;
  CColumnDisplaySettings(const CColumnDisplaySettings&) = default;
  CColumnDisplaySettings& operator=(const CColumnDisplaySettings&) = default;
  ~CColumnDisplaySettings() override;

  // Every member, the default switch and the name included.
  bool operator==(const CColumnDisplaySettings& other) const;

  // A new name clears the default mark; the same name changes nothing.
  void SetName(const std::string& name);
  // The name of the settings' library file: the name and ".xml".
  std::string GetXMLFileName() const { return m_strName + ".xml"; }
  // "Type", "Subtype", "Measurement height", "Boom orientation"; "<unknown>"
  // for any other code.
  static std::string GetComponentName(std::int32_t component);

  // Where column A stands against column B by one property of the order:
  // 0 A comes first, 2 B comes first, 1 the property does not decide.
  std::int32_t CompareColumnsByProperty(const CDataColumn& a, const CDataColumn& b,
                                        EColumnNameComponent property) const;
  // The columns of one data frame in the order these settings prescribe:
  // stable, by the first deciding property of the order; NATIVE keeps them.
  void SortColumns(std::vector<CDataColumn*>& columns) const;

  // Binary: u16 schema 1 ("CColumnDisplaySettings"), the default switch
  // (u8; when set the record ends and reads back as the built-in defaults),
  // the name, then the naming, order, visibility and (from schema 1 on)
  // colour settings, each class with its own u16 schema 0.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  // The element of a library file (column_display_settings_xml.cpp): the
  // name, then the naming, order, visibility and colour settings, with
  // enumerations by name and types and subtypes by their codes. Reading
  // needs the name; a missing section keeps its defaults, and the result is
  // no longer the built-in default.
  const char* GetElementName() const override { return "column_display_settings"; }
  void save(cereal::XMLOutputArchive& ar) const override;
  void load(cereal::XMLInputArchive& ar) override;

  bool m_bIsDefault = true;
  std::string m_strName = "<default>";
  CColumnNamingSettings m_NamingSettings;
  CColumnOrderSettings m_OrderSettings;
  CColumnVisibilitySettings m_VisibilitySettings;
  CColumnColorSettings m_ColorSettings;
};

// Columns of several datasets as they are listed: grouped by dataset in the
// workbook's order (by dataset ID outside a workbook), each group in the
// order of its frame's display settings. Columns without a dataset are
// dropped, unless none has one: then all follow the first column's frame.
void SortColumnsInDisplayOrder(std::vector<CDataColumn*>& columns);
// The order of text exports: grouped by dataset as above, each group by
// height in metres, highest first (equal heights keep their order, heights
// that are not a number last).
void SortColumnsByDatasetAndHeight(std::vector<CDataColumn*>& columns);

// "A" .. "Z", "AA", "AB" ...: the letter code of a position counted from 0.
std::string GetPositionLetterCode(std::uint64_t position);

}  // namespace aeolyx_engine_lib
