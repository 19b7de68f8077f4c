// Percent-encoding of form bodies: the game server's request body is
// key=value pairs joined by "&", every byte but the unreserved ones escaped.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

// Every byte other than A-Z, a-z, 0-9, "-", ".", "_" and "~" becomes "%XX"
// (upper-case hex).
std::string percentEncode(std::string_view text);

// Replaces each "%" followed by two hex digits (either case) by that byte;
// everything else, "+" included, stays as it is. The result is a byte string.
std::string percentDecode(std::string_view text);

using FormFields = std::vector<std::pair<std::string, std::string>>;

// "k=v&k2=v2" with both sides decoded, in body order. A piece without "="
// is a key with an empty value; empty pieces are skipped.
FormFields parseFormBody(std::string_view body);

// The inverse: keys and values percent-encoded, joined by "&", in the given order.
std::string formatFormBody(const FormFields& fields);

} // namespace net
