#pragma once
// Records of the ten-minute demo mast whose steps lie off the mast's own:
// its stamps five minutes later, or its rows at whole hours only, written
// from the mast file for tests of datasets paired on another's grid.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <string>

#include "ui/analysis/analysis_test_helpers.h"

namespace ui::testing {

// How a dataset's file comes from the ten-minute mast file.
enum class ERecord { MAST, FIVE_MINUTES_LATER, WHOLE_HOURS };

// The mast file with each stamp moved (or its row left out, for a stamp
// the record does not hold), and every stamp a number of days later: 22
// days puts the record across the end of January.
inline std::string WriteRecord(const QTemporaryDir& folder, ERecord record, int daysLater = 0) {
  const std::string mastPath = aeolyx_engine_lib::testing::TestDataPath(kGenericMastFile);
  if (record == ERecord::MAST && daysLater == 0) {
    return mastPath;
  }
  QFile mast(QString::fromStdString(mastPath));
  EXPECT_TRUE(mast.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(mast.readAll()).split(QLatin1Char('\n'));
  const QString format = QStringLiteral("dd/MM/yy HH:mm");
  const QString name = record == ERecord::WHOLE_HOURS          ? QStringLiteral("mast_whole_hours")
                       : record == ERecord::FIVE_MINUTES_LATER ? QStringLiteral("device_five_later")
                                                               : QStringLiteral("mast");
  const QString path = folder.filePath(QStringLiteral("%1_%2_days_later.csv").arg(name).arg(daysLater));
  QFile out(path);
  EXPECT_TRUE(out.open(QIODevice::WriteOnly));
  QTextStream stream(&out);
  stream << lines.front() << '\n';
  for (qsizetype n = 1; n < lines.size(); ++n) {
    const qsizetype comma = lines[n].indexOf(QLatin1Char(','));
    const QDateTime stamp = QDateTime::fromString(lines[n].left(comma), format);
    if (!stamp.isValid()) {
      continue;
    }
    if (record == ERecord::WHOLE_HOURS && stamp.time().minute() != 0) {
      continue;
    }
    const QDateTime moved = (record == ERecord::FIVE_MINUTES_LATER ? stamp.addSecs(300) : stamp).addDays(daysLater);
    stream << moved.toString(format) << lines[n].mid(comma) << '\n';
  }
  return path.toStdString();
}

// The mast file with its years moved three on (2016 to 2019): a record
// that shares no step with the mast's.
inline std::string WriteThreeYearsLater(const QTemporaryDir& folder) {
  QFile mast(QString::fromStdString(aeolyx_engine_lib::testing::TestDataPath(kGenericMastFile)));
  EXPECT_TRUE(mast.open(QIODevice::ReadOnly));
  const QString later = QString::fromUtf8(mast.readAll()).replace(QStringLiteral("/16 "), QStringLiteral("/19 "));
  const QString path = folder.filePath(QStringLiteral("mast_three_years_later.csv"));
  QFile device(path);
  EXPECT_TRUE(device.open(QIODevice::WriteOnly));
  device.write(later.toUtf8());
  return path.toStdString();
}

}  // namespace ui::testing
