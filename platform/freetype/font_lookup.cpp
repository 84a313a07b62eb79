// The face the saver asks for, found through fontconfig: the one part of the painter that needs the
// system's font configuration, so that a build without one (the web page) leaves it out.
#include <fontconfig/fontconfig.h>

#include <string>

#include "base/error.h"
#include "freetype_painter.h"

namespace calyx {

std::string FindSansSerifFont() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("MS Sans Serif"));
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::string file;
  FcChar8* path = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    file = reinterpret_cast<const char*>(path);
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  if (file.empty()) throw Error("No sans-serif font found");
  return file;
}

FreeTypePainter::FreeTypePainter() : FreeTypePainter(FindSansSerifFont()) {}

}  // namespace calyx
