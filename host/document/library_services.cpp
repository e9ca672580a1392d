/*
 * Hands out one function-local table, built on the first call.
 */
#include "host/document/library_services.h"

namespace zelta::host {

LibraryServices& TheLibraryServices() {
  static LibraryServices services;
  return services;
}

}  // namespace zelta::host
