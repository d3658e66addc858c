// DSCP: the router's keywords for code points, each to its number.
#include "callbacks/src/quor_ocacl_util.h"
#include "callbacks/src/quor_ocacl_util/keywords.h"

namespace ocacl {
namespace {

constexpr Keyword kDscpKeywords[] = {
    {"default", "0"}, {"af11", "10"}, {"af12", "12"}, {"af13", "14"}, {"af21", "18"}, {"af22", "20"},
    {"af23", "22"},   {"af31", "26"}, {"af32", "28"}, {"af33", "30"}, {"af41", "34"}, {"af42", "36"},
    {"af43", "38"},   {"cs1", "8"},   {"cs2", "16"},  {"cs3", "24"},  {"cs4", "32"},  {"cs5", "40"},
    {"cs6", "48"},    {"cs7", "56"},  {"ef", "46"},
};

}  // namespace

const char* ml_dscp_name_to_number(const char* text) {
  return text != nullptr ? number_of(kDscpKeywords, text, text) : "0";
}

}  // namespace ocacl
