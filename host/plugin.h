// The loaded plug-in, known through the records that it has registered.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/tolk_map.h"

namespace host {

class Plugin {
 public:
  // Throws std::runtime_error when the file cannot be loaded or does not register.
  explicit Plugin(const std::string& file);

  // Configuration trees come before operational ones.
  const std::vector<tolk_map_reg_record>& records() const { return records_; }

  // Throws std::runtime_error for a name that the plug-in does not export.
  template <class Type>
  Type* exported(const char* name) const {
    return reinterpret_cast<Type*>(address_of(name));
  }

 private:
  void* address_of(const char* name) const;

  std::unique_ptr<void, int (*)(void*)> library_;
  std::vector<tolk_map_reg_record> records_;
};

}  // namespace host
