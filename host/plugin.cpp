/*
 * Loads the plug-in and has it register itself. The constructor looks up each registration
 * function by name and lets it fill a new record, then runs the descriptor registrations, which
 * return a status. A missing name or a bad status throws, and library_ then closes the library.
 */
#include "host/plugin.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

namespace host {
namespace {

// The order counts: records() promises configuration trees first, and Router::read takes its
// namespace and default top element from the first record.
constexpr const char* kRegistrations[] = {
    "tolk_map_reg_ocacl_ipv4_cfg",
    "tolk_map_reg_ocacl_ipv6_cfg",
    "tolk_map_reg_ocacl_es_cfg",
    "tolk_map_reg_ocip_pfilter",
    "tolk_map_reg_ocacl_ipv4_private_oper",
    "tolk_map_reg_ocacl_ipv6_private_oper",
    "tolk_map_reg_ocacl_es_private_oper",
    "tolk_map_reg_ocacl_pfilter_private_oper",
};
constexpr const char* kDescriptorRegistrations[] = {"parcel_register_all_ipv4_acl_parcels",
                                                    "parcel_register_all_ipv6_acl_parcels"};

}  // namespace

// The path is made absolute because dlopen() would look for a bare name in the system's folders.
Plugin::Plugin(const std::string& file)
    : library_(dlopen(std::filesystem::absolute(file).c_str(), RTLD_NOW | RTLD_LOCAL), dlclose) {
  // RTLD_NOW makes an unresolved function fail here and not at its first call.
  if (!library_) throw std::runtime_error{dlerror()};
  for (const char* name : kRegistrations)
    exported<void(tolk_map_reg_record*)>(name)(&records_.emplace_back());
  for (const char* name : kDescriptorRegistrations) {
    if (const vstat result = exported<vstat()>(name)(); result != VSTAT_OK) {
      throw std::runtime_error{std::string{name} + ": " + vstat_strerror(result)};
    }
  }
}

void* Plugin::address_of(const char* name) const {
  void* const address = dlsym(library_.get(), name);
  if (address == nullptr) throw std::runtime_error{std::string{"the plug-in does not export "} + name};
  return address;
}

}  // namespace host
