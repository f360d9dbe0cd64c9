/*
 * Reads typed keys and pasted text through the core field rules with the current decimal
 * separator. NumberBox installs a filter that steps in only where the rule changes the input and
 * otherwise lets the event go on to the box. A box with a key filter of its own calls
 * TypeNumberKey and PasteIntoNumberBox from it, and the latter takes a paste whole or not at all.
 */
#include "gui/platform/number_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include "gui/core/number_keys.h"
#include "gui/platform/grid_view.h"
#include "gui/platform/menu_paste.h"
#include "gui/platform/text.h"

namespace orvane::gui {

namespace {

// The filter of a number box without a key filter of its own.
class NumberBoxFilter : public QObject {
 public:
  explicit NumberBoxFilter(QLineEdit* box) : QObject(box), box_(box) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != box_ || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // A paste the rule reads otherwise goes in so read; any other is the box's own.
    if (key->matches(QKeySequence::Paste)) {
      const QString clip = QGuiApplication::clipboard()->text();
      // Left to the box before ToModel and the field rule see the text.
      if (box_->isReadOnly() || !IsLatin1(clip)) return false;
      const std::string model = ToModel(clip);
      const std::string text = core::FieldPaste(model, core::FieldKind::Number, DecimalSeparator());
      if (text == model) return false;
      box_->insert(FromModel(text));
      return true;
    }
    return TypeNumberKey(box_, key);
  }

 private:
  QLineEdit* box_;
};

}  // namespace

char DecimalSeparator() {
  return QLocale().decimalPoint() == QStringLiteral(",") ? ',' : '.';
}

int NumberCode(int code) {
  return core::FieldKey(code, core::FieldKind::Number, DecimalSeparator());
}

int NumberKeyCode(const QKeyEvent* key) {
  const int code = TypedKeyCode(key);
  return code < 0 ? code : NumberCode(code);
}

bool TypeNumberKey(QLineEdit* box, const QKeyEvent* key) {
  const int typed = TypedKeyCode(key);
  const int enters = typed < 0 ? typed : NumberCode(typed);
  // A key that types nothing stays negative in both values, so it leaves here too. With a decimal
  // comma, ',' (44) becomes '.' (46), and the two differ.
  if (enters == typed || box->isReadOnly()) return false;
  box->insert(QString(QChar(enters)));
  return true;
}

std::string NumberGridPasteText(const QString& clipboard) {
  return core::NumberGridPaste(ToModel(clipboard), DecimalSeparator());
}

std::string PasteIntoNumberBox(QLineEdit* box, const core::NumberKeyFilter& filter) {
  const QString clip = QGuiApplication::clipboard()->text();
  if (!IsLatin1(clip)) {
    box->paste();  // refused by the box's Latin-1 guard, with its beep
    return {};
  }
  const std::string text =
      core::FieldPaste(ToModel(clip), core::FieldKind::Number, DecimalSeparator());
  // The box's filter within the box's own length, as typing meets them.
  const int limit = box->maxLength();
  const core::NumberKeyFilter typing = [&](int key, int length) {
    return length < limit && (!filter || filter(key, length));
  };
  // The paste replaces the selection, so only the unselected characters count towards the length:
  // "12345" with "234" selected keeps 2, and a limit of 8 leaves room for 6.
  const int kept = static_cast<int>(box->text().size() - box->selectedText().size());
  if (!core::TypingTakes(text, kept, typing)) {
    // A second try without the box's limit, the filter seeing length 0 for each key: if this one
    // passes, the length was the obstacle and not the characters, and the message can say so.
    const bool tooLong =
        core::TypingTakes(text, 0, [&](int key, int) { return !filter || filter(key, 0); });
    return core::NumberBoxPasteRefused(ToModel(clip), core::NumberBoxKeysOf(typing), tooLong);
  }
  box->insert(FromModel(text));
  return {};
}

void NumberBox(QLineEdit* box) {
  box->installEventFilter(new NumberBoxFilter(box));
  RouteMenuPaste(box);
}

}  // namespace orvane::gui
