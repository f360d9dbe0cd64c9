// Text between widgets and the models. Model and deck text is single-byte Latin-1 (one
// character is one card column); a character outside Latin-1 is refused where it is typed
// or pasted, so it never reaches a model (nor is saved as "?").
#pragma once

#include <QString>
#include <QValidator>
#include <filesystem>
#include <string>

class QLineEdit;
class QPlainTextEdit;

namespace orvane::gui {

// Model text shown in a widget.
QString FromModel(const std::string& text);
// Widget text for a model. Characters outside Latin-1 are left out; the guards below keep
// them from being typed, so this only matters for text that bypassed them.
std::string ToModel(const QString& text);
// Whether every character of the text is in Latin-1.
bool IsLatin1(const QString& text);

// Message text from the program: UTF-8 when it is valid UTF-8 (file names), else Latin-1
// (deck text).
QString MessageText(const std::string& text);

// Paths between the file system and Qt (the local 8-bit encoding of file names).
QString PathToQt(const std::filesystem::path& path);
std::filesystem::path PathFromQt(const QString& path);

// Refuses input holding a character outside Latin-1; otherwise defers to an inner
// validator when one is given.
class Latin1Validator : public QValidator {
 public:
  explicit Latin1Validator(QObject* parent = nullptr, const QValidator* inner = nullptr);
  State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;

 private:
  const QValidator* inner_;
};

// Keeps characters outside Latin-1 out of a line edit (typed or pasted: the edit is refused
// and the beeper sounds). Wraps a validator the edit already has.
void GuardLatin1(QLineEdit* edit);
// The same for a multi-line box: such characters are removed as they arrive.
void GuardLatin1(QPlainTextEdit* edit);

}  // namespace orvane::gui
