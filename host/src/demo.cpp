/*
 * Passes demo database creation on to the demo generator when the build includes it; otherwise
 * throws an rtl::Exception saying it is unavailable.
 */
#include "host/demo.h"

#include "rtl/rtl.h"

#if RR_HAVE_DEMO
#include "demo/demo.h"
#endif

namespace host {

void CreateDemoDatabase(const std::string& path, int scale, bool staleStatistics) {
#if RR_HAVE_DEMO
  demo::CreateDemoDatabase(path, scale, staleStatistics);
#else
  (void)path;
  (void)scale;
  (void)staleStatistics;
  throw rtl::Exception("Gerador de dados de demonstração indisponível neste build.");
#endif
}

}  // namespace host
