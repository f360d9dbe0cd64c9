// A message shown by a box's leaving check while a click moves the focus cancels that click.
#include "gui/platform/press_guard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "gui/platform/grid_testing.h"
#include "gui/platform/grid_view.h"
#include "gui/platform/testing.h"

namespace orvane::gui {
namespace {

// A page with a box whose leaving check refuses "0" with a message and, as a page that shows
// its model again does, scrolls the grid back to its current cell; a grid; a button.
class CheckedPage : public QWidget {
 public:
  explicit CheckedPage(TestPlatform& t) : t_(t) {
    for (int r = 1; r < grid.Rows(); ++r) grid.Set(r, 1, std::to_string(r * 10));
    auto* layout = new QVBoxLayout(this);
    box = new QLineEdit(this);
    view = new GridView(&grid, 1, this);
    button = new QPushButton("Next", this);
    layout->addWidget(box);
    layout->addWidget(view);
    layout->addWidget(button);
    box->installEventFilter(this);
    resize(300, 400);
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == box && e->type() == QEvent::FocusOut && box->text() == "0") {
      box->clear();
      view->SetCurrent(1, 1);
      view->scrollToTop();
      view->viewport()->repaint();  // as the grid is painted while a real box is up
      t_.ui().MessageBox("Must be greater than 0.", "Data Check", deck::MsgIcon::Exclamation);
    }
    return QWidget::eventFilter(watched, e);
  }
  deck::TextGrid grid{101, 2};
  QLineEdit* box;
  GridView* view;
  QPushButton* button;

 private:
  TestPlatform& t_;
};

class PressGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    page = std::make_unique<CheckedPage>(t);
    page->show();
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    QObject::connect(page->button, &QPushButton::clicked, [this] { ++clicks; });
  }
  // Types into the box, then clicks either row 60 of the scrolled grid or the button.
  void LeaveByClick(const char* text, bool onGrid) {
    page->box->setFocus();
    page->box->setText(text);
    ScrollGrid(page->view, 55, 1);
    ASSERT_TRUE(CellShown(page->view, 60, 1));
    if (onGrid)
      ClickCell(page->view, 60, 1);
    else
      QTest::mouseClick(page->button, Qt::LeftButton);
  }
  TestPlatform t;
  std::unique_ptr<CheckedPage> page;
  int clicks = 0;
};

TEST_F(PressGuardTest, ARefusingCheckCancelsTheClickAndKeepsTheFocusInTheBox) {
  for (const bool onGrid : {true, false}) {
    SCOPED_TRACE(onGrid ? "click on a grid cell" : "click on a button");
    t.messages.shown.clear();
    LeaveByClick("0", onGrid);
    ASSERT_EQ(t.messages.shown.size(), 1u);
    EXPECT_EQ(t.messages.shown[0].text, "Must be greater than 0.");
    EXPECT_TRUE(page->box->hasFocus());
    EXPECT_EQ(clicks, 0);
    // Neither the clicked cell nor the one the scrolled grid now shows under the pointer.
    EXPECT_EQ(page->view->cursor().row, 1);
    // The next click, with nothing to refuse, goes where it is aimed.
    if (onGrid) {
      ScrollGrid(page->view, 55, 1);
      ClickCell(page->view, 60, 1);
      EXPECT_EQ(page->view->cursor().row, 60);
      EXPECT_TRUE(page->view->hasFocus());
    } else {
      QTest::mouseClick(page->button, Qt::LeftButton);
      EXPECT_EQ(clicks, 1);
    }
    EXPECT_EQ(t.messages.shown.size(), 1u);
    page->view->SetCurrent(1, 1);
  }
}

// A real message box takes the activation and hands it back to the page only after the box
// closed: the focus the page then gets is the box's, not the clicked grid's.
TEST_F(PressGuardTest, TheFocusComesBackToTheBoxWhenTheActivationReturnsLater) {
  QWidget other;
  other.resize(100, 100);
  t.ui().SetMessageHook([&](QMessageBox& b) {
    t.messages.shown.push_back(MessageScript::Read(b));
    other.show();
    other.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
    return deck::MsgResult::Ok;
  });
  LeaveByClick("0", true);
  t.messages.Install(t.ui());
  EXPECT_EQ(t.messages.shown.size(), 1u);
  page->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
  EXPECT_TRUE(page->box->hasFocus());
  EXPECT_EQ(page->view->cursor().row, 1);
}

TEST_F(PressGuardTest, AClickThatShowsNoMessageIsUntouched) {
  LeaveByClick("5", true);
  EXPECT_TRUE(t.messages.shown.empty());
  EXPECT_EQ(page->view->cursor().row, 60);
  EXPECT_TRUE(page->view->hasFocus());
  LeaveByClick("5", false);
  EXPECT_EQ(clicks, 1);
  // A message shown with no click under way (Enter in the box) leaves the next click alone.
  page->box->setFocus();
  t.ui().MessageBox("A note.", "Data Check", deck::MsgIcon::Exclamation);
  QTest::mouseClick(page->button, Qt::LeftButton);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace orvane::gui
