// The main form on Win32: a hidden application window that carries the taskbar entry and the title,
// the main window (preview child or full-screen saver) with the clock's one timer, and the platform steps
// that the core's MainForm asks for.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "host/main_form.h"
#include "password_dialog.h"
#include "registry_store.h"
#include "screen_surface.h"

namespace calyx::win32 {

class Win32Host : public MainFormHost, public AppMessageBox {
 public:
  explicit Win32Host(std::string programPath);
  Win32Host(const Win32Host&) = delete;
  Win32Host& operator=(const Win32Host&) = delete;

  // Creates the hidden windows; the form outlives them.
  void Attach(MainForm& form);
  // After InitAll: the message loop, which shows the preview as it starts. Returns when the loop ends.
  void Run();

  const std::string& program_path() const { return program_path_; }

  uint32_t MillisecondsSinceMidnight() override;
  ValueStore& CurrentUserStore() override { return store_; }
  void SetTitle(std::string_view title) override;
  void HidePointer() override { pointer_hidden_ = true; }
  std::vector<std::string> ProcessParameters() override;
  void BecomePreviewChild(int32_t parentHandle) override;
  void ShowPreviewPicture(const Image& picture) override { preview_picture_ = &picture; }
  Size PrimaryScreenSize() override;
  // The 9x family's lock is the saver running flag, which ShowSaver sets whatever lock says.
  Size CoverPrimaryScreen(bool lock) override;
  bool ShowSaver() override;
  uint32_t Milliseconds() override;
  void WakeIn(uint32_t milliseconds) override;
  void ShowFrame() override;
  bool PlacedWindowGone() override;
  // The scene draws onto the screen surface's section, in its 32-bit layout.
  PixelFormat ScreenPixelFormat() override { return PixelFormat::Bgrx32; }
  std::optional<BitmapView> ScreenPixels() override;
  void ShowSetupModal(SetupWindow& window) override;
  PasswordPrompt& PasswordPromptWindow() override { return prompt_; }
  AppMessageBox& AppMessages() override { return *this; }
  bool SystemLocksScreen() override;
  void ReportFailure(std::string_view caption, std::string_view text) override;
  void ExitProc() override;

  void AppMessage(std::string_view text) override;

 private:
  static LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK CoverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Every monitor but the primary one gets a black window on top (none where the system knows one
  // monitor only).
  static BOOL CALLBACK CoverMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM self);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  // The application window carries the taskbar entry; it is hidden again whenever the system may
  // have shown it.
  void HideTaskbarEntry();
  void Paint();
  void CoverOtherMonitors();

  std::string program_path_;
  RegistryStore store_;
  PasswordDialog prompt_;
  MainForm* form_ = nullptr;
  HWND application_ = nullptr;
  HWND main_ = nullptr;
  HWND preview_parent_ = nullptr;
  std::vector<HWND> covers_;
  // GetMonitorInfoA, where the system has it.
  decltype(&GetMonitorInfoA) monitor_info_ = nullptr;
  const Image* preview_picture_ = nullptr;
  // The saver's frames on the way to the screen.
  ScreenSurface surface_;
  bool pointer_hidden_ = false;
  bool presented_ = false;
};

}  // namespace calyx::win32
