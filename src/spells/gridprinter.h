#pragma once

#include <QFont>
#include <vector>

#include "spells/gridpages.h"

class QPainter;
class QPrinter;

namespace rokkel {

class TableGrid;

// A grid of texts laid out on a printer's pages: every column as wide as its widest text, the caption row
// in bold on top of every page, cells ruled. A text wider than a page is cut at the page's edge.
class GridPrinter {
public:
    GridPrinter(const TableGrid& grid, QPrinter& printer, const QFont& font);

    const std::vector<GridPage>& pages() const { return pages_; }
    // Paints every page on painter, which is active on printer; pages after the first are started here.
    void paint(QPainter& painter, QPrinter& printer) const;

private:
    void paintPage(QPainter& painter, const GridPage& page) const;

    const TableGrid& grid_;
    QFont font_;
    QFont captionFont_;
    std::vector<int> columnWidths_;
    int rowHeight_ = 0;
    int padding_ = 0;
    int pageWidth_ = 0;
    std::vector<GridPage> pages_;
};

// Prints the whole grid on printer. Throws when the printer cannot be started.
void printGrid(const TableGrid& grid, QPrinter& printer, const QFont& font);

}  // namespace rokkel
