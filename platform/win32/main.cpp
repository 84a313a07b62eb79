// CorvaneOrielCalyx.scr: the program entry of the Windows screen saver. Exit code 1 on every path.
//
// Implemented:
//  [x] the run modes of the command line: /s, /p HWND (a disabled child of the settings' small
//      screen), /a HWND (password change), the setup window otherwise
//  [x] full screen on the primary monitor, a black topmost cover on each other one (98 and 2000 on)
//  [x] the saver running told to the system; no taskbar entry for any of the saver's windows
//  [x] the password prompt as a native dialog laid out from the core's model, alike at every DPI;
//      message boxes by MessageBoxA; both keep the timers firing
//  [x] GDI's "MS Sans Serif" for text, the registry for settings, the module's own resources
//  [x] the shaped setup window, its drag, hot spots and close box
// Not implemented:
//  [ ] hosted mode: Windows has no saver host besides the settings' preview (no Hosting())
//  [ ] more than one monitor on Windows 95 and NT 4.0 (their user32 knows one only)
// Known differences:
//  - the NT family locks the screen itself, so the saver never asks for its password there;
//    95, 98 and Me ask, as the Linux saver always does once a password is set
//  - text is GDI's unsmoothed raster face: the Linux saver's FreeType text differs in its pixels
#include <windows.h>

#include <exception>
#include <string>

#include "gdi_painter.h"
#include "host/main_form.h"
#include "module_catalogue.h"
#include "win32_host.h"

namespace {

std::string ProgramPath() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) return path.substr(0, length);
    path.resize(path.size() * 2);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Even a failure nothing catches ends with the process's one exit code.
  std::set_terminate([] { ExitProcess(1); });
  calyx::win32::ModuleCatalogue catalogue;
  calyx::win32::GdiPainter painter;
  calyx::win32::Win32Host host(ProgramPath());
  calyx::MainForm form(host, catalogue, painter, host.program_path());
  host.Attach(form);
  form.InitAll();
  host.Run();
  return 1;
}
