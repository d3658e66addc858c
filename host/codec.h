// The form in which the system database hands out a record: its fields by name. Where they land in the
// plug-in's struct is for the registered descriptor to say, as platform/parcel.h describes.
#pragma once

#include <cstdint>

namespace host {

struct EncodedField {
  char name[24];
  uint64_t value;
};

}  // namespace host
