#include "platform/web_map_address.h"

#include <QByteArray>
#include <QUrl>
#include <locale>
#include <sstream>

namespace platform {

namespace {

std::string Encoded(const std::string& text) {
  return QUrl::toPercentEncoding(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))).toStdString();
}

// The default stream format, whatever the user's locale.
std::string NumberText(double value) {
  std::ostringstream stream;
  stream.imbue(std::locale::classic());
  stream << value;
  return stream.str();
}

}  // namespace

std::string BuildWebMapAddress(const std::string& mapPage, double latitude, double longitude,
                               const std::string& label) {
  std::string query = "q=" + Encoded(NumberText(latitude)) + "," + Encoded(NumberText(longitude));
  if (!label.empty()) {
    query += '(';
    query += Encoded(label);
    query += ')';
  }
  return mapPage + "?" + query + "&z=10&t=p";
}

bool IsWebAddress(const std::string& address) {
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() &&
         (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

std::string GetProgramOfCommandLine(const std::string& commandLine) {
  if (!commandLine.empty() && commandLine.front() == '"') {
    const std::size_t closing = commandLine.find('"', 1);
    if (closing != std::string::npos) {
      return commandLine.substr(1, closing - 1);
    }
  }
  const std::size_t lastSeparator = commandLine.find_last_of("\\/");
  if (lastSeparator != std::string::npos && lastSeparator > 0) {
    const std::size_t blank = commandLine.find(' ', lastSeparator);
    if (blank != std::string::npos) {
      return commandLine.substr(0, blank);
    }
  }
  return commandLine;
}

}  // namespace platform
