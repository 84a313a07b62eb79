// The platform steps of start-up and the running saver on Wayland.
#include "wayland_host.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "base/error.h"
#include "common/program_info.h"
#include "controls/classic_controls.h"
#include "key_description.h"

namespace calyx::wayland {

WaylandHost::WaylandHost(Connection& connection, EventLoop& loop, ValueStore& store, std::vector<std::string> parameters,
                         std::string programPath)
    : connection_(connection),
      loop_(loop),
      store_(store),
      parameters_(std::move(parameters)),
      program_path_(std::move(programPath)),
      surfaces_(connection, loop, [this] { form_->ExitProc(); }),
      input_(connection.seat(), {[this](wl_surface* surface, int32_t x, int32_t y) { Moved(surface, x, y); }, {},
                                 [this](const KeyEvent& key) { Key(key); }}) {}

void WaylandHost::Attach(MainForm& form) {
  form_ = &form;
  loop_.SetClock([this] { form_->Clock(); });
  loop_.OnQuit([this] { form_->ExitProc(); });
  loop_.OnLost([this] {
    LogFailure("the connection to the Wayland compositor was lost");
    std::_Exit(1);
  });
}

uint32_t WaylandHost::MillisecondsSinceMidnight() { return LocalMillisecondsSinceMidnight(); }

uint32_t WaylandHost::Milliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000);
}

void WaylandHost::BecomePreviewChild(int32_t) {
  throw Error("no preview on Wayland: a preview goes into an X window (run with CALYX_DISPLAY=x11)");
}

void WaylandHost::ShowSaver() { surfaces_.Show(kButtonFace); }

void WaylandHost::ShowFrame() {
  const Saver& saver = form_->saver();
  if (saver.FrameOnScreen()) {
    surfaces_.ShowDrawn(saver.ChangedRects());
  } else {
    surfaces_.ShowWhole(saver.Frame());
  }
}

void WaylandHost::ShowSetupModal(SetupWindow&) {
  LogFailure("the setup window needs X11 (run with CALYX_DISPLAY=x11)");
}

std::string WaylandHost::WindowVariable() {
  const char* value = std::getenv("XSCREENSAVER_WINDOW");
  return value != nullptr ? value : "";
}

Size WaylandHost::Attach(uint32_t) {
  throw Error("a host's window is an X window, and Wayland has none (run with CALYX_DISPLAY=x11)");
}

void WaylandHost::LogFailure(std::string_view text) {
  std::fprintf(stderr, "%s: %s\n", ProgramFileName(program_path_).c_str(), std::string(text).c_str());
}

void WaylandHost::ReportFailure(std::string_view, std::string_view text) { LogFailure(text); }

void WaylandHost::ExitProc() { std::exit(1); }

PromptAnswer WaylandHost::Ask(std::string_view) {
  LogFailure("no password prompt on Wayland yet; the saver goes on");
  return {};
}

void WaylandHost::Moved(wl_surface* surface, int32_t x, int32_t y) {
  if (surfaces_.IsScene(surface)) {
    form_->FormMouseMove(x, y);
  } else if (surfaces_.IsCover(surface)) {
    form_->CoverMouseMove();
  }
}

void WaylandHost::Key(const KeyEvent& key) {
  for (int i = CharactersTyped(DescribeXkbKey(key.sym, key.text, key.ctrl)); i > 0; --i) form_->FormKeyPress();
}

}  // namespace calyx::wayland
