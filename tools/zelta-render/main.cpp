// zelta-render: draws a document into a PNG image, over the frame its movie would have.
// Exit status: 0 the image was written, 1 the document cannot be loaded, drawn or written,
// 2 usage error.
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <variant>
#include <vector>

#include "host/document/document_loader.h"
#include "host/files/file_identity.h"
#include "host/render/document_renderer.h"
#include "tools/zelta-render/movie_frame.h"
#include "tools/zelta-render/png_output.h"
#include "tools/zelta-render/render_arguments.h"

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Runs the steps in order and stops at the first that fails, with a message on standard error and
// kExitFailed. Writing comes last, so a document that cannot be loaded, framed or drawn never
// reaches WritePngFile.
int Render(const zelta::render::RenderArguments& arguments) {
  // Tested before anything else, because writing replaces the content at pngPath and would put the
  // image in the document's place.
  if (zelta::host::AreSameFile(arguments.documentPath, arguments.pngPath)) {
    std::cerr << "zelta-render: error: the image " << arguments.pngPath << " is the input document\n";
    return kExitFailed;
  }
  const zelta::host::DocumentLoad load = zelta::host::LoadDocumentFile(arguments.documentPath);
  if (load.document == nullptr) {
    std::cerr << "zelta-render: error: " << load.error << "\n";
    return kExitFailed;
  }
  const auto area = zelta::render::MovieFrameArea(*load.document, arguments.area);
  if (!area) {
    std::cerr << "zelta-render: error: " << arguments.documentPath
              << ": the movie's frame is empty (there is no art to frame); no image written\n";
    return kExitFailed;
  }
  const zelta::host::RenderedImage rendered =
      zelta::host::RenderDocument(*load.document, *area, arguments.scale, zelta::host::Backdrop::kWhite);
  if (rendered.image == nullptr) {
    std::cerr << "zelta-render: error: " << arguments.documentPath << ": " << rendered.error
              << "; no image written\n";
    return kExitFailed;
  }
  // Only a note: the image is still written and the exit status stays 0.
  if (rendered.artLeftOut > 0) {
    std::cerr << "zelta-render: " << arguments.documentPath << ": note: " << rendered.artLeftOut
              << " art object(s) reach too far beyond the image at this scale and are not drawn\n";
  }
  // The surface is lent for the call; rendered keeps ownership and outlives the write.
  if (const auto problem = zelta::render::WritePngFile(rendered.image.get(), arguments.pngPath)) {
    std::cerr << "zelta-render: error: cannot write " << arguments.pngPath << ": " << *problem << "\n";
    return kExitFailed;
  }
  return kExitWritten;
}

}  // namespace

int main(int argc, char** argv) {
  // Standard exceptions from any step end here, and both handlers fall through to kExitFailed. The
  // bad_alloc handler has to come first, since std::exception is its base class and would catch
  // it.
  try {
    // With argc at 0 there is no program name to skip, and argv + 1 would lie beyond the end of
    // the range.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = zelta::render::ParseRenderArguments(arguments);
    // The variant holds either the options or the text of a usage error. That text goes to
    // standard error with the usage, whereas requested help goes to standard output with status 0.
    if (const std::string* problem = std::get_if<std::string>(&parsed)) {
      std::cerr << "zelta-render: " << *problem << "\n" << zelta::render::RenderUsage();
      return kExitUsage;
    }
    const auto& options = std::get<zelta::render::RenderArguments>(parsed);
    if (options.help) {
      std::cout << zelta::render::RenderUsage();
      return kExitWritten;
    }
    return Render(options);
  } catch (const std::bad_alloc&) {
    std::cerr << "zelta-render: error: out of memory\n";
  } catch (const std::exception& error) {
    std::cerr << "zelta-render: error: " << error.what() << "\n";
  }
  return kExitFailed;
}
