#include "platform/desktop_web.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTcpSocket>
#include <QTextStream>
#include <QUrl>


#include "platform/web_map_address.h"

namespace platform {

namespace {

// The value of the key in the group of a freedesktop.org key file; empty
// when the file, the group or the key is missing.
QString ReadKeyFileValue(const QString& path, const QString& group, const QString& key) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    return {};
  }
  QTextStream stream(&file);
  bool inGroup = false;
  const QString header = QLatin1Char('[') + group + QLatin1Char(']');
  while (!stream.atEnd()) {
    const QString line = stream.readLine().trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      inGroup = line == header;
      continue;
    }
    if (!inGroup || line.startsWith(QLatin1Char('#'))) {
      continue;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals > 0 && line.left(equals).trimmed() == key) {
      return line.mid(equals + 1).trimmed();
    }
  }
  return {};
}

// The field codes stand for what the desktop would pass; the address goes
// as our own argument instead.
QString WithoutFieldCodes(const QString& command) {
  QString result;
  for (qsizetype i = 0; i < command.size(); ++i) {
    if (command[i] == QLatin1Char('%') && i + 1 < command.size()) {
      if (command[i + 1] == QLatin1Char('%')) {
        result += QLatin1Char('%');
      }
      ++i;
      continue;
    }
    result += command[i];
  }
  return result.trimmed();
}

class CDesktopWeb final : public IDesktopWeb {
 public:
  bool CanConnect(const std::string& address, std::chrono::milliseconds timeout) override {
    if (!IsWebAddress(address)) {
      return false;
    }
    const QUrl url(QString::fromStdString(address));
    QTcpSocket socket;
    socket.connectToHost(url.host(),
                         static_cast<quint16>(url.port(url.scheme().toLower() == QLatin1String("https") ? 443 : 80)));
    const bool connected = socket.waitForConnected(static_cast<int>(timeout.count()));
    socket.abort();
    return connected;
  }

  std::string GetWebAddressHandler() override { return FindWebAddressHandler(); }

  std::string GetHandlerCommandLine(const std::string& handler) override {
    return FindDesktopEntryCommandLine(handler);
  }

  bool StartBrowser(const std::string& program, const std::string& address) override {
    if (program.empty()) {
      return false;
    }
    return QProcess::startDetached(QString::fromStdString(program), QStringList{QString::fromStdString(address)});
  }
};

}  // namespace

IDesktopWeb& GetDesktopWeb() {
  static CDesktopWeb desktopWeb;
  return desktopWeb;
}

std::string FindWebAddressHandler() {
  QStringList lists;
  for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
    lists << folder + QStringLiteral("/mimeapps.list");
  }
  for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
    lists << folder + QStringLiteral("/mimeapps.list") << folder + QStringLiteral("/defaults.list");
  }
  for (const QString& list : lists) {
    const QString value =
        ReadKeyFileValue(list, QStringLiteral("Default Applications"), QStringLiteral("x-scheme-handler/http"));
    for (const QString& entry : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      if (!entry.trimmed().isEmpty()) {
        return entry.trimmed().toStdString();
      }
    }
  }
  return {};
}

std::string FindDesktopEntryCommandLine(const std::string& entry) {
  // An entry's name is a file name, never a path.
  if (entry.empty() || entry.find('/') != std::string::npos) {
    return {};
  }
  for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
    const QString path = folder + QLatin1Char('/') + QString::fromStdString(entry);
    if (QFile::exists(path)) {
      return WithoutFieldCodes(ReadKeyFileValue(path, QStringLiteral("Desktop Entry"), QStringLiteral("Exec")))
          .toStdString();
    }
  }
  return {};
}

bool OpenFileThroughXdgOpen(const std::string& path, std::function<void()> failed) {
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) {
    return false;
  }
  // Owned by the application, so that one still running at its end (a
  // browser xdg-open waits for) goes with it; the browser keeps running.
  auto* pProcess = new QProcess(QCoreApplication::instance());
  pProcess->setProgram(opener);
  // Absolute, so that the argument never reads as an option.
  pProcess->setArguments({QFileInfo(QString::fromStdString(path)).absoluteFilePath()});
  // The browser inherits the channels: ours, not pipes that close with the
  // process object.
  pProcess->setProcessChannelMode(QProcess::ForwardedChannels);
  pProcess->setStandardInputFile(QProcess::nullDevice());
  QObject::connect(pProcess, &QProcess::finished, pProcess,
                   [pProcess, failed](int nExitCode, QProcess::ExitStatus eStatus) {
                     pProcess->deleteLater();
                     if ((eStatus != QProcess::NormalExit || nExitCode != 0) && failed) {
                       failed();
                     }
                   });
  QObject::connect(pProcess, &QProcess::errorOccurred, pProcess, [pProcess, failed](QProcess::ProcessError eError) {
    // A crash ends in finished as well.
    if (eError == QProcess::FailedToStart) {
      pProcess->deleteLater();
      if (failed) {
        failed();
      }
    }
  });
  pProcess->start();
  return true;
}

}  // namespace platform
