// The functions the page's script calls, over the one WebPage of the module. Each failure of the core
// is caught here and kept for the script to show: nothing throws across into JavaScript.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/key_press.h"
#include "host/main_form.h"
#include "host/speed_choice.h"
#include "setup/setup_window.h"
#include "local_storage_store.h"
#include "web_page.h"

namespace {

struct Module {
  std::unique_ptr<calyx::web::WebPage> page;
  std::string failure;
  std::string speed_problem;
  calyx::SetupAction setup_action;
};

Module& TheModule() {
  static Module module;
  return module;
}

calyx::web::WebPage& Page() { return *TheModule().page; }

// Runs a step of the core; false, with the failure kept, when it threw.
template <typename Step>
bool Guarded(Step step) {
  try {
    step();
    return true;
  } catch (const std::exception& e) {
    TheModule().failure = e.what();
    return false;
  }
}

// What a setup event asks of the page, as bits: move the picture, open an address, close it.
constexpr int kSetupMove = 1;
constexpr int kSetupOpen = 2;
constexpr int kSetupClose = 4;
// What a wake-up of the clock did, as bits.
constexpr int kClockFrame = 1;
constexpr int kClockEnded = 2;
// The kinds of a setup mouse event.
constexpr int kSetupPress = 0;
constexpr int kSetupMoveEvent = 1;
constexpr int kSetupRelease = 2;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* calyx_failure() { return TheModule().failure.c_str(); }

// Every number the script passes or reads back, as JSON, so that none is written twice.
EMSCRIPTEN_KEEPALIVE const char* calyx_codes() {
  static const std::string codes =
      "{\"clock\":{\"frame\":" + std::to_string(kClockFrame) + ",\"ended\":" + std::to_string(kClockEnded) +
      "},\"setup\":{\"move\":" + std::to_string(kSetupMove) + ",\"open\":" + std::to_string(kSetupOpen) +
      ",\"close\":" + std::to_string(kSetupClose) + "},\"event\":{\"press\":" + std::to_string(kSetupPress) +
      ",\"move\":" + std::to_string(kSetupMoveEvent) + ",\"release\":" + std::to_string(kSetupRelease) +
      "},\"button\":{\"left\":" + std::to_string(static_cast<int>(calyx::MouseButton::Left)) +
      ",\"right\":" + std::to_string(static_cast<int>(calyx::MouseButton::Right)) +
      ",\"middle\":" + std::to_string(static_cast<int>(calyx::MouseButton::Middle)) + "}}";
  return codes.c_str();
}

// The font file's bytes and the page's path; 0 when the saver is ready, else see calyx_failure.
EMSCRIPTEN_KEEPALIVE int calyx_open(const uint8_t* font, int32_t size, const char* programPath) {
  return Guarded([&] {
           std::vector<uint8_t> bytes(font, font + size);
           TheModule().page = std::make_unique<calyx::web::WebPage>(std::move(bytes), programPath);
         })
             ? 0
             : 1;
}

// The visit's text (null when none); sets the speed from it and the stored settings.
// calyx_speed_problem tells what was wrong with either.
EMSCRIPTEN_KEEPALIVE void calyx_choose_speed(const char* visit) {
  calyx::web::LocalStorageStore store;
  const calyx::SpeedChoice choice = calyx::ChooseSpeed(
      store, visit != nullptr ? std::optional<std::string_view>(visit) : std::nullopt, "priority=");
  TheModule().speed_problem = choice.problem;
  Page().saver().SetPriority(choice.priority);
}
EMSCRIPTEN_KEEPALIVE const char* calyx_speed_problem() { return TheModule().speed_problem.c_str(); }

// The page's one timer: times are performance.now() in whole ms, wrapping at 2^32.
EMSCRIPTEN_KEEPALIVE void calyx_start_clock(uint32_t now) { Page().StartClock(now); }
// The bits of codes().clock: a frame was made (its boxes to put), activity ended the saver's run;
// -1 on a failure.
EMSCRIPTEN_KEEPALIVE int calyx_clock(uint32_t now) {
  calyx::web::WebPage::Ticked ticked;
  if (!Guarded([&] { ticked = Page().Clock(now); })) return -1;
  return (ticked.frame ? kClockFrame : 0) | (ticked.ended ? kClockEnded : 0);
}
// How long the page sleeps before calling calyx_clock again.
EMSCRIPTEN_KEEPALIVE uint32_t calyx_wait(uint32_t now) { return Page().Wait(now); }

EMSCRIPTEN_KEEPALIVE void calyx_seed(uint32_t seed) { Page().saver().Seed(seed); }

// The scene's size on a screen of that size (calyx::web::SceneSizeOn): width, height.
EMSCRIPTEN_KEEPALIVE int32_t calyx_scene_width(int32_t width, int32_t height) {
  return calyx::web::SceneSizeOn(width, height).width;
}
EMSCRIPTEN_KEEPALIVE int32_t calyx_scene_height(int32_t width, int32_t height) {
  return calyx::web::SceneSizeOn(width, height).height;
}

EMSCRIPTEN_KEEPALIVE int calyx_start(int32_t width, int32_t height) {
  return Guarded([&] { Page().Start(width, height); }) ? 0 : 1;
}

// 1: a frame was made; 0: activity ended the saver's run; -1: a failure.
EMSCRIPTEN_KEEPALIVE int calyx_tick() {
  bool frame = false;
  if (!Guarded([&] { frame = Page().Tick(); })) return -1;
  return frame ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE uint8_t* calyx_canvas() { return Page().Canvas().view().data; }
EMSCRIPTEN_KEEPALIVE void calyx_whole_frame() { Page().WholeFrame(); }
EMSCRIPTEN_KEEPALIVE int32_t calyx_box_count() { return static_cast<int32_t>(Page().ChangedBoxes().size()); }
// Left, top, width, height of each box in turn.
EMSCRIPTEN_KEEPALIVE const int32_t* calyx_boxes() {
  static_assert(sizeof(calyx::Box) == 4 * sizeof(int32_t));
  return reinterpret_cast<const int32_t*>(Page().ChangedBoxes().data());
}

EMSCRIPTEN_KEEPALIVE void calyx_watch() { Page().saver().Watch(nullptr); }
EMSCRIPTEN_KEEPALIVE void calyx_stop_watching() { Page().saver().StopWatching(); }
EMSCRIPTEN_KEEPALIVE void calyx_mouse_move(int32_t x, int32_t y, int32_t width, int32_t height) {
  Page().saver().MouseMove(x, y, width, height);
}
// A move over the black around a scene held to a monitor's aspect: as over another monitor.
EMSCRIPTEN_KEEPALIVE void calyx_mouse_move_elsewhere() { Page().saver().MouseMoveElsewhere(); }
// A keydown's KeyboardEvent.key: a key press for each character it types.
EMSCRIPTEN_KEEPALIVE void calyx_key(const char* key) {
  for (int i = calyx::CharactersTyped(calyx::DescribeWebKey(key)); i > 0; --i) Page().saver().KeyPress();
}

EMSCRIPTEN_KEEPALIVE int32_t calyx_preview_width() { return calyx::kPreviewWidth; }
EMSCRIPTEN_KEEPALIVE int32_t calyx_preview_height() { return calyx::kPreviewHeight; }
// Null on a failure.
EMSCRIPTEN_KEEPALIVE const uint8_t* calyx_preview() {
  const uint8_t* pixels = nullptr;
  Guarded([&] { pixels = Page().Preview().pixels.data(); });
  return pixels;
}

EMSCRIPTEN_KEEPALIVE int32_t calyx_setup_width() { return calyx::kSetupWidth; }
EMSCRIPTEN_KEEPALIVE int32_t calyx_setup_height() { return calyx::kSetupHeight; }
// Null on a failure.
EMSCRIPTEN_KEEPALIVE const uint8_t* calyx_setup_picture() {
  const uint8_t* pixels = nullptr;
  Guarded([&] { pixels = Page().SetupPicture().pixels.data(); });
  return pixels;
}
// The place the setup picture opens at, centred in a page of that size: left, top.
EMSCRIPTEN_KEEPALIVE int32_t calyx_setup_left(int32_t width, int32_t height) {
  return calyx::PositionOnDesktop(width, height).left;
}
EMSCRIPTEN_KEEPALIVE int32_t calyx_setup_top(int32_t width, int32_t height) {
  return calyx::PositionOnDesktop(width, height).top;
}
// The hot spot that opens a site (0: the dealer's, 1: the maker's): its address, and its box
// (left, top, width, height) written to box.
EMSCRIPTEN_KEEPALIVE const char* calyx_setup_link(int32_t which, int32_t* box) {
  const calyx::ControlBox& place = which == 0 ? calyx::kL_D : calyx::kL_M;
  box[0] = place.left;
  box[1] = place.top;
  box[2] = place.width;
  box[3] = place.height;
  return calyx::SetupWindow::SiteAddress(place.control).data();
}

// A mouse event over the setup picture (codes().event, codes().button), in its own coordinates, with
// its place in the page; what the page should do, as the bits of codes().setup.
EMSCRIPTEN_KEEPALIVE int calyx_setup_mouse(int kind, int button, int32_t x, int32_t y, int32_t left, int32_t top) {
  calyx::SetupWindow& window = Page().Setup();
  const calyx::Box place{left, top, calyx::kSetupWidth, calyx::kSetupHeight};
  const auto pressed = static_cast<calyx::MouseButton>(button);
  calyx::SetupAction& action = TheModule().setup_action;
  action = kind == kSetupPress       ? window.MouseDown(pressed, x, y, place)
           : kind == kSetupMoveEvent ? window.MouseMove(x, y, place)
                                     : window.MouseUp(pressed, x, y, place);
  return (action.moveWindow ? kSetupMove : 0) | (action.openAddress.empty() ? 0 : kSetupOpen) |
         (action.exitProc ? kSetupClose : 0);
}
EMSCRIPTEN_KEEPALIVE int32_t calyx_setup_move_left() { return TheModule().setup_action.moveWindow->left; }
EMSCRIPTEN_KEEPALIVE int32_t calyx_setup_move_top() { return TheModule().setup_action.moveWindow->top; }
EMSCRIPTEN_KEEPALIVE const char* calyx_setup_address() { return TheModule().setup_action.openAddress.data(); }
EMSCRIPTEN_KEEPALIVE int calyx_setup_hand_at(int32_t x, int32_t y) { return Page().Setup().HandCursorAt(x, y) ? 1 : 0; }

}  // extern "C"
