// The Linux saver's run on a Wayland compositor, once the connection stands.
#pragma once

#include <string>
#include <vector>

#include "connection.h"
#include "settings/value_store.h"

namespace calyx::wayland {

// Runs the command line until the process ends; returns the exit code should the loop end.
int RunSaver(Connection& connection, ValueStore& store, std::vector<std::string> parameters,
             const std::string& programPath);

}  // namespace calyx::wayland
