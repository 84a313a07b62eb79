// Integer conversion: the accepted forms, the range edges, and the text of the failure.
#include "text/integer_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/error.h"

namespace calyx {
namespace {

TEST(IntegerText, AcceptedAndRefusedForms) {
  const struct {
    std::string text;
    std::optional<int32_t> value;
  } cases[] = {
      {"75", 75},
      {"  -12", -12},
      {"+7", 7},
      {"$1F", 31},
      {"$ff", 255},
      {"0x10", 16},
      {"0X1a", 26},
      {"-$10", -16},
      {"007", 7},
      {"0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$7FFFFFFF", 2147483647},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"$80000000", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"12 ", std::nullopt},
      {"1 2", std::nullopt},
      {"- 5", std::nullopt},
      {"\t5", std::nullopt},
      {"/5", std::nullopt},
      {"1e3", std::nullopt},
      {"abc", std::nullopt},
      {"$G", std::nullopt},
      {"12abc", std::nullopt},
      {std::string("1\0" "2", 3), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TryStrToInt(c.text), c.value) << "'" << c.text << "'";
  }
}

TEST(IntegerText, FailureCarriesTheText) {
  EXPECT_EQ(StrToInt("-$10"), -16);
  try {
    StrToInt("/5");
    FAIL() << "no ConvertError";
  } catch (const ConvertError& error) {
    EXPECT_STREQ(error.what(), "'/5' is not a valid integer value");
  }
  EXPECT_THROW(StrToInt(""), ConvertError);
}

}  // namespace
}  // namespace calyx
