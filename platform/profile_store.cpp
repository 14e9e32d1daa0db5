#include "platform/profile_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace platform {
namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

QString Key(const std::string& section, const std::string& entry) {
  return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(entry);
}

// Makes the folder and an empty file for the owner alone before the first
// write, and narrows an existing file to its owner. QSettings replaces the
// file on every sync with a new one that keeps the old file's mode.
bool PrepareOwnerOnlyFile(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kOwnerOnly);
  if (fd < 0) {
    return false;
  }
  const bool narrowed = ::fchmod(fd, kOwnerOnly) == 0;
  ::close(fd);
  return narrowed;
}

}  // namespace

struct CProfileStore::SImpl {
  explicit SImpl(std::string path)
      : m_sPath(std::move(path)), m_settings(QString::fromStdString(m_sPath), QSettings::IniFormat) {}

  // Writes the pending change to the file; the caller holds the lock.
  bool Sync() {
    if (!PrepareOwnerOnlyFile(m_sPath)) {
      return false;
    }
    m_settings.sync();
    // The replaced file is narrowed again in case the system did not carry
    // the mode over.
    const bool narrowed = ::chmod(m_sPath.c_str(), kOwnerOnly) == 0;
    return narrowed && m_settings.status() == QSettings::NoError;
  }

  const std::string m_sPath;
  mutable std::mutex m_mutex;
  mutable QSettings m_settings;
};

CProfileStore::CProfileStore(const std::string& company, const std::string& product)
    : m_pImpl(std::make_unique<SImpl>(GetProfileFilePath(company, product))) {}

CProfileStore::~CProfileStore() = default;

std::int32_t CProfileStore::ReadProfileInt(const std::string& section, const std::string& entry,
                                           std::int32_t defaultValue) const {
  const std::lock_guard<std::mutex> lock(m_pImpl->m_mutex);
  const QVariant value = m_pImpl->m_settings.value(Key(section, entry));
  bool ok = false;
  const int number = value.toString().trimmed().toInt(&ok);
  return ok ? number : defaultValue;
}

std::string CProfileStore::ReadProfileString(const std::string& section, const std::string& entry,
                                             const std::string& defaultValue) const {
  const std::lock_guard<std::mutex> lock(m_pImpl->m_mutex);
  const QVariant value = m_pImpl->m_settings.value(Key(section, entry));
  if (!value.isValid()) {
    return defaultValue;
  }
  // An INI text with unquoted commas reads as a list; its parts are joined
  // back so that such a text is not lost.
  if (value.typeId() == QMetaType::QStringList) {
    return value.toStringList().join(QLatin1Char(',')).toStdString();
  }
  return value.toString().toStdString();
}

bool CProfileStore::WriteProfileInt(const std::string& section, const std::string& entry, std::int32_t value) {
  const std::lock_guard<std::mutex> lock(m_pImpl->m_mutex);
  m_pImpl->m_settings.setValue(Key(section, entry), value);
  return m_pImpl->Sync();
}

bool CProfileStore::WriteProfileString(const std::string& section, const std::string& entry, const std::string& value) {
  const std::lock_guard<std::mutex> lock(m_pImpl->m_mutex);
  m_pImpl->m_settings.setValue(Key(section, entry), QString::fromStdString(value));
  return m_pImpl->Sync();
}

bool CProfileStore::RemoveProfileValue(const std::string& section, const std::string& entry) {
  const std::lock_guard<std::mutex> lock(m_pImpl->m_mutex);
  m_pImpl->m_settings.remove(Key(section, entry));
  return m_pImpl->Sync();
}

const std::string& CProfileStore::GetFilePath() const { return m_pImpl->m_sPath; }

std::string GetProfileFilePath(const std::string& company, const std::string& product) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return (folder + QLatin1Char('/') + QString::fromStdString(company) + QLatin1Char('/') +
          QString::fromStdString(product) + QStringLiteral(".ini"))
      .toStdString();
}

}  // namespace platform
