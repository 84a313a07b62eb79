// calyx-template: the saver run headless through the template front end, with the switches given.
// Its message loop sleeps as the clock asks; in saver mode a key comes after a number of frames, as a
// user's would, and ends the run at the next frame.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "freetype_painter.h"
#include "host/main_form.h"
#include "resources/embedded_catalogue.h"
#include "template_host.h"

int main(int argc, char** argv) {
  constexpr int kKeyAfterFrames = 20;
  calyx::templated::TemplateHost host(std::vector<std::string>(argv + 1, argv + argc));
  calyx::FreeTypePainter painter;
  calyx::MainForm form(host, calyx::EmbeddedCatalogue(), painter, argv[0]);
  form.InitAll();
  while (!host.Ended()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(host.WakeInterval()));
    form.Clock();
    // A front end routes its system's events here, between the clock's wake-ups.
    if (host.FramesShown() == kKeyAfterFrames) form.FormKeyPress();
  }
  std::printf("calyx-template: %d frames shown\n", host.FramesShown());
  return 1;
}
