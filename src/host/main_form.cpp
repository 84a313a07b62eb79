// Start-up and the main form's handlers. Every failure start-up raises ends the process once its box
// is closed: after a failed step no mode's steps have run, so no timer or window would ever end it.
#include "host/main_form.h"

#include <utility>

#include "base/error.h"
#include "gfx/picture.h"
#include "host/frame_interval.h"
#include "settings/registry.h"

namespace calyx {

MainForm::MainForm(MainFormHost& host, const ResourceCatalogue& catalogue, TextPainter& painter,
                   std::string programPath)
    : host_(host),
      catalogue_(catalogue),
      scene_(random_, catalogue, painter, std::move(programPath), this),
      watch_([this] { return Password().CheckPassword(); }) {}

SaverPassword& MainForm::Password() {
  if (!password_) {
    password_.emplace(host_.CurrentUserStore(), host_.PasswordPromptWindow(), host_.AppMessages(),
                      host_.PlatformFamily());
  }
  return *password_;
}

void MainForm::ReportFailure(const std::exception& failure) {
  host_.ReportFailure(Title, std::string(failure.what()) + ".");
}

void MainForm::InitAll() {
  try {
    Steps();
  } catch (const std::exception& failure) {
    ReportFailure(failure);
    host_.ExitProc();
  }
}

void MainForm::Steps() {
  random_.set_seed(host_.MillisecondsSinceMidnight());
  const int32_t priority = RegReadInteger(host_.CurrentUserStore(), SettingsKey, kPriorityValue, kDefaultPriority);
  FrameIntervalMs = FrameInterval(priority);
  host_.SetFrameInterval(FrameIntervalMs);
  watch_.ExitRequested = false;
  Caption = kMainCaption;
  host_.SetCaption(Caption);
  Title = Caption;
  host_.SetTitle(Title);
  host_.HidePointer();
  const std::vector<std::string> parameters = host_.ProcessParameters();
  host_.HideTaskbarEntry();
  const RunDecision decision = DecideRunModeFromParameters(parameters);
  switch (decision.mode) {
    case rmPreview:
      Preview(decision.handleToken);
      break;
    case rmChangePassword:
      ChangePassword(decision.handleToken);
      return;
    case rmSetup:
      Setup();
      return;
    case rmSaver:
      Saver();
      break;
  }
  host_.HideTaskbarEntry();
}

void MainForm::Preview(const std::string& handleToken) {
  const int32_t parent = WindowHandleFromToken(handleToken);
  // 0 names no window anywhere; a host would take it for its whole screen (the root window).
  if (parent == 0) throw NoSuchWindow(parent);
  host_.BecomePreviewChild(parent);
  Enabled = false;
  scene_.InitGFX(kPreviewWidth, kPreviewHeight);
  LoadJpegResource(catalogue_, &PreviewPicture, "I0");
  host_.ShowPreviewPicture(PreviewPicture);
  RunMode = rmPreview;
}

void MainForm::ChangePassword(const std::string& handleToken) {
  RunMode = rmChangePassword;
  WindowHandleFromToken(handleToken);
  Password().ChangePassword();
  host_.ExitProc();
}

void MainForm::Setup() {
  RunMode = rmSetup;
  setup_.emplace(catalogue_);
  host_.ShowSetupModal(*setup_);
  host_.ExitProc();
}

void MainForm::Saver() {
  const ScreenSize screen = host_.PrimaryScreenSize();
  host_.PlaceForm(0, 0, screen.width, screen.height);
  RunMode = rmSaver;
  scene_.InitGFX(screen.width, screen.height);
  host_.TellSaverRunning();
  host_.ShowOnTop();
  host_.EnableFrameTimer();
}

void MainForm::ResetTimeOut() {
  if (watch_.ExitRequested && FrameIntervalMs > kLongestTimerInterval) {
    host_.ExitProc();
    return;
  }
  watch_.ResetTimeOut();
}

void MainForm::FrameTick() { scene_.DOALL(); }

void MainForm::FormMouseMove(int32_t x, int32_t y) {
  if (!Enabled) return;
  try {
    const ScreenSize screen = host_.PrimaryScreenSize();
    watch_.FormMouseMove(x, y, screen.width, screen.height);
  } catch (const std::exception& failure) {
    ReportFailure(failure);
  }
}

void MainForm::CoverMouseMove() {
  if (!Enabled) return;
  try {
    watch_.MouseMoveElsewhere();
  } catch (const std::exception& failure) {
    ReportFailure(failure);
  }
}

void MainForm::FormKeyPress() {
  if (!Enabled) return;
  try {
    watch_.FormKeyPress();
  } catch (const std::exception& failure) {
    ReportFailure(failure);
  }
}

void MainForm::ParentGone() { host_.ExitProc(); }

void MainForm::ExitProc() { host_.ExitProc(); }

}  // namespace calyx
