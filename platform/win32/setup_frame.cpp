// SetupFrame: the left button's press takes the system's pointer capture until its release, as the
// model expects; the other buttons take none.
#include "setup_frame.h"

#include <shellapi.h>
#include <windowsx.h>

#include <string>
#include <vector>

#include "dib_section.h"

namespace calyx::win32 {

namespace {

constexpr char kClassName[] = "CorvaneOrielCalyxSetup";

// The model's rectangles as one region; nothing when GDI cannot make it (the window stays rectangular).
HRGN MakeRegion(const std::vector<Box>& rects) {
  std::vector<uint8_t> buffer(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = static_cast<DWORD>(rects.size());
  data->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
  RECT bounds{0, 0, 0, 0};
  auto* out = reinterpret_cast<RECT*>(data->Buffer);
  for (const Box& r : rects) {
    *out++ = RECT{r.left, r.top, r.right(), r.bottom()};
    UnionRect(&bounds, &bounds, out - 1);
  }
  data->rdh.rcBound = bounds;
  return ExtCreateRegion(nullptr, static_cast<DWORD>(buffer.size()), data);
}

}  // namespace

Box SetupFrame::Place() const {
  RECT r{};
  GetWindowRect(window_, &r);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void SetupFrame::Carry(const SetupAction& action) {
  if (action.moveWindow) {
    const Box& to = *action.moveWindow;
    SetWindowPos(window_, HWND_TOP, to.left, to.top, to.width, to.height, SWP_SHOWWINDOW);
  }
  if (!action.openAddress.empty()) {
    ShellExecuteA(nullptr, nullptr, std::string(action.openAddress).c_str(), "", "", SW_SHOWNORMAL);
  }
  if (action.exitProc) exit_proc_();
}

LRESULT SetupFrame::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const int32_t x = GET_X_LPARAM(lParam);
  const int32_t y = GET_Y_LPARAM(lParam);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window_, &paint);
      const BitmapView picture = model_.Picture.view();
      ShowPart(dc, picture, 0, 0, picture.width, picture.height);
      EndPaint(window_, &paint);
      return 0;
    }
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        POINT at{};
        GetCursorPos(&at);
        ScreenToClient(window_, &at);
        // Windows 95 and NT 4.0 have no hand pointer: the arrow there.
        HCURSOR pointer = model_.HandCursorAt(at.x, at.y) ? LoadCursorA(nullptr, IDC_HAND) : nullptr;
        SetCursor(pointer != nullptr ? pointer : LoadCursorA(nullptr, IDC_ARROW));
        return TRUE;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetCapture(window_);
      Carry(model_.MouseDown(MouseButton::Left, x, y, Place()));
      return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      Carry(model_.MouseDown(MouseButton::Right, x, y, Place()));
      return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      Carry(model_.MouseDown(MouseButton::Middle, x, y, Place()));
      return 0;
    case WM_MOUSEMOVE:
      Carry(model_.MouseMove(x, y, Place()));
      return 0;
    case WM_LBUTTONUP: {
      const SetupAction action = model_.MouseUp(MouseButton::Left, x, y, Place());
      ReleaseCapture();
      Carry(action);
      return 0;
    }
    case WM_RBUTTONUP:
      Carry(model_.MouseUp(MouseButton::Right, x, y, Place()));
      return 0;
    case WM_MBUTTONUP:
      Carry(model_.MouseUp(MouseButton::Middle, x, y, Place()));
      return 0;
    case WM_CLOSE:
      closing_ = true;
      return 0;
    case WM_DESTROY:
      exit_proc_();
      return 0;
  }
  return DefWindowProcA(window_, message, wParam, lParam);
}

LRESULT CALLBACK SetupFrame::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* frame = static_cast<SetupFrame*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    frame->window_ = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(frame));
  }
  auto* frame = reinterpret_cast<SetupFrame*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  return frame != nullptr ? frame->Handle(message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
}

void SetupFrame::ShowModal() {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass{};
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, "MAINICON");
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = kClassName;
  RegisterClassA(&windowClass);

  // Windows 95 and NT 4.0 have no virtual desktop (its size reads 0): there the screen is the desktop.
  const bool virtualDesktop = GetSystemMetrics(SM_CXVIRTUALSCREEN) > 0;
  const Box at = PositionOnDesktop(GetSystemMetrics(virtualDesktop ? SM_CXVIRTUALSCREEN : SM_CXSCREEN),
                                   GetSystemMetrics(virtualDesktop ? SM_CYVIRTUALSCREEN : SM_CYSCREEN));
  CreateWindowExA(0, kClassName, std::string(kSetupTitle).c_str(), WS_POPUP, at.left, at.top, at.width, at.height,
                  owner_, nullptr, instance, this);
  if (window_ == nullptr) return;
  // The window owns the region from here on.
  if (HRGN region = MakeRegion(model_.Region)) {
    if (SetWindowRgn(window_, region, TRUE) == 0) DeleteObject(region);
  }
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);

  MSG message;
  while (!closing_ && GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

}  // namespace calyx::win32
