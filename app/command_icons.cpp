/*
 * Finds a command's icon by a linear search of one constant table. A row with a theme name takes
 * the desktop theme's icon when the theme has it; otherwise the row's SVG resource is rendered
 * once for each size in a fixed list. Nothing is kept between calls here, so each call that falls
 * to a drawing parses and renders it again.
 */
#include "app/command_icons.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include "widgets/command_ids.h"

using namespace command_ids;

namespace {

struct SCommandPicture {
  int nCommandID;
  // The drawing's name among the program's resources.
  const char* szFile;
  // The desktop theme's name of the same picture, where there is one.
  const char* szThemeName = nullptr;
};

// The first row with a matching identifier wins, so a second row for the same command would never
// be reached. A row of two values, like that of ID_FILE_APPEND, leaves the theme name null and
// goes straight to its drawing.
constexpr SCommandPicture kCommandPictures[] = {
    {ID_FILE_NEW, "file-new", "document-new"},
    {ID_FILE_OPEN, "file-open", "document-open"},
    {ID_FILE_APPEND, "file-append"},
    {ID_FILE_SAVE, "file-save", "document-save"},
    {ID_VIEW_DATASET_HISTORY, "dataset-history"},
    {ID_REVISE_CONFIGURE_DATASET, "configure-dataset"},
    {ID_REVISE_CALIBRATION, "calibration"},
    {ID_REVISE_VERTICAL_EXTRAPOLATION, "vertical-extrapolation"},
    {ID_FLAG_MANUALLY, "flag-manually"},
    {ID_FLAG_BY_SCATTER_PLOT, "flag-by-scatter-plot"},
    {ID_FLAG_WITH_RULES, "flag-with-rules"},
    {ID_FLAG_TOWER_SHADING, "flag-tower-shading"},
    {ID_ANALYZE_TIME_SERIES, "time-series"},
    {ID_ANALYZE_WIND_ROSE, "wind-rose"},
    {ID_ANALYZE_HISTOGRAM, "histogram"},
    {ID_ANALYZE_DATA_COVERAGE, "data-coverage"},
    {ID_ANALYZE_TURBULENCE, "turbulence"},
    {ID_ANALYZE_WIND_SHEAR, "wind-shear"},
    {ID_ANALYZE_TOWER_DISTORTION, "tower-distortion"},
    {ID_ANALYZE_INFLOW_ANGLE, "inflow-angle"},
    {ID_ANALYZE_SCATTER_PLOT, "scatter-plot"},
    {ID_ANALYZE_DIURNAL_PROFILE, "diurnal-profile"},
    {ID_ANALYZE_WIND_SPEED_DISTRIBUTION, "wind-speed-distribution"},
    {ID_ANALYZE_LONG_TERM_PATTERNS, "long-term-patterns"},
    {ID_ANALYZE_EXTREME_WINDS, "extreme-winds"},
    {ID_ANALYZE_IN_SITU_COMPARISON, "in-situ-comparison"},
    {ID_ANALYZE_PROBABILITY_OF_EXCEEDENCE, "probability-of-exceedence"},
    {ID_ANALYZE_BASIC_SITE_SUITABILITY, "basic-site-suitability"},
    {ID_ANALYZE_RSD_COMPARISON, "rsd-comparison"},
    {ID_ANALYZE_WIND_TURBINE_OUTPUT, "wind-turbine-output"},
    {ID_ANALYZE_TURBINE_SPACING, "turbine-spacing"},
    {ID_ANALYZE_CUMULATIVE_FREQUENCY, "cumulative-frequency"},
    {ID_ANALYZE_CORRELATION, "correlation"},
    {ID_ANALYZE_RATIOS, "ratios"},
    {ID_ANALYZE_QQ_PLOT, "qq-plot"},
    {ID_ANALYZE_BOXPLOT, "boxplot"},
    {ID_ANALYZE_DMAP, "dmap"},
    {ID_ANALYZE_SEASONALITY_PROFILE, "seasonality-profile"},
    {ID_ANALYZE_REPRESENTATIVE_YEAR, "representative-year"},
    {ID_ANALYZE_TABLES, "tables"},
    {ID_APP_ABOUT, "about"},
    {ID_HELP_CONTENTS, "help", "help-contents"},
};

// Small toolbars, menus, the default toolbar, large toolbars and the
// largest buttons: each size drawn for itself, so no line is scaled blurry.
constexpr int kPictureSizes[] = {16, 20, 22, 24, 32, 48};

QIcon RenderDrawing(const char* szFile) {
  QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(QLatin1StringView(szFile)));
  QIcon icon;
  // A missing or malformed resource ends here with a null icon, not with one made of blank
  // pixmaps.
  if (!renderer.isValid()) {
    return icon;
  }
  for (const int nSize : kPictureSizes) {
    QPixmap picture(nSize, nSize);
    // A new pixmap's pixels are uninitialised; without the fill, whatever the drawing leaves
    // uncovered would be undefined.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    // Ended before the pixmap is copied into the icon: Qt makes a deep copy of a pixmap that is
    // still being painted.
    painter.end();
    icon.addPixmap(picture);
  }
  return icon;
}

}  // namespace

QIcon GetCommandIcon(int nCommandID) {
  for (const SCommandPicture& picture : kCommandPictures) {
    if (picture.nCommandID != nCommandID) {
      continue;
    }
    // For ID_HELP_CONTENTS this asks the theme for help-contents and, failing that, renders
    // :/icons/help.svg.
    if (picture.szThemeName != nullptr && QIcon::hasThemeIcon(QLatin1StringView(picture.szThemeName))) {
      return QIcon::fromTheme(QLatin1StringView(picture.szThemeName));
    }
    return RenderDrawing(picture.szFile);
  }
  return {};
}
