#include "gui/shell/project_dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include "gui/core/paths.h"
#include "gui/core/project_folders.h"
#include "gui/platform/beep.h"
#include "gui/platform/geometry.h"
#include "gui/platform/help.h"
#include "gui/platform/platform.h"
#include "gui/platform/text.h"
#include "gui/shell/frame.h"

namespace orvane::gui {

using deck::MsgButtons;
using deck::MsgIcon;
using deck::MsgResult;

std::vector<std::string> DriveRoots() {
  std::vector<std::string> roots = {"/"};
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    if (!v.isValid() || !v.isReady()) continue;
    const std::string root = PathFromQt(v.rootPath()).string();
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  }
  return roots;
}

ProjectDialogBase::ProjectDialogBase(Platform& platform, QWidget* parent, const char* name,
                                     const QString& caption, const QString& listLabel,
                                     const char* helpTopic)
    : QDialog(parent), platform_(platform) {
  setObjectName(name);
  setWindowTitle(caption);
  auto* layout = new QGridLayout(this);
  auto* label = new QLabel(listLabel, this);
  label->setObjectName(std::string(name) == "frmNewProject" ? "Label2" : "Label1");
  folders_ = new QTreeView(this);
  label->setBuddy(folders_);
  model_ = new QFileSystemModel(this);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
  model_->setReadOnly(true);
  folders_->setModel(model_);
  for (int c = 1; c < model_->columnCount(); ++c) folders_->hideColumn(c);
  folders_->header()->hide();
  folders_->setSortingEnabled(true);
  folders_->sortByColumn(0, Qt::AscendingOrder);
  drives_ = new QComboBox(this);
  drives_->setObjectName("driverList");
  for (const std::string& root : DriveRoots()) drives_->addItem(PathToQt(root));
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("cmdOK");
  ok_->setDefault(true);
  ok_->setEnabled(false);
  cancel_ = new QPushButton("Cancel", this);
  cancel_->setObjectName("cmdCancel");
  help_ = new QPushButton("&Help", this);
  help_->setObjectName("cmdHelp");
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addWidget(help_);
  buttons->addStretch();
  layout->addWidget(label, 2, 0);
  layout->addWidget(folders_, 3, 0);
  auto* drivesLabel = new QLabel("Dri&ves:", this);
  drivesLabel->setBuddy(drives_);  // the "&" marks the mnemonic
  layout->addWidget(drivesLabel, 4, 0);
  layout->addWidget(drives_, 5, 0);
  layout->addLayout(buttons, 0, 1, 6, 1);
  connect(ok_, &QPushButton::clicked, this, [this] { Ok(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this,
          [this, helpTopic] { ShowHelpTopic(this, helpTopic); });
  // The highlighted folder is the chosen one, whether a click or a key put it there; a
  // click on the folder already highlighted chooses it again (after a refused OK).
  connect(folders_, &QTreeView::clicked, this, [this](const QModelIndex& index) {
    touched_ = true;
    FolderChosen(PathFromQt(model_->filePath(index)).string());
  });
  connect(folders_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& index) {
            if (quiet_) return;
            touched_ = true;
            FolderChosen(index.isValid() ? PathFromQt(model_->filePath(index)).string() : "");
          });
  // Folders arrive from the file system after the dialog opens and push the highlighted
  // one down; it stays in view until the user moves.
  connect(model_, &QFileSystemModel::directoryLoaded, this, [this] { ScrollToHighlight(); });
  connect(model_, &QAbstractItemModel::layoutChanged, this, [this] { ScrollToHighlight(); });
  connect(folders_, &QTreeView::expanded, this, [this] { touched_ = touched_ || !quiet_; });
  connect(folders_->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
          [this] { touched_ = true; });
  connect(drives_, &QComboBox::currentTextChanged, this, [this](const QString& root) {
    const std::string r = PathFromQt(root).string();
    std::error_code ec;
    if (!std::filesystem::is_directory(r, ec)) {
      Message("Drive " + r + " is not currently available.", deck::kAppTitle);
      return;
    }
    touched_ = true;
    SetRoot(r);
    FolderChosen("");
  });
  ResizeTwips(this, 6600, 5400);
  SetRoot("/");
  std::error_code ec;
  const std::string current = std::filesystem::current_path(ec).string();
  ShowFolder(core::ProjectDialogStartFolder(platform_.state().ProjectDirectory, current,
                                            PathFromQt(QDir::homePath()).string()),
             true);
}

void ProjectDialogBase::SetRoot(const std::string& root) {
  listFolder_ = root;
  const QModelIndex index = model_->setRootPath(PathToQt(root));
  quiet_ = true;
  folders_->setRootIndex(index);
  folders_->setCurrentIndex(QModelIndex());
  quiet_ = false;
}

void ProjectDialogBase::ShowFolder(const std::string& folder, bool expand) {
  const QModelIndex index = model_->index(PathToQt(folder));
  // The drive root is the list's top and no item of it.
  if (!index.isValid() || index == folders_->rootIndex()) return;
  if (expand) listFolder_ = folder;
  quiet_ = true;
  for (QModelIndex up = index.parent(); up.isValid() && up != folders_->rootIndex();
       up = up.parent())
    folders_->expand(up);
  if (expand) folders_->expand(index);
  folders_->setCurrentIndex(index);
  quiet_ = false;
  folders_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

std::string ProjectDialogBase::HighlightedFolder() const {
  const QModelIndex index = folders_->currentIndex();
  return index.isValid() ? PathFromQt(model_->filePath(index)).string() : std::string();
}

void ProjectDialogBase::ScrollToHighlight() {
  if (touched_ || !folders_->currentIndex().isValid()) return;
  folders_->scrollTo(folders_->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void ProjectDialogBase::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ScrollToHighlight();
}

void ProjectDialogBase::ClickFolder(const std::string& folder) {
  ShowFolder(folder, false);
  touched_ = true;
  FolderChosen(HighlightedFolder());
}

void ProjectDialogBase::Message(const std::string& text, const std::string& title) {
  platform_.ui().MessageBox(text, title, MsgIcon::Exclamation);
}

void ProjectDialogBase::RefuseChoice() {
  ok_->setEnabled(false);
  // The disabled OK button gave its focus away: the keys go on moving the highlight.
  folders_->setFocus();
}

// --- New Project ---

NewProjectDialog::NewProjectDialog(Platform& platform, QWidget* parent)
    : ProjectDialogBase(platform, parent, "frmNewProject", "New Project",
                        "Create &in:", "New Project.htm") {
  auto* grid = static_cast<QGridLayout*>(layout());
  auto* label = new QLabel("Project to create:", this);
  label->setObjectName("Label1");
  name_ = new QLineEdit(this);
  name_->setObjectName("txtEnterName");
  label->setBuddy(name_);
  grid->addWidget(label, 0, 0);
  grid->addWidget(name_, 1, 0);
  // Typed or pasted text passes the name rule; the folder list's text is not filtered.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& now) {
    const qsizetype common = std::min(now.size(), last_.size());
    qsizetype p = 0;
    while (p < common && now[p] == last_[p]) ++p;
    qsizetype s = 0;
    while (s < common - p && now[now.size() - 1 - s] == last_[last_.size() - 1 - s]) ++s;
    const QString inserted = now.mid(p, now.size() - p - s);
    const QString kept = FromModel(core::FilterProjectNameInput(ToModel(inserted)));
    if (kept.size() < inserted.size() || !IsLatin1(inserted)) {
      // A key or a paste the rule does not take whole is refused whole: a pasted path never
      // loses characters unseen and names another folder than the one pasted.
      const QString before = last_;
      name_->setText(before);
      name_->setCursorPosition(static_cast<int>(std::min<qsizetype>(p, before.size())));
      Beep();
    } else if (kept != inserted) {
      // Taken as the rule writes it (a backslash as the folder separator).
      name_->setText(now.left(p) + kept + now.right(s));
      name_->setCursorPosition(static_cast<int>(p + kept.size()));
    }
    ok_->setEnabled(true);
  });
  // The box's own text: a change made inside the edit's handler is followed by the edit's own
  // notice, which carries the text before the change.
  connect(name_, &QLineEdit::textChanged, this, [this] { last_ = name_->text(); });
  name_->installEventFilter(this);
  // The name box comes first in the tab order and holds the focus: a name typed at once
  // goes behind the list's folder.
  setTabOrder(name_, folders_);
  const std::string& start = listFolder();
  name_->setText(PathToQt(start == "/" ? start : start + "/"));
  name_->end(false);  // the caret at the end of the text
  name_->setFocus();
  ok_->setEnabled(false);
  CenterForm(this);
}

void NewProjectDialog::setVisible(bool visible) {
  ProjectDialogBase::setVisible(visible);
  // Showing the dialog gives the name box the focus as a Tab would, which selects its text:
  // the caret goes back to the end, so a name typed at once goes behind the folder.
  if (visible) name_->end(false);
}

bool NewProjectDialog::eventFilter(QObject* watched, QEvent* event) {
  // Every key press in the name box enables OK.
  if (watched == name_ && event->type() == QEvent::KeyPress) ok_->setEnabled(true);
  return ProjectDialogBase::eventFilter(watched, event);
}

void NewProjectDialog::FolderChosen(const std::string& folder) {
  if (folder.empty()) return;
  name_->setText(PathToQt(folder == "/" ? folder : folder + "/"));
  name_->end(false);
}

void NewProjectDialog::SelectTypedName() {
  if (!refused_) return;
  const int len = static_cast<int>(name_->text().size());
  name_->setSelection(prefix_, len - prefix_);
  name_->setFocus();
  refused_ = false;
}

void NewProjectDialog::Ok() {
  const std::string typed = ToModel(name_->text());
  const std::string parent = core::SplitParentDirectory(typed);
  const char* title = "New Project";
  // After a refusal that selects nothing the caret goes back to the end of the path, which the
  // user mends next (the OK button kept the keys, and typing went nowhere).
  const auto back = [this] {
    name_->setFocus();
    name_->end(false);
  };
  if (core::CheckNewProject(typed) == core::NewProjectCheck::InvalidName) {
    Message(core::kMsgInvalidDirectory, title);
    back();
    return;
  }
  // The folder is made absolute and clean before any test.
  const std::string path = core::CleanFolder(typed);
  switch (core::CheckNewProject(path)) {
    case core::NewProjectCheck::InvalidName:
      Message(core::kMsgInvalidDirectory, title);
      back();
      return;
    case core::NewProjectCheck::Nested:
      Message(core::kMsgNested, title);
      refused_ = true;
      prefix_ = static_cast<int>(core::SplitParentDirectory(parent).size());
      SelectTypedName();
      ok_->setEnabled(false);
      return;
    case core::NewProjectCheck::Exists:
      Message(core::kMsgExists, title);
      refused_ = true;
      prefix_ = static_cast<int>(parent.size());
      SelectTypedName();
      ok_->setEnabled(false);
      return;
    case core::NewProjectCheck::Ok:
      break;
  }
  if (!core::CreateProjectFolder(path, platform_.state())) {
    Message(core::kMsgCannotCreate, title);
    back();
    return;
  }
  MainFrame* frame = Frame(platform_);
  if (frame == nullptr || !frame->SwitchProject(path, "Orvane B [ Project  " + path + "]",
                                                "Orvane B - Input Interface", title))
    return;
  accept();
}

// --- Open Project ---

OpenProjectDialog::OpenProjectDialog(Platform& platform, QWidget* parent)
    : ProjectDialogBase(platform, parent, "frmOpenProject", "Open Project",
                        "Project to open:", "Open Project.htm") {
  folders_->setFocus();
  CenterForm(this);
}

void OpenProjectDialog::FolderChosen(const std::string& folder) {
  ok_->setEnabled(!folder.empty());
}

void OpenProjectDialog::Ok() {
  const char* title = "Open Project";
  const std::string highlighted = HighlightedFolder();
  if (highlighted.empty()) return;
  const std::string folder = core::CleanFolder(highlighted);
  switch (core::CheckOpenProject(folder, platform_.state().ProjectDirectory)) {
    case core::OpenProjectCheck::NoMarker:
      Message(core::kMsgNotVexaProject, title);
      RefuseChoice();
      return;
    case core::OpenProjectCheck::AlreadyOpen:
      Message(core::kMsgAlreadyOpen, title);
      RefuseChoice();
      return;
    case core::OpenProjectCheck::Ok:
      break;
  }
  MainFrame* frame = Frame(platform_);
  if (frame == nullptr || !frame->SwitchProject(folder, "Orvane B [Project  " + folder + "]",
                                                "Orvane B - Input Interface", title))
    return;
  accept();
}

// --- Delete Project ---

DeleteProjectDialog::DeleteProjectDialog(Platform& platform, QWidget* parent)
    : ProjectDialogBase(platform, parent, "frmDeleteProject", "Delete Project",
                        "Project to delete:", "Delete Project.htm") {
  folders_->setFocus();
  CenterForm(this);
}

void DeleteProjectDialog::FolderChosen(const std::string& folder) {
  ok_->setEnabled(!folder.empty());
}

void DeleteProjectDialog::Ok() {
  RefuseChoice();
  const char* title = "Delete Project";
  const std::string highlighted = HighlightedFolder();
  if (highlighted.empty()) return;
  const std::string folder = core::CleanFolder(highlighted);
  switch (core::CheckDeleteProject(folder, platform_.state().ProjectDirectory)) {
    case core::DeleteProjectCheck::NotAProject:
      Message(core::kMsgNotProject, title);
      return;
    case core::DeleteProjectCheck::IsOpen:
      Message(core::kMsgCloseFirst, title);
      return;
    case core::DeleteProjectCheck::Ask:
      break;
  }
  if (platform_.ui().MessageBox(core::DeleteQuestion(folder), title, MsgIcon::Exclamation,
                                MsgButtons::YesNo) != MsgResult::Yes)
    return;
  // Only the recent list forgets the project; no file or folder is removed.
  if (MainFrame* frame = Frame(platform_)) frame->RemoveRecentProject(folder);
  // The highlight returns to the list's folder; OK waits for the next choice.
  ShowFolder(listFolder(), false);
}

}  // namespace orvane::gui
