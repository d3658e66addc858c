// The record codec: turns what the system database stores into a struct, by a registered descriptor.
#pragma once

#include <cstdint>

#include "platform/vstat.h"

// The main record comes first, then the record types that it refers to.
struct parcel_layout {
  struct {
    uint64_t number;
    uint64_t size;
    const uint64_t* offsets;  // one for each field of the schema, two for an array
  } records[3];
};

struct parcel_desc {
  uint64_t format;
  const char* name;
  uint64_t revision;
  const char* library;
  const parcel_layout* layout;
  const char* named_schema;
  const char* compact_schema;
};

extern "C" {
vstat parcel_register_start();
vstat parcel_register(const parcel_desc* descriptor);
vstat parcel_register_abort();
vstat parcel_register_end();

vstat parcel_decode(const void* data, uint32_t length, void* record, const parcel_desc* descriptor);
}
