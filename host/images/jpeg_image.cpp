// JPEG files through libjpeg. Its errors jump back to a setjmp in the two phase functions,
// which hold nothing with a destructor; warnings (damaged data that libjpeg would paper
// over) are taken as errors as well.
#include <csetjmp>
#include <cstdio>

#include "host/images/image_decoding.h"
#include "host/images/image_limits.h"

extern "C" {
#include <jpeglib.h>
}

namespace zelta::host {
namespace {

// Beyond this many scans a progressive file is taken for a deliberate slow-down.
constexpr int kMaxScans = 1000;
// Working memory libjpeg may take beyond the pixels (progressive files hold coefficients).
constexpr long kMaxWorkingMemory = 512L << 20;

struct JpegFailure {
  jpeg_error_mgr manager;  // first: libjpeg hands back a pointer to it
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void FailWithMessage(j_common_ptr common) {
  auto* failure = reinterpret_cast<JpegFailure*>(common->err);
  (*common->err->format_message)(common, failure->message);
  std::longjmp(failure->jump, 1);
}

void ErrorExit(j_common_ptr common) { FailWithMessage(common); }

void EmitMessage(j_common_ptr common, int level) {
  if (level < 0) FailWithMessage(common);
}

void CountScans(j_common_ptr common) {
  auto* decompressor = reinterpret_cast<j_decompress_ptr>(common);
  if (decompressor->input_scan_number > kMaxScans) {
    auto* failure = reinterpret_cast<JpegFailure*>(common->err);
    std::snprintf(failure->message, sizeof failure->message, "more than %d scans", kMaxScans);
    std::longjmp(failure->jump, 1);
  }
}

// The file is in memory: the source hands it over in one piece.
void InitSource(j_decompress_ptr) {}
boolean FillInputBuffer(j_decompress_ptr decompressor) {
  // Asked for more only when the data ends too early.
  auto* failure = reinterpret_cast<JpegFailure*>(decompressor->err);
  std::snprintf(failure->message, sizeof failure->message, "the file ends too early");
  std::longjmp(failure->jump, 1);
}
void SkipInputData(j_decompress_ptr decompressor, long count) {
  jpeg_source_mgr* source = decompressor->src;
  while (count > static_cast<long>(source->bytes_in_buffer)) {
    count -= static_cast<long>(source->bytes_in_buffer);
    (*source->fill_input_buffer)(decompressor);
  }
  source->next_input_byte += count;
  source->bytes_in_buffer -= static_cast<std::size_t>(count);
}
void TermSource(j_decompress_ptr) {}

struct JpegJob {
  jpeg_decompress_struct decompressor;
  JpegFailure failure;
  jpeg_source_mgr source;
  jpeg_progress_mgr progress;
};

// Phase 1: the header. False with the message on failure.
bool ReadHeader(JpegJob& job, std::span<const std::uint8_t> bytes) {
  if (setjmp(job.failure.jump) != 0) return false;
  jpeg_create_decompress(&job.decompressor);
  job.decompressor.mem->max_memory_to_use = kMaxWorkingMemory;
  job.source.init_source = InitSource;
  job.source.fill_input_buffer = FillInputBuffer;
  job.source.skip_input_data = SkipInputData;
  job.source.resync_to_restart = jpeg_resync_to_restart;
  job.source.term_source = TermSource;
  job.source.next_input_byte = bytes.data();
  job.source.bytes_in_buffer = bytes.size();
  job.decompressor.src = &job.source;
  job.progress.progress_monitor = CountScans;
  job.decompressor.progress = &job.progress;
  jpeg_read_header(&job.decompressor, TRUE);
  return true;
}

// Phase 2: every row into the image's samples.
bool ReadRows(JpegJob& job, RasterImage& image) {
  if (setjmp(job.failure.jump) != 0) return false;
  jpeg_start_decompress(&job.decompressor);
  const std::size_t rowSize = image.RowSize();
  while (job.decompressor.output_scanline < job.decompressor.output_height) {
    JSAMPROW row = image.samples.data() + job.decompressor.output_scanline * rowSize;
    jpeg_read_scanlines(&job.decompressor, &row, 1);
  }
  jpeg_finish_decompress(&job.decompressor);
  return true;
}

// Where libjpeg's own answers could not describe the file.
DecodedImage Refusal(JpegJob& job, std::string reason) {
  jpeg_destroy_decompress(&job.decompressor);
  DecodedImage result;
  result.error = std::move(reason);
  return result;
}

}  // namespace

DecodedImage DecodeJpeg(std::span<const std::uint8_t> bytes, std::uint64_t documentPixelsLeft) {
  // Zeroed, so that destroying is safe however early a failure struck.
  JpegJob job{};
  job.decompressor.err = jpeg_std_error(&job.failure.manager);
  job.failure.manager.error_exit = ErrorExit;
  job.failure.manager.emit_message = EmitMessage;
  if (!ReadHeader(job, bytes)) return Refusal(job, job.failure.message);

  jpeg_decompress_struct& d = job.decompressor;
  RasterImage image;
  switch (d.num_components) {
    case 1:
      image.colors = RasterColors::kGrey;
      d.out_color_space = JCS_GRAYSCALE;
      break;
    case 3:
      image.colors = RasterColors::kRgb;
      d.out_color_space = JCS_RGB;
      break;
    case 4:
      if (d.jpeg_color_space != JCS_CMYK && d.jpeg_color_space != JCS_YCCK)
        return Refusal(job, "unsupported colour type: four components that are not CMYK");
      image.colors = RasterColors::kProcess;
      d.out_color_space = JCS_CMYK;
      break;
    default:
      return Refusal(job, "unsupported colour type: " + std::to_string(d.num_components) +
                              " components");
  }
  if (const std::optional<std::string> problem =
          ImageSizeProblem(d.image_width, d.image_height, documentPixelsLeft))
    return Refusal(job, *problem);
  image.width = static_cast<std::int32_t>(d.image_width);
  image.height = static_cast<std::int32_t>(d.image_height);
  image.samples.assign(image.RowSize() * static_cast<std::size_t>(image.height), 0);

  if (!ReadRows(job, image)) return Refusal(job, job.failure.message);
  // Writers that leave an Adobe segment store CMYK inverted (0 for full ink).
  if (image.colors == RasterColors::kProcess && d.saw_Adobe_marker)
    for (std::uint8_t& sample : image.samples) sample = static_cast<std::uint8_t>(255 - sample);
  jpeg_destroy_decompress(&job.decompressor);
  DecodedImage result;
  result.image = std::move(image);
  return result;
}

}  // namespace zelta::host
