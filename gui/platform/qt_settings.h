// The program's settings in QSettings: organisation "Orvane", application "Orvane B"
// ($XDG_CONFIG_HOME/Orvane/Orvane B.conf), one group per section, the key names as given.
#pragma once

#include <QSettings>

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
  void Sync() override { settings_.sync(); }
  QSettings& qsettings() { return settings_; }

 private:
  mutable QSettings settings_;
};

}  // namespace orvane::gui
