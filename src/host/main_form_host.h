// What a front end does for the main form: one operation per step of start-up, named by what it
// is for, called by MainForm in its order; how each is done on the system is the front end's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/rect.h"
#include "gfx/bitmap.h"
#include "settings/app_message.h"
#include "settings/password.h"
#include "settings/value_store.h"

namespace calyx {

class SetupWindow;

// What a front end on a system with screen-saver hosts that own a window (the X window system's)
// does for a saver started into such a window.
class HostWindows {
 public:
  virtual ~HostWindows() = default;
  // XSCREENSAVER_WINDOW's value, empty when unset.
  virtual std::string WindowVariable() = 0;
  // Draws from now on into that window (0: the root window); its size. Raises NoSuchWindow. When
  // the window goes away, or the host ends the saver (SIGTERM), the process ends.
  virtual Size Attach(uint32_t window) = 0;
  // A failure, or a problem the run goes on past, where hosts keep their savers' output (standard
  // error): a host's screen is not the saver's to put a box on, and may be locked.
  virtual void LogFailure(std::string_view text) = 0;
};

class MainFormHost {
 public:
  virtual ~MainFormHost() = default;

  // Start-up, in the order InitAll calls them.
  virtual uint32_t MillisecondsSinceMidnight() = 0;
  // The current user's settings; lives as long as the host.
  virtual ValueStore& CurrentUserStore() = 0;
  // Names the program's windows (its main window, and wherever the system lists the program).
  virtual void SetTitle(std::string_view title) = 0;
  // No pointer over the main form.
  virtual void HidePointer() = 0;
  // The process's parameters, the program's name left out.
  virtual std::vector<std::string> ProcessParameters() = 0;

  // Preview: become a disabled, stay-on-top child window filling the window with that handle.
  virtual void BecomePreviewChild(int32_t parentHandle) = 0;
  // Preview: show the picture at 0, 0 of the form, at its own size. It stays valid while the form lives.
  virtual void ShowPreviewPicture(const Image& picture) = 0;

  // Saver: the primary screen's size as it is now; asked at every mouse move.
  virtual Size PrimaryScreenSize() = 0;
  // Saver: the form, still hidden, takes the whole primary screen; returns that screen's size. With
  // lock (the saver's own password is set), what covers the screens is to be a lock: from ShowSaver
  // on nothing but the saver sees a key or the pointer, and nothing else ends or hides it (an X grab,
  // Wayland's session lock), so that only the password gets past it.
  virtual Size CoverPrimaryScreen(bool lock) = 0;
  // Saver: tell the system that a screen saver runs, then show the form on top of every other
  // window (and cover the other monitors) with the keyboard. False when the lock asked for could not
  // be had (another program holds the input, the compositor refuses), once the front end has said
  // so in one line: the run then ends, since a saver that looks locked but is not would be a lie.
  virtual bool ShowSaver() = 0;
  // The front end's one timer, in every mode from start-up on: a millisecond count that wraps at 2^32
  // (the system's tick count), and the timer armed anew to call MainForm::Clock that many ms from
  // now, replacing the wake-up armed before. Clock arms it again each time.
  virtual uint32_t Milliseconds() = 0;
  virtual void WakeIn(uint32_t milliseconds) = 0;
  // Saver and hosted run: after each frame tick, show the frame (saver().ChangedRects() of the screen
  // when saver().FrameOnScreen(), else of saver().Frame()).
  virtual void ShowFrame() = 0;
  // Preview and hosted run: whether the window the form went into (the preview's parent, the host's
  // window) is gone; asked at every reset tick, and the process ends when it is.
  virtual bool PlacedWindowGone() { return false; }
  // Saver and hosted run: the format the frames are drawn in, asked once the form covers its screen
  // (or window). Then, at every frame tick, that screen's pixels when the scene may draw straight
  // onto them (keeping what the last frame left there; used only when they have the scene's size
  // and format); none to have the frame composed in the scene's own buffers and shown from there.
  virtual PixelFormat ScreenPixelFormat() { return PixelFormat::Bgr24; }
  virtual std::optional<BitmapView> ScreenPixels() { return std::nullopt; }

  // Setup: show the setup window modally, routing its mouse input to the model; returns when the
  // modal display ends (a close request from the system).
  virtual void ShowSetupModal(SetupWindow& window) = 0;

  // The saver password's collaborators (change-password mode and the activity gate); each lives as
  // long as the host.
  virtual PasswordPrompt& PasswordPromptWindow() = 0;
  virtual AppMessageBox& AppMessages() = 0;
  // Whether the system names a window after /a (Windows' display settings do). Where nothing names
  // one (Linux), /a alone asks as /a 0 does; a token that is there must still convert.
  virtual bool NamesPasswordOwner() { return true; }
  // Whether the system locks the screen itself (the NT family): then the saver asks for no password.
  virtual bool SystemLocksScreen() = 0;
  // The system's screen-saver hosts that start a saver into a window of theirs; none by default.
  virtual HostWindows* Hosting() { return nullptr; }

  // A failure in a modal error box with that caption and text; returns when the box is closed.
  virtual void ReportFailure(std::string_view caption, std::string_view text) = 0;
  // Ends the process with exit code 1. Should it return (a test's host), the caller stops what it
  // was doing.
  virtual void ExitProc() = 0;
};

}  // namespace calyx
