// A screen-saver host's options in both spellings with their speed, X window ids, and everything
// else left to the screen-saver switches.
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
  for (const char* bad : {"", "0", "0x", "12a", "-5", " 7", "0x1g", "99999999999"}) {
    EXPECT_FALSE(ParseWindowId(bad).has_value()) << bad;
  }
}

TEST(DecideHostedRun, HostOptionsInEitherSpellingWithTheHostsSpeed) {
  const struct {
    std::vector<std::string> arguments;
    const char* xscreensaverWindow;
    uint32_t window;
    std::optional<std::string> priority;
  } cases[] = {
      {{"-root"}, "", 0, {}},
      {{"--root"}, "", 0, {}},
      {{"-root"}, "0x2a", 42, {}},
      {{"--root"}, "42", 42, {}},
      {{"-window-id", "0x2a"}, "", 42, {}},
      {{"--window-id", "42"}, "7", 42, {}},
      {{"--window-id=0x2a"}, "", 42, {}},
      {{"-window-id=42"}, "", 42, {}},
      {{"-fps", "--root"}, "", 0, {}},
      {{"--root", "--priority", "80"}, "", 0, "80"},
      {{"--priority=-3", "-window-id", "9"}, "", 9, "-3"},
      {{"-root", "--priority", "fast"}, "", 0, "fast"},
      {{"--priority=", "-root"}, "", 0, ""},
  };
  for (const auto& c : cases) {
    const auto run = DecideHostedRun(c.arguments, c.xscreensaverWindow);
    ASSERT_TRUE(run.has_value()) << c.arguments[0];
    EXPECT_EQ(run->window, c.window) << c.arguments[0];
    EXPECT_EQ(run->priority, c.priority) << c.arguments[0];
  }
}

TEST(DecideHostedRun, ScreenSaverSwitchesAreNoHostsRun) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {}, {"/s"}, {"-S"}, {"/p", "1234"}, {"-a:99"}, {"/c"}, {"-rooted"}, {"root"}, {"-window-idx", "5"},
           {"--priority", "5"}}) {
    EXPECT_FALSE(DecideHostedRun(arguments, "0x2a").has_value()) << (arguments.empty() ? "" : arguments[0]);
  }
}

TEST(DecideHostedRun, BadWindowIdsAndMissingValuesAreErrors) {
  const std::vector<std::vector<std::string>> bad = {{"-window-id"},        {"-window-id", "x"}, {"--window-id="},
                                                     {"-window-id", "0"},   {"-root", "--priority"}};
  for (const auto& arguments : bad) EXPECT_THROW(DecideHostedRun(arguments, ""), Error) << arguments.back();
  EXPECT_THROW(DecideHostedRun(std::vector<std::string>{"-root"}, "junk"), Error);
}

}  // namespace
}  // namespace calyx
