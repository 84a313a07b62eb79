// Fuzzes the password prompt window's model with any sequence of typed characters, keys and mouse
// events: the edit box never holds more than the prompt takes, the caret stays inside its text,
// and once answered the window changes no more.
#include <fuzzer/FuzzedDataProvider.h>

#include <optional>
#include <string>
#include <utility>

#include "fuzz_check.h"
#include "dialogs/password_prompt_model.h"

using namespace calyx;
using calyx::fuzz::Require;

namespace {

struct Snapshot {
  std::string text;
  size_t caret;
  bool all_selected;
  PromptControl focus;
  PromptControl pushed;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const PasswordPromptModel& model) {
  return {model.Text(), model.Caret(), model.AllSelected(), model.Focus(), model.Pushed()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  PasswordPromptModel model("Inserisci la password corrente:");
  std::optional<Snapshot> answered;
  while (input.remaining_bytes() > 0) {
    const auto point = [&] {
      return std::pair{input.ConsumeIntegralInRange<int32_t>(-20, 300),
                       input.ConsumeIntegralInRange<int32_t>(-20, 120)};
    };
    switch (input.ConsumeIntegralInRange(0, 6)) {
      case 0:
        model.Character(input.ConsumeIntegral<uint8_t>());
        break;
      case 1:
        model.AltCharacter(input.ConsumeIntegral<uint8_t>());
        break;
      case 2:
        model.Key(static_cast<PromptKey>(input.ConsumeIntegralInRange(0, 9)), input.ConsumeBool());
        break;
      case 3: {
        const auto [x, y] = point();
        model.MouseDown(x, y);
        break;
      }
      case 4: {
        const auto [x, y] = point();
        model.MouseMove(x, y);
        break;
      }
      case 5: {
        const auto [x, y] = point();
        model.MouseUp(x, y);
        break;
      }
      default:
        if (input.ConsumeIntegralInRange(0, 15) == 0) model.Close();
        break;
    }
    Require(model.Text().size() <= kPasswordMaxLength, "the edit box takes at most its length");
    Require(model.Caret() <= model.Text().size(), "the caret stays inside the text");
    Require(model.ShownText() == std::string(model.Text().size(), kPasswordChar), "each character is shown masked");
    for (const char c : model.Text())
      Require(static_cast<uint8_t>(c) >= 32 && c != 127, "no control character is typed");
    if (answered) {
      Require(Take(model) == *answered, "an answered prompt changes no more");
    } else if (model.Answer()) {
      answered = Take(model);
      const PromptAnswer& answer = *model.Answer();
      Require(answer.result != PromptResult::Ok || answer.text == model.Text(), "OK answers the edit box's text");
    }
  }
  return 0;
}
