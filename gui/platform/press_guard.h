// PressGuard: a message shown while a click is under way cancels the rest of that click.
//
// A box's leaving check runs when the focus leaves the box, and a mouse press moves the focus
// before the press itself reaches the clicked widget. When the check shows a message there,
// the press would arrive after the message (a grid may have scrolled meanwhile, a button
// would act on a value just refused). The rule, one for every page: the press never reaches
// its widget, nor does its release, and the focus goes back to the control the press took it
// from unless the check put it elsewhere. A message shown after the press arrived but before
// its release drops the release. The message box of the UI port (QtUi) tells the guard when
// it shows a box; the guard watches the application's events.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace orvane::gui {

class PressGuard : public QObject {
 public:
  PressGuard();
  ~PressGuard() override;

  // Around every message box: Begin before it shows, End after it closed. While a box is up
  // the guard ignores the events of the box itself.
  void BeginMessage();
  void EndMessage();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Expect();
  void RestoreFocus(QWidget* receiver);

  QPointer<QWidget> leaving_;  // the control a press is taking the focus from
  bool pending_ = false;       // that press has not reached its widget yet
  bool down_ = false;          // a press reached its widget and was not released yet
  bool cancel_ = false;        // drop the pending press when it comes
  bool dropRelease_ = false;   // drop the next release (of a dropped or interrupted press)
  int messages_ = 0;           // message boxes open
  bool sawPending_ = false;    // state when the outermost box opened
  bool sawDown_ = false;
  int generation_ = 0;
};

}  // namespace orvane::gui
