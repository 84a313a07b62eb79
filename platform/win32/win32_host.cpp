// Win32Host. Failures inside a window message are shown as the form library shows an event handler's
// failure (an error box captioned with the title, the text and a full stop) and the message dropped,
// so no exception crosses the system's frames.
#include "win32_host.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>

#include "base/error.h"
#include "dib_section.h"
#include "modal_scope.h"
#include "platform_family.h"
#include "setup_frame.h"

namespace calyx::win32 {

namespace {

constexpr char kApplicationClass[] = "CorvaneOrielCalyxApplication";
constexpr char kMainClass[] = "CorvaneOrielCalyxMain";
constexpr char kCoverClass[] = "CorvaneOrielCalyxCover";
// The one timer, which the core's clock arms.
constexpr UINT_PTR kClockTimer = 1;
// The main form's stored place and client size, until a run mode replaces them.
constexpr RECT kStoredPlace{673, 307, 673 + 123, 307 + 46};

// A function of a system module that older Windows lack, or nothing there.
template <typename Function>
Function SystemFunction(const char* module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA(module), name)));
}

void Register(const char* name, WNDPROC procedure, HBRUSH background, UINT style = 0) {
  WNDCLASSA windowClass{};
  windowClass.style = style;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hIcon = LoadIconA(windowClass.hInstance, "MAINICON");
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  RegisterClassA(&windowClass);
}

}  // namespace

Win32Host::Win32Host(std::string programPath) : program_path_(std::move(programPath)) {}

void Win32Host::Attach(MainForm& form) {
  form_ = &form;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  Register(kApplicationClass, DefWindowProcA, nullptr);
  // A DC of its own: each frame's GetDC then hands back the same one instead of setting one up (Wine
  // reread its X resources for that every frame).
  Register(kMainClass, MainProc, GetSysColorBrush(COLOR_BTNFACE), CS_OWNDC);
  Register(kCoverClass, CoverProc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  application_ = CreateWindowExA(0, kApplicationClass, std::string(kStartTitle).c_str(), WS_POPUP, 0, 0, 0, 0,
                                 nullptr, nullptr, instance, nullptr);
  main_ = CreateWindowExA(0, kMainClass, std::string(kStartTitle).c_str(), WS_POPUP, kStoredPlace.left,
                          kStoredPlace.top, kStoredPlace.right - kStoredPlace.left,
                          kStoredPlace.bottom - kStoredPlace.top, application_, nullptr, instance, this);
  prompt_.set_windows(application_, main_);
}

void Win32Host::Run() {
  HideTaskbarEntry();
  if (form_->RunMode() == rmPreview) ShowWindow(main_, SW_SHOWNA);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

uint32_t Win32Host::MillisecondsSinceMidnight() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return ((now.wHour * 60u + now.wMinute) * 60u + now.wSecond) * 1000u + now.wMilliseconds;
}

// The main window's caption, then the application window's title, which message boxes and the
// task list show.
void Win32Host::SetTitle(std::string_view title) {
  SetWindowTextA(main_, std::string(title).c_str());
  SetWindowTextA(application_, std::string(title).c_str());
}

// Start-up reads the parameters once, just before any mode's windows: the taskbar entry goes there.
std::vector<std::string> Win32Host::ProcessParameters() {
  // The runtime splits the command line by the system's rules (blanks, quotes), the program first.
  std::vector<std::string> parameters(__argv + std::min(__argc, 1), __argv + __argc);
  HideTaskbarEntry();
  return parameters;
}

void Win32Host::HideTaskbarEntry() { ShowWindow(application_, SW_HIDE); }

void Win32Host::BecomePreviewChild(int32_t parentHandle) {
  HWND parent = reinterpret_cast<HWND>(static_cast<intptr_t>(parentHandle));
  if (!IsWindow(parent)) throw NoSuchWindow(parentHandle);
  SetWindowLongPtrA(main_, GWL_STYLE, WS_CHILD | WS_DISABLED);
  SetParent(main_, parent);
  RECT client{};
  GetClientRect(parent, &client);
  SetWindowPos(main_, HWND_TOP, 0, 0, client.right, client.bottom, SWP_NOACTIVATE | SWP_FRAMECHANGED);
  preview_parent_ = parent;
}

Size Win32Host::PrimaryScreenSize() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

Size Win32Host::CoverPrimaryScreen(bool) {
  const Size screen = PrimaryScreenSize();
  SetWindowPos(main_, nullptr, 0, 0, screen.width, screen.height, SWP_NOZORDER | SWP_NOACTIVATE);
  return screen;
}

bool Win32Host::ShowSaver() {
  BOOL previous = FALSE;
  SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, 1, &previous, 0);
  SetWindowPos(main_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  CoverOtherMonitors();
  SetForegroundWindow(main_);
  SetFocus(main_);
  return true;
}

BOOL CALLBACK Win32Host::CoverMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM self) {
  auto* host = reinterpret_cast<Win32Host*>(self);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!host->monitor_info_(monitor, &info) || (info.dwFlags & MONITORINFOF_PRIMARY) != 0) return TRUE;
  const RECT& r = info.rcMonitor;
  HWND window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kCoverClass, "", WS_POPUP, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, host->application_, nullptr,
                                GetModuleHandleA(nullptr), host);
  if (window == nullptr) return TRUE;
  ShowWindow(window, SW_SHOWNOACTIVATE);
  host->covers_.push_back(window);
  return TRUE;
}

// Windows 95 and NT 4.0 know one monitor only: the functions for more came with 98 and 2000, so the
// saver looks them up rather than failing to load there.
void Win32Host::CoverOtherMonitors() {
  const auto enumerate = SystemFunction<decltype(&EnumDisplayMonitors)>("user32.dll", "EnumDisplayMonitors");
  monitor_info_ = SystemFunction<decltype(&GetMonitorInfoA)>("user32.dll", "GetMonitorInfoA");
  if (enumerate == nullptr || monitor_info_ == nullptr) return;
  enumerate(nullptr, nullptr, CoverMonitor, reinterpret_cast<LPARAM>(this));
}

uint32_t Win32Host::Milliseconds() { return GetTickCount(); }

// SetTimer with the same id replaces the earlier wake-up; the system takes no shorter interval.
void Win32Host::WakeIn(uint32_t milliseconds) {
  SetTimer(main_, kClockTimer, std::max<UINT>(milliseconds, USER_TIMER_MINIMUM), nullptr);
}

bool Win32Host::PlacedWindowGone() { return preview_parent_ != nullptr && !IsWindow(preview_parent_); }

void Win32Host::ShowSetupModal(SetupWindow& window) {
  SetupFrame frame(window, application_, [this] { ExitProc(); });
  frame.ShowModal();
}

// The NT family locks the screen itself; the 9x family leaves it to the saver's own password.
bool Win32Host::SystemLocksScreen() {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  GetVersionExA(&version);
  return WindowsPlatform(version.dwPlatformId) == PlatformFamily::NT;
}

// Both boxes are modal: the main window takes no input while they are open. The failure box stays
// above the full-screen window. Owned by the application window, they take no taskbar entry.
void Win32Host::ReportFailure(std::string_view caption, std::string_view text) {
  ModalScope modal(main_);
  MessageBoxA(application_, std::string(text).c_str(), std::string(caption).c_str(),
              MB_OK | MB_ICONERROR | MB_TOPMOST);
}

void Win32Host::AppMessage(std::string_view text) {
  ModalScope modal(main_);
  MessageBoxA(application_, std::string(text).c_str(), AppMessageCaption(program_path_).c_str(), MB_OK);
}

void Win32Host::ExitProc() {
  // A second call while the process is already ending (a window destroyed by the shutdown) goes on
  // ending with the same code.
  static bool ending = false;
  if (ending) ExitProcess(1);
  ending = true;
  std::exit(1);
}

std::optional<BitmapView> Win32Host::ScreenPixels() {
  const Size size = form_->saver().ScreenSize();
  return surface_.Pixels(size.width, size.height);
}

void Win32Host::ShowFrame() {
  const Saver& saver = form_->saver();
  const auto rects = saver.ChangedRects();
  if (rects.empty()) return;
  HDC dc = GetDC(main_);
  if (saver.FrameOnScreen()) {
    surface_.Blit(dc, rects);
  } else {
    // GDI refused the section: the frame went into the scene's buffers.
    const BitmapView present = saver.Frame();
    for (const Rect& r : rects) {
      const Box part = BoxOf(r);
      ShowPart(dc, present, part.left, part.top, part.width, part.height);
    }
  }
  ReleaseDC(main_, dc);
  presented_ = true;
}

void Win32Host::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(main_, &paint);
  if (presented_ && form_->saver().FrameOnScreen()) {
    const Size size = form_->saver().ScreenSize();
    const Rect whole = RectOf({0, 0, size.width, size.height});
    surface_.Blit(dc, std::span(&whole, 1));
  } else if (presented_) {
    const BitmapView present = form_->saver().Frame();
    ShowPart(dc, present, 0, 0, present.width, present.height);
  } else if (preview_picture_ != nullptr) {
    const BitmapView picture = preview_picture_->view();
    ShowPart(dc, picture, 0, 0, picture.width, picture.height);
  }
  EndPaint(main_, &paint);
}

LRESULT Win32Host::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam == kClockTimer) form_->Clock();
      return 0;
    case WM_MOUSEMOVE:
      form_->FormMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_CHAR:
      form_->FormKeyPress();
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SETCURSOR:
      if (pointer_hidden_ && LOWORD(lParam) == HTCLIENT) {
        SetCursor(nullptr);
        return TRUE;
      }
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) HideTaskbarEntry();
      break;
    // Alt+F4 and the system's close come as WM_CLOSE: while the saver watches, only its password
    // lets them end it (the 9x family); a window destroyed all the same ends the process.
    case WM_CLOSE:
      form_->CloseRequest();
      return 0;
    case WM_DESTROY:
      ExitProc();
      return 0;
  }
  return DefWindowProcA(main_, message, wParam, lParam);
}

LRESULT CALLBACK Win32Host::MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* host = static_cast<Win32Host*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    host->main_ = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(host));
  }
  auto* host = reinterpret_cast<Win32Host*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (host == nullptr || host->form_ == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  try {
    return host->Handle(message, wParam, lParam);
  } catch (const std::exception& failure) {
    host->ReportFailure(host->form_->Title(), std::string(failure.what()) + ".");
    return 0;
  }
}

// A cover never takes the keyboard from the saver, not even when clicked, so that keys end it wherever
// the pointer is; moves over it count as moves away from the primary screen's edges. Should the
// system hand it a key all the same (Wine, after a click on it), the key counts as the saver's, and
// so does a close (Alt+F4 there).
LRESULT CALLBACK Win32Host::CoverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    SetWindowLongPtrA(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
  }
  auto* host = reinterpret_cast<Win32Host*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_SETCURSOR:
      if (LOWORD(lParam) != HTCLIENT) break;
      SetCursor(nullptr);
      return TRUE;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
    case WM_CHAR:
    case WM_CLOSE:
      if (host == nullptr || host->form_ == nullptr) break;
      try {
        if (message == WM_CHAR) {
          host->form_->FormKeyPress();
        } else if (message == WM_CLOSE) {
          host->form_->CloseRequest();
        } else {
          host->form_->CoverMouseMove();
        }
      } catch (const std::exception& failure) {
        host->ReportFailure(host->form_->Title(), std::string(failure.what()) + ".");
      }
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace calyx::win32
