#pragma once
// How deeply a help file's markup nests, and how many table cells and
// pictures it holds, read before the file is laid out.
//
// Qt's rich text lays nested tables out again for every level around
// them: twenty nested tables hold the window for seconds, and a few
// thousand levels of anything exhaust the stack. A help file is therefore
// shown only when its nesting stays within a few levels; the measure is
// made on the text alone, in one pass, before Qt sees any of it. A table
// of thousands of cells, a list of thousands of items, or thousands of
// pictures, would hold it as long.

#include <string_view>

namespace velanor {

struct markup_nesting {
    int elements = 0; // the deepest nesting of elements
    int tables = 0;   // of tables within tables
    int cells = 0;    // table cells in all
    int items = 0;    // list items in all
    int pictures = 0; // <img> in all
};

// Elements are counted as a browser opens and closes them, roughly: an
// element with no content (<br>, <img>) opens nothing, one whose end is
// left out (<p>, <li>, <td>) is closed by the next of its kind, and an end
// tag closes what it ends and whatever was left open inside it. Comments,
// declarations and the text of <style>, <script> and <title> are skipped.
markup_nesting measure_nesting(std::string_view html);

// What the help viewer accepts. The shipped file is under 8 KB; within
// these limits no file holds the window for long (velanor_help_bench).
inline constexpr long largest_help_file = 64 * 1024;
inline constexpr int deepest_help_elements = 32;
inline constexpr int deepest_help_tables = 3;
// Each cell costs its table's layout a few dozen microseconds, and each
// list item costs the numbering of every item before it.
inline constexpr int most_help_cells = 1000;
inline constexpr int most_help_items = 1000;
inline constexpr int most_help_pictures = 64;

inline bool nests_too_deeply(const markup_nesting& n)
{
    return n.elements > deepest_help_elements || n.tables > deepest_help_tables;
}

inline bool holds_too_much(const markup_nesting& n)
{
    return n.cells > most_help_cells || n.items > most_help_items || n.pictures > most_help_pictures;
}

} // namespace velanor
