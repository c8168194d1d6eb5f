// Text put into an HTML page: whatever the bytes of a name are, they show as written and
// can open no element.
#pragma once

#include <string>
#include <string_view>

// The text for an element's content or a quoted attribute: & < > " ' as references,
// control bytes and bytes that are not UTF-8 as \xHH, the way dump writes them.
std::string html_escaped(std::string_view text);

// At most `limit` characters of a UTF-8 text (a cut never falls inside a character),
// with an ellipsis when anything was cut.
std::string shortened(std::string_view text, std::size_t limit);
