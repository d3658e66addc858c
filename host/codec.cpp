// The services of platform/parcel.h.
#include "host/codec.h"

#include <bit>
#include <cstring>
#include <map>

#include "host/errors.h"
#include "host/forest.h"
#include "platform/parcel.h"

namespace host {
namespace {

// Where one named value lands in the plug-in's record, in bytes from its start.
struct Field {
  uint64_t offset;
  uint64_t width;
};

struct Record {
  uint64_t size;
  TextMap<Field> fields;
};

using Records = std::map<const parcel_desc*, Record>;

// Decoding looks only here. What is being registered waits in `pending` until parcel_register_end
// moves it over, so an aborted registration leaves this map as it was.
Records registered;
std::optional<Records> pending;

// Any other single letter takes 4 bytes, and anything longer takes 16.
uint64_t width_of(std::string_view letters) {
  if (letters == "C") return 1;
  if (letters == "I") return 2;
  if (letters == "H" || letters == "s") return 8;
  return letters.size() == 1 ? 4 : 16;
}

// Null unless the fields of the named schema lie one after another inside the record.
std::optional<Record> main_record_of(const parcel_desc& descriptor) {
  std::string_view schema = descriptor.named_schema;
  schema = schema.substr(0, schema.find(';'));
  Record record{descriptor.layout->records[0].size, {}};
  const uint64_t* offset = descriptor.layout->records[0].offsets;
  uint64_t used = 0;
  for (size_t open = schema.find('{'); open != std::string_view::npos;) {
    const size_t close = schema.find('}', open);
    if (close == std::string_view::npos) return std::nullopt;
    const size_t next = schema.find('{', close);
    const std::string_view letters = schema.substr(close + 1, next - close - 1);
    const Field field{*offset, width_of(letters)};
    // Offsets must rise without overlap: after a field of 4 bytes at offset 8, `used` is 12, so a
    // next field at offset 8 refuses the whole schema.
    if (field.offset < used || field.offset + field.width > record.size) return std::nullopt;

    record.fields.emplace(schema.substr(open + 1, close - open - 1), field);
    used = field.offset + field.width;
    // A field whose letters start with "a(" takes up two places in the offsets, so the next
    // field's offset is one further on.
    offset += letters.starts_with("a(") ? 2 : 1;
    open = next;
  }
  return record;
}

}  // namespace
}  // namespace host

using host::kErrCodec;
using host::pending;

vstat parcel_register_start() {
  // Registrations do not nest: a second start fails and leaves the open one untouched.
  if (pending) return kErrCodec;
  pending.emplace();
  return VSTAT_OK;
}

vstat parcel_register(const parcel_desc* descriptor) {
  std::optional<host::Record> record = host::main_record_of(*descriptor);
  if (!pending || !record) return kErrCodec;
  pending->insert_or_assign(descriptor, std::move(*record));
  return VSTAT_OK;
}

// Succeeds even when no registration is open.
vstat parcel_register_abort() {
  pending.reset();
  return VSTAT_OK;
}

vstat parcel_register_end() {
  if (!pending) return kErrCodec;
  for (auto& [descriptor, record] : *pending)
    host::registered.insert_or_assign(descriptor, std::move(record));
  pending.reset();
  return VSTAT_OK;
}

vstat parcel_decode(const void* data, uint32_t length, void* record, const parcel_desc* descriptor) {
  static_assert(std::endian::native == std::endian::little, "a narrow field takes a value's first bytes");
  const auto known = host::registered.find(descriptor);
  if (known == host::registered.end() || length % sizeof(host::EncodedField) != 0) return kErrCodec;

  const auto& [size, fields] = known->second;
  // Fields that the data does not name read as zeros.
  std::memset(record, 0, size);
  for (const auto& encoded :
       std::span{static_cast<const host::EncodedField*>(data), length / sizeof(host::EncodedField)}) {
    const auto field = fields.find(std::string_view{encoded.name});
    // A 16-byte field cannot be filled from an 8-byte value, so naming one fails. Fields copied
    // before a failure stay in the record.
    if (field == fields.end() || field->second.width > sizeof encoded.value) return kErrCodec;
    // A 1-byte field given 0x1234 receives 0x34.
    std::memcpy(static_cast<char*>(record) + field->second.offset, &encoded.value, field->second.width);
  }
  return VSTAT_OK;
}
