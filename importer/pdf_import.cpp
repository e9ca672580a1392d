#include "importer/pdf_import.h"

#include <memory>
#include <string>
#include <vector>

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include "host/document/document_limits.h"
#include "importer/art_builder.h"
#include "importer/art_device.h"
#include "importer/counted_device.h"
#include "importer/import_limits.h"
#include "importer/page_backdrop.h"
#include "importer/svg_to_pdf.h"

namespace zelta::importer {
namespace {

// What MuPDF holds for one import, released in reverse order of taking.
struct MupdfSession {
  fz_context* context = nullptr;
  fz_stream* stream = nullptr;
  pdf_document* document = nullptr;
  pdf_page* page = nullptr;
  fz_display_list* list = nullptr;  // the page's drawing calls
  fz_device* recorder = nullptr;
  fz_device* device = nullptr;
  fz_device* counter = nullptr;  // in front of the recorder, then of the art device
  WarningList* warnings = nullptr;
  std::size_t libraryWarnings = 0;

  ~MupdfSession() {
    if (context == nullptr) return;
    fz_drop_device(context, counter);
    fz_drop_device(context, device);
    fz_drop_device(context, recorder);
    fz_drop_display_list(context, list);
    fz_drop_page(context, reinterpret_cast<fz_page*>(page));
    pdf_drop_document(context, document);
    fz_drop_stream(context, stream);
    fz_drop_context(context);
  }
};

void OnLibraryWarning(void* user, const char* message) {
  auto* session = static_cast<MupdfSession*>(user);
  // MuPDF tells every step of a repair; a few lines say enough.
  if (session->warnings != nullptr && ++session->libraryWarnings <= 5) {
    session->warnings->Add(std::string("MuPDF: ") + message);
  }
}

void OnLibraryError(void*, const char*) {}  // the caught message is reported instead

std::string Caught(fz_context* context) { return fz_caught_message(context); }

// Each step below holds no C++ object across MuPDF's jumps: only session fields change.
bool Open(MupdfSession& session, std::string_view bytes, std::string* why) {
  fz_context* context = session.context;
  fz_try(context) {
    session.stream = fz_open_memory(context, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    session.document = pdf_open_document_with_stream(context, session.stream);
  }
  fz_catch(context) {
    *why = "the file is damaged beyond repair (" + Caught(context) + ")";
    return false;
  }
  return true;
}

bool PageCount(MupdfSession& session, int* count, std::string* why) {
  fz_context* context = session.context;
  fz_try(context) { *count = pdf_count_pages(context, session.document); }
  fz_catch(context) {
    *why = "the page tree is damaged (" + Caught(context) + ")";
    return false;
  }
  return true;
}

// The optional-content layers, as they are shown; all are then switched on, so that hidden
// layers are read too.
bool ReadLayers(MupdfSession& session, std::vector<LayerInfo>* layers, std::string* why) {
  fz_context* context = session.context;
  fz_try(context) {
    const int count = pdf_count_layers(context, session.document);
    for (int index = 0; index < count; ++index) {
      const char* name = pdf_layer_name(context, session.document, index);
      layers->push_back(LayerInfo{name != nullptr ? name : "", pdf_layer_is_enabled(context, session.document, index) != 0});
    }
    for (int index = 0; index < count; ++index) pdf_enable_layer(context, session.document, index, 1);
  }
  fz_catch(context) {
    *why = "the layers cannot be read (" + Caught(context) + ")";
    return false;
  }
  return true;
}

bool LoadPage(MupdfSession& session, int index, fz_rect* bounds, std::string* why) {
  fz_context* context = session.context;
  fz_try(context) {
    session.page = pdf_load_page(context, session.document, index);
    *bounds = pdf_bound_page(context, session.page);
  }
  fz_catch(context) {
    *why = "the page cannot be read (" + Caught(context) + ")";
    return false;
  }
  return true;
}

// The page's contents into a display list, at most kMaxPageCalls drawing calls (limited says
// whether there were more).
bool RecordPage(MupdfSession& session, fz_rect bounds, fz_cookie& cookie, CallLimit& limit, std::string* why) {
  fz_context* context = session.context;
  CallTally tally;
  fz_try(context) {
    session.list = fz_new_display_list(context, bounds);
    session.recorder = fz_new_list_device(context, session.list);
    session.counter = NewCountingDevice(context, session.recorder, tally, limit);
    pdf_run_page_contents(context, session.page, session.counter, fz_identity, &cookie);
    fz_close_device(context, session.recorder);
  }
  fz_always(context) {
    fz_drop_device(context, session.counter);
    session.counter = nullptr;
  }
  fz_catch(context) {
    *why = "the page's contents cannot be read (" + Caught(context) + ")";
    return false;
  }
  return true;
}

// The recorded calls into the builder, numbered by the backdrop.
bool RunPage(MupdfSession& session, ArtBuilder& builder, PageBackdrop& backdrop, fz_cookie& cookie,
             std::string* why) {
  fz_context* context = session.context;
  CallLimit unlimited;
  fz_try(context) {
    session.device = NewArtDevice(context, builder, cookie);
    session.counter = NewCountingDevice(context, session.device, backdrop.Tally(), unlimited);
    fz_run_display_list(context, session.list, session.counter, fz_identity, fz_infinite_rect, &cookie);
    fz_close_device(context, session.device);
  }
  fz_catch(context) {
    *why = "the page's contents cannot be read (" + Caught(context) + ")";
    return false;
  }
  return true;
}

void DropPage(MupdfSession& session) {
  fz_drop_device(session.context, session.counter);
  session.counter = nullptr;
  fz_drop_device(session.context, session.device);
  session.device = nullptr;
  fz_drop_device(session.context, session.recorder);
  session.recorder = nullptr;
  fz_drop_display_list(session.context, session.list);
  session.list = nullptr;
  fz_drop_page(session.context, reinterpret_cast<fz_page*>(session.page));
  session.page = nullptr;
}

ImportResult Refused(std::string why) {
  ImportResult result;
  result.error = std::move(why);
  return result;
}

// The pages (counting from 1) into one document; pageLayers, if given, puts each page onto a
// layer of its own.
ImportResult ImportPages(std::string_view bytes, const std::vector<int>& pages,
                         const std::vector<LayerInfo>* pageLayers, std::uint64_t backdropCalls) {
  // Dropping the context flushes MuPDF's repeated warnings: the list must outlive the session.
  WarningList warnings;
  MupdfSession session;
  session.context = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
  if (session.context == nullptr) return Refused("out of memory");
  session.warnings = &warnings;
  fz_set_warning_callback(session.context, OnLibraryWarning, &session);
  fz_set_error_callback(session.context, OnLibraryError, nullptr);

  std::string why;
  if (!Open(session, bytes, &why)) return Refused(why);
  if (pdf_needs_password(session.context, session.document)) {
    return Refused("the file is encrypted: it cannot be read without its password");
  }
  int count = 0;
  if (!PageCount(session, &count, &why)) return Refused(why);
  if (count <= 0) return Refused("the file has no pages");
  if (count > kMaxPages) {
    return Refused("the file has " + std::to_string(count) + " pages; at most " + std::to_string(kMaxPages) +
                   " are read");
  }
  for (const int page : pages) {
    if (page < 1 || page > count) {
      return Refused("there is no page " + std::to_string(page) + " (the file has " + std::to_string(count) +
                     (count == 1 ? " page)" : " pages)"));
    }
  }
  std::vector<LayerInfo> layers;
  if (!ReadLayers(session, &layers, &why)) return Refused(why);
  if (layers.size() > host::kMaxLayers) {
    return Refused("the file has " + std::to_string(layers.size()) + " layers; the host's document holds " +
                   std::to_string(host::kMaxLayers));
  }

  auto document = std::make_unique<host::Document>();
  PageBackdrop backdrop(session.context, backdropCalls);
  std::unique_ptr<ArtBuilder> builder;
  fz_cookie cookie{};
  for (std::size_t index = 0; index < pages.size(); ++index) {
    fz_rect bounds{};
    if (!LoadPage(session, pages[index] - 1, &bounds, &why)) return Refused(why);
    if (builder == nullptr) {
      const double width = static_cast<double>(bounds.x1) - bounds.x0;
      const double height = static_cast<double>(bounds.y1) - bounds.y0;
      if (!(width >= host::kMinArtboardSize && width <= host::kMaxArtboardSize && height >= host::kMinArtboardSize &&
            height <= host::kMaxArtboardSize)) {
        return Refused("the page's size (" + std::to_string(width) + " x " + std::to_string(height) +
                       " points) is not within 1 to 800000 points");
      }
      builder = std::make_unique<ArtBuilder>(session.context, PageSpace{bounds}, layers, *document);
      builder->UseBackdrop(&backdrop);
      // Pages as layers are an SVG's, on its pixel grid.
      builder->UseGridPixel(pageLayers != nullptr ? static_cast<float>(kSvgPointsPerPixel) : 1.0f);
    }
    CallLimit limit{kMaxPageCalls, &cookie};
    const bool recorded = RecordPage(session, bounds, cookie, limit, &why);
    if (limit.limited) {
      return Refused("the page's contents hold more than " + std::to_string(kMaxPageCalls) + " drawing operations");
    }
    if (!recorded) return Refused(why);
    backdrop.AddPage(session.list);
    if (pageLayers != nullptr) {
      builder->StartLayer((*pageLayers)[index]);
      builder->ExpectPagePrimer();
    }
    const bool ran = RunPage(session, *builder, backdrop, cookie, &why);
    DropPage(session);
    if (builder->Failed()) return Refused(*builder->Failure());
    if (!ran) return Refused(why);
  }
  if (cookie.errors > 0) {
    warnings.Add(std::to_string(cookie.errors) + " damaged operation(s) in the page's contents were skipped");
  }
  if (auto failed = BuildDocument(builder->TakePage(), *document)) return Refused(*failed);

  fz_flush_warnings(session.context);
  ImportResult result;
  result.document = std::move(document);
  result.warnings = warnings.Lines();
  for (const std::string& line : builder->Warnings().Lines()) result.warnings.push_back(line);
  return result;
}

}  // namespace

ImportResult ImportPdf(std::string_view bytes, int page, std::uint64_t backdropCalls) {
  return ImportPages(bytes, {page}, nullptr, backdropCalls);
}

ImportResult ImportPdfPagesAsLayers(std::string_view bytes, const std::vector<LayerInfo>& pageLayers) {
  std::vector<int> pages(pageLayers.size());
  for (std::size_t index = 0; index < pages.size(); ++index) pages[index] = static_cast<int>(index) + 1;
  if (pages.empty()) return Refused("there are no pages to read");
  return ImportPages(bytes, pages, &pageLayers, kMaxBackdropCalls);
}

}  // namespace zelta::importer
