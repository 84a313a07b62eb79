// The front end to copy: every platform step of the main form done the simplest way, headless (a
// screen in memory, a clock of std::chrono, answers on standard error), so that it compiles and runs
// the saver as it is. A new front end replaces each step with its system's calls, in this order:
//
// [ ] MainFormHost over the system: each step below, named by what it is for (platform/README.md)
// [ ] one timer: Milliseconds() the system's tick count, WakeIn(ms) re-arms it, it calls Clock()
// [ ] ValueStore of the current user (registry, settings file, a page's storage)
// [ ] TextPainter and ResourceCatalogue (ready-made: FreeTypePainter, EmbeddedCatalogue)
// [ ] ProcessParameters(): the command line as the system gave it, the program's name left out
// [ ] preview: BecomePreviewChild, ShowPreviewPicture, PlacedWindowGone
// [ ] saver: CoverPrimaryScreen, ShowSaver, the pointer hidden, no taskbar entry
// [ ] ShowFrame: ChangedRects() of Frame(), or of the screen the frame was drawn onto
// [ ] input: mouse moves to FormMouseMove / CoverMouseMove, character keys to FormKeyPress
// [ ] PasswordPromptWindow and AppMessages: modal, on top, the clock ticking behind them
// [ ] ShowSetupModal: the shaped setup window, its events routed, its actions carried out
// [ ] ReportFailure, and ExitProc: exit code 1 on every path
// [ ] the shared end-to-end scenarios (tests/e2e/scenarios.tsv) through a driver of its own
#pragma once

#include <cstdint>
#include <string>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "gfx/bitmap.h"
#include "host/main_form_host.h"
#include "settings/memory_store.h"

namespace calyx::templated {

class TemplateHost : public MainFormHost, public PasswordPrompt, public AppMessageBox {
 public:
  explicit TemplateHost(std::vector<std::string> parameters = {}) : parameters_(std::move(parameters)) {}

  // For the message loop: how long to sleep before calling the form's Clock(), and whether ExitProc
  // ended the run.
  uint32_t WakeInterval() const { return wake_in_; }
  bool Ended() const { return ended_; }
  int FramesShown() const { return frames_shown_; }

  uint32_t MillisecondsSinceMidnight() override;
  ValueStore& CurrentUserStore() override { return store; }
  void SetTitle(std::string_view title) override { title_ = title; }
  void HidePointer() override {}
  std::vector<std::string> ProcessParameters() override { return parameters_; }
  void BecomePreviewChild(int32_t) override {}
  void ShowPreviewPicture(const Image&) override {}
  Size PrimaryScreenSize() override { return kScreen; }
  // Nothing else sees a headless screen's input: it is locked as it is.
  Size CoverPrimaryScreen(bool) override { return kScreen; }
  bool ShowSaver() override { return true; }
  uint32_t Milliseconds() override;
  void WakeIn(uint32_t milliseconds) override { wake_in_ = milliseconds; }
  void ShowFrame() override { ++frames_shown_; }
  // The screen keeps its pixels, so the scene draws straight onto them.
  PixelFormat ScreenPixelFormat() override { return PixelFormat::Bgrx32; }
  std::optional<BitmapView> ScreenPixels() override;
  void ShowSetupModal(SetupWindow&) override {}
  PasswordPrompt& PasswordPromptWindow() override { return *this; }
  AppMessageBox& AppMessages() override { return *this; }
  bool SystemLocksScreen() override { return false; }
  void ReportFailure(std::string_view caption, std::string_view text) override;
  // Returns: the loop ends, and so does the process, with exit code 1.
  void ExitProc() override { ended_ = true; }

  // Nobody answers a headless prompt.
  PromptAnswer Ask(std::string_view) override { return {PromptResult::Closed, {}}; }
  void AppMessage(std::string_view text) override;

  MemoryValueStore store;

 private:
  static constexpr Size kScreen{640, 480};

  std::vector<std::string> parameters_;
  std::string title_;
  Image screen_;
  uint32_t wake_in_ = 0;
  int frames_shown_ = 0;
  bool ended_ = false;
};

}  // namespace calyx::templated
