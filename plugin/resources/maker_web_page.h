// The maker's web page, opened by the About box's web button and the About menu item.
// The address lies under the reserved .example domain until the maker has a site of its own.
#pragma once

namespace zelta {

inline constexpr char kMakerWebPage[] = "https://www.orvanta.example/zelta-writer/";

}  // namespace zelta
