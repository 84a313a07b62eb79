// CorvaneOrielCalyx.scr: the program entry of the Windows screen saver. Exit code 1 on every path.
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
