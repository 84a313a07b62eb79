// The main form's host on SDL: each platform step of start-up carried out with SDL windows, the
// settings file, the drawn password prompt, SDL message boxes and the event loop's one timer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "event_loop.h"
#include "freetype_painter.h"
#include "host/main_form.h"
#include "host/main_form_host.h"
#include "message_window.h"
#include "prompt_window.h"
#include "screen_windows.h"
#include "x11_windows.h"

namespace calyx::sdl {

class SdlHost : public MainFormHost, public HostWindows, public AppMessageBox {
 public:
  // store: the settings; programPath: the running program, whose name captions the messages.
  SdlHost(EventLoop& loop, ValueStore& store, std::vector<std::string> parameters, std::string programPath);
  ~SdlHost() override;

  // The form whose clock and input this host delivers; set before InitAll.
  void Attach(MainForm& form);

  uint32_t MillisecondsSinceMidnight() override;
  ValueStore& CurrentUserStore() override { return store_; }
  // The saver's windows take it when made; the core hands every box its caption.
  void SetTitle(std::string_view title) override { title_ = title; }
  void HidePointer() override;
  std::vector<std::string> ProcessParameters() override { return parameters_; }

  void BecomePreviewChild(int32_t parentHandle) override;
  void ShowPreviewPicture(const Image& picture) override;

  Size PrimaryScreenSize() override;
  Size CoverPrimaryScreen(bool lock) override;
  // With a lock, the keyboard and the pointer grabbed for the saver's windows, as X lockers do.
  bool ShowSaver() override;
  uint32_t Milliseconds() override;
  void WakeIn(uint32_t milliseconds) override;
  void ShowFrame() override;
  bool PlacedWindowGone() override;
  PixelFormat ScreenPixelFormat() override;
  std::optional<BitmapView> ScreenPixels() override;

  void ShowSetupModal(SetupWindow& window) override;

  PasswordPrompt& PasswordPromptWindow() override { return prompt_; }
  AppMessageBox& AppMessages() override { return *this; }
  // Nothing on Linux names a window after /a.
  bool NamesPasswordOwner() override { return false; }
  // On its own the saver is the only lock there is.
  bool SystemLocksScreen() override { return false; }
  HostWindows* Hosting() override { return this; }

  std::string WindowVariable() override;
  Size Attach(uint32_t window) override;
  void LogFailure(std::string_view text) override;

  void ReportFailure(std::string_view caption, std::string_view text) override;
  [[noreturn]] void ExitProc() override;

  void AppMessage(std::string_view text) override;

 private:
  void PointerOverPrompt(bool over);
  void PaintForeign();
  // The window the frames are shown in: the host's, else the primary screen's.
  SDL_Window* FrameWindow() const { return foreign_ != nullptr ? foreign_ : screens_.primary(); }

  EventLoop& loop_;
  ValueStore& store_;
  std::vector<std::string> parameters_;
  std::string program_path_;
  MainForm* form_ = nullptr;
  FreeTypePainter prompt_painter_;
  PromptWindow prompt_;
  MessageWindow boxes_;
  ScreenWindows screens_;
  // The host's window (hosted saver) or the preview's parent.
  SDL_Window* foreign_ = nullptr;
  const Image* preview_picture_ = nullptr;
  // Asked anew at every move: the screen's size may change while the saver runs.
  MonitorQuery monitors_;
  bool pointer_hidden_ = false;
  bool lock_ = false;
  std::string title_;
};

}  // namespace calyx::sdl
