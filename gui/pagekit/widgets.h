// Small helpers of the input pages: controls placed in twips, named after the form's
// controls, and texts bound to model fields.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <string>

#include "gui/pagekit/control_view.h"
#include "gui/platform/geometry.h"
#include "gui/platform/text.h"

namespace orvane::pagekit {

// A label that keeps its text as given (blanks included).
inline QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, double l, double t,
                         double w, double h = 285) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  gui::SetGeometryTwips(label, l, t, w, h);
  return label;
}

inline QLineEdit* MakeBox(QWidget* parent, const char* name, double l, double t, double w,
                          double h = 285) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  gui::SetGeometryTwips(box, l, t, w, h);
  gui::GuardLatin1(box);
  return box;
}

inline QRadioButton* MakeOption(QWidget* parent, const char* name, const char* text, double l,
                                double t, double w, double h = 255) {
  auto* b = new QRadioButton(text, parent);
  b->setObjectName(name);
  gui::SetGeometryTwips(b, l, t, w, h);
  return b;
}

inline QGroupBox* MakeFrame(QWidget* parent, const char* name, const char* caption, double l,
                            double t, double w, double h) {
  auto* f = new QGroupBox(caption, parent);
  f->setObjectName(name);
  gui::SetGeometryTwips(f, l, t, w, h);
  return f;
}

// Checks the button of that id in an exclusive group, or none (id < 0 or unknown).
inline void ShowChoice(QButtonGroup* group, int id) {
  QAbstractButton* want = group->button(id);
  if (want != nullptr && want->isChecked()) return;
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(b == want);
  group->setExclusive(true);
}

// Sets a box's text from the model without a change signal when it already shows it.
inline void ShowText(QLineEdit* box, const std::string& text) {
  const QString t = gui::FromModel(text);
  if (box->text() != t) box->setText(t);
}

// Applies a switch's view of one control (visible, caption, place); positions in twips.
inline void ApplyView(QWidget* w, const ControlView& v) {
  if (v.caption) {
    if (auto* label = qobject_cast<QLabel*>(w))
      label->setText(QString::fromLatin1(v.caption->c_str()));
    else if (auto* frame = qobject_cast<QGroupBox*>(w))
      frame->setTitle(QString::fromLatin1(v.caption->c_str()));
  }
  if (v.left || v.top || v.width || v.height) {
    const double l = v.left ? *v.left : gui::PixelsToTwips(w->x(), w);
    const double t = v.top ? *v.top : gui::PixelsToTwips(w->y(), w);
    const double wd = v.width ? *v.width : gui::PixelsToTwips(w->width(), w);
    const double h = v.height ? *v.height : gui::PixelsToTwips(w->height(), w);
    gui::SetGeometryTwips(w, l, t, wd, h);
  }
  w->setVisible(v.visible);
}

}  // namespace orvane::pagekit
