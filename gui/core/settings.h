// The program's stored settings: text values by section and key, kept under the
// application "Orvane B". The program stores them with QSettings; tests and tools
// use MemorySettings.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvane::core {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The stored value, or nothing when the key is absent.
  virtual std::optional<std::string> Value(const std::string& section,
                                           const std::string& key) const = 0;
  // Stores the value, replacing any earlier one.
  virtual void SetValue(const std::string& section, const std::string& key,
                        const std::string& value) = 0;
  // Removes one key; nothing happens when it is absent.
  virtual void Remove(const std::string& section, const std::string& key) = 0;
  // Removes a section with all its keys; nothing happens when it is absent.
  virtual void RemoveSection(const std::string& section) = 0;
  // The keys of a section, in the store's order.
  virtual std::vector<std::string> Keys(const std::string& section) const = 0;
  // Brings the store in line with where it is kept: changes written there by another
  // program are read in, this store's pending changes written out. Nothing for a store in
  // memory.
  virtual void Sync() {}

  // The stored value, or fallback when the key is absent.
  std::string Get(const std::string& section, const std::string& key,
                  const std::string& fallback = "") const {
    return Value(section, key).value_or(fallback);
  }
};

// Settings held in memory only (tests, tools).
class MemorySettings : public SettingsStore {
 public:
  std::optional<std::string> Value(const std::string& section,
                                   const std::string& key) const override {
    auto s = sections_.find(section);
    if (s == sections_.end()) return std::nullopt;
    auto k = s->second.find(key);
    if (k == s->second.end()) return std::nullopt;
    return k->second;
  }
  void SetValue(const std::string& section, const std::string& key,
                const std::string& value) override {
    sections_[section][key] = value;
  }
  void Remove(const std::string& section, const std::string& key) override {
    auto s = sections_.find(section);
    if (s == sections_.end()) return;
    s->second.erase(key);
    if (s->second.empty()) sections_.erase(s);
  }
  void RemoveSection(const std::string& section) override { sections_.erase(section); }
  std::vector<std::string> Keys(const std::string& section) const override {
    std::vector<std::string> keys;
    auto s = sections_.find(section);
    if (s != sections_.end())
      for (const auto& [key, value] : s->second) keys.push_back(key);
    return keys;
  }

 private:
  std::map<std::string, std::map<std::string, std::string>> sections_;
};

}  // namespace orvane::core
