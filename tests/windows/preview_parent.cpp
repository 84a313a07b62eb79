// A parent window for the preview test, as the display settings would give one: prints its handle,
// and after the lifetime in milliseconds given as its argument reports the child window in it
// ("child WIDTH HEIGHT", or "no child"), then destroys itself ("gone").
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kClientWidth = 152;
constexpr int kClientHeight = 112;

}  // namespace

int main(int argc, char** argv) {
  const DWORD lifetime = argc > 1 ? static_cast<DWORD>(std::atoi(argv[1])) : 5000;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = "CalyxPreviewParent";
  RegisterClassA(&windowClass);
  RECT outer{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
  HWND parent = CreateWindowA("CalyxPreviewParent", "Preview parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20,
                              outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                              windowClass.hInstance, nullptr);
  std::printf("%lu\n", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(parent)));
  std::fflush(stdout);

  const DWORD start = GetTickCount();
  while (GetTickCount() - start < lifetime) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    Sleep(20);
  }
  if (HWND child = GetWindow(parent, GW_CHILD)) {
    RECT client{};
    GetClientRect(child, &client);
    std::printf("child %ld %ld\n", client.right, client.bottom);
  } else {
    std::printf("no child\n");
  }
  std::fflush(stdout);
  DestroyWindow(parent);
  std::printf("gone\n");
  std::fflush(stdout);
  return 0;
}
