/*
 * Shows a modal list of hydrograph names and reports which one was picked: Choose builds the
 * dialog, runs it and returns what cmdOK_Click stored before accepting.
 */
#include "gui/input_spillway/hydrograph_select.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/platform/geometry.h"
#include "gui/platform/modal.h"

namespace orvane::inputspillway {

HydrographSelectDialog::HydrographSelectDialog(const std::vector<std::string>& items, int selected,
                                               QWidget* parent)
    : QDialog(parent) {
  setWindowTitle("Select Hydrograph");
  setModal(true);
  frame_ = new QGroupBox(this);
  label_ = new QLabel("Please select which hydrograph should be imported:", frame_);
  label_->setWordWrap(true);
  list_ = new QListWidget(frame_);
  for (const std::string& item : items) list_->addItem(QString::fromLatin1(item));
  // An index outside the list, -1 included, preselects nothing.
  if (selected >= 0 && selected < list_->count()) list_->setCurrentRow(selected);
  ok_ = new QPushButton("&OK", this);
  ok_->setDefault(true);

  auto* inner = new QVBoxLayout(frame_);
  inner->addWidget(label_);
  inner->addWidget(list_);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(frame_);
  outer->addWidget(ok_, 0, Qt::AlignHCenter);
  gui::ResizeWithinRoom(this, QSize(400, 260));

  connect(ok_, &QPushButton::clicked, this, &HydrographSelectDialog::cmdOK_Click);
  // A double click on an item counts as OK.
  connect(list_, &QListWidget::itemDoubleClicked, this, &HydrographSelectDialog::cmdOK_Click);
}

void HydrographSelectDialog::cmdOK_Click() {
  const QList<QListWidgetItem*> sel = list_->selectedItems();
  // OK with nothing selected stores -1, so the caller can tell it from a window closed without OK,
  // where chosen_ has no value.
  chosen_ = sel.isEmpty() ? -1 : list_->row(sel.front());
  accept();
}

std::optional<int> HydrographSelectDialog::Choose(const std::vector<std::string>& items,
                                                  int selected, QWidget* parent) {
  // The dialog lives only for this call; its result is copied out before it goes.
  HydrographSelectDialog dialog(items, selected, parent);
  gui::ExecModal(dialog, parent);
  return dialog.chosen();
}

}  // namespace orvane::inputspillway
