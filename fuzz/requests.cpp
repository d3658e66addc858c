// Runs native data and requests through the host and the plug-in.
//
// An input is a series of documents, each ended by "]]>]]>". A document is XML, or the notation of
// tests/notation.h: few mutations of XML get past its parser, but most of those of the notation do.
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "host/router.h"
#include "host/xml_reader.h"
#include "tests/notation.h"

namespace {

// Loaded before the first input, so that libFuzzer knows of its coverage counters.
const host::Plugin& plugin() {
  static const host::Plugin loaded{PLUGIN_FILE};
  return loaded;
}

std::string saved(host::Router& router) {
  std::ostringstream out;
  router.save(out);
  return out.str();
}

void serve(host::Router& router, const std::string& xml) {
  const std::string before = saved(router);
  std::istringstream request{xml};
  std::stringstream reply;
  const bool served = router.serve(request, reply);
  const bool edited = served && reply.str().find("<ok/>") != std::string::npos;
  if (!edited && saved(router) != before) {
    std::fputs("a read or a refused edit changed the configuration\n", stderr);
    std::abort();
  }
  host::Forest forest{router.names};
  host::read_xml(reply, forest);  // throws unless the reply is well formed
}

void run(host::Router& router, std::string_view document) {
  document = host::trimmed(document);
  std::string xml;
  try {
    xml = document.starts_with('<') ? std::string{document} : test::to_xml(document);
  } catch (const std::invalid_argument&) {
    return;
  }
  if (!xml.starts_with("<data")) return serve(router, xml);
  try {
    std::istringstream data{xml};
    router.load(data);
  } catch (const host::RpcError&) {
    return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  plugin();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr std::string_view kEnd = "]]>]]>";
  host::Router router{plugin()};
  for (std::string_view rest{reinterpret_cast<const char*>(data), size}; !rest.empty();) {
    const std::string_view document = rest.substr(0, rest.find(kEnd));
    rest.remove_prefix(std::min(document.size() + kEnd.size(), rest.size()));
    run(router, document);
  }
  return 0;
}
