// The main form's host on Wayland: the saver's surfaces, the seat's input, the loop's one timer, the
// drawn prompt and boxes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "connection.h"
#include "drawn_dialogs.h"
#include "event_loop.h"
#include "freetype_painter.h"
#include "host/main_form.h"
#include "host/main_form_host.h"
#include "screen_surfaces.h"
#include "seat_input.h"
#include "setup_surface.h"

namespace calyx::wayland {

class WaylandHost : public MainFormHost, public HostWindows, public AppMessageBox {
 public:
  WaylandHost(Connection& connection, EventLoop& loop, ValueStore& store, std::vector<std::string> parameters,
              std::string programPath);

  // The form whose clock and input this host delivers; set before InitAll.
  void Attach(MainForm& form);

  uint32_t MillisecondsSinceMidnight() override;
  ValueStore& CurrentUserStore() override { return store_; }
  void SetTitle(std::string_view title) override { title_ = title; }
  void HidePointer() override { pointer_hidden_ = true; }
  std::vector<std::string> ProcessParameters() override { return parameters_; }

  [[noreturn]] void BecomePreviewChild(int32_t parentHandle) override;
  void ShowPreviewPicture(const Image&) override {}  // never reached: there is no preview on Wayland

  Size PrimaryScreenSize() override { return surfaces_.SceneSize(); }
  Size CoverPrimaryScreen(bool lock) override {
    return surfaces_.Create(title_, lock ? connection_.lock_kind() : LockKind::None);
  }
  bool ShowSaver() override;
  uint32_t Milliseconds() override;
  void WakeIn(uint32_t milliseconds) override { loop_.WakeIn(milliseconds); }
  void ShowFrame() override;
  PixelFormat ScreenPixelFormat() override { return PixelFormat::Bgrx32; }
  std::optional<BitmapView> ScreenPixels() override { return surfaces_.FrameView(); }

  void ShowSetupModal(SetupWindow& window) override;

  PasswordPrompt& PasswordPromptWindow() override { return dialogs_; }
  AppMessageBox& AppMessages() override { return *this; }
  // Nothing on Linux names a window after /a.
  bool NamesPasswordOwner() override { return false; }
  // Where the compositor lets no client lock (GNOME, KDE), the desktop's own lock is the one: the
  // saver then asks for no password, as on the NT family, and says so.
  bool SystemLocksScreen() override;
  HostWindows* Hosting() override { return this; }

  std::string WindowVariable() override;
  [[noreturn]] Size Attach(uint32_t window) override;
  void LogFailure(std::string_view text) override;

  void ReportFailure(std::string_view caption, std::string_view text) override;
  [[noreturn]] void ExitProc() override;

  void AppMessage(std::string_view text) override;

 private:
  void Moved(wl_surface* surface, int32_t x, int32_t y);
  void LeftButton(wl_surface* surface, bool pressed, int32_t x, int32_t y, uint32_t serial);
  const char* PointerShape(const wl_surface* surface) const;
  void Key(const KeyEvent& key);

  Connection& connection_;
  EventLoop& loop_;
  ValueStore& store_;
  std::vector<std::string> parameters_;
  std::string program_path_;
  MainForm* form_ = nullptr;
  ScreenSurfaces surfaces_;
  FreeTypePainter dialog_painter_;
  DrawnDialogs dialogs_;
  SeatInput input_;
  SetupSurface* setup_ = nullptr;  // while the setup window shows
  bool pointer_hidden_ = false;
  std::string title_;
};

}  // namespace calyx::wayland
