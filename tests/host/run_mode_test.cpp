// Run modes from process parameters as the operating system passes them, with the handle conversion.
#include "host/run_mode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/error.h"

namespace calyx {
namespace {

TEST(DecideRunMode, FromProcessParameters) {
  const struct {
    std::vector<std::string> parameters;
    RunMode mode;
    std::string token;
    std::optional<int32_t> handle;  // nothing: the conversion fails
  } cases[] = {
      {{}, rmSetup, "", std::nullopt},
      {{"/s"}, rmSaver, "", std::nullopt},
      {{"-S"}, rmSaver, "", std::nullopt},
      {{"/scr"}, rmSaver, "", std::nullopt},
      {{"/S:5"}, rmSaver, "", std::nullopt},
      {{"/p", "1234"}, rmPreview, "1234", 1234},
      {{"-p:1234"}, rmPreview, "1234", 1234},
      {{"/P1234"}, rmSetup, "", std::nullopt},
      {{"/p"}, rmPreview, "", std::nullopt},
      {{"/p", "-5"}, rmPreview, "/5", std::nullopt},
      {{"/c:1234"}, rmSetup, "", std::nullopt},
      {{"/a", "99"}, rmChangePassword, "99", 99},
      {{"/a"}, rmChangePassword, "", std::nullopt},
      {{"x", "/s"}, rmSetup, "", std::nullopt},
      {{"/p", "0x1a"}, rmPreview, "0X1A", 26},
      {{"/p", "12", "extra"}, rmPreview, "12", 12},
      {{"", "/s"}, rmSaver, "", std::nullopt},
      {{"/S", "/P"}, rmSaver, "", std::nullopt},
      {{"/"}, rmSetup, "", std::nullopt},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& p : c.parameters) {
      shown += "[" + p + "]";
    }
    SCOPED_TRACE(shown);
    const RunDecision decision = DecideRunModeFromParameters(c.parameters);
    EXPECT_EQ(decision.mode, c.mode);
    EXPECT_EQ(decision.handleToken, c.token);
    if (c.mode != rmPreview && c.mode != rmChangePassword) {
      continue;
    }
    if (c.handle) {
      EXPECT_EQ(WindowHandleFromToken(decision.handleToken), *c.handle);
    } else {
      try {
        WindowHandleFromToken(decision.handleToken);
        ADD_FAILURE() << "the conversion did not fail";
      } catch (const ConvertError& error) {
        EXPECT_EQ(error.what(), "'" + c.token + "' is not a valid integer value");
      }
    }
  }
}

TEST(DecideRunMode, LongCommandLinesStillDecide) {
  const std::string padding(70000, ' ');
  EXPECT_EQ(DecideRunMode(padding + "-p:" + padding + "77").mode, rmPreview);
  EXPECT_EQ(DecideRunMode(padding + "-p:" + padding + "77").handleToken, "77");
  EXPECT_EQ(DecideRunMode(std::string(70000, '-')).mode, rmSetup);
}

}  // namespace
}  // namespace calyx
