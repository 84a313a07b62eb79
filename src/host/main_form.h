// The main form of a program that owns its process: start-up in its order of steps and each run
// mode's steps (InitAll), the reset tick, the frame tick and the activity handlers, over a front
// end's MainFormHost, with the saver unit doing the scene and its rules.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "gfx/bitmap.h"
#include "gfx/resource_catalogue.h"
#include "gfx/text_painter.h"
#include "host/hosted_run.h"
#include "host/main_form_host.h"
#include "host/run_mode.h"
#include "host/saver.h"
#include "host/tick_schedule.h"
#include "settings/password.h"
#include "setup/setup_window.h"

namespace calyx {

// The scene's size in preview mode; the preview picture "I0" has the same size.
inline constexpr int32_t kPreviewWidth = 153;
inline constexpr int32_t kPreviewHeight = 113;
// The program's title until start-up names its windows, and their name from then on.
inline constexpr std::string_view kStartTitle = "Screen Saver";
inline constexpr std::string_view kMainCaption = "Corvane Oriel Calyx v2";

class MainForm {
 public:
  // The catalogue, the painter and the host outlive the form; programPath chooses the info sheet.
  MainForm(MainFormHost& host, const ResourceCatalogue& catalogue, TextPainter& painter, std::string programPath);
  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;

  // Start-up: the steps and the run mode's steps, through the host. A failure is shown in an error
  // box captioned with the title as it stands, the rest skipped, and the process ended.
  void InitAll();

  // The front end's timer: runs the ticks due now (the reset tick first, then the frame tick) and
  // arms the timer for the next ones. The one schedule of both timers for every front end.
  void Clock();
  // The tick of T_ResetTimeOut, every kResetInterval ms in every mode. With a frame interval past
  // the platform timer's range (a speed setting of 130 or more) no frame tick would ever come, so
  // this tick ends an exit already agreed: otherwise nothing could take the saver off the screen.
  // A preview or hosted run whose window is gone ends here too.
  void ResetTimeOut();
  // The tick of T_DOALL: ends the process once an exit was requested, else composes one frame and
  // has the host show it.
  void FrameTick();
  // Activity on the main form, in its client coordinates (the screen's in saver mode). Counted in
  // saver mode only (the preview's form is disabled). A failure of the password gate is reported as
  // an event handler's failure and the event dropped.
  void FormMouseMove(int32_t x, int32_t y);
  // A mouse move over a cover of another monitor: counted like a move away from the edges.
  void CoverMouseMove();
  // A key that produced a character.
  void FormKeyPress();
  // The system asks to close the main form or a cover (a window manager's or compositor's close,
  // Alt+F4). While activity is watched it goes through the password gate as a key does, so a set
  // password is asked and a wrong or cancelled answer keeps the saver; otherwise the process ends.
  void CloseRequest();

  bool ExitRequested() const { return saver_.ExitRequested(); }
  // Ends the process through the host.
  void ExitProc();

  Saver& saver() { return saver_; }
  // The setup window of rmSetup, once start-up has made it.
  SetupWindow* setup_window() { return setup_ ? &*setup_ : nullptr; }
  // The saver password over the host's store, prompt, message box and platform family.
  SaverPassword& Password();

  // 0 until start-up decides.
  calyx::RunMode RunMode() const { return run_mode_; }
  // The name of the program's windows: "Screen Saver" until start-up names them.
  const std::string& Title() const { return title_; }
  // The preview picture, shown by the host from start-up on.
  const Image& PreviewPicture() const { return preview_picture_; }

 private:
  void Steps();
  void Preview(const std::string& handleToken);
  void ChangePassword(const std::string& handleToken);
  void Setup();
  void SaverMode();
  void HostedMode(HostWindows& hosting, const HostedRun& run);
  void ReportFailure(const std::exception& failure);
  void StartFrames();

  MainFormHost& host_;
  const ResourceCatalogue& catalogue_;
  Saver saver_;
  TickSchedule schedule_;
  std::optional<SaverPassword> password_;
  std::optional<SetupWindow> setup_;
  calyx::RunMode run_mode_{};
  std::string title_{kStartTitle};
  Image preview_picture_;
};

}  // namespace calyx
