#include "fb_api.h"

#include <vector>

namespace data::fb {

Firebird::IMaster* Master() {
  static Firebird::IMaster* master = Firebird::fb_get_master_interface();
  return master;
}

Firebird::IUtil* Util() {
  static Firebird::IUtil* util = Master()->getUtilInterface();
  return util;
}

std::string StatusText(const Firebird::IStatus* status) {
  std::vector<char> buf(4096);
  unsigned n = Util()->formatStatus(buf.data(), unsigned(buf.size()), const_cast<Firebird::IStatus*>(status));
  std::string text(buf.data(), n < buf.size() ? n : buf.size() - 1);
  // Firebird ends each line with "\n-"; keep the lines, drop the dashes and
  // the trailing blank line.
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && i + 1 < text.size() && text[i + 1] == '-') {
      out += '\n';
      ++i;
      continue;
    }
    out += text[i];
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

bool StatusHas(const Firebird::IStatus* status, intptr_t code) {
  const intptr_t* v = status->getErrors();
  while (v && *v != isc_arg_end) {
    intptr_t kind = v[0];
    if (kind == isc_arg_gds && v[1] == code) return true;
    // isc_arg_cstring carries a length and a pointer; the rest one value.
    v += kind == isc_arg_cstring ? 3 : 2;
  }
  return false;
}

}  // namespace data::fb
