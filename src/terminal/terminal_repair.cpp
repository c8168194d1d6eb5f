#include "terminal/terminal_repair.hpp"

#include <vector>

namespace {

constexpr char esc = '\x1b';
constexpr char shift_in = '\x0f';
const std::string designate_default_set = "\x1b(B";
const std::string insert_mode_off = "\x1b[4l";

bool contains(std::string_view s, std::string_view part) {
    return !part.empty() && s.find(part) != std::string_view::npos;
}

bool between(char c, int low, int high) {
    const auto u = static_cast<unsigned char>(c);
    return u >= low && u <= high;
}

// One control function of a string as ECMA-48 shapes them, or one character.
enum class piece_kind {
    character,
    escape_sequence,
    control_sequence,
    control_string,
    broken,
    open
};
struct piece {
    piece_kind kind;
    std::string_view text;
};

piece piece_at(std::string_view s, std::size_t at) {
    if (s[at] != esc)
        return {piece_kind::character, s.substr(at, 1)};
    if (at + 1 >= s.size())
        return {piece_kind::broken, s.substr(at)};
    const char introducer = s[at + 1];
    if (introducer == ']' || introducer == 'P' || introducer == '^' || introducer == '_') {
        for (std::size_t i = at + 2; i < s.size(); ++i) {
            if (s[i] == '\a')
                return {piece_kind::control_string, s.substr(at, i + 1 - at)};
            if (s[i] == esc && i + 1 < s.size() && s[i + 1] == '\\')
                return {piece_kind::control_string, s.substr(at, i + 2 - at)};
        }
        return {piece_kind::open, s.substr(at)};
    }
    const bool csi = introducer == '[';
    // A control sequence's parameters and intermediates, or an escape's intermediates.
    std::size_t i = csi ? at + 2 : at + 1;
    while (i < s.size() && between(s[i], 0x20, csi ? 0x3F : 0x2F))
        ++i;
    if (i < s.size() && between(s[i], csi ? 0x40 : 0x30, 0x7E))
        return {csi ? piece_kind::control_sequence : piece_kind::escape_sequence,
                s.substr(at, i + 1 - at)};
    return {piece_kind::broken, s.substr(at, i - at)};
}

// A DEC private mode set or reset without the modes that switch between the screens
// (47, 1047, 1048, 1049); empty when no other mode is left.
std::string without_screen_switches(std::string_view seq) {
    const char final_byte = seq.back();
    const std::string_view params = seq.substr(3, seq.size() - 4);
    std::string kept;
    std::size_t from = 0;
    while (from <= params.size()) {
        const std::size_t end = std::min(params.find(';', from), params.size());
        const std::string_view mode = params.substr(from, end - from);
        if (mode != "47" && mode != "1047" && mode != "1048" && mode != "1049")
            kept += (kept.empty() ? "" : ";") + std::string(mode);
        from = end + 1;
    }
    return kept.empty() ? std::string() : "\x1b[?" + kept + final_byte;
}

bool is_private_mode_change(std::string_view seq) {
    if (seq.size() < 4 || seq.substr(0, 3) != "\x1b[?" || (seq.back() != 'h' && seq.back() != 'l'))
        return false;
    for (const char c : seq.substr(3, seq.size() - 4)) {
        if (!between(c, '0', '9') && c != ';')
            return false;
    }
    return true;
}

// What a reset must not send: the full reset, and what spends the saved cursor (a save, a
// restore, the DEC soft reset). In octal, as "\x1b7" would read as one number.
bool undoes_too_much(std::string_view p) {
    for (const std::string_view harmful :
         {"\033c", "\0337", "\0338", "\033[s", "\033[u", "\033[!p"}) {
        if (p == harmful)
            return true;
    }
    return false;
}

// The terminal reads ECMA-48's control sequences: its cursor is placed by one. Such a
// terminal passes over a sequence it does not know, where another would show its letters.
bool speaks_ecma48(const entry_lookup& entry) {
    const std::string cup = entry("cup");
    return cup.rfind("\x1b[", 0) == 0 || cup.rfind("\x9b", 0) == 0;
}

// It has a set of line pieces besides the default one, which a writer can switch to.
bool has_alternate_set(const entry_lookup& entry) {
    return !entry("smacs").empty() || !entry("enacs").empty();
}

}  // namespace

std::string harmless_part(std::string_view reset) {
    std::string out;
    for (std::size_t at = 0; at < reset.size();) {
        const piece p = piece_at(reset, at);
        at += p.text.size();
        if (p.kind == piece_kind::open)
            break;
        if (p.kind == piece_kind::broken || undoes_too_much(p.text))
            continue;
        if (p.kind == piece_kind::control_sequence && is_private_mode_change(p.text))
            out += without_screen_switches(p.text);
        else
            out += p.text;
    }
    return out;
}

std::string character_set_back(const entry_lookup& entry) {
    const std::string plain = entry("sgr0");
    std::string out;
    for (const char* cap : {"rmacs", "s0ds"}) {
        if (const std::string s = entry(cap); !contains(plain, s))
            out += s;
    }
    if (speaks_ecma48(entry) && has_alternate_set(entry)) {
        const std::string sent = plain + out;
        if (sent.find(shift_in) == std::string::npos)
            out += shift_in;
        if (!contains(sent, designate_default_set))
            out += designate_default_set;
    }
    return out;
}

std::string repair_sequence(const entry_lookup& entry, const std::string& scroll_region) {
    const std::string init = entry("is2");
    std::string out = harmless_part(init.empty() ? entry("rs2") : init);
    for (const char* cap : {"enacs", "sgr0"})
        out += entry(cap);
    out += character_set_back(entry);
    const std::string rmir = entry("rmir");
    out += !rmir.empty() || !speaks_ecma48(entry) ? rmir : insert_mode_off;
    out += scroll_region;
    out += entry("smam");
    out += entry("smkx");
    return out;
}
