// The resources of the portable builds (the Linux saver, the headless renderer, the tests): the
// files under resources/, embedded when the program is built.
#pragma once

#include "gfx/resource_catalogue.h"

namespace calyx {

// Types and names match as Windows matches resource names: letter case does not count.
const ResourceCatalogue& EmbeddedCatalogue();

}  // namespace calyx
