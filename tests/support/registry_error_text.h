// The text of the RegistryError a call throws, so a test can check the words a user would see.
#pragma once

#include <functional>
#include <string>

#include "base/error.h"

namespace calyx::test {

inline std::string ErrorText(const std::function<void()>& call) {
  try {
    call();
  } catch (const RegistryError& error) {
    return error.what();
  }
  return "(no RegistryError)";
}

}  // namespace calyx::test
