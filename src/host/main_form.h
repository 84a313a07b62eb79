// The main form's rules: start-up in its order of steps and each run mode's steps (InitAll), the
// reset tick, the frame tick and the activity handlers, over a front end's MainFormHost.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "base/random.h"
#include "gfx/bitmap.h"
#include "gfx/resource_catalogue.h"
#include "host/activity_watch.h"
#include "host/main_form_host.h"
#include "host/run_mode.h"
#include "scene/scene.h"
#include "scene/text_painter.h"
#include "settings/password.h"
#include "setup/setup_window.h"

namespace calyx {

// The interval of the reset timer T_ResetTimeOut, enabled from the form's creation on.
inline constexpr uint32_t kResetInterval = 1000;
// The scene's size in preview mode; the preview picture "I0" has the same size.
inline constexpr int32_t kPreviewWidth = 153;
inline constexpr int32_t kPreviewHeight = 113;
// The application title until start-up replaces it, and the caption and title from then on.
inline constexpr std::string_view kStartTitle = "Screen Saver";
inline constexpr std::string_view kMainCaption = "Corvane Oriel Calyx v2";

class MainForm : public ExitCheck {
 public:
  // The catalogue, the painter and the host outlive the form; programPath chooses the info sheet.
  MainForm(MainFormHost& host, const ResourceCatalogue& catalogue, TextPainter& painter, std::string programPath);
  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;

  // Start-up: the steps and the run mode's steps, through the host. A failure is shown in an error
  // box captioned with the title as it stands, the rest skipped, and the process ended.
  void InitAll();

  // The tick of T_ResetTimeOut, every kResetInterval ms in every mode. With a frame interval past
  // the platform timer's range (a speed setting of 130 or more) no frame tick would ever come, so
  // this tick ends an exit already agreed: otherwise nothing could take the saver off the screen.
  void ResetTimeOut();
  // The tick of T_DOALL: ends the process once an exit was requested, else composes one frame into
  // scene().BMP_Present; show scene().PresentedRects() of it afterwards.
  void FrameTick();
  // Activity on the main form, in its client coordinates (the screen's in saver mode). Ignored while
  // the form is disabled (preview). A failure of the password gate is reported as an event
  // handler's failure and the event dropped.
  void FormMouseMove(int32_t x, int32_t y);
  // A mouse move over a cover of another monitor: counted like a move away from the edges.
  void CoverMouseMove();
  // A key that produced a character.
  void FormKeyPress();
  // The preview's parent window went away: the preview ends.
  void ParentGone();

  bool ExitRequested() const override { return watch_.ExitRequested; }
  // Ends the process through the host.
  void ExitProc() override;

  Scene& scene() { return scene_; }
  ActivityWatch& activity() { return watch_; }
  Random& random() { return random_; }
  // The setup window of rmSetup, once start-up has made it.
  SetupWindow* setup_window() { return setup_ ? &*setup_ : nullptr; }
  // The saver password over the host's store, prompt, message box and platform family.
  SaverPassword& Password();

  // 0 until start-up decides.
  calyx::RunMode RunMode = {};
  std::string Caption{kStartTitle};
  std::string Title{kStartTitle};
  // False once the preview has made the form a disabled child: no input reaches the handlers.
  bool Enabled = true;
  // T_DOALL's interval as start-up set it.
  uint32_t FrameIntervalMs = 0;
  // The preview picture, shown by the host from start-up on.
  Image PreviewPicture;

 private:
  void Steps();
  void Preview(const std::string& handleToken);
  void ChangePassword(const std::string& handleToken);
  void Setup();
  void Saver();
  void ReportFailure(const std::exception& failure);

  MainFormHost& host_;
  const ResourceCatalogue& catalogue_;
  Random random_;
  Scene scene_;
  ActivityWatch watch_;
  std::optional<SaverPassword> password_;
  std::optional<SetupWindow> setup_;
};

}  // namespace calyx
