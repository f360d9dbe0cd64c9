// frmHydrographSelect: the modal window in which the engineer picks the
// hydrograph of a file to import. OK reports the selected item (-1 for none);
// closing the window any other way reports no choice.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;
class QLabel;
class QGroupBox;

namespace orvane::inputspillway {

class HydrographSelectDialog : public QDialog {
  Q_OBJECT
 public:
  // items in list order; selected is the item selected at the start (-1: none).
  HydrographSelectDialog(const std::vector<std::string>& items, int selected,
                         QWidget* parent = nullptr);

  // The item selected when OK was pressed (-1: none); no value until OK.
  std::optional<int> chosen() const { return chosen_; }

  QListWidget* List1() const { return list_; }
  QPushButton* cmdOK() const { return ok_; }
  QLabel* Label1() const { return label_; }

  // Shows the window modally and gives what the engineer chose.
  static std::optional<int> Choose(const std::vector<std::string>& items, int selected,
                                   QWidget* parent = nullptr);

 private:
  void cmdOK_Click();

  QGroupBox* frame_;
  QLabel* label_;
  QListWidget* list_;
  QPushButton* ok_;
  std::optional<int> chosen_;
};

}  // namespace orvane::inputspillway
