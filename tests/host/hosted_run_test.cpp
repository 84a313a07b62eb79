// A screen-saver host's options in both spellings and any case with their speed, X window ids, and
// everything else left to the screen-saver switches.
#include "host/hosted_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error.h"

namespace calyx {
namespace {

TEST(ParseWindowId, DecimalAndHexadecimalAsXToolsPrintThem) {
  EXPECT_EQ(ParseWindowId("4194309"), 4194309u);
  EXPECT_EQ(ParseWindowId("0x400005"), 0x400005u);
  EXPECT_EQ(ParseWindowId("0X1a"), 0x1au);
  // Zero is refused although it is a number, since DecideHostedRun gives 0 for the root window. A
  // sign, a leading blank, trailing letters and a bare 0x are refused too, and 99999999999 because
  // it does not fit in 32 bits.
  for (const char* bad : {"", "0", "0x", "12a", "-5", " 7", "0x1g", "99999999999"}) {
    EXPECT_FALSE(ParseWindowId(bad).has_value()) << bad;
  }
}

TEST(DecideHostedRun, HostOptionsInEitherSpellingAndAnyCaseWithTheHostsSpeed) {
  const struct {
    std::vector<std::string> arguments;
    // The variable counts when -root decides the window: 0x2a gives 42, and an empty one gives 0.
    // With --window-id 42 beside a variable of 7, the option's 42 stands.
    const char* xscreensaverWindow;
    uint32_t window;
    const char* windowName;
    // The text stays unconverted, so "fast" and an empty value come through as written, and no
    // value at all is told apart from an empty one.
    std::optional<std::string> priority;
  } cases[] = {
      {{"-root"}, "", 0, "the root window", {}},
      {{"--root"}, "", 0, "the root window", {}},
      {{"-root"}, "0x2a", 42, "XSCREENSAVER_WINDOW=0x2a", {}},
      {{"--root"}, "42", 42, "XSCREENSAVER_WINDOW=42", {}},
      {{"-window-id", "0x2a"}, "", 42, "-window-id 0x2a", {}},
      {{"--window-id", "42"}, "7", 42, "--window-id 42", {}},
      {{"--window-id=0x2a"}, "", 42, "--window-id=0x2a", {}},
      {{"-window-id=42"}, "", 42, "-window-id=42", {}},
      {{"-window-id", "9", "-root"}, "", 0, "the root window", {}},
      {{"-fps", "--root"}, "", 0, "the root window", {}},
      {{"--root", "--priority", "80"}, "", 0, "the root window", "80"},
      {{"--priority=-3", "-window-id", "9"}, "", 9, "-window-id 9", "-3"},
      {{"-root", "--priority", "fast"}, "", 0, "the root window", "fast"},
      {{"--priority=", "-root"}, "", 0, "the root window", ""},
      {{"-ROOT"}, "", 0, "the root window", {}},
      {{"--Root", "--PRIORITY", "80"}, "", 0, "the root window", "80"},
      {{"-WINDOW-ID", "2097153"}, "", 2097153, "-WINDOW-ID 2097153", {}},
      {{"--Window-Id=0X2A", "-Priority=7"}, "", 42, "--Window-Id=0X2A", "7"},
  };
  for (const auto& c : cases) {
    // The last window option wins, as -window-id 9 followed by -root gives 0, and an unknown
    // option such as -fps is passed over.
    const auto run = DecideHostedRun(c.arguments, c.xscreensaverWindow);
    ASSERT_TRUE(run.has_value()) << c.arguments[0];
    EXPECT_EQ(run->window, c.window) << c.arguments[0];
    EXPECT_EQ(run->windowName, c.windowName) << c.arguments[0];
    EXPECT_EQ(run->priority, c.priority) << c.arguments[0];
  }
}

TEST(DecideHostedRun, ScreenSaverSwitchesAreNoHostsRun) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {}, {"/s"}, {"-S"}, {"/p", "1234"}, {"-a:99"}, {"/c"}, {"-rooted"}, {"-ROOTED"}, {"root"}, {"/root"},
           {"---root"}, {"-window-idx", "5"}, {"--priority", "5"}}) {
    // The variable is set in all of these runs, so it makes no hosted run by itself; neither does
    // --priority without a window option.
    EXPECT_FALSE(DecideHostedRun(arguments, "0x2a").has_value()) << (arguments.empty() ? "" : arguments[0]);
  }
}

// Each error names the option as it was written.
TEST(DecideHostedRun, BadWindowIdsAndMissingValuesAreErrors) {
  const struct {
    std::vector<std::string> arguments;
    const char* xscreensaverWindow;
    const char* error;
  } cases[] = {
      {{"-window-id"}, "", "-window-id needs a value"},
      {{"--WINDOW-ID"}, "", "--WINDOW-ID needs a value"},
      {{"-root", "--priority"}, "", "--priority needs a value"},
      {{"-root", "-Priority"}, "", "-Priority needs a value"},
      {{"-window-id", "x"}, "", "not a window id: x"},
      {{"--window-id="}, "", "not a window id: "},
      {{"-window-id", "0"}, "", "not a window id: 0"},
      {{"-root"}, "junk", "XSCREENSAVER_WINDOW is not a window id: junk"},
  };
  for (const auto& c : cases) {
    try {
      DecideHostedRun(c.arguments, c.xscreensaverWindow);
      // Reached when nothing was thrown, which would otherwise pass unnoticed.
      ADD_FAILURE() << "no error for " << c.error;
    } catch (const Error& e) {
      // The text has no full stop here; the main form's report adds one, as in "not a window id:
      // x."
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

}  // namespace
}  // namespace calyx
