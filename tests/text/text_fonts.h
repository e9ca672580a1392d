#pragma once
// Runs and text for the text tests, in DejaVu Sans (fonts-dejavu-core) unless told otherwise.
// At 2048 points a DejaVu Sans font unit is one point.
#include <string>

#include "host/document/text_content.h"

namespace zelta::host::testing {

inline constexpr float kOneUnitPerPoint = 2048.0f;

inline TextRun SampleRun(std::string characters, float size = kOneUnitPerPoint,
                   std::string family = "DejaVu Sans", std::string style = "") {
  TextRun run;
  run.characters = std::move(characters);
  run.fontFamily = std::move(family);
  run.fontStyle = std::move(style);
  run.fontSize = size;
  run.paint.fillPaint = true;
  run.paint.fill = platform::GreyColor{1.0f};
  return run;
}

inline TextContent Text(std::vector<TextRun> runs,
                        platform::HostMatrix matrix = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) {
  TextContent text;
  text.matrix = matrix;
  text.runs = std::move(runs);
  return text;
}

}  // namespace zelta::host::testing
