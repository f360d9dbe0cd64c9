// deckctl nav: walks the auxiliary-spillway screens without a window.
//
//   deckctl nav IN.OVC [OUT.OVC]
//
// Opens IN.OVC as the Open command does, presses Next on frmAuxSpillways,
// then Next on every screen reached while it is the profile or the rating
// screen; then, from the last of these, Previous until frmAuxSpillways is
// shown. One line per screen reached: "next" or "previous", the window name
// and, for the profile and rating screens, the spillway number; a move to the
// run prints "next run" (the run is not started). A check that keeps
// frmAuxSpillways ends the walk. Message boxes go to the standard error as
// "deckctl: [title] text". With OUT.OVC the project is saved there after the
// walk.
#include <iostream>
#include <string>
#include <vector>

#include "deck/project.h"
#include "gui/input_spillway/aux_screens.h"
#include "gui/input_spillway/aux_walk.h"
#include "tools/deckctl_common.h"

namespace {

using namespace orvane;
using inputspillway::AuxScreen;
using inputspillway::AuxStep;

bool PerSpillway(AuxScreen s) {
  return s == AuxScreen::Profile || s == AuxScreen::Rating;
}

void Print(const char* move, const AuxStep& step) {
  std::cout << move << " ";
  if (step.screen == AuxScreen::Run) {
    std::cout << "run\n";
    return;
  }
  std::cout << inputspillway::FormName(step.screen);
  if (PerSpillway(step.screen)) std::cout << " " << step.current + 1;
  std::cout << "\n";
}

struct Screens {
  explicit Screens(deck::Project& p) : count(p), profile(p), rating(p) {
    count.Load();
    profile.Load();
    rating.Load();
  }
  inputspillway::AuxSpillwaysScreen count;
  inputspillway::AuxProfileScreen profile;
  inputspillway::AuxRatingScreen rating;

  // Shows the screen a move from `from` reached (the windows' activation).
  void Arrive(AuxScreen from, const AuxStep& to) {
    if (from == AuxScreen::Profile && to.screen != AuxScreen::Profile)
      profile.windowVisible = false;
    if (to.screen == AuxScreen::Profile && from != AuxScreen::Profile) {
      profile.HandOver();
      profile.windowVisible = true;
      profile.Activate();
    }
    if (to.screen == AuxScreen::Rating && from != AuxScreen::Rating) rating.Activate();
  }

  AuxStep Press(AuxScreen on, inputspillway::AuxButton button) {
    const bool next = button == inputspillway::AuxButton::Next;
    if (on == AuxScreen::Profile)
      return next ? profile.cmdNext_Click() : profile.cmdPrevious_Click();
    return next ? rating.cmdNext_Click() : rating.cmdPrevious_Click();
  }
};

bool Nav(const std::vector<std::string>& a) {
  if (a.empty() || a.size() > 2) return false;
  deck::Project p;
  deckctl::ConsoleUi ui;
  if (!deckctl::OpenProject(p, a[0], ui)) return true;
  Screens s(p);
  const inputspillway::CountNextOutcome first = s.count.cmdNext_Click();
  if (first.notice) {
    ui.MessageBox(first.notice->text, first.notice->title, first.notice->icon,
                  deck::MsgButtons::Ok);
  } else {
    AuxStep at = *first.step;
    Print("next", at);
    s.Arrive(AuxScreen::AuxSpillways, at);
    AuxStep last = at;
    while (PerSpillway(at.screen)) {
      last = at;
      const AuxStep to = s.Press(at.screen, inputspillway::AuxButton::Next);
      Print("next", to);
      s.Arrive(at.screen, to);
      at = to;
    }
    if (PerSpillway(last.screen)) {
      // Back on the last spillway screen, shown again as the headcut
      // screen's Previous shows it (no hand-over).
      if (last.screen == AuxScreen::Profile) {
        s.profile.windowVisible = true;
        s.profile.Activate();
      } else {
        s.rating.Activate();
      }
      at = last;
      while (PerSpillway(at.screen)) {
        const AuxStep to = s.Press(at.screen, inputspillway::AuxButton::Previous);
        Print("previous", to);
        s.Arrive(at.screen, to);
        at = to;
      }
    }
  }
  if (a.size() == 2 && deckctl::SaveProject(p, a[1], ui))
    std::cerr << "deckctl: wrote " << a[1] << "\n";
  return true;
}

const bool registered = deckctl::Register({"nav", "       deckctl nav IN.OVC [OUT.OVC]\n", Nav});

}  // namespace
