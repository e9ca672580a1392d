/*
 * Writes the complete usage text to the stream it is given, as long literals broken off where a
 * value or a build setting has to be put in. The importer, the preview support, the plug-in's name
 * and folder and the platform each change a few words. The rest is fixed text that repeats by hand
 * what the parser accepts and what the commands answer, so a change there needs the same change
 * here.
 */
#include "tools/zelta-export/help_text.h"

#include <ostream>

#include "tools/zelta-export/movie_previews.h"
#include "tools/zelta-export/plugin_location.h"

namespace zelta::cli {

void PrintHelp(std::ostream& out) {
  // Adjacent literals are joined into one string, so each line needs its own \n. The last one here
  // has neither a line end nor a full stop, because the sentence may still go on below.
  out << "Usage: zelta-export [HOST OPTIONS] [DIALOG OPTIONS] INPUT -o OUTPUT\n"
         "       zelta-export [HOST OPTIONS] --show-options\n"
         "       zelta-export [HOST OPTIONS] --about\n"
         "       zelta-export [HOST OPTIONS] --menu-about\n"
         "       zelta-export [HOST OPTIONS] --list-formats\n"
         "       zelta-export --help\n"
         "\n"
         "Exports the document INPUT (a JSON document file) to the Zelta movie OUTPUT (.zmv)\n"
         "with the Zelta Writer plug-in, running in a stand-in host. An SVG, PDF or\n"
         "PDF-compatible .ai file as INPUT is read with zelta-import, the program beside\n"
         "this one, first (its warnings are passed on)";
#ifndef ZELTA_EXPORT_IMPORTER
  // Starts with a semicolon to continue the open sentence. The choice is made when the program is
  // built; with the macro defined, this statement is not there at all.
  out << "; this build has no zelta-import";
#endif
  // The full stop closes the sentence in both builds. The option words below are not taken from
  // the parser's tables: a new resolution beside 300, 150, 72 and 36, or a new check box, has to
  // be added here as well. Descriptions start after 23 characters, and an option too long for that
  // gets a line to itself.
  out << ".\n"
         "\n"
         "Commands:\n"
         "  INPUT -o OUTPUT, --output OUTPUT\n"
         "                       export INPUT; with separate layer files OUTPUT names them:\n"
         "                       NAME.zmv gives NAME_lyr<n>.zmv, one per visible layer;\n"
         "                       neither OUTPUT nor a layer file may be INPUT itself\n"
         "  --show-options       print the options dialog as it opens (its controls, their\n"
         "                       states and the popups' entries) and export nothing\n"
         "  --about              show the plug-in's About box (its texts on stdout)\n"
         "  --menu-about         pick the plug-in's About menu item: it opens the maker's\n"
         "                       web page, or shows the About box when no browser can\n"
         "  --list-formats       print the file formats and menu items the plug-in\n"
         "                       registers\n"
         "  --help, -h           show this text\n"
         "\n"
         "Dialog options (export only). Each sets one control of the options dialog; a\n"
         "control no option sets keeps what the dialog shows, the choice stored by the\n"
         "last export. Then OK is pressed, and the choices are stored for the next export.\n"
         "  --jpeg               bitmaps as JPEG (lossy)\n"
         "  --lossless           bitmaps lossless (deflate)\n"
         "  --quality LEVEL      JPEG compression: maximum, high, medium-high, medium,\n"
         "                       medium-low, low or none (none keeps the best quality);\n"
         "                       implies --jpeg, so it cannot go with --lossless\n"
         "  --dpi DPI            resolution for rasterized objects: 300, 150, 72 or 36\n"
         "  --format-version N   movie format version: 2, 3 or 4\n"
         "  --meshes, --no-meshes\n"
         "                       export gradient meshes, or not\n"
         "  --patterns, --no-patterns\n"
         "                       export patterns and brushes, or not\n"
         "  --text, --no-text    export text objects, or not\n"
         "  --charts, --no-charts\n"
         "                       export chart items, or not\n"
         "  --separate-layers, --no-separate-layers\n"
         "                       one movie file per visible layer, or one for all\n"
         "  --protect, --no-protect\n"
         "                       mark the movie as protected, or not\n"
         "  --size MODE          movie size: content (the visible art), artboard, or\n"
         "                       border (the art with a 20-point border)\n"
         "  --cancel             press Cancel instead of OK: nothing is written and\n"
         "                       nothing is stored\n"
         "\n"
         "Artwork input (export only):\n"
         "  --page N             the page of a PDF or .ai INPUT to export (default 1)\n"
         "\n"
         "Preview (export only):\n"
         "  --preview PATH       after the export, draw each movie written into a PNG as\n"
         "                       zmv-preview does: an existing folder PATH takes one per\n"
         "                       movie, named after it (NAME_lyr2.zmv gives NAME_lyr2.png);\n"
         "                       any other PATH is the PNG of the one movie. Not after a\n"
         "                       failed export; PATH may be neither INPUT nor OUTPUT\n"
         "  --preview-scale S    the previews' pixels per point, a positive number\n"
         "                       (default 1)\n";
  // Asks the same function by which the parser refuses --preview, so the note appears in just
  // those builds where the option is turned down. It is indented like a description, to read as
  // the end of the entry above.
  if (!PreviewsBuiltIn()) out << "                       (not available in this build: it needs Cairo)\n";
  // The text before this ends with a line break whether or not the note was printed, so this one
  // makes the blank line between the sections.
  out << "\n"
         "Host options:\n"
         "  --plugin PATH        the plug-in library; by default the file\n";
  // The name comes from the constant, so the help follows when the library is renamed. The
  // statement is split here because a literal cannot hold the value.
  out << "                       \"" << kPluginFileName << "\" next to this program, else in\n";
  // Called when the help is printed. The result is worded as a path starting from the program's
  // own folder, so it has to read well in front of "from this program's folder".
  out << "                       " << InstalledPluginFolder() << " from this program's folder\n"
         "                       (where cmake --install puts it)\n";
  // The preprocessor lines stand in the middle of one statement: exactly one branch is joined to
  // the literals before and after it. Neither branch may therefore end with a semicolon, and each
  // must close its own line. The variable names are printed as they stand, not replaced by their
  // values. The exit statuses at the end restate kExitSuccess, kExitFailure and kExitUsage as 0, 1
  // and 2.
  out << "  --prefs FILE         the preference store; by default the host's file\n"
#ifdef _WIN32
         "                       %APPDATA%\\zelta-writer\\preferences\n"
#else
         "                       $XDG_CONFIG_HOME/zelta-writer/preferences (else\n"
         "                       ~/.config/zelta-writer/preferences)\n"
#endif
         "  --default-options    open the options dialog with its default choices instead\n"
         "                       of the stored ones (OK still stores the choices)\n"
         "  --print-urls         print the URLs the plug-in opens instead of opening them\n"
         "                       in a browser\n"
         "  --                   what follows is INPUT, even when it starts with \"-\"\n"
         "Options take their value as the next argument or after \"=\" (--dpi=72).\n"
         "\n"
         "Output: \"wrote FILE\" for each movie file written, then for each preview,\n"
         "\"cancelled: nothing written\" after --cancel. A progress bar shows on stderr when\n"
         "it is a terminal.\n"
         "\n"
         "Exit status: 0 success (also a cancelled export), 1 failure (a document that\n"
         "cannot be loaded, a plug-in that cannot be used, a failed export: the plug-in's\n"
         "error message and the code are on stderr), 2 usage error.\n";
}

}  // namespace zelta::cli
