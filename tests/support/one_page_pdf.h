#pragma once
// A one-page PDF with the given content stream, resources and further objects (numbered from
// 5), with a correct cross-reference table, for tests that feed the importer.
#include <cstdio>
#include <string>
#include <vector>

namespace zelta::test_support {

struct PdfPage {
  int width = 100;  // points
  int height = 100;
  std::string catalogExtra;  // entries added to the catalog, such as optional content
};

inline std::string OnePagePdf(const std::string& content, const std::string& resources = "",
                              const std::vector<std::string>& extraObjects = {}, const PdfPage& page = {}) {
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R " + page.catalogExtra + " >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(page.width) + " " +
          std::to_string(page.height) + "] /Contents 4 0 R /Resources << " + resources + " >> >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
  };
  objects.insert(objects.end(), extraObjects.begin(), extraObjects.end());
  std::string pdf = "%PDF-1.5\n";
  std::vector<std::size_t> offsets;
  for (std::size_t index = 0; index < objects.size(); ++index) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(index + 1) + " 0 obj\n" + objects[index] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char line[24];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace zelta::test_support
