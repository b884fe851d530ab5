#include "desktop/MonitorIdentity.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace olvero {
namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// What mutter says of a value it did not have.
constexpr std::string_view kUnknown = "unknown";

// A descriptor's text as the EDID reader keeps it: printable ASCII only, without the padding.
std::string printable(std::string_view text) {
  std::string kept;
  for (const char c : text) {
    if (c >= 0x20 && c < 0x7F) kept += c;
  }
  return std::string(trimmed(kept));
}

// "0x" and `digits` lowercase hexadecimal digits, as mutter prints a number.
bool isMutterNumber(std::string_view text, std::size_t digits) {
  return text.size() == 2 + digits && text.starts_with("0x") && std::all_of(text.begin() + 2, text.end(), [](char c) {
           return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
         });
}

// The same number as the EDID reader prints it: uppercase digits.
std::string upperDigits(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin() + 2, upper.end(), upper.begin() + 2,
                 [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
  return upper;
}

constexpr std::size_t kProductCodeDigits = 4;
constexpr std::size_t kSerialNumberDigits = 8;

}  // namespace

std::string monitorIdentity(std::string_view make, std::string_view model, std::string_view serial) {
  make = trimmed(make);
  model = trimmed(model);
  serial = trimmed(serial);
  if (make.empty() && model.empty()) return {};
  std::string identity;
  for (const std::string_view part : {make, model, serial}) {
    if (part.empty()) continue;
    if (!identity.empty()) identity += ' ';
    identity += part;
  }
  return identity;
}

std::string monitorIdentity(const Edid& edid) {
  std::string model = edid.name.value_or("");
  if (model.empty() && edid.make) {
    std::array<char, 7> code{};
    std::snprintf(code.data(), code.size(), "0x%04X", static_cast<unsigned>(edid.productCode));
    model = code.data();
  }
  return monitorIdentity(edid.make.value_or(""), model, edid.serial.value_or(""));
}

std::string mutterMonitorIdentity(std::string_view vendor, std::string_view product, std::string_view serial) {
  std::string make = vendor == kUnknown ? std::string() : printable(vendor);
  // Three characters are a PNP id, which the EDID reader takes only when they are letters.
  if (make.size() == 3 && !std::all_of(make.begin(), make.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
    make.clear();
  }
  std::string model = product == kUnknown ? std::string() : printable(product);
  if (isMutterNumber(model, kProductCodeDigits)) model = make.empty() ? std::string() : upperDigits(model);
  std::string number = serial == kUnknown ? std::string() : printable(serial);
  if (isMutterNumber(number, kSerialNumberDigits)) {
    number = number == "0x00000000" ? std::string() : upperDigits(number);
  }
  return monitorIdentity(make, model, number);
}

bool namesMonitor(std::string_view named, std::string_view identity, std::string_view connector) {
  named = trimmed(named);
  if (named.empty()) return false;
  return (!identity.empty() && named == identity) || named == connector;
}

}  // namespace olvero
