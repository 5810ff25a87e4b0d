// How long a help file holds the window: the time to lay out the shipped
// help and the worst files the help viewer still accepts (nesting at its
// caps, 64 KB of flat text or of one table), beside files it refuses.
//
//   velanor_help_bench [Velanor.hlp]
//
// Each line: the file, whether the viewer accepts it, and the median of
// five layouts in milliseconds (a refused file is laid out only when it
// takes less than a few seconds: the deepest are skipped).

#include "mainwindow/help_markup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextBrowser>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Here levels counts copies of open, not tags: a unit such as "<ul><li>" adds two levels of
// nesting per copy. The closing units follow in equal number, so the markup stays balanced as long
// as close mirrors open.
std::string nested(const std::string& open, const std::string& close, int levels, const std::string& inside)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += open;
    text += inside;
    for (int i = 0; i < levels; ++i)
        text += close;
    return "<html><body>" + text + "</body></html>";
}

// Repeats unit while the finished text, tail included, stays under the viewer's size limit. With a
// limit of 100, a head and tail of 10 and a unit of 20, three units fit and the result is 80 long;
// a fourth would make exactly 100, which the strict comparison rejects. Only whole units are
// added, so no tag is cut in half.
std::string filled(const std::string& head, const std::string& unit, const std::string& tail)
{
    std::string text = head;
    while (text.size() + unit.size() + tail.size() < static_cast<std::size_t>(velanor::largest_help_file))
        text += unit;
    return text + tail;
}

// Every run builds a new browser, so no run profits from a document laid out by the one before.
double layout_ms(const std::string& html)
{
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        QTextBrowser browser;
        browser.resize(560, 620);
        QElapsedTimer clock;
        // The clock starts once the widget exists and has its size, so the figure covers parsing,
        // showing and painting but not construction.
        clock.start();
        browser.setHtml(QString::fromStdString(html));
        browser.show();
        (void)browser.grab(); // laid out and painted, as the player sees it
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    // With five runs this is index 2, the third smallest, so a single slow run, such as a first
    // one that loads fonts, does not shift the figure.
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    struct sample {
        std::string what;
        std::string html;
        // Matters only for a sample the viewer refuses: true times it anyway, false prints "(not
        // run)".
        bool lay_out_when_refused;
    };
    // The empty page shows what the browser costs by itself, a cost contained in every other
    // figure too.
    std::vector<sample> samples{{"an empty page (reference)", "<html><body></body></html>", true}};
    if (argc > 1) {
        QFile shipped(QString::fromLocal8Bit(argv[1]));
        // A file that cannot be opened is left out without a message, and the built-in samples
        // still run.
        if (shipped.open(QIODevice::ReadOnly))
            samples.push_back({"the shipped help", shipped.readAll().toStdString(), true});
    }
    const std::string cell_open = "<table border=1><tr><td>";
    const std::string cell_close = "</td></tr></table>";
    for (int levels : {3, 4, 6, 8, 10})
        samples.push_back({std::to_string(levels) + " nested tables",
                           nested(cell_open, cell_close, levels, "x"), levels <= 10});
    // <html> and <body> are two levels of their own.
    for (int levels : {30, 31, 200})
        samples.push_back({std::to_string(levels + 2) + " levels of lists",
                           nested("<ul><li>", "</li></ul>", levels / 2, "x"), true});
    // Each div is one level, so 30 and 31 copies inside html and body reach 32 and 33. Of the
    // three depths only 2800 has its flag false, so it is skipped if refused.
    for (int levels : {30, 31, 2800})
        samples.push_back({std::to_string(levels + 2) + " levels of divs",
                           nested("<div>", "</div>", levels, "x"), levels <= 200});
    samples.push_back({"64 KB of paragraphs",
                       filled("<html><body>", "<p>Build down in alternating colours.</p>", "</body></html>"),
                       true});
    std::string rows;
    // 500 rows of two cells make the 1000 cells of the label.
    for (int i = 0; i < 500; ++i)
        rows += "<tr><td>a</td><td>b</td></tr>";
    samples.push_back({"1000 table cells", "<html><body><table>" + rows + "</table></body></html>", true});
    const auto table_of = [](int cells, const std::string& inside) {
        std::string t = "<table border=1><tr>";
        for (int i = 0; i < cells; ++i)
            t += "<td>" + inside + "</td>";
        return t + "</tr></table>";
    };
    // The outer table has 10 cells, each holding a table of 9, and each of those a table of 10: 10
    // + 90 + 900 = 1000 cells in 101 tables.
    samples.push_back({"1000 cells, tables 3 deep",
                       "<html><body>" + table_of(10, table_of(9, table_of(10, "x"))) + "</body></html>",
                       true});
    samples.push_back(
        {"64 KB of line breaks", filled("<html><body><p>", "colours<br>", "</p></body></html>"), true});
    samples.push_back({"64 KB of bold words",
                       filled("<html><body><p>", "<b>Build</b> <i>down</i> ", "</p></body></html>"), true});
    std::string items;
    // The end tag is left out, as HTML allows; the next item closes the one before.
    for (int i = 0; i < 1000; ++i)
        items += "<li>Build down in colours.";
    samples.push_back({"1000 list items", "<html><body><ul>" + items + "</ul></body></html>", true});
    samples.push_back({"64 KB of list items",
                       filled("<html><body><ul>", "<li>Build down in colours.", "</ul></body></html>"),
                       true});
    // With no break in the markup, the whole text is a single paragraph that the layout must wrap
    // by itself.
    samples.push_back({"64 KB on one line",
                       filled("<html><body><p>", "Build down in alternating colours ", "</p></body></html>"),
                       true});
    samples.push_back(
        {"64 KB of pre",
         filled("<html><body><pre>", "Build down in alternating colours\n", "</pre></body></html>"), true});
    samples.push_back(
        {"64 KB of table cells",
         filled("<html><body><table>", "<tr><td>a</td><td>b</td></tr>", "</table></body></html>"), true});
    // A sample counts as accepted only if it passes both the nesting check and the content check.
    // The layouts run while printf's arguments are evaluated, so a line appears only after its
    // five runs are finished.
    for (const sample& s : samples) {
        const velanor::markup_nesting measured = velanor::measure_nesting(s.html);
        const bool accepted = !velanor::nests_too_deeply(measured) && !velanor::holds_too_much(measured);
        if (accepted || s.lay_out_when_refused)
            std::printf("%-26s %-9s %9.1f ms\n", s.what.c_str(), accepted ? "accepted" : "refused",
                        layout_ms(s.html));
        else
            std::printf("%-26s %-9s %12s\n", s.what.c_str(), "refused", "(not run)");
    }
    return 0;
}
