#include "host/demo.h"

#include "rtl/rtl.h"

#if RR_HAVE_DEMO
#include "demo/demo.h"
#endif

namespace host {

void CreateDemoDatabase(const std::string& path, int scale) {
#if RR_HAVE_DEMO
  demo::CreateDemoDatabase(path, scale);
#else
  (void)path;
  (void)scale;
  throw rtl::Exception("Gerador de dados de demonstração indisponível neste build.");
#endif
}

}  // namespace host
