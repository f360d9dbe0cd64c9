// The program's settings in QSettings: organisation "Orvane", application "Orvane B"
// ($XDG_CONFIG_HOME/Orvane/Orvane B.conf), one group per section, the key names as given.
#pragma once

#include <QObject>
#include <QSettings>
#include <functional>
#include <string>

#include "gui/core/settings.h"

namespace orvane::gui {

class QtSettingsStore : public core::SettingsStore {
 public:
  QtSettingsStore();
  // A store on one INI file (tests and tools).
  explicit QtSettingsStore(const QString& iniFile);

  std::optional<std::string> Value(const std::string& section,
                                   const std::string& key) const override;
  void SetValue(const std::string& section, const std::string& key,
                const std::string& value) override;
  void Remove(const std::string& section, const std::string& key) override;
  void RemoveSection(const std::string& section) override;
  std::vector<std::string> Keys(const std::string& section) const override;

  // Writes pending changes to the file and reads in what others wrote there.
  void Sync() override;
  QSettings& qsettings() { return settings_; }

  // Called once, with the file's path, the first time changes cannot be written to the file
  // (a folder or a file without write permission in its place): they then last only until
  // the program ends. Changes are written as soon as the event loop runs after them.
  void OnWriteFailure(std::function<void(const std::string& file)> failure);

 private:
  // Writes the changes at the next turn of the event loop (one write for a burst of changes).
  void Changed();

  mutable QSettings settings_;
  std::function<void(const std::string&)> failure_;
  bool failureTold_ = false;
  bool writePending_ = false;
  QObject timerContext_;  // ends a pending write with the store
};

}  // namespace orvane::gui
