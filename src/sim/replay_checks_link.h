// A replay as a link: the part after the page's address, "#replay=" and the replay deflated
// (raw DEFLATE, RFC 1951) in URL-safe base64 without padding, which the page inflates with the
// browser's DecompressionStream("deflate-raw").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tess {

// The longest link made: browsers take longer addresses, but mail, chat and forum software cut
// or refuse them beyond about this; a longer replay is better shared as its file.
constexpr std::size_t LinkLimit = 32 * 1024;

// "#replay=..." for the replay text, or false with `why` when it would be longer than LinkLimit.
bool replayLink(std::string_view replay, std::string& link, std::string& why);

// The base64url text of `bytes`, without padding.
std::string base64Url(std::string_view bytes);

}  // namespace tess
