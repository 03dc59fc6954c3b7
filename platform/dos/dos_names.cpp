// Host entry names in their DOS form.
#include "platform/dos/dos_names.h"

#include "platform/cp437.h"

namespace pc {

bool dos_name_from_host(std::string_view host_name, std::string* dos_name) {
  std::string out;
  for (size_t i = 0; i < host_name.size();) {
    unsigned char c = static_cast<unsigned char>(host_name[i]);
    if (c < 0x80) {
      out += char(c);
      ++i;
      continue;
    }
    Utf8Char ch = utf8_first(host_name.substr(i));
    if (ch.state != Utf8Char::kOk) return false;
    int dos = cp437_from_unicode(uint32_t(ch.code_point));
    if (dos < 0x80) return false;  // only the upper half comes from UTF-8 sequences
    out += char(dos);
    i += ch.length;
  }
  if (!dos_component_valid(out)) return false;
  *dos_name = std::move(out);
  return true;
}

}  // namespace pc
