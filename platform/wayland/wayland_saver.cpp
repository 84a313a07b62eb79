// The objects of one run, in the order they depend on each other.
#include "wayland_saver.h"

#include "event_loop.h"
#include "freetype_painter.h"
#include "host/main_form.h"
#include "resources/embedded_catalogue.h"
#include "wayland_host.h"

namespace calyx::wayland {

int RunSaver(Connection& connection, ValueStore& store, std::vector<std::string> parameters,
             const std::string& programPath) {
  EventLoop loop(connection.display());
  FreeTypePainter painter;
  WaylandHost host(connection, loop, store, std::move(parameters), programPath);
  MainForm form(host, EmbeddedCatalogue(), painter, programPath);
  host.Attach(form);
  form.InitAll();
  loop.Run([] { return false; });
  return 1;
}

}  // namespace calyx::wayland
