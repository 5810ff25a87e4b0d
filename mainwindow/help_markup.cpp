/*
 * Measures HTML by scanning from one '<' to the next while keeping a stack of the names of the
 * elements still open. The scan position and the stack live in the main function; the helpers
 * above it only find where a tag or a skipped stretch ends and how many open elements a new tag
 * closes. A start tag first pops what it implicitly ends, then is pushed, and only then are the
 * maxima updated, so siblings without end tags do not count as nested.
 */
#include "mainwindow/help_markup.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace velanor {

namespace {

// These never reach the stack: with no end tag to pop them, each <br> would deepen everything
// after it.
constexpr std::array<std::string_view, 16> empty_elements{
    "area", "base", "br",    "col",    "embed", "hr",  "img",      "input",
    "link", "meta", "param", "source", "track", "wbr", "basefont", "frame"};
constexpr std::array<std::string_view, 4> raw_text_elements{"style", "script", "title", "textarea"};

bool is_one_of(std::string_view name, const auto& names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// An element whose end may be left out (<td>, <tr>, <li>) is closed by the
// next of its kind within the same table or list.
struct left_open_rule {
    std::string_view opening;
    std::array<std::string_view, 2> kind;  // what it closes
    std::array<std::string_view, 2> scope; // where the search stops
};
// Both arrays hold two names, so a single name is written twice. An empty scope marks a rule that
// looks only at the innermost open element.
constexpr std::array<left_open_rule, 8> left_open_rules{{
    {"td", {"td", "th"}, {"tr", "table"}},
    {"th", {"td", "th"}, {"tr", "table"}},
    {"tr", {"tr", "tr"}, {"table", "table"}},
    {"li", {"li", "li"}, {"ul", "ol"}},
    {"dt", {"dt", "dd"}, {"dl", "dl"}},
    {"dd", {"dt", "dd"}, {"dl", "dl"}},
    {"p", {"p", "p"}, {"", ""}},
    {"option", {"option", "option"}, {"", ""}},
}};

// How many of the open elements the opening one closes.
std::size_t left_open(const std::vector<std::string>& open, std::string_view opening)
{
    const auto rule = std::find_if(left_open_rules.begin(), left_open_rules.end(),
                                   [&](const left_open_rule& r) { return r.opening == opening; });
    if (rule == left_open_rules.end() || open.empty())
        return 0;
    // A paragraph ends only the one open right above it.
    if (rule->scope[0].empty())
        return open.back() == opening ? 1 : 0;
    // Searches from the innermost element outwards. With table, tr, td open, a new <tr> passes td
    // and matches at i = 2, giving 3 - 2 + 1 = 2: both td and tr close. In a nested table, its own
    // tr stops a new <td> from closing the outer cell.
    for (std::size_t i = open.size(); i > 0; --i) {
        if (is_one_of(open[i - 1], rule->kind))
            return open.size() - i + 1;
        if (is_one_of(open[i - 1], rule->scope))
            return 0;
    }
    return 0;
}

// Changes ASCII letters only, whatever the locale, and leaves the bytes of UTF-8 text alone.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool is_name_char(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == ':';
}

// Past the end of the text `what` from `at` (lower case), or the end of the text.
std::size_t past(std::string_view html, std::size_t at, std::string_view what)
{
    // The clamp matters because substr throws when its start lies beyond the end.
    const auto rest = html.substr(std::min(at, html.size()));
    const auto found = std::search(rest.begin(), rest.end(), what.begin(), what.end(),
                                   [](char a, char b) { return lower(a) == b; });
    return found == rest.end() ? html.size()
                               : at + static_cast<std::size_t>(found - rest.begin()) + what.size();
}

// The end of a tag, quotes respected.
std::size_t tag_end(std::string_view html, std::size_t at)
{
    // Holds the quote character that is open, or 0; a '>' inside alt="a>b" does not end the tag.
    char quote = 0;
    for (; at < html.size(); ++at) {
        const char c = html[at];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return at;
        }
    }
    return html.size();
}

} // namespace

markup_nesting measure_nesting(std::string_view html)
{
    markup_nesting deepest;
    std::vector<std::string> open;
    int tables = 0;
    std::size_t at = 0;
    // Every path through the loop moves the position forward, so the scan ends even on broken
    // markup.
    while ((at = html.find('<', at)) != std::string_view::npos) {
        if (html.substr(at, 4) == "<!--") {
            at = past(html, at + 4, "-->");
            continue;
        }
        const bool closing = at + 1 < html.size() && html[at + 1] == '/';
        std::size_t name_end = at + 1 + (closing ? 1 : 0);
        const std::size_t name_start = name_end;
        while (name_end < html.size() && is_name_char(html[name_end]))
            ++name_end;
        if (name_end == name_start) { // a declaration, or a "<" of the text
            const char next = at + 1 < html.size() ? html[at + 1] : '\0';
            at = next == '!' || next == '?' ? tag_end(html, at) : at + 1;
            continue;
        }
        std::string name(html.substr(name_start, name_end - name_start));
        std::transform(name.begin(), name.end(), name.begin(), lower);
        const std::size_t end = tag_end(html, name_end);
        // A tag cut off by the end of the text has no '>' and is not taken as self-closed.
        const bool self_closed = end < html.size() && end > 0 && html[end - 1] == '/';
        at = end;
        if (closing) {
            const auto match = std::find(open.rbegin(), open.rend(), name);
            if (match != open.rend()) {
                // A reverse iterator's base is one past its element, hence the step back. With
                // div, table, tr open, </div> removes all three and takes one off the table count;
                // an end tag that matches nothing is ignored.
                const auto first_closed = match.base() - 1;
                tables -= static_cast<int>(std::count(first_closed, open.end(), std::string("table")));
                open.erase(first_closed, open.end());
            }
            continue;
        }
        // Counted before the test below, which skips <img> and self-closed cells.
        deepest.pictures += name == "img";
        deepest.cells += name == "td" || name == "th";
        deepest.items += name == "li";
        if (is_one_of(name, empty_elements) || self_closed)
            continue;
        for (std::size_t closed = left_open(open, name); closed > 0; --closed) {
            // A table can go this way too: with ul, li, table, tr, td open, a new <li> closes four
            // elements.
            tables -= open.back() == "table";
            open.pop_back();
        }
        if (is_one_of(name, raw_text_elements)) {
            // Resumes after the end tag's name; the element was never pushed, so nothing needs
            // popping.
            at = past(html, at, "</" + name);
            continue;
        }
        tables += name == "table";
        open.push_back(std::move(name));
        deepest.elements = std::max(deepest.elements, static_cast<int>(open.size()));
        deepest.tables = std::max(deepest.tables, tables);
    }
    return deepest;
}

} // namespace velanor
