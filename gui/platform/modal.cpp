#include "gui/platform/modal.h"

#include <QColorDialog>

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace orvane::gui {

int ExecModal(QDialog& dialog, QWidget* owner) {
  QPointer<QWidget> before = QApplication::activeWindow();
  if (!before && owner) before = owner->window();
  if (!before && dialog.parentWidget()) before = dialog.parentWidget()->window();
  const int result = dialog.exec();
  const QWidget* now = QApplication::activeWindow();
  const bool elsewhere = now && now != &dialog && now != before && now->isVisible();
  if (before && before->isVisible() && !elsewhere) before->activateWindow();
  return result;
}

QColor AskColor(const QColor& current, QWidget* owner) {
  QColorDialog dialog(current, owner);
  if (ExecModal(dialog, owner) != QDialog::Accepted) return {};
  return dialog.selectedColor();
}

}  // namespace orvane::gui
