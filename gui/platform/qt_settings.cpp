/*
 * Keeps settings as QSettings entries named "section/key" and gathers a burst of changes into one
 * write. The setters and removers end in Changed(), which queues one Sync() for the next turn of
 * the event loop. A direct Sync() clears writePending_, so the call already queued then finds
 * nothing to do.
 */
#include "gui/platform/qt_settings.h"

#include <QTimer>

namespace orvane::gui {

namespace {
QString Key(const std::string& section, const std::string& key) {
  return QString::fromStdString(section) + "/" + QString::fromStdString(key);
}
}  // namespace

QtSettingsStore::QtSettingsStore() : settings_("Orvane", "Orvane B") {}

QtSettingsStore::QtSettingsStore(const QString& iniFile)
    : settings_(iniFile, QSettings::IniFormat) {}

std::optional<std::string> QtSettingsStore::Value(const std::string& section,
                                                  const std::string& key) const {
  const QString k = Key(section, key);
  // Asked first so that a stored empty string is told apart from a missing key.
  if (!settings_.contains(k)) return std::nullopt;
  return settings_.value(k).toString().toStdString();
}

void QtSettingsStore::SetValue(const std::string& section, const std::string& key,
                               const std::string& value) {
  settings_.setValue(Key(section, key), QString::fromStdString(value));
  Changed();
}

void QtSettingsStore::Remove(const std::string& section, const std::string& key) {
  settings_.remove(Key(section, key));
  Changed();
}

void QtSettingsStore::RemoveSection(const std::string& section) {
  settings_.remove(QString::fromStdString(section));
  Changed();
}

void QtSettingsStore::Sync() {
  writePending_ = false;
  settings_.sync();
  // Without a handler failureTold_ stays false, so a handler set later still hears of the next
  // failing write.
  if (settings_.status() != QSettings::AccessError || failureTold_ || !failure_) return;
  failureTold_ = true;
  failure_(settings_.fileName().toStdString());
}

void QtSettingsStore::OnWriteFailure(std::function<void(const std::string& file)> failure) {
  failure_ = std::move(failure);
}

void QtSettingsStore::Changed() {
  if (writePending_) return;
  writePending_ = true;
  QTimer::singleShot(0, &timerContext_, [this] {
    if (writePending_) Sync();
  });
}

std::vector<std::string> QtSettingsStore::Keys(const std::string& section) const {
  // The group is state of settings_, hence the mutable member. It must be closed again before any
  // other call, because Key() builds its paths from the root.
  settings_.beginGroup(QString::fromStdString(section));
  const QStringList keys = settings_.childKeys();
  settings_.endGroup();
  std::vector<std::string> out;
  for (const QString& k : keys) out.push_back(k.toStdString());
  return out;
}

}  // namespace orvane::gui
