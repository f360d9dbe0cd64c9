/*
 * Converts text between the models' one-byte strings and Qt's UTF-16, and keeps characters above
 * 0xFF out of edit boxes. ToModel can only drop such characters, so the guards act earlier: a line
 * edit refuses the whole change through a validator, while a multi-line box deletes them just
 * after they arrive. Messages and file paths have conversions of their own, as they may hold text
 * beyond Latin-1.
 */
#include "gui/platform/text.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include "gui/platform/beep.h"

namespace orvane::gui {

QString FromModel(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToModel(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  for (QChar c : text)
    if (c.unicode() <= 0xFF) out.push_back(static_cast<char>(c.unicode()));
  return out;
}

bool IsLatin1(const QString& text) {
  for (QChar c : text)
    if (c.unicode() > 0xFF) return false;
  return true;
}

namespace {
bool ValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    if (c < 0x80)
      extra = 0;
    else if ((c >> 5) == 0x6)
      extra = 1;
    else if ((c >> 4) == 0xE)
      extra = 2;
    else if ((c >> 3) == 0x1E)
      extra = 3;
    else
      return false;
    // The last continuation byte sits at i + extra, so a sequence cut off by the end fails here,
    // before the loop below could read past it.
    if (extra > 0 && i + extra >= s.size()) return false;
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    i += extra + 1;
  }
  return true;
}
}  // namespace

QString MessageText(const std::string& text) {
  // A Latin-1 0xE9 followed by a plain letter fails the check, as 0xE9 announces two continuation
  // bytes, and is then read as Latin-1.
  if (ValidUtf8(text)) return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return FromModel(text);
}

QString PathToQt(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

std::filesystem::path PathFromQt(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

Latin1Validator::Latin1Validator(QObject* parent, const QValidator* inner)
    : QValidator(parent), inner_(inner) {}

QValidator::State Latin1Validator::validate(QString& input, int& pos) const {
  if (!IsLatin1(input)) {
    Beep();
    return Invalid;
  }
  return inner_ != nullptr ? inner_->validate(input, pos) : Acceptable;
}

void Latin1Validator::fixup(QString& input) const {
  if (inner_ != nullptr) inner_->fixup(input);
}

void GuardLatin1(QLineEdit* edit) {
  // The edit does not own its validator, so the old one must live as long as the wrapper that
  // calls it.
  const QValidator* inner = edit->validator();
  edit->setValidator(new Latin1Validator(edit, inner));
}

void GuardLatin1(QPlainTextEdit* edit) {
  QObject::connect(
      edit->document(), &QTextDocument::contentsChange, edit, [edit](int from, int, int added) {
        if (added <= 0) return;
        QTextDocument* doc = edit->document();
        bool removed = false;
        // Backwards, so a removal shifts only positions already checked: with from 10 and added 3
        // it visits 12, 11, 10.
        for (int pos = from + added - 1; pos >= from; --pos) {
          const QChar c = doc->characterAt(pos);
          // Paragraph and line separators stand for line ends.
          if (c.unicode() <= 0xFF || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            continue;
          QTextCursor cursor(doc);
          cursor.setPosition(pos);
          cursor.setPosition(pos + 1, QTextCursor::KeepAnchor);
          cursor.removeSelectedText();
          removed = true;
        }
        if (removed) Beep();
      });
}

}  // namespace orvane::gui
