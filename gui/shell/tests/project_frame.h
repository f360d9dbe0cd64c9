// The whole program's frame with a project folder open and a control file opened through the
// home screen's File > Open, the program folder the build's own; a modal dialog that a command
// opens is cancelled as soon as it shows. Shared by the tests that drive the program as its
// user does.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <string>

#include "gui/platform/program_folder.h"
#include "gui/platform/testing.h"
#include "gui/plot/settings_windows.h"
#include "gui/shell/frame.h"
#include "gui/shell/home.h"

namespace orvane::gui {

struct ProjectFrame {
  // Opens `project` (a prepared project folder) and its control file `control` in a new frame.
  void Open(TestPlatform& t, const std::filesystem::path& project,
            const std::filesystem::path& control) {
    SetProgramFolder(ORVANE_BIN_DIR);
    plot::HomeScreenHook() = [&t] { t.forms().Show("frmOrvane"); };
    frame = new MainFrame(t);
    ASSERT_TRUE(frame->Startup(""));
    ASSERT_TRUE(frame->OpenProjectDirectory(project.string()));
    home = dynamic_cast<HomeScreen*>(t.forms().Find("frmOrvane"));
    ASSERT_NE(home, nullptr);
    t.files->Answer(control.string());
    home->OpenFile();
    ASSERT_EQ(t.project().CurrentControlFile, control.string());
    closer = new QTimer;
    QObject::connect(closer, &QTimer::timeout, [] {
      if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    closer->start(20);
  }
  void Close() {
    delete closer;
    delete frame;
    closer = nullptr;
    frame = nullptr;
    plot::HomeScreenHook() = nullptr;
    std::filesystem::current_path(cwd);
    SetProgramFolder({});
  }

  std::filesystem::path cwd = std::filesystem::current_path();
  MainFrame* frame = nullptr;
  HomeScreen* home = nullptr;
  QTimer* closer = nullptr;
};

// A click on the cell holding the text in a grid of a summary table; false when no cell holds it.
template <class Table, class Grid>
bool ClickEntry(Table* table, Grid grid, const std::string& text) {
  const auto& g = table->model(grid);
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.cols; ++c)
      if (g.cells[r][c] == text) {
        table->ClickCell(grid, r, c);
        return true;
      }
  return false;
}

}  // namespace orvane::gui
