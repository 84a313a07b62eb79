// The platform steps of start-up and the running saver on SDL.
#include "sdl_host.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "base/error.h"
#include "common/program_info.h"
#include "controls/classic_controls.h"
#include "setup_window_host.h"
#include "surface_presenter.h"
#include "x11_windows.h"

namespace calyx::sdl {
namespace {

// How long a grab another client holds (a menu open, a drag) may keep the lock waiting.
constexpr int kGrabPatienceMs = 3000;

}  // namespace

SdlHost::SdlHost(EventLoop& loop, ValueStore& store, std::vector<std::string> parameters, std::string programPath)
    : loop_(loop),
      store_(store),
      parameters_(std::move(parameters)),
      program_path_(std::move(programPath)),
      prompt_(loop, prompt_painter_, [this](bool over) { PointerOverPrompt(over); }),
      boxes_(loop, prompt_painter_, [this](bool over) { PointerOverPrompt(over); }),
      screens_(loop, {[this](int32_t x, int32_t y) { form_->FormMouseMove(x, y); }, [this] { form_->CoverMouseMove(); },
                      [this] { form_->FormKeyPress(); }, [this] { form_->CloseRequest(); }}) {}

SdlHost::~SdlHost() {
  if (foreign_ != nullptr) SDL_DestroyWindow(foreign_);
}

void SdlHost::Attach(MainForm& form) {
  form_ = &form;
  loop_.OnQuit([this] {
    // A host ends its saver with SIGTERM at every deactivation and takes an end by that signal for the
    // normal one; any exit status, 0 too, it logs as an abnormal end.
    if (form_->RunMode() == rmHosted) {
      SDL_Quit();
      std::signal(SIGTERM, SIG_DFL);
      std::raise(SIGTERM);
    }
    form_->ExitProc();
  });
  loop_.SetClock([this] { form_->Clock(); });
}

std::string SdlHost::WindowVariable() {
  const char* value = std::getenv("XSCREENSAVER_WINDOW");
  return value != nullptr ? value : "";
}

Size SdlHost::Attach(uint32_t window) {
  foreign_ = WindowFromForeign(window);
  if (foreign_ == nullptr) throw NoSuchWindow(window);
  loop_.Listen(SDL_GetWindowID(foreign_), [this](const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) SDL_UpdateWindowSurface(foreign_);
  });
  Size size;
  SDL_GetWindowSize(foreign_, &size.width, &size.height);
  return size;
}

void SdlHost::LogFailure(std::string_view text) {
  std::fprintf(stderr, "%s: %s\n", ProgramFileName(program_path_).c_str(), std::string(text).c_str());
}

uint32_t SdlHost::MillisecondsSinceMidnight() { return LocalMillisecondsSinceMidnight(); }

void SdlHost::HidePointer() {
  pointer_hidden_ = true;
  SDL_ShowCursor(SDL_DISABLE);
}

void SdlHost::BecomePreviewChild(int32_t parentHandle) {
  foreign_ = WindowFromForeign(static_cast<uint32_t>(parentHandle));
  if (foreign_ == nullptr) throw NoSuchWindow(parentHandle);
  loop_.Listen(SDL_GetWindowID(foreign_), [this](const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) PaintForeign();
  });
}

void SdlHost::ShowPreviewPicture(const Image& picture) {
  preview_picture_ = &picture;
  PaintForeign();
}

void SdlHost::PaintForeign() {
  if (foreign_ == nullptr) return;
  FillWindow(foreign_, kButtonFace);
  if (preview_picture_ != nullptr) PresentWhole(foreign_, preview_picture_->view());
}

Size SdlHost::PrimaryScreenSize() {
  const std::vector<SDL_Rect> monitors = monitors_.Monitors();
  return monitors.empty() ? Size{} : Size{monitors.front().w, monitors.front().h};
}

Size SdlHost::CoverPrimaryScreen(bool lock) {
  lock_ = lock;
  const std::vector<SDL_Rect> monitors = monitors_.Monitors();
  const SDL_Rect primary = monitors.empty() ? SDL_Rect{} : monitors.front();
  screens_.Create(primary, monitors, title_);
  return {primary.w, primary.h};
}

bool SdlHost::ShowSaver() {
  SDL_DisableScreenSaver();
  screens_.Show();
  prompt_.ShowAbove(screens_.primary());
  if (!lock_) return true;
  if (!GrabInput(screens_.primary(), kGrabPatienceMs)) {
    LogFailure("the screen cannot be locked: another program holds the keyboard or the pointer");
    return false;
  }
  loop_.AfterPump([this] { KeepInputGrabbed(screens_.primary()); });
  return true;
}

uint32_t SdlHost::Milliseconds() { return static_cast<uint32_t>(SDL_GetTicks64()); }

void SdlHost::WakeIn(uint32_t milliseconds) { loop_.WakeIn(milliseconds); }

// The host may take its window away without a word.
bool SdlHost::PlacedWindowGone() { return foreign_ != nullptr && !ForeignWindowExists(foreign_); }

// Where the surface has the scene's layout the scene draws onto it, which spares a copy of every
// changed pixel and keeps one frame's pixels in the caches instead of two.
PixelFormat SdlHost::ScreenPixelFormat() {
  return SurfacePixels(FrameWindow()) ? PixelFormat::Bgrx32 : PixelFormat::Bgr24;
}

std::optional<BitmapView> SdlHost::ScreenPixels() { return SurfacePixels(FrameWindow()); }

void SdlHost::ShowFrame() {
  SDL_Window* window = FrameWindow();
  if (window == nullptr) return;
  const Saver& saver = form_->saver();
  if (saver.FrameOnScreen()) {
    ShowRects(window, saver.ChangedRects());
  } else {
    PresentRects(window, saver.Frame(), saver.ChangedRects());
  }
}

void SdlHost::ShowSetupModal(SetupWindow& window) {
  ShowSetupWindow(loop_, window, monitors_.Monitors(), [this] { form_->ExitProc(); });
}

void SdlHost::ReportFailure(std::string_view caption, std::string_view text) {
  LogFailure(text);
  boxes_.Show(caption, text, MessageIcon::Error, screens_.primary());
}

void SdlHost::AppMessage(std::string_view text) {
  boxes_.Show(ProgramFileName(program_path_), text, MessageIcon::None, screens_.primary());
}

void SdlHost::PointerOverPrompt(bool over) { SDL_ShowCursor(over || !pointer_hidden_ ? SDL_ENABLE : SDL_DISABLE); }

void SdlHost::ExitProc() {
  SDL_Quit();
  std::exit(1);
}

}  // namespace calyx::sdl
