// Which display system calyx tries, and in which order; when Wayland cannot even be looked for.
#include "common/display_choice.h"

#include <gtest/gtest.h>

namespace calyx {
namespace {

using enum DisplaySystem;

TEST(ChooseDisplaySystems, TheSessionsCompositorFirstUnlessForcedOrAnXWindowIsNamed) {
  const struct {
    const char* forced;
    const char* wayland_display;
    std::vector<std::string> parameters;
    const char* xscreensaver_window;
    std::vector<DisplaySystem> systems;
  } cases[] = {
      {"", "wayland-0", {"/s"}, "", {Wayland, X11}},
      {"", "", {"/s"}, "", {X11}},
      {"", "wayland-0", {}, "", {Wayland, X11}},  // the setup window
      {"", "wayland-0", {"/a"}, "", {Wayland, X11}},
      {"", "wayland-0", {"/p", "1234"}, "", {X11}},
      {"", "wayland-0", {"-P:1234"}, "", {X11}},
      {"", "wayland-0", {"-root"}, "0x400001", {X11}},
      {"", "wayland-0", {"-window-id", "0x400001"}, "", {X11}},
      {"", "wayland-0", {"-window-id", "junk"}, "", {X11}},  // the X11 saver tells the host
      {"wayland", "", {"/s"}, "", {Wayland}},
      {"wayland", "wayland-0", {"/p", "1234"}, "", {Wayland}},
      {"x11", "wayland-0", {"/s"}, "", {X11}},
  };
  for (const auto& c : cases) {
    const auto systems = ChooseDisplaySystems(c.forced, c.wayland_display, c.parameters, c.xscreensaver_window);
    ASSERT_TRUE(systems.has_value()) << c.forced;
    EXPECT_EQ(*systems, c.systems) << "CALYX_DISPLAY=" << c.forced << " WAYLAND_DISPLAY=" << c.wayland_display << " "
                                   << (c.parameters.empty() ? "" : c.parameters.front());
  }
}

TEST(ChooseDisplaySystems, AForcedValueThatNamesNoSystemIsNone) {
  for (const char* forced : {"Wayland", "X11", "sdl", " x11"}) {
    EXPECT_FALSE(ChooseDisplaySystems(forced, "wayland-0", std::vector<std::string>{"/s"}, "")) << forced;
  }
}

// libwayland looks for the socket in XDG_RUNTIME_DIR unless it is handed one, or WAYLAND_DISPLAY is
// a path of its own; only then would it print its own line.
TEST(WaylandSocketProblem, OnlyWhereLibwaylandWouldNeedTheFolder) {
  const struct {
    const char* socket;
    const char* display;
    const char* runtime_dir;
    bool problem;
  } cases[] = {
      {"", "wayland-1", "/run/user/1000", false},
      {"", "", "/run/user/1000", false},
      {"", "wayland-1", "", true},
      {"", "", "", true},
      {"", "wayland-1", "run/user/1000", true},
      {"", "/tmp/sway/wayland-1", "", false},
      {"5", "wayland-1", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WaylandSocketProblem(c.socket, c.display, c.runtime_dir).has_value(), c.problem)
        << "WAYLAND_SOCKET=" << c.socket << " WAYLAND_DISPLAY=" << c.display << " XDG_RUNTIME_DIR=" << c.runtime_dir;
  }
}

}  // namespace
}  // namespace calyx
