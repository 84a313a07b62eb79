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

// Connects the main form to the Wayland side: pointer and key events come in through the callbacks
// given to input_, and the form's requests go out to surfaces_, dialogs_ and loop_. An event is
// offered to the dialogs first, then to the setup window while one shows (pointer events only),
// and what is left goes to the form. The callbacks and most steps use form_ unchecked, so Attach
// must run before the loop delivers anything. Both ExitProc and a lost connection end the process
// from inside a callback instead of returning through the loop.
WaylandHost::WaylandHost(Connection& connection, EventLoop& loop, ValueStore& store,
                         std::vector<std::string> parameters, std::string programPath)
    : connection_(connection),
      loop_(loop),
      store_(store),
      parameters_(std::move(parameters)),
      program_path_(std::move(programPath)),
      surfaces_(connection, loop, [this] { form_->CloseRequest(); }),
      dialogs_(connection, loop, dialog_painter_, [this] { return surfaces_.Dialogs(); }),
      input_(connection.seat(), connection.compositor(), connection.shm(),
             {[this](wl_surface* surface, int32_t x, int32_t y) { Moved(surface, x, y); },
              [this](wl_surface* surface, bool pressed, int32_t x, int32_t y, uint32_t serial) {
                LeftButton(surface, pressed, x, y, serial);
              },
              [this](const KeyEvent& key) { Key(key); },
              [this](const wl_surface* surface) { return PointerShape(surface); }}) {}

void WaylandHost::Attach(MainForm& form) {
  form_ = &form;
  loop_.SetClock([this] { form_->Clock(); });
  loop_.OnQuit([this] { form_->ExitProc(); });
  loop_.OnLost([this] {
    LogFailure("the connection to the Wayland compositor was lost");
    // Ends at once with no atexit handlers or static destructors, unlike the std::exit in
    // ExitProc.
    std::_Exit(1);
  });
}

uint32_t WaylandHost::MillisecondsSinceMidnight() { return LocalMillisecondsSinceMidnight(); }

uint32_t WaylandHost::Milliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Seconds are widened before multiplying, and the result wraps at 2^32 ms, about 49.7 days: 3 s
  // and 250,000,000 ns give 3250. Compare two times by unsigned subtraction, not by size.
  return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000);
}

// A preview's parent is an X window; a box would wait for a user who looks at a settings dialog.
void WaylandHost::BecomePreviewChild(int32_t) {
  LogFailure("no preview on Wayland: a preview goes into an X window (run with CALYX_DISPLAY=x11)");
  WaylandHost::ExitProc();
}

bool WaylandHost::ShowSaver() {
  if (surfaces_.LockRefused()) {
    LogFailure("the session cannot be locked: the compositor refused the lock (another locker holds it)");
    return false;
  }
  surfaces_.Show(kButtonFace);
  return true;
}

bool WaylandHost::SystemLocksScreen() {
  if (connection_.lock_kind() != LockKind::None) return false;
  LogFailure(
      "this Wayland desktop lets no program lock the screen, so the saver's own password is not asked here; "
      "use the desktop's own lock");
  return true;
}

void WaylandHost::ShowFrame() {
  const Saver& saver = form_->saver();
  // When the frame is already on the screen's own pixels, the changed rectangles are enough;
  // otherwise the whole picture has to be handed over.
  if (saver.FrameOnScreen()) {
    surfaces_.ShowDrawn(saver.ChangedRects());
  } else {
    surfaces_.ShowWhole(saver.Frame());
  }
}

void WaylandHost::ShowSetupModal(SetupWindow& window) {
  SetupSurface setup(connection_, loop_, window, [this] { form_->ExitProc(); });
  // Points at a local object, so it is valid only during Run, while the input callbacks compare
  // surfaces with it; it must be null again before setup is destroyed.
  setup_ = &setup;
  setup.Run();
  setup_ = nullptr;
}

std::string WaylandHost::WindowVariable() {
  const char* value = std::getenv("XSCREENSAVER_WINDOW");
  return value != nullptr ? value : "";
}

Size WaylandHost::Attach(uint32_t) {
  throw Error("a host's window is an X window, and Wayland has none (run with CALYX_DISPLAY=x11)");
}

void WaylandHost::LogFailure(std::string_view text) {
  // A string_view need not end in a zero byte, so it is copied to a string for %s.
  std::fprintf(stderr, "%s: %s\n", ProgramFileName(program_path_).c_str(), std::string(text).c_str());
}

void WaylandHost::ReportFailure(std::string_view caption, std::string_view text) {
  LogFailure(text);
  dialogs_.ShowBox(caption, text, MessageIcon::Error);
}

void WaylandHost::AppMessage(std::string_view text) {
  dialogs_.ShowBox(ProgramFileName(program_path_), text, MessageIcon::None);
}

// A session lock ends only when the password let the saver go: ended any other way (SIGTERM, a
// failure), the saver leaves the compositor to keep the session locked.
void WaylandHost::ExitProc() {
  // The unlock is explicit because std::exit does not destroy the caller's local objects. form_ is
  // still null if the exit comes before Attach.
  if (form_ != nullptr && form_->ExitRequested()) surfaces_.Unlock();
  std::exit(1);
}

const char* WaylandHost::PointerShape(const wl_surface* surface) const {
  if (dialogs_.PointerShown(surface)) return "left_ptr";
  if (setup_ != nullptr && surface == setup_->surface()) return "hand1";
  // Null stands for no pointer, once HidePointer was called; dialogs and the setup window, tested
  // above, keep theirs.
  return pointer_hidden_ ? nullptr : "left_ptr";
}

void WaylandHost::Moved(wl_surface* surface, int32_t x, int32_t y) {
  if (dialogs_.TakePointer(surface, PointerAction::Move, x, y)) return;
  if (setup_ != nullptr && surface == setup_->surface()) {
    setup_->Moved(x, y);
  } else if (surfaces_.IsScene(surface)) {
    // The scene passes on its coordinates; a cover reports only that the pointer moved.
    form_->FormMouseMove(x, y);
  } else if (surfaces_.IsCover(surface)) {
    form_->CoverMouseMove();
  }
}

void WaylandHost::LeftButton(wl_surface* surface, bool pressed, int32_t x, int32_t y, uint32_t serial) {
  if (dialogs_.TakePointer(surface, pressed ? PointerAction::Down : PointerAction::Up, x, y)) return;
  // A button on the scene or a cover is dropped here and never reaches the form.
  if (setup_ != nullptr && surface == setup_->surface()) setup_->LeftButton(pressed, x, y, serial);
}

void WaylandHost::Key(const KeyEvent& key) {
  if (dialogs_.TakeKey(key)) return;
  // One press for each character typed: a key that types two calls the form twice, and one that
  // types none does nothing.
  for (int i = CharactersTyped(DescribeXkbKey(key.sym, key.text, key.ctrl)); i > 0; --i) form_->FormKeyPress();
}

}  // namespace calyx::wayland
