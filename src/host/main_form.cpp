// Start-up and the main form's handlers. Every failure start-up raises ends the process once its box
// is closed: after a failed step no mode's steps have run, so no timer or window would ever end it.
#include "host/main_form.h"

#include <utility>

#include "base/error.h"
#include "gfx/picture.h"
#include "host/frame_interval.h"
#include "host/speed_choice.h"
#include "settings/registry.h"

namespace calyx {

MainForm::MainForm(MainFormHost& host, const ResourceCatalogue& catalogue, TextPainter& painter,
                   std::string programPath)
    : host_(host), catalogue_(catalogue), saver_(catalogue, painter, std::move(programPath)) {}

SaverPassword& MainForm::Password() {
  if (!password_) {
    password_.emplace(host_.CurrentUserStore(), host_.PasswordPromptWindow(), host_.AppMessages(),
                      host_.SystemLocksScreen());
  }
  return *password_;
}

void MainForm::ReportFailure(const std::exception& failure) {
  host_.ReportFailure(title_, std::string(failure.what()) + ".");
}

void MainForm::InitAll() {
  // The reset timer runs in every mode, from before the first step.
  const uint32_t now = host_.Milliseconds();
  schedule_.Start(now);
  host_.WakeIn(schedule_.Wait(now));
  if (HostWindows* hosting = host_.Hosting()) {
    try {
      if (const auto run = DecideHostedRun(host_.ProcessParameters(), hosting->WindowVariable())) {
        HostedMode(*hosting, *run);
        return;
      }
    } catch (const std::exception& failure) {
      hosting->LogFailure(std::string(failure.what()) + ".");
      host_.ExitProc();
      return;
    }
  }
  try {
    Steps();
  } catch (const std::exception& failure) {
    ReportFailure(failure);
    host_.ExitProc();
  }
}

// The host owns the window, the input and the locking: no title, pointer or taskbar of ours, no
// watch and no gate; its speed, where it chose one, before the stored one.
void MainForm::HostedMode(HostWindows& hosting, const HostedRun& run) {
  run_mode_ = rmHosted;
  saver_.Seed(host_.MillisecondsSinceMidnight());
  const SpeedChoice speed = ChooseSpeed(host_.CurrentUserStore(), run.priority, "--priority");
  if (!speed.problem.empty()) hosting.LogFailure(speed.problem);
  saver_.SetPriority(speed.priority);
  Size size;
  try {
    size = hosting.Attach(run.window);
  } catch (const NoSuchWindow&) {
    // Not a preview's words: the host named the window, in its own notation.
    throw Error("Cannot draw into " + run.windowName + ": no such window");
  }
  saver_.Start(size.width, size.height, host_.ScreenPixelFormat());
  StartFrames();
}

void MainForm::Steps() {
  saver_.Seed(host_.MillisecondsSinceMidnight());
  saver_.SetPriority(RegReadInteger(host_.CurrentUserStore(), SettingsKey, kPriorityValue, kDefaultPriority));
  saver_.StopWatching();
  title_ = kMainCaption;
  host_.SetTitle(title_);
  host_.HidePointer();
  const std::vector<std::string> parameters = host_.ProcessParameters();
  const RunDecision decision = DecideRunModeFromParameters(parameters);
  switch (decision.mode) {
    case rmPreview:
      Preview(decision.handleToken);
      break;
    case rmChangePassword:
      ChangePassword(decision.handleToken);
      break;
    case rmSetup:
      Setup();
      break;
    case rmSaver:
      SaverMode();
      break;
    case rmHosted:  // the switches never ask for it; a host's options were looked for first
      break;
  }
}

void MainForm::Preview(const std::string& handleToken) {
  const int32_t parent = WindowHandleFromToken(handleToken);
  // 0 names no window anywhere; a host would take it for its whole screen (the root window).
  if (parent == 0) throw NoSuchWindow(parent);
  host_.BecomePreviewChild(parent);
  saver_.Start(kPreviewWidth, kPreviewHeight);
  LoadJpegResource(catalogue_, &preview_picture_, "I0");
  host_.ShowPreviewPicture(preview_picture_);
  run_mode_ = rmPreview;
}

void MainForm::ChangePassword(const std::string& handleToken) {
  run_mode_ = rmChangePassword;
  if (!handleToken.empty() || host_.NamesPasswordOwner()) WindowHandleFromToken(handleToken);
  Password().ChangePassword();
  host_.ExitProc();
}

void MainForm::Setup() {
  run_mode_ = rmSetup;
  setup_.emplace(catalogue_);
  host_.ShowSetupModal(*setup_);
  host_.ExitProc();
}

void MainForm::SaverMode() {
  const bool lock = Password().Guards();
  const Size screen = host_.CoverPrimaryScreen(lock);
  run_mode_ = rmSaver;
  saver_.Start(screen.width, screen.height, host_.ScreenPixelFormat());
  saver_.Watch([this] { return Password().CheckPassword(); });
  if (!host_.ShowSaver()) {
    host_.ExitProc();
    return;
  }
  StartFrames();
}

void MainForm::StartFrames() {
  const uint32_t now = host_.Milliseconds();
  schedule_.StartFrames(now, saver_.TimerIntervalMs());
  host_.WakeIn(schedule_.Wait(now));
}

void MainForm::Clock() {
  const DueTicks due = schedule_.TakeDue(host_.Milliseconds());
  if (due.reset) ResetTimeOut();
  if (due.frame) FrameTick();
  // Timed from after the ticks' work, which may have taken a while.
  const uint32_t now = host_.Milliseconds();
  host_.WakeIn(schedule_.Wait(now));
}

void MainForm::ResetTimeOut() {
  if (!saver_.ResetTick() || host_.PlacedWindowGone()) host_.ExitProc();
}

void MainForm::FrameTick() {
  if (!saver_.FrameTick(host_.ScreenPixels())) {
    host_.ExitProc();
    return;
  }
  host_.ShowFrame();
}

void MainForm::FormMouseMove(int32_t x, int32_t y) {
  if (!saver_.Watching()) return;
  try {
    const Size screen = host_.PrimaryScreenSize();
    saver_.MouseMove(x, y, screen.width, screen.height);
  } catch (const std::exception& failure) {
    ReportFailure(failure);
  }
}

void MainForm::CoverMouseMove() {
  try {
    saver_.MouseMoveElsewhere();
  } catch (const std::exception& failure) {
    ReportFailure(failure);
  }
}

void MainForm::FormKeyPress() {
  try {
    saver_.KeyPress();
  } catch (const std::exception& failure) {
    ReportFailure(failure);
  }
}

void MainForm::CloseRequest() {
  if (!saver_.Watching()) {
    host_.ExitProc();
    return;
  }
  try {
    saver_.CloseRequest();
  } catch (const std::exception& failure) {
    ReportFailure(failure);
  }
}

void MainForm::ExitProc() { host_.ExitProc(); }

}  // namespace calyx
